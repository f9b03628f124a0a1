/*
 * Holds the fixed properties of the element kinds in one table and answers lookups, names and
 * counts from it. An expression is first reduced to counts per kind by its letters, and those
 * counts then give the parameter and element totals. U takes its parameter count from the caller,
 * since the table's entry for it is 0.
 */
#include "model/ElementKind.h"

namespace ferinax {
namespace {

constexpr ParameterDefaults none{nullptr, nullptr, nullptr, nullptr, nullptr};

// Rows must stand in the order of the ElementKind values, because kindInfo indexes by kindOrder.
const std::array<KindInfo, KindTotal> catalogue = {{
    {'C', "C - Capasitor", "C", "C", 1,
     {{{"   C", "0.00002", "0.0005", "0", "0.000002"}, none}}},
    {'R', "R - Resistor", "R", "R", 1, {{{"   R", "1000", "1000000", "0", "10000"}, none}}},
    {'W', "W - Warburg", "W", "W", 1, {{{"   Aw", "5000", "10000000", "0", "10000"}, none}}},
    {'P', "CPE - Constant Phase", "CPE", "P", 2,
     {{{"   P", "0.00002", "0.0005", "0", "0.000002"}, {"   n", "1", "1", "0", "0.8"}}}},
    {'L', "L - Inductor", "L", "L", 1,
     {{{"   L", "0.00001", "0.00001", "0", "0.000001"}, none}}},
    {'D', "Ws - Warburg Short", "Ws", "D", 2,
     {{{"   Wsr", "5000", "10000000", "0", "10000"}, {"   Wsc", "10", "10", "0", "0.5"}}}},
    {'A', "Wo - Warburg Open", "Wo", "A", 2,
     {{{"   Wor", "5000", "10000000", "0", "10000"}, {"   Woc", "10", "10", "0", "0.5"}}}},
    {'G', "G - Gerischer", "G", "G", 2,
     {{{"   Yg", "1", "1", "0", "0.5"}, {"   Kg", "0.25", "0.25", "0", "0.1"}}}},
    {'U', "U - User Defined", "U", "U", 0, {{{"   UP", "1", "1", "0", "0.5"}, none}}},
}};

} // namespace

const KindInfo& kindInfo(ElementKind kind) { return catalogue[kindOrder(kind)]; }

std::optional<ElementKind> kindFromLetter(char letter) {
    for (ElementKind kind : AllKinds)
        if (kindInfo(kind).letter == letter) return kind;
    return std::nullopt;
}

int kindParameterCount(ElementKind kind, int UParamCount) {
    return kind == ElementKind::U ? UParamCount : kindInfo(kind).parameterCount;
}

std::string DisplayName(ElementKind kind, int number) {
    return kindInfo(kind).displayPrefix + std::to_string(number);
}

std::string ExpressionName(ElementKind kind, int number) {
    return kindInfo(kind).expressionPrefix + std::to_string(number);
}

KindCounts countKinds(std::string_view CircuitExpression) {
    // Counting letters works because an expression name carries a single kind letter: (R1*P1)
    // gives one R and one P, whereas the display name CPE1 would count as both a C and a P.
    KindCounts counts{};
    // The last character is always a digit or ")", so it is not examined.
    for (std::size_t i = 0; i + 1 < CircuitExpression.size(); ++i)
        if (auto kind = kindFromLetter(CircuitExpression[i])) ++counts[kindOrder(*kind)];
    return counts;
}

int ParamCount(const KindCounts& KindCount, int UParamCount) {
    // One R, two P and one U with UParamCount 3 give 1 + 4 + 3 = 8.
    int total = 0;
    for (ElementKind kind : AllKinds)
        total += KindCount[kindOrder(kind)] * kindParameterCount(kind, UParamCount);
    return total;
}

int elementTotal(const KindCounts& KindCount) {
    int total = 0;
    for (auto count : KindCount) total += count;
    return total;
}

} // namespace ferinax
