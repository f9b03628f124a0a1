/*
 * Computes a circuit's impedance over a whole spectrum, keeping the node columns between calls so
 * that only what a parameter change touches is computed again. prepare must come first, since it
 * lays out parameters, nodes and memory. A sweep then runs markChanged, sweepChangedElements,
 * combine and remember in that order, passing its work along in m_parameters, m_changed and
 * m_values. Where the sweep cannot stand in for the point-by-point result, the guarded side
 * returns false, the plain side calls pointByPoint, and the remembered values are dropped.
 */
#include "model/CircuitSweep.h"

#include <algorithm>
#include <cassert>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "model/ElementFormulas.h"
#include "model/ElementSweep.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

// Compares bit patterns, not values: 0.0 and -0.0 count as different, and a NaN matches itself
// when its bits are the same.
bool sameBits(std::span<const double> a, std::span<const double> b) {
    return std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

bool allFinite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

void CircuitSweep::prepare(const CircuitForm& circuit, std::span<const double> omega,
                           UFormulaCalc* u) {
    m_circuit = circuit;
    m_terms.assign(omega);
    // A non-null m_u therefore means the circuit has a U element, which evaluatePlain relies on.
    m_u = circuit.hasUElement() ? u : nullptr;

    m_elements.clear();
    std::size_t offset = 0;
    for (ElementKind kind : AllKinds) {
        // Offsets follow kind order: one C, one R and one P start at 0, 1 and 2, and the P's two
        // parameters bring the total to 4.
        const auto width = static_cast<std::size_t>(kindParameterCount(kind, circuit.UParamCount));
        for (int k = 0; k < circuit.KindCount[kindOrder(kind)]; ++k) {
            m_elements.push_back({kind, offset, width});
            offset += width;
        }
    }

    const int N = circuit.elementCount;
    // Three elements give 5 nodes: 0 to 2 are the elements, 3 and 4 the operations. No operation
    // takes the last node, so it keeps the Impedance set below.
    const std::size_t nodes = N > 0 ? 2 * static_cast<std::size_t>(N) - 1 : 0;
    m_wantedForm.assign(nodes, NodeForm::Impedance);
    for (const Operation& op : circuit.operations) {
        // The cast needs NodeForm and Connection to number their values alike: a series operation
        // adds impedances, a parallel one admittances.
        m_wantedForm[op.left] = static_cast<NodeForm>(op.kind);
        m_wantedForm[op.right] = static_cast<NodeForm>(op.kind);
    }
    m_values.assign(nodes * 2 * m_terms.size(), 0.0);
    m_rememberedInputs.assign(offset, 0.0);
    m_rememberedOutputs.assign(offset, 0.0);
    m_parameters.assign(offset, 0.0);
    m_changed.assign(nodes, 0);
    m_memory.assign(m_elements.size(), {});
    m_nodes.size(N);
    forget();
}

void CircuitSweep::forget() {
    m_known.assign(m_elements.size(), 0);
    for (ElementMemory& memory : m_memory) memory.known = false;
    if (m_u) m_formulaGeneration = m_u->generation();
}

std::span<double> CircuitSweep::component(int node, int which) {
    if (node < 0) return {};
    const std::size_t n = m_terms.size();
    // A node holds two runs of n values. With n = 50, component 1 of node 3 starts at (6 + 1) * 50
    // = 350.
    return {m_values.data() + (2 * static_cast<std::size_t>(node) + which) * n, n};
}

std::span<const double> CircuitSweep::component(int node, int which) const {
    if (node < 0) return {};
    const std::size_t n = m_terms.size();
    return {m_values.data() + (2 * static_cast<std::size_t>(node) + which) * n, n};
}

void CircuitSweep::markChanged(std::span<const double> parameters) {
    // When the generation differs, equal parameters no longer stand for equal values, so
    // everything is computed again.
    if (m_u && m_u->generation() != m_formulaGeneration) forget();
    std::fill(m_changed.begin(), m_changed.end(), 0);
    std::copy(parameters.begin(), parameters.end(), m_parameters.begin());
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        const Element& element = m_elements[e];
        const auto inputs = parameters.subspan(element.offset, element.width);
        // The comparison uses the values from before the guards. A guarded C of 0 is remembered as
        // input 0 and output 1e-10, so the next 0 matches and gets 1e-10 without a sweep.
        const std::span<const double> remembered(m_rememberedInputs.data() + element.offset,
                                                 element.width);
        if (m_known[e] && sameBits(inputs, remembered)) {
            // The guards change the same parameters the same way as the last time.
            std::copy_n(m_rememberedOutputs.begin() + static_cast<std::ptrdiff_t>(element.offset),
                        element.width,
                        m_parameters.begin() + static_cast<std::ptrdiff_t>(element.offset));
        } else {
            m_changed[e] = 1;
        }
    }
}

