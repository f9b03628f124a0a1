#pragma once
// The impedance of a circuit at every frequency of a spectrum at once, remembering each
// element's impedance between evaluations.
//
// An evaluation recomputes only the elements whose parameters changed since the last one, and
// of the network only the operations above them; a finite-difference step in one parameter
// thus costs one element and the combination. The arithmetic at each point is that of the
// point-by-point evaluation (Impedance.h), which stays the reference, and gives the same bits.

#include <cstdint>
#include <span>
#include <vector>

#include "model/CircuitForm.h"
#include "model/ElementKind.h"
#include "model/ElementSweep.h"
#include "model/FrequencyTerms.h"
#include "model/Impedance.h"

namespace ferinax {

class UFormulaCalc;

// How a sweep evaluates: over the whole spectrum at once, or point by point (the reference).
enum class EvaluationPath : std::uint8_t { Sweep, PointByPoint };

class CircuitSweep {
  public:
    enum class Variant { Plain, Guarded };

    explicit CircuitSweep(Variant variant) : m_variant(variant) {}

    // Sizes the sweep for `circuit` over the angular frequencies `omega` and forgets every
    // remembered value. `u` is the U element's evaluator.
    void prepare(const CircuitForm& circuit, std::span<const double> omega, UFormulaCalc* u);

    // The guarded evaluation at every point, changing `parameters` as the point-by-point guards
    // do. Returns false, with `parameters` untouched, when a guard would change them after the
    // first point (or the path is PointByPoint): the caller then evaluates point by point. A formula error of the U element
    // sets the evaluator's FormulaError, which the caller checks.
    bool evaluateGuarded(std::span<double> parameters);

    // The plain evaluation at every point: Ok, or the failure of the first point at which the
    // point-by-point evaluation fails.
    Evaluation evaluatePlain(std::span<const double> parameters);

    // (ReZ, -ImZ) of the circuit at each point after a successful evaluation.
    std::span<const double> re() const { return component(root(), 0); }
    std::span<const double> negIm() const { return component(root(), 1); }

    // Forgets every remembered value; the next evaluation computes all elements.
    void forget();

    // PointByPoint: evaluateGuarded always returns false and evaluatePlain goes point by point.
    EvaluationPath path = EvaluationPath::Sweep;

  private:
    struct Element {
        ElementKind kind;
        std::size_t offset; // of its parameters in the vector
        std::size_t width;
    };

    int root() const { return 2 * m_circuit.elementCount - 2; }
    // Empty before prepare and for a circuit without elements.
    std::span<double> component(int node, int which);
    std::span<const double> component(int node, int which) const;
    // The elements whose parameters differ from the remembered ones, marked in m_changed.
    void markChanged(std::span<const double> parameters);
    // The changed elements' values from m_parameters, where the guards change it. False when
    // a guard asks for the point-by-point evaluation.
    bool sweepChangedElements();
    // The operations above a changed node, up to the circuit's impedance.
    void combine();
    void convert(int node);
    void remember(std::span<const double> inputs);
    Evaluation pointByPoint(std::span<const double> parameters);

    Variant m_variant;
    CircuitForm m_circuit;
    FrequencyTerms m_terms;
    UFormulaCalc* m_u = nullptr;
    std::uint64_t m_formulaGeneration = 0;
    std::vector<Element> m_elements;
    // The form each node's parent operation adds it in; the circuit's node is wanted as an
    // impedance.
    std::vector<NodeForm> m_wantedForm;
    // Node k's first and second components at every point, in the form its parent adds.
    std::vector<double> m_values;
    std::vector<double> m_rememberedInputs;  // the parameters the remembered values came from
    std::vector<double> m_rememberedOutputs; // the same after the guards
    std::vector<double> m_parameters;        // the vector being evaluated, guards applied
    std::vector<char> m_known;               // per element: remembered values are valid
    std::vector<ElementMemory> m_memory;     // per element: what it keeps besides its values
    std::vector<char> m_changed;             // per node: recomputed in this evaluation
    NodeValues m_nodes; // the point-by-point evaluation
};

} // namespace ferinax
