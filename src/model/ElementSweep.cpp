/*
 * Computes one element's (ReZ, -ImZ) columns across all frequencies, with one entry point for the
 * plain variant and one for the guarded. Both switch on the kind and share most of the column
 * loops, while the guarded one may also rewrite the parameters it is given. The CPE takes the most
 * steps: its powers are kept in ElementMemory, and out.negIm serves as scratch space for
 * denominators and factors until the final pair is written. Only the guarded CPE can ask for
 * point-by-point evaluation.
 */
#include "model/ElementSweep.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/ElementFormulas.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

using formulas::Pair;

void put(ElementColumns out, std::size_t j, Pair value) {
    out.re[j] = value.a;
    out.negIm[j] = value.b;
}

void resistor(double R, ElementColumns out) {
    for (std::size_t j = 0; j < out.re.size(); ++j) {
        out.re[j] = R;
        out.negIm[j] = 0.0;
    }
}

void warburg(double Aw, const FrequencyTerms& f, ElementColumns out) {
    for (std::size_t j = 0; j < f.size(); ++j) put(out, j, formulas::warburg(Aw, f.sqrtOmega[j]));
}

void inductor(double L, const FrequencyTerms& f, ElementColumns out) {
    for (std::size_t j = 0; j < f.size(); ++j) {
        out.re[j] = 0.0;
        // Z = jwL, so -ImZ is -wL: w = 100 and L = 0.01 give -1.
        out.negIm[j] = -f.omega[j] * L;
    }
}

// The CPE from its factors 1 / (Q w^n), which the caller has put into out.negIm.
void cpeFromFactors(double n, ElementColumns out) {
    // n = 1 gives an angle of pi / 2, so the real part is nearly 0, as for a capacitor; n = 0
    // gives a pure resistance.
    const double angle = n * formulas::HalfPi;
    const double cosAngle = std::cos(angle), sinAngle = std::sin(angle);
    for (std::size_t j = 0; j < out.re.size(); ++j)
        put(out, j, formulas::cpe(cosAngle, sinAngle, out.negIm[j]));
}

template <bool Open>
void warburgBounded(double w, double Wc, const FrequencyTerms& f, ElementColumns out,
                    bool guarded) {
    for (std::size_t j = 0; j < f.size(); ++j) {
        const auto t = formulas::warburgTerms(w, Wc, f.sqrtOmega[j], f.sqrtTwoOmega[j]);
        put(out, j, Open ? formulas::warburgOpen(t, guarded) : formulas::warburgShort(t, guarded));
    }
}

void gerischer(double Yg, double Kg, const FrequencyTerms& f, ElementColumns out) {
    for (std::size_t j = 0; j < f.size(); ++j)
        put(out, j, formulas::gerischer(Yg, Kg, f.omegaSquared[j]));
}

void userElement(std::span<const double> p, const FrequencyTerms& f, ElementColumns out,
                 UFormulaCalc* u) {
    for (std::size_t j = 0; j < f.size(); ++j) {
        double re = 0, negIm = 0;
        if (u) u->evaluate(p.data(), f.omega[j], re, negIm);
        put(out, j, {re, negIm});
    }
}

// w^n at every point, from memory when n is the same as the last time.
std::span<const double> cpePowers(double n, const FrequencyTerms& f, ElementMemory& memory) {
    if (memory.known && std::bit_cast<std::uint64_t>(memory.exponent) ==
                            std::bit_cast<std::uint64_t>(n))
        return memory.powers;
    memory.powers.resize(f.size());
    for (std::size_t j = 0; j < f.size(); ++j) memory.powers[j] = std::pow(f.omega[j], n);
    memory.exponent = n;
    // Powers with an infinity or NaN among them are not reused: taken from memory they would raise
    // no overflow flag for a caller that tests for one.
    memory.known = std::all_of(memory.powers.begin(), memory.powers.end(),
                               [](double x) { return std::isfinite(x); });
    return memory.powers;
}

// Q w^n at every point into `denominators`; the index of the first that is 0, or the size.
std::size_t cpeDenominators(double Q, std::span<const double> powers,
                            std::span<double> denominators) {
    // All products are written before the search, so the column is complete even when a zero turns
    // up early.
    for (std::size_t j = 0; j < powers.size(); ++j) denominators[j] = Q * powers[j];
    for (std::size_t j = 0; j < powers.size(); ++j)
        if (denominators[j] == 0) return j;
    return powers.size();
}