bool CircuitSweep::sweepChangedElements() {
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        if (!m_changed[e]) continue;
        const Element& element = m_elements[e];
        const auto node = static_cast<int>(e);
        const ElementColumns out{component(node, 0), component(node, 1)};
        const std::span<double> p(m_parameters.data() + element.offset, element.width);
        if (m_variant == Variant::Plain) {
            sweepPlainElement(element.kind, p, m_terms, out, m_memory[e], m_u);
        } else if (sweepGuardedElement(element.kind, p, m_terms, out, m_memory[e], m_u) ==
                   GuardedSweep::PointByPoint) {
            return false;
        }
        // Elements are impedances; a parallel operation adds them as admittances.
        if (m_wantedForm[e] != NodeForm::Impedance) convert(node);
    }
    return true;
}

// (a, b) -> (a, b) / divisor at every point, the divisor as the reduction of the variant chooses.
void CircuitSweep::convert(int node) {
    const bool isRoot = node == root();
    const std::span<double> a = component(node, 0), b = component(node, 1);
    if (m_variant == Variant::Plain) {
        for (std::size_t j = 0; j < a.size(); ++j) {
            // As (ReZ, -ImZ) and (ReY, ImY) the two forms invert alike: (3, 4) / 25 gives (0.12,
            // 0.16), and dividing that by its norm 0.04 gives (3, 4) back.
            const double divisor = formulas::plainDivisor(a[j], b[j], isRoot);
            a[j] /= divisor;
            b[j] /= divisor;
        }
    } else {
        for (std::size_t j = 0; j < a.size(); ++j) {
            const double divisor = formulas::guardedDivisor(a[j], b[j], isRoot);
            a[j] /= divisor;
            b[j] /= divisor;
        }
    }
}

void CircuitSweep::combine() {
    const int N = m_circuit.elementCount;
    // The table lists operands before the operation that uses them, so a change marked at one node
    // is seen by its parent later in this same loop.
    for (int s = 0; s < N - 1; ++s) {
        const Operation& op = m_circuit.operations[s];
        const int node = N + s;
        if (!m_changed[op.left] && !m_changed[op.right]) continue;
        m_changed[node] = 1;
        for (int which : {0, 1}) {
            const std::span<double> sum = component(node, which);
            const std::span<const double> left = component(op.left, which);
            const std::span<const double> right = component(op.right, which);
            for (std::size_t j = 0; j < sum.size(); ++j) sum[j] = left[j] + right[j];
        }
        // The circuit's node ends as an impedance: one inversion when its operation is parallel.
        if (m_wantedForm[node] != static_cast<NodeForm>(op.kind)) convert(node);
    }
}

void CircuitSweep::remember(std::span<const double> inputs) {
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        if (!m_changed[e]) continue;
        const Element& element = m_elements[e];
        const auto begin = static_cast<std::ptrdiff_t>(element.offset);
        const auto width = static_cast<std::ptrdiff_t>(element.width);
        std::copy_n(inputs.begin() + begin, width, m_rememberedInputs.begin() + begin);
        std::copy_n(m_parameters.begin() + begin, width, m_rememberedOutputs.begin() + begin);
        m_known[e] = 1;
    }
    // A failed formula leaves the U element's values undefined.
    if (m_u && m_u->FormulaError()) forget();
}

bool CircuitSweep::evaluateGuarded(std::span<double> parameters) {
    assert(m_variant == Variant::Guarded);
    if (path == EvaluationPath::PointByPoint) return false;
    markChanged(parameters);
    if (!sweepChangedElements()) {
        // Columns of some changed elements may already be overwritten and no longer match their
        // remembered parameters.
        forget();
        return false;
    }
    combine();
    remember(parameters);
    // Copied back last, since remember needs the parameters as they were before the guards.
    std::copy(m_parameters.begin(), m_parameters.end(), parameters.begin());
    return true;
}

Evaluation CircuitSweep::evaluatePlain(std::span<const double> parameters) {
    assert(m_variant == Variant::Plain);
    // Which point fails first, and how, depends on the order of the points and, with a U
    // element, on where its evaluator stops: the point-by-point evaluation answers that.
    if (m_u || path == EvaluationPath::PointByPoint) return pointByPoint(parameters);
    constexpr int traps = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
    // The flags stay set until cleared, so one left by earlier code would look like a failure
    // here.
    std::feclearexcept(traps);
    markChanged(parameters);
    (void)sweepChangedElements();
    combine();
    // The flags catch what finite results can hide: a CPE power that overflows to infinity still
    // yields a factor of 1 / inf = 0.
    if (std::fetestexcept(traps) || !allFinite(re()) || !allFinite(negIm()))
        return pointByPoint(parameters);
    remember(parameters);
    return Evaluation::Ok;
}

Evaluation CircuitSweep::pointByPoint(std::span<const double> parameters) {
    // The loop below fills only the circuit's own columns, which for a single element are that
    // element's columns too, so no remembered value may survive.
    forget();
    const std::span<double> re = component(root(), 0), negIm = component(root(), 1);
    for (std::size_t j = 0; j < m_terms.size(); ++j) {
        ImpedancePair z{};
        const Evaluation status =
            ferinax::evaluatePlain(parameters, m_circuit, m_terms.omega[j], m_nodes, m_u, z);
        if (status != Evaluation::Ok) return status;
        re[j] = z.re;
        negIm[j] = z.negIm;
    }
    return Evaluation::Ok;
}

} // namespace ferinax
