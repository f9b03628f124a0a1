#pragma once
// The element formulas at one frequency, shared by the point-by-point evaluation and the sweep
// over a whole spectrum, so that both do the same arithmetic and give the same bits.
//
// Each takes what it needs of the frequency precomputed (w^0.5, (2w)^0.5, w^2): the sweep
// computes those once per spectrum, the point-by-point evaluation on the spot.

#include <cmath>

namespace ferinax::formulas {

inline constexpr double HalfPi = 1.57079632679489661923;
inline constexpr double Sqrt2 = 1.41421356237309504880;

// (ReZ, -ImZ) of an impedance, or (ReY, ImY) of an admittance.
struct Pair {
    double a;
    double b;
};

inline Pair warburg(double Aw, double sqrtOmega) {
    const double value = Aw / sqrtOmega;
    return {value, value};
}

// The CPE's Z = 1 / (Q (jw)^n), with factor = 1 / (Q w^n) and the angle n pi / 2 as its cosine
// and sine, which do not depend on w.
inline Pair cpe(double cosAngle, double sinAngle, double factor) {
    return {cosAngle * factor, sinAngle * factor};
}

// Ws (short) and Wo (open) Warburg elements share A = W / w^0.5 and u = (2w)^0.5 * Wc; beyond
// |u| > 5 both behave as a plain Warburg element with coefficient W.
struct WarburgTerms {
    double A;
    double u;
    bool saturated;
};

inline WarburgTerms warburgTerms(double w, double Wc, double sqrtOmega, double sqrtTwoOmega) {
    const double A = w / sqrtOmega;
    const double u = sqrtTwoOmega * Wc;
    return {A, u, std::fabs(u) > 5};
}

// The guarded variant replaces a zero denominator by `denominatorIfZero`.
inline Pair warburgShort(const WarburgTerms& t, bool guarded, double denominatorIfZero = 1e-10) {
    if (t.saturated) return {t.A, t.A};
    const double s = std::sin(t.u), sh = std::sinh(t.u);
    double denominator = std::cosh(t.u) + std::cos(t.u);
    if (guarded && denominator == 0) denominator = denominatorIfZero;
    return {t.A * (s + sh) / denominator, t.A * (sh - s) / denominator};
}

inline Pair warburgOpen(const WarburgTerms& t, bool guarded, double denominatorIfZero = 1e-10) {
    if (t.saturated) return {t.A, t.A};
    const double s = std::sin(t.u), sh = std::sinh(t.u);
    double denominator = std::cosh(t.u) - std::cos(t.u);
    if (guarded && denominator == 0) denominator = denominatorIfZero;
    return {t.A * (sh - s) / denominator, t.A * (sh + s) / denominator};
}

// Z = 1 / (Yg (Kg + jw)^0.5) with D = (w^2 + Kg^2)^0.5.
inline Pair gerischer(double Yg, double Kg, double omegaSquared) {
    const double D = std::sqrt(omegaSquared + Kg * Kg);
    const double scale = Sqrt2 * Yg * D;
    return {std::sqrt(D + Kg) / scale, std::sqrt(D - Kg) / scale};
}

// The guarded CPE keeps its exponent within [-2, 2].
inline void clampCpeExponent(double& n) {
    if (n > 2) n = 2;
    if (n < -2) n = -2;
}

// The guarded CPE's factor 1 / (Q w^n) for a denominator Q w^n that is not 0: a division that
// fails or overflows gives 1e300. Without branches, so that a loop over the points vectorises.
inline double guardedCpeFactor(double denominator) {
    const double factor = 1 / denominator;
    const bool failed = !std::isfinite(denominator) | !std::isfinite(factor);
    return failed ? 1e300 : factor;
}

// The divisor of one inversion (a, b) -> (a, b) / divisor in the network reduction; `root` is
// the final inversion of the circuit's own admittance.
inline double plainDivisor(double a, double b, bool root) {
    const double norm = a * a + b * b;
    // Operands of zero admittance or impedance become 0 / 1e-25; the root has no substitute.
    return (!root && norm == 0) ? 1e-25 : norm;
}

// Written without branches, so that a loop over the points vectorises.
inline double guardedDivisor(double a, double b, bool root) {
    const bool huge = (std::fabs(a) > 1e150) | (std::fabs(b) > 1e150);
    const double norm = a * a + b * b;
    const double nonZero = norm == 0 ? (root ? 1e-8 : 1e-10) : norm;
    return huge ? 1e300 : nonZero;
}

} // namespace ferinax::formulas
