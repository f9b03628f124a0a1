/*
 * Computes a circuit's impedance at one angular frequency in two passes over NodeValues. The
 * element pass walks the parameter vector kind by kind and stores one impedance per element; the
 * reduction then works through the operations, switching operands between impedance and admittance
 * so that each operation is a plain addition. The reduction changes operand values and forms in
 * place, so the element pass has to run again before each further reduction. evaluatePlain wraps
 * both passes in a check of the floating-point flags.
 */
#include "model/Impedance.h"

#include <cfenv>
#include <cmath>

#include "model/ElementFormulas.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

using formulas::Pair;

formulas::WarburgTerms warburgTerms(double w, double Wc, double omega) {
    return formulas::warburgTerms(w, Wc, std::sqrt(omega), std::sqrt(2 * omega));
}

Pair gerischer(double Yg, double Kg, double omega) {
    return formulas::gerischer(Yg, Kg, omega * omega);
}

// The CPE's Z = 1 / (Q (jw)^n), with factor = 1 / (Q w^n).
Pair cpe(double n, double factor) {
    const double angle = n * formulas::HalfPi;
    return formulas::cpe(std::cos(angle), std::sin(angle), factor);
}

// Walks the elements in kind order with a running parameter offset; `element` receives the
// kind, the parameters of one element and its node index. U parameters come last.
template <class Params, class Visit>
void forEachElement(Params parameters, const CircuitForm& circuit, Visit visit) {
    int node = 0;
    std::size_t offset = 0;
    for (ElementKind kind : AllKinds) {
        // The width of U comes from the circuit, so `parameters` has to hold the sum of all
        // widths. Two elements of a two-parameter kind that starts at offset 3 read entries 3-4
        // and 5-6.
        const int width = kindParameterCount(kind, circuit.UParamCount);
        for (int k = 0; k < circuit.KindCount[kindOrder(kind)]; ++k) {
            visit(kind, parameters.subspan(offset, static_cast<std::size_t>(width)), node);
            offset += static_cast<std::size_t>(width);
            ++node;
        }
    }
}

void store(NodeValues& nodes, int node, Pair value) {
    nodes.first[node] = value.a;
    nodes.second[node] = value.b;
    nodes.form[node] = NodeForm::Impedance;
}

void invert(NodeValues& nodes, int node, double divisor) {
    nodes.first[node] /= divisor;
    nodes.second[node] /= divisor;
}

// The reduction of both variants; `divisor` chooses the divisor of each inversion.
template <class Divisor>
ImpedancePair reduce(const CircuitForm& circuit, NodeValues& nodes, Divisor divisor) {
    const int N = circuit.elementCount;
    for (int s = 0; s < N - 1; ++s) {
        const Operation& op = circuit.operations[s];
        const auto kind = static_cast<NodeForm>(op.kind);
        for (int operand : {op.left, op.right}) {
            // Operands are inverted only when their form differs from the operation's. Two 100 ohm
            // resistors in parallel become 100 / 100^2 = 0.01 each and add up to 0.02; the root is
            // then inverted to 0.02 / 0.02^2 = 50.
            if (nodes.form[operand] != kind) {
                invert(nodes, operand, divisor(operand, false));
                nodes.form[operand] = kind;
            }
        }
        // Operation s may name only nodes below N + s, because later results are not yet computed.
        const int result = N + s;
        nodes.first[result] = nodes.first[op.left] + nodes.first[op.right];
        nodes.second[result] = nodes.second[op.left] + nodes.second[op.right];
        nodes.form[result] = kind;
    }
    // With one element the loop does not run and the root is node 0, the element itself; N = 0
    // would index below the arrays.
    const int root = 2 * N - 2;
    if (nodes.form[root] == NodeForm::Admittance) invert(nodes, root, divisor(root, true));
    return {nodes.first[root], nodes.second[root]};
}

} // namespace

void NodeValues::size(int elementCount) {
    // N elements and N - 1 results; without the test, 0 elements would wrap the unsigned count to
    // a huge size.
    const std::size_t entries = elementCount > 0 ? 2 * static_cast<std::size_t>(elementCount) - 1 : 0;
    first.assign(entries, 0.0);
    second.assign(entries, 0.0);
    form.assign(entries, NodeForm::Impedance);
}

