/*
 * Converts one element's parameters, limits and standard errors between our formulas and those of
 * impedance.py or the CDC. The two templates hold the formulas in both directions; the public
 * conversions run them in extended precision and round to double at the end. The symbol table's
 * parameter order must agree with the order in which the templates take and return values, because
 * everything is matched by slot. counterpartOf separately states which formulas depend on a single
 * parameter and whether they fall as it grows, so a changed formula needs a change there too.
 */
#include "model/notation/ElementConversion.h"

#include <cmath>
#include <complex>

namespace ferinax::notation {
namespace {

using Extended = long double;

// Runs with long double for values and with complex numbers for errorsToPeer, so the formulas may
// use only operations that both types have and that are analytic; an absolute value or a
// comparison would break the derivatives.
template <class T>
std::vector<T> oursToPeer(PeerNotation notation, ElementKind kind, std::span<const T> x) {
    const T two = T(2);
    const T sqrt2 = std::sqrt(two);
    const T one = T(1);
    if (notation == PeerNotation::ImpedancePy) {
        switch (kind) {
        case ElementKind::D:
        case ElementKind::A:
            // With x = {10, 2} this gives Z0 = sqrt(2) * 10 * 2 = 28.28 and tau = 4.
            return {sqrt2 * x[0] * x[1], x[1] * x[1]};
        case ElementKind::G:
            return {one / (x[0] * std::sqrt(x[1])), one / x[1]};
        default:
            return {x.begin(), x.end()};
        }
    }
    switch (kind) {
    case ElementKind::W:
        return {one / (sqrt2 * x[0])};
    case ElementKind::D:
    case ElementKind::A:
        return {one / (two * x[0] * x[0]), x[1] * x[1]};
    default:
        return {x.begin(), x.end()};
    }
}

template <class T>
std::vector<T> peerToOurs(PeerNotation notation, ElementKind kind, std::span<const T> y) {
    const T two = T(2);
    const T sqrt2 = std::sqrt(two);
    const T one = T(1);
    if (notation == PeerNotation::ImpedancePy) {
        switch (kind) {
        case ElementKind::D:
        case ElementKind::A:
            // Undoes the example above: 28.28 / sqrt(2 * 4) = 10 and sqrt(4) = 2. The square in
            // tau loses the sign of our second parameter and the positive root is taken here, so
            // only a positive one survives the round trip.
            return {y[0] / std::sqrt(two * y[1]), std::sqrt(y[1])};
        case ElementKind::G:
            return {std::sqrt(y[1]) / y[0], one / y[1]};
        default:
            return {y.begin(), y.end()};
        }
    }
    switch (kind) {
    case ElementKind::W:
        // The same formula as in oursToPeer, since 1 / (sqrt(2) x) is its own inverse.
        return {one / (sqrt2 * y[0])};
    case ElementKind::D:
    case ElementKind::A:
        return {one / std::sqrt(two * y[0]), std::sqrt(y[1])};
    default:
        return {y.begin(), y.end()};
    }
}

std::vector<double> rounded(const std::vector<Extended>& values) {
    // The iterators do not convert to double, so the braces choose the range constructor, which
    // rounds each value once, after the whole calculation.
    return {values.begin(), values.end()};
}

std::vector<Extended> extended(std::span<const double> values) {
    return {values.begin(), values.end()};
}

} // namespace

const char* notationName(PeerNotation notation) {
    return notation == PeerNotation::ImpedancePy ? "impedance.py" : "CDC";
}

std::optional<PeerElement> peerElement(PeerNotation notation, ElementKind kind) {
    const bool py = notation == PeerNotation::ImpedancePy;
    switch (kind) {
    case ElementKind::C:
        return PeerElement{"C", {"C"}};
    case ElementKind::R:
        return PeerElement{"R", {"R"}};
    case ElementKind::L:
        return PeerElement{"L", {"L"}};
    case ElementKind::W:
        return py ? PeerElement{"W", {"A_W"}} : PeerElement{"W", {"Y"}};
    case ElementKind::P:
        return py ? PeerElement{"CPE", {"Q", "alpha"}} : PeerElement{"Q", {"Y", "n"}};
    case ElementKind::D:
        return py ? PeerElement{"Ws", {"Z0", "tau"}} : PeerElement{"Ws", {"Y", "B"}, true};
    case ElementKind::A:
        return py ? PeerElement{"Wo", {"Z0", "tau"}} : PeerElement{"Wo", {"Y", "B"}, true};
    case ElementKind::G:
        return py ? PeerElement{"G", {"R_G", "t_G"}} : PeerElement{"G", {"Y", "k"}, true};
    case ElementKind::U:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ElementKind> kindOfPeerSymbol(PeerNotation notation, std::string_view symbol) {
    for (ElementKind kind : AllKinds) {
        const auto element = peerElement(notation, kind);
        if (element && symbol == element->symbol) return kind;
    }
    // The table holds one symbol for each kind, so these second spellings are accepted on reading
    // but never come out of peerElement.
    if (notation == PeerNotation::Cdc) {
        if (symbol == "O") return ElementKind::D;
        if (symbol == "T") return ElementKind::A;
    }
    return std::nullopt;
}

std::vector<double> toPeer(PeerNotation notation, ElementKind kind, std::span<const double> ours) {
    const auto x = extended(ours);
    return rounded(oursToPeer<Extended>(notation, kind, x));
}

std::vector<double> fromPeer(PeerNotation notation, ElementKind kind,
                             std::span<const double> peer) {
    const auto y = extended(peer);
    return rounded(peerToOurs<Extended>(notation, kind, y));
}

std::optional<Counterpart> counterpartOf(PeerNotation notation, ElementKind kind, int peerSlot) {
    const bool py = notation == PeerNotation::ImpedancePy;
    switch (kind) {
    case ElementKind::W:
        // In the CDC, Y falls as our parameter grows: 1 gives 0.707 and 10 gives 0.0707. In
        // impedance.py the value is the same as ours.
        return Counterpart{0, !py};
    case ElementKind::D:
    case ElementKind::A:
        if (peerSlot == 1) return Counterpart{1, false};
        if (py) return std::nullopt; // Z0 = sqrt(2) Wsr Wsc
        return Counterpart{0, true};
    case ElementKind::G:
        if (!py) return Counterpart{peerSlot, false};
        if (peerSlot == 1) return Counterpart{1, true};
        return std::nullopt; // R_G = 1 / (Yg sqrt(Kg))
    default:
        return Counterpart{peerSlot, false};
    }
}

// The counterpart depends on its one parameter alone, so the others may hold anything.
double peerLimitToOurs(PeerNotation notation, ElementKind kind, int peerSlot, double limit) {
    const auto counterpart = counterpartOf(notation, kind, peerSlot);
    if (!counterpart) return NAN;
    // The filler is 1 because the formulas divide by some parameters and take roots of others; 1
    // keeps the unused results finite.
    std::vector<double> peer(peerElement(notation, kind)->parameters.size(), 1.0);
    peer[peerSlot] = limit;
    // Only the number is converted. Exchanging lower and upper for a decreasing map is left to the
    // caller: a CDC Ws with a lower limit of 0.005 on Y gives 1 / sqrt(0.01) = 10, which is an
    // upper limit on ours.
    return fromPeer(notation, kind, peer)[counterpart->ourSlot];
}

double ourLimitToPeer(PeerNotation notation, ElementKind kind, int peerSlot, double limit) {
    const auto counterpart = counterpartOf(notation, kind, peerSlot);
    if (!counterpart) return NAN;
    std::vector<double> ours(kindInfo(kind).parameterCount, 1.0);
    ours[counterpart->ourSlot] = limit;
    return toPeer(notation, kind, ours)[peerSlot];
}

// The Jacobian by the complex step: f(x + i h) = f(x) + i h f'(x) + O(h^2) for a function
// analytic in x, so Im f / h is the derivative without a difference's cancellation.
std::vector<double> errorsToPeer(PeerNotation notation, ElementKind kind,
                                 std::span<const double> ours, std::span<const double> errors,
                                 double correlation) {
    using Complex = std::complex<Extended>;
    const std::size_t n = ours.size();
    const std::size_t m = peerElement(notation, kind)->parameters.size();
    std::vector<std::vector<Extended>> jacobian(m, std::vector<Extended>(n, 0));
    for (std::size_t j = 0; j < n; ++j) {
        // The step is scaled to the parameter, so 10 gets 1e-19, and a zero gets 1e-20. Its square
        // is far below the precision of the type, so the truncation error vanishes.
        const Extended h = (ours[j] != 0 ? std::fabs(Extended(ours[j])) : 1) * 1e-20L;
        std::vector<Complex> x(ours.begin(), ours.end());
        x[j] += Complex(0, h);
        // Each pass moves one of our parameters and fills one column of the Jacobian, with a row
        // for each peer parameter.
        const auto y = oursToPeer<Complex>(notation, kind, x);
        for (std::size_t i = 0; i < m; ++i) jacobian[i][j] = y[i].imag() / h;
    }
    std::vector<double> result(m);
    for (std::size_t i = 0; i < m; ++i) {
        Extended variance = 0;
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b) {
                const Extended rho = a == b ? 1 : correlation;
                variance += jacobian[i][a] * jacobian[i][b] * rho * errors[a] * errors[b];
            }
        // Opposite contributions can cancel: for Z0 at {10, 2} with errors {0.1, 0.02}, both terms
        // are 0.283, giving 0.4 at correlation 0 and 0 at -1. Rounding could then leave a tiny
        // negative variance, whose root would be NaN, hence the clamp.
        result[i] = static_cast<double>(std::sqrt(std::max<Extended>(variance, 0)));
    }
    return result;
}

} // namespace ferinax::notation
