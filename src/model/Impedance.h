#pragma once
// The complex impedance of a circuit at one angular frequency.
//
// Impedances are held as (ReZ, -ImZ) and admittances as (ReY, ImY), so that one map
// (a, b) -> (a, b) / (a^2 + b^2) converts in both directions.
//
// Two variants share the formulas: the plain one (simulation, fitted spectrum, subtraction) and
// the guarded one used inside the objective, which clamps and floors degenerate parameters and
// writes the changed values back into the vector it was given.

#include <cstdint>
#include <span>
#include <vector>

#include "model/CircuitForm.h"

namespace ferinax {

class UFormulaCalc;

struct ImpedancePair {
    double re;
    double negIm;
};

enum class NodeForm : std::uint16_t { Impedance = 1, Admittance = 2 };

// Entries 0 ... N - 1 are the elements by ElementIndex, entry N + s the result of operation s,
// entry 2N - 2 the circuit. Sized once per command; evaluations overwrite it and never allocate.
struct NodeValues {
    std::vector<double> first;
    std::vector<double> second;
    std::vector<NodeForm> form;

    void size(int elementCount);
};

void ElementImpedances(std::span<const double> parameters, const CircuitForm& circuit,
                       double omega, NodeValues& nodes, UFormulaCalc* u);
ImpedancePair NetworkReduction(const CircuitForm& circuit, NodeValues& nodes);

// Does nothing when the formula evaluator's FormulaError is set.
void GuardedElementImpedances(std::span<double> parameters, const CircuitForm& circuit,
                              double omega, NodeValues& nodes, UFormulaCalc* u);
ImpedancePair GuardedNetworkReduction(const CircuitForm& circuit, NodeValues& nodes);

enum class Evaluation { Ok, FormulaError, DivisionByZero, Overflow, InvalidOperation };

// The message a command shows when the plain evaluation fails.
const char* evaluationMessage(Evaluation status);

// The plain evaluation as commands run it: a floating-point failure anywhere in the element
// formulas or the reduction (division by zero, overflow, an invalid operation) is reported
// instead of a value holding inf or NaN.
Evaluation evaluatePlain(std::span<const double> parameters, const CircuitForm& circuit,
                         double omega, NodeValues& nodes, UFormulaCalc* u, ImpedancePair& result);

// The guarded evaluation of the objective.
inline ImpedancePair evaluateGuarded(std::span<double> parameters, const CircuitForm& circuit,
                                     double omega, NodeValues& nodes, UFormulaCalc* u) {
    GuardedElementImpedances(parameters, circuit, omega, nodes, u);
    return GuardedNetworkReduction(circuit, nodes);
}

} // namespace ferinax
