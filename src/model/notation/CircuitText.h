#pragma once
// A circuit as text in any of the three notations the program speaks: its own CircuitCode,
// impedance.py circuit strings and the circuit description code (CDC, plain or extended). Reads
// a text into a code to replay onto the board, with the values an extended CDC carries, and
// writes an assembled circuit in any notation. Each notation has its own parameter order (the
// code's is the parameter vector's kind order, the peers' is left to right through the text);
// a ParameterOrder carries values, limits and Fix marks from one order to the other.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "model/Circuit.h"
#include "model/ElementKind.h"
#include "model/notation/CircuitTree.h"

namespace ferinax::notation {

enum class CircuitNotation { Code, ImpedancePy, Cdc };

// "code", "impedancepy", "cdc": the names of the command line.
const char* notationKey(CircuitNotation notation);
std::optional<CircuitNotation> notationByKey(std::string_view key);

// By syntax: brackets or braces make a CDC, a letter followed by "*" a code, "-", ",", "p(" or a
// digit an impedance.py string; anything else ("R(RC)") is read as a plain CDC.
CircuitNotation recogniseNotation(std::string_view text);

// One element's parameters in our vector and in the notation's order.
struct ElementPlace {
    ElementKind kind;
    int number;         // within its kind, as on the board
    int ourOffset;      // first parameter in our vector
    int notationOffset; // first parameter in the notation's order
    int notationCount;  // its parameters in the notation
};

struct ParameterOrder {
    CircuitNotation notation = CircuitNotation::Code;
    std::vector<ElementPlace> elements; // in the notation's order
    int ourCount = 0;
    int notationCount = 0;
};

// The order of an assembled circuit's parameters in a notation. A peer notation is refused for a
// circuit with a U element.
Outcome<ParameterOrder> parameterOrderOf(const Circuit& circuit, CircuitNotation notation,
                                         int UParamCount = 1);

// Whole value lists, element by element with the exact conversions. valuesFromOurs requires
// order.ourCount values.
Outcome<std::vector<double>> valuesToOurs(const ParameterOrder& order,
                                          std::span<const double> values);
std::vector<double> valuesFromOurs(const ParameterOrder& order, std::span<const double> ours);
// "N values are given; the circuit has M parameters".
std::string valueCountMismatch(std::size_t given, int parameters);

// The parameter names of the notation, in its order: "R1", "P1", "n1", "Wsr1" (code; the
// table's row labels), "R1", "CPE1_0", "Wo1_1" (impedance.py, its own parameter names),
// "R1.R", "Q1.Y", "Ws1.B" (CDC, the symbol numbered as on the board and the parameter).
std::vector<std::string> parameterNames(const ParameterOrder& order);

// The one parameter of ours that the notation's parameter `index` maps to alone, for a Fix mark
// or a limit; impedance.py's Z0 of Ws and Wo and R_G of G depend on two of ours and are refused
// by name. `decreasing` tells that a lower limit becomes an upper one.
struct OurParameter {
    int index;
    bool decreasing;
};
Outcome<OurParameter> ourParameterOf(const ParameterOrder& order, int index);
// A limit of the notation's parameter `index` in our units.
double limitToOurs(const ParameterOrder& order, int index, double limit);
// Our limit of the notation's parameter `index`, or nothing where it has no single counterpart.
std::optional<double> limitFromOurs(const ParameterOrder& order, int index, double ourLimit);

// A parameter as the table holds it, in our units; what a text leaves out stays empty.
struct ParameterSetting {
    std::optional<double> value;
    std::optional<double> lower;
    std::optional<double> upper;
    bool fixed = false;
};

struct CircuitReading {
    CircuitNotation notation = CircuitNotation::Code;
    std::string code;                       // the CircuitCode that assembles it on the board
    ParameterOrder order;                   // the notation's parameters against ours
    std::vector<ParameterSetting> settings; // our vector order; empty when the text has no values
};

// Reads a text in the notation recognised from its syntax, or in the one given. A fault names
// its position (from 1) in the message and sets faultOffset (from 0) when asked.
Outcome<CircuitReading> readCircuitText(std::string_view text, int UParamCount = 1,
                                        std::size_t* faultOffset = nullptr);
Outcome<CircuitReading> readCircuitText(std::string_view text, CircuitNotation notation,
                                        int UParamCount = 1, std::size_t* faultOffset = nullptr);

// The assembled circuit in a notation. With settings (our vector order, a value for every
// parameter) the CDC takes its extended form; the other two notations carry no values.
Outcome<std::string> writeCircuitText(const Circuit& circuit, CircuitNotation notation,
                                      const std::vector<ParameterSetting>* settings = nullptr);

} // namespace ferinax::notation
