#pragma once
// The nine element kinds, in the fixed kind order that orders elements and parameters everywhere.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferinax {

enum class ElementKind : std::uint8_t { C, R, W, P, L, D, A, G, U };

inline constexpr int KindTotal = 9;
inline constexpr std::array<ElementKind, KindTotal> AllKinds = {
    ElementKind::C, ElementKind::R, ElementKind::W, ElementKind::P, ElementKind::L,
    ElementKind::D, ElementKind::A, ElementKind::G, ElementKind::U};

inline constexpr int kindOrder(ElementKind kind) { return static_cast<int>(kind); }

// Default texts of one parameter row of the table.
struct ParameterDefaults {
    const char* stem;        // row label stem, three leading blanks kept
    const char* value;       // column 1 in the 2-column (Simulation) layout
    const char* upperLimit;  // column 1 in the 6-column (Fitting) layout
    const char* lowerLimit;  // column 2
    const char* initial;     // column 3
};

struct KindInfo {
    char letter;
    const char* menuCaption;
    const char* displayPrefix;
    const char* expressionPrefix;
    int parameterCount; // 0 for U: its count is UParamCount
    std::array<ParameterDefaults, 2> parameters;
};

const KindInfo& kindInfo(ElementKind kind);
std::optional<ElementKind> kindFromLetter(char letter);
inline char kindLetter(ElementKind kind) { return kindInfo(kind).letter; }

// Parameters an element of this kind contributes to the vector.
int kindParameterCount(ElementKind kind, int UParamCount);

std::string DisplayName(ElementKind kind, int number);    // CPE1, Ws2, R3
std::string ExpressionName(ElementKind kind, int number); // P1, D2, R3

// KindCount: elements per kind, counted from the letters of a CircuitExpression.
using KindCounts = std::array<std::uint16_t, KindTotal>;

KindCounts countKinds(std::string_view CircuitExpression);
int ParamCount(const KindCounts& KindCount, int UParamCount);
int elementTotal(const KindCounts& KindCount);

} // namespace ferinax