void ElementImpedances(std::span<const double> parameters, const CircuitForm& circuit,
                       double omega, NodeValues& nodes, UFormulaCalc* u) {
    forEachElement(parameters, circuit, [&](ElementKind kind, std::span<const double> p, int node) {
        switch (kind) {
        case ElementKind::C: {
            const double wc = omega * p[0];
            // A zero product becomes 1e80 instead of raising the division flag; its square, 1e160,
            // still fits a double when the reduction inverts it.
            store(nodes, node, {0.0, wc == 0 ? 1e80 : 1 / wc});
            break;
        }
        case ElementKind::R: store(nodes, node, {p[0], 0.0}); break;
        case ElementKind::W: store(nodes, node, formulas::warburg(p[0], std::sqrt(omega))); break;
        case ElementKind::P:
            store(nodes, node, cpe(p[1], 1 / (p[0] * std::pow(omega, p[1]))));
            break;
        case ElementKind::L: store(nodes, node, {0.0, -omega * p[0]}); break;
        case ElementKind::D:
            store(nodes, node, formulas::warburgShort(warburgTerms(p[0], p[1], omega), false));
            break;
        case ElementKind::A:
            store(nodes, node, formulas::warburgOpen(warburgTerms(p[0], p[1], omega), false));
            break;
        // The floor for p[0] is used for this value only; the guarded variant writes it into the
        // vector.
        case ElementKind::G: store(nodes, node, gerischer(p[0] == 0 ? 1e-13 : p[0], p[1], omega)); break;
        case ElementKind::U: {
            double re = 0, negIm = 0;
            if (u) u->evaluate(p.data(), omega, re, negIm);
            store(nodes, node, {re, negIm});
            break;
        }
        }
    });
}

ImpedancePair NetworkReduction(const CircuitForm& circuit, NodeValues& nodes) {
    return reduce(circuit, nodes, [&](int node, bool root) {
        return formulas::plainDivisor(nodes.first[node], nodes.second[node], root);
    });
}

void GuardedElementImpedances(std::span<double> parameters, const CircuitForm& circuit,
                              double omega, NodeValues& nodes, UFormulaCalc* u) {
    // The nodes keep what they held and evaluateGuarded still reduces them, so its result means
    // something only while FormulaError is unset.
    if (u && u->FormulaError()) return;
    forEachElement(parameters, circuit, [&](ElementKind kind, std::span<double> p, int node) {
        switch (kind) {
        case ElementKind::C:
            if (p[0] == 0) p[0] = 1e-10;
            store(nodes, node, {0.0, 1 / (omega * p[0])});
            break;
        case ElementKind::R: store(nodes, node, {p[0], 0.0}); break;
        case ElementKind::W: store(nodes, node, formulas::warburg(p[0], std::sqrt(omega))); break;
        case ElementKind::P: {
            formulas::clampCpeExponent(p[1]);
            double denominator = p[0] * std::pow(omega, p[1]);
            // Q = 0 gives a zero product, and so does a w^n that underflows. The replacement Q
            // stays in the caller's vector, so later frequencies use it as well.
            if (denominator == 0) {
                p[0] = 1e-10;
                denominator = p[0] * std::pow(omega, p[1]);
            }
            store(nodes, node, cpe(p[1], formulas::guardedCpeFactor(denominator)));
            break;
        }
        case ElementKind::L: store(nodes, node, {0.0, -omega * p[0]}); break;
        case ElementKind::D:
            store(nodes, node, formulas::warburgShort(warburgTerms(p[0], p[1], omega), true));
            break;
        case ElementKind::A:
            store(nodes, node, formulas::warburgOpen(warburgTerms(p[0], p[1], omega), true));
            break;
        case ElementKind::G:
            if (p[0] == 0) p[0] = 1e-13;
            store(nodes, node, gerischer(p[0], p[1], omega));
            break;
        case ElementKind::U: {
            double re = 0, negIm = 0;
            if (u) u->evaluate(p.data(), omega, re, negIm);
            store(nodes, node, {re, negIm});
            break;
        }
        }
    });
}

ImpedancePair GuardedNetworkReduction(const CircuitForm& circuit, NodeValues& nodes) {
    return reduce(circuit, nodes, [&](int node, bool root) {
        return formulas::guardedDivisor(nodes.first[node], nodes.second[node], root);
    });
}

const char* evaluationMessage(Evaluation status) {
    switch (status) {
    case Evaluation::Ok: return "";
    case Evaluation::FormulaError: return FormulaErrorMessage;
    case Evaluation::DivisionByZero: return "Floating point division by zero";
    case Evaluation::Overflow: return "Floating point overflow";
    case Evaluation::InvalidOperation: return "Invalid floating point operation";
    }
    return "";
}

Evaluation evaluatePlain(std::span<const double> parameters, const CircuitForm& circuit,
                         double omega, NodeValues& nodes, UFormulaCalc* u, ImpedancePair& result) {
    constexpr int traps = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
    // The flags are sticky, so ones left by earlier arithmetic would be reported as failures of
    // this point.
    std::feclearexcept(traps);
    ElementImpedances(parameters, circuit, omega, nodes, u);
    if (u && u->FormulaError()) return Evaluation::FormulaError;
    result = NetworkReduction(circuit, nodes);
    const int raised = std::fetestexcept(traps);
    // Division by zero is tested first because the inf it yields can raise the invalid flag
    // further on, as inf / inf does.
    if (raised & FE_DIVBYZERO) return Evaluation::DivisionByZero;
    // A NaN that came in with a parameter can pass through quietly without raising a flag, hence
    // the test of the values.
    if (raised & FE_INVALID || std::isnan(result.re) || std::isnan(result.negIm))
        return Evaluation::InvalidOperation;
    if (raised & FE_OVERFLOW || std::isinf(result.re) || std::isinf(result.negIm))
        return Evaluation::Overflow;
    return Evaluation::Ok;
}

} // namespace ferinax
