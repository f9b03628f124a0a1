#pragma once
// One element's impedance at every frequency of a spectrum, in structure-of-arrays form: the
// loops run over the frequencies, so the arithmetic vectorises, and what depends on the
// parameters alone (the CPE's angle) is computed once instead of once per point.
//
// Each function gives, point for point, the same bits as the point-by-point evaluation.

#include <span>
#include <vector>

#include "model/ElementKind.h"
#include "model/FrequencyTerms.h"

namespace ferinax {

class UFormulaCalc;

// (ReZ, -ImZ) at each point of the spectrum.
struct ElementColumns {
    std::span<double> re;
    std::span<double> negIm;
};

// What an element keeps from one sweep to the next besides its values: the CPE's w^n, which a
// change of Q alone leaves as it was. Kept only when every power is finite, so that a reused
// power never hides the overflow its computation would raise.
struct ElementMemory {
    std::vector<double> powers;
    double exponent = 0; // the n of `powers`
    bool known = false;
};

// The plain variant, as ElementImpedances computes it point by point.
void sweepPlainElement(ElementKind kind, std::span<const double> p, const FrequencyTerms& f,
                       ElementColumns out, ElementMemory& memory, UFormulaCalc* u);

enum class GuardedSweep { Done, PointByPoint };

// The guarded variant, changing `p` as the guards of GuardedElementImpedances change it at the
// first point. Returns PointByPoint, with `p` and `out` undefined, when a guard would change `p`
// only at a later point (a CPE whose Q w^n turns 0 there), which no sweep can reproduce.
GuardedSweep sweepGuardedElement(ElementKind kind, std::span<double> p, const FrequencyTerms& f,
                                 ElementColumns out, ElementMemory& memory, UFormulaCalc* u);

} // namespace ferinax