GuardedSweep guardedCpe(std::span<double> p, const FrequencyTerms& f, ElementColumns out,
                        ElementMemory& memory) {
    // Clamped in place first, so that the powers, the angle and the caller's vector all use the
    // same exponent: 3 becomes 2.
    formulas::clampCpeExponent(p[1]);
    const std::span<const double> powers = cpePowers(p[1], f, memory);
    // Q = 0 already makes the first product 0; a first zero further on can come from a product too
    // small for a double.
    const std::size_t firstZero = cpeDenominators(p[0], powers, out.negIm);
    if (firstZero < f.size()) {
        // The point-by-point guard replaces Q by 1e-10 at the first zero and keeps it for the
        // points after; at the first point that is the same as replacing it for all.
        if (firstZero > 0) return GuardedSweep::PointByPoint;
        p[0] = 1e-10;
        (void)cpeDenominators(p[0], powers, out.negIm);
    }
    // A denominator of 1e-310 is not 0, yet 1 / 1e-310 overflows, so the factor becomes 1e300.
    for (double& d : out.negIm) d = formulas::guardedCpeFactor(d);
    cpeFromFactors(p[1], out);
    return GuardedSweep::Done;
}

} // namespace

// Parameters are read-only here, so a substitute for zero stays local to the formula and the
// caller's vector keeps its 0.
void sweepPlainElement(ElementKind kind, std::span<const double> p, const FrequencyTerms& f,
                       ElementColumns out, ElementMemory& memory, UFormulaCalc* u) {
    switch (kind) {
    case ElementKind::C:
        for (std::size_t j = 0; j < f.size(); ++j) {
            // -ImZ of 1 / (jwC) is 1 / (wC): w = 100 and C = 0.00001 give 1000.
            const double wc = f.omega[j] * p[0];
            put(out, j, {0.0, wc == 0 ? 1e80 : 1 / wc});
        }
        break;
    case ElementKind::R: resistor(p[0], out); break;
    case ElementKind::W: warburg(p[0], f, out); break;
    case ElementKind::P: {
        const std::span<const double> powers = cpePowers(p[1], f, memory);
        // A zero product gets no substitute: the division raises the flag that
        // CircuitSweep::evaluatePlain tests.
        for (std::size_t j = 0; j < f.size(); ++j) out.negIm[j] = 1 / (p[0] * powers[j]);
        cpeFromFactors(p[1], out);
        break;
    }
    case ElementKind::L: inductor(p[0], f, out); break;
    case ElementKind::D: warburgBounded<false>(p[0], p[1], f, out, false); break;
    case ElementKind::A: warburgBounded<true>(p[0], p[1], f, out, false); break;
    case ElementKind::G: gerischer(p[0] == 0 ? 1e-13 : p[0], p[1], f, out); break;
    case ElementKind::U: userElement(p, f, out, u); break;
    }
}

GuardedSweep sweepGuardedElement(ElementKind kind, std::span<double> p, const FrequencyTerms& f,
                                 ElementColumns out, ElementMemory& memory, UFormulaCalc* u) {
    switch (kind) {
    case ElementKind::C:
        // Written into the parameter itself, so the caller's vector carries the substitute on.
        if (p[0] == 0) p[0] = 1e-10;
        for (std::size_t j = 0; j < f.size(); ++j) put(out, j, {0.0, 1 / (f.omega[j] * p[0])});
        break;
    case ElementKind::R: resistor(p[0], out); break;
    case ElementKind::W: warburg(p[0], f, out); break;
    case ElementKind::P: return guardedCpe(p, f, out, memory);
    case ElementKind::L: inductor(p[0], f, out); break;
    case ElementKind::D: warburgBounded<false>(p[0], p[1], f, out, true); break;
    // With Wc = 0, u is 0 and so is cosh(u) - cos(u); the guarded formula then divides 0 by 1e-10
    // and gives 0, leaving the parameters as they are.
    case ElementKind::A: warburgBounded<true>(p[0], p[1], f, out, true); break;
    case ElementKind::G:
        if (p[0] == 0) p[0] = 1e-13;
        gerischer(p[0], p[1], f, out);
        break;
    case ElementKind::U: userElement(p, f, out, u); break;
    }
    return GuardedSweep::Done;
}

} // namespace ferinax
