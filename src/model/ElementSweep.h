#pragma once
// One element's impedance at every frequency of a spectrum, in structure-of-arrays form: the
// loops run over the frequencies, so the arithmetic vectorises, and what depends on the
// parameters alone (the CPE's angle) is computed once instead of once per point.
//
// Each function gives, point for point, the same bits as the point-by-point evaluation.

#include <span>

#include "model/ElementKind.h"
#include "model/FrequencyTerms.h"

namespace ferinax {

class UFormulaCalc;

// (ReZ, -ImZ) at each point of the spectrum.
struct ElementColumns {
    std::span<double> re;
    std::span<double> negIm;
};

// The plain variant, as ElementImpedances computes it point by point.
void sweepPlainElement(ElementKind kind, std::span<const double> p, const FrequencyTerms& f,
                       ElementColumns out, UFormulaCalc* u);

enum class GuardedSweep { Done, PointByPoint };

// The guarded variant, changing `p` as the guards of GuardedElementImpedances change it at the
// first point. Returns PointByPoint, with `p` and `out` undefined, when a guard would change `p`
// only at a later point (a CPE whose Q w^n turns 0 there), which no sweep can reproduce.
GuardedSweep sweepGuardedElement(ElementKind kind, std::span<double> p, const FrequencyTerms& f,
                                 ElementColumns out, UFormulaCalc* u);

} // namespace ferinax
