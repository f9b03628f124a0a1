/*
 * Computes the complex impedance of a circuit tree at one angular frequency, with the formulas of
 * the chosen peer notation. The tree is walked recursively: an element takes its parameters from a
 * flat list of values, and a series or parallel node combines its branches. The position in that
 * list is shared by the whole walk, so the values must stand in the order in which the elements
 * are visited.
 */
#pragma once
// The peers' own element formulas, written here from their documentation, to check our
// evaluation of a converted circuit against theirs. Values are in the peer's order: left to
// right through the text, each element's parameters in the peer's order.

#include <cmath>
#include <complex>
#include <span>

#include "model/notation/CircuitTree.h"
#include "model/notation/ElementConversion.h"

namespace ferinax::test {

using Complex = std::complex<double>;

// The span must hold at least as many values as the formula for this kind reads. A kind without a
// formula gives NaN, which carries through the sums and reciprocals above it, so a comparison with
// the result fails.
inline Complex peerElementImpedance(notation::PeerNotation peer, ElementKind kind,
                                    std::span<const double> p, double omega) {
    const Complex jw(0, omega);
    if (peer == notation::PeerNotation::ImpedancePy) {
        switch (kind) {
        case ElementKind::R:
            return p[0];
        case ElementKind::C:
            return 1.0 / (p[0] * jw);
        case ElementKind::L:
            return p[0] * jw;
        case ElementKind::W:
            // Since 1/sqrt(j) is (1 - j)/sqrt(2), this equals p[0] * sqrt(2) / sqrt(jw). A p[0] of
            // 10 here matches about 0.0707 in the other notation's W.
            return p[0] * Complex(1, -1) / std::sqrt(omega);
        case ElementKind::P:
            return 1.0 / (p[0] * std::pow(jw, p[1]));
        case ElementKind::D: {
            const Complex s = std::sqrt(jw * p[1]);
            return p[0] * std::tanh(s) / s;
        }
        case ElementKind::A: {
            const Complex s = std::sqrt(jw * p[1]);
            return p[0] / (s * std::tanh(s));
        }
        case ElementKind::G:
            return p[0] / std::sqrt(1.0 + jw * p[1]);
        default:
            return NAN;
        }
    }
    switch (kind) {
    case ElementKind::R:
        return p[0];
    case ElementKind::C:
        return 1.0 / (p[0] * jw);
    case ElementKind::L:
        return p[0] * jw;
    case ElementKind::W:
        return 1.0 / (p[0] * std::sqrt(jw));
    case ElementKind::P:
        return 1.0 / (p[0] * std::pow(jw, p[1]));
    case ElementKind::D:
        // Here p[0] is not a resistance. For R * tanh(s)/s with s = sqrt(jw * T), p[1] is T and
        // p[0] is T/R^2, so R = 10 and T = 2 become 0.02 and 2.
        return std::tanh(std::sqrt(p[1] * jw)) / std::sqrt(p[0] * jw);
    case ElementKind::A:
        return 1.0 / (std::tanh(std::sqrt(p[1] * jw)) * std::sqrt(p[0] * jw));
    case ElementKind::G:
        return 1.0 / (p[0] * std::sqrt(p[1] + jw));
    default:
        return NAN;
    }
}

// Series adds impedances, parallel adds admittances.
inline Complex peerImpedance(notation::PeerNotation peer, const notation::CircuitTree& tree,
                             std::span<const double> values, std::size_t& next, double omega) {
    using notation::NodeType;
    if (tree.type == NodeType::Element) {
        // The peer must know this kind, as the lookup result is dereferenced without a test.
        const std::size_t count = notation::peerElement(peer, tree.kind)->parameters.size();
        const Complex z = peerElementImpedance(peer, tree.kind, values.subspan(next, count), omega);
        // Advancing the shared index makes the next element read on from where this one stopped.
        next += count;
        return z;
    }
    Complex sum = 0;
    for (const auto& branch : tree.branches) {
        const Complex z = peerImpedance(peer, branch, values, next, omega);
        sum += tree.type == NodeType::Series ? z : 1.0 / z;
    }
    return tree.type == NodeType::Series ? sum : 1.0 / sum;
}

inline Complex peerImpedance(notation::PeerNotation peer, const notation::CircuitTree& tree,
                             std::span<const double> values, double omega) {
    std::size_t next = 0;
    return peerImpedance(peer, tree, values, next, omega);
}

} // namespace ferinax::test
