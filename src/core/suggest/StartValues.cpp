#include "core/suggest/StartValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ferinax::core::suggest {
namespace {

constexpr double CpeExponentStart = 0.8; // a CPE without a relaxation of its own
constexpr double LowestExponent = 0.2;   // a CPE below this is no longer a capacitance

struct Limit {
    double lower, upper;
};

// The two limits of each parameter of a kind.
std::array<Limit, 2> kindLimits(ElementKind kind, const SpectrumRange& r) {
    const double zLow = r.modulusMin, zHigh = r.modulusMax;
    const double wLow = r.omegaMin, wHigh = r.omegaMax;
    const Limit resistance{1e-6 * zHigh, 1e3 * zHigh};
    const Limit warburg{1e-6 * zLow * std::sqrt(wLow), 1e3 * zHigh * std::sqrt(wHigh)};
    const Limit rootTau{1e-3 / std::sqrt(wHigh), 1e3 / std::sqrt(wLow)};
    switch (kind) {
    case ElementKind::R:
        return {resistance, resistance};
    case ElementKind::C:
        return {Limit{1e-6 / (wHigh * zHigh), 1e6 / (wLow * zLow)}, Limit{}};
    case ElementKind::P: // Q w^n spans the same range as C w for every n within (0, 1]
        return {Limit{1e-6 / (std::max(wHigh, 1.0) * zHigh), 1e6 / (std::min(wLow, 1.0) * zLow)},
                Limit{LowestExponent, 1}};
    case ElementKind::W:
        return {warburg, warburg};
    case ElementKind::L:
        return {Limit{1e-9 * zHigh / wHigh, 1e3 * zHigh / wHigh}, Limit{}};
    case ElementKind::D:
    case ElementKind::A:
        return {warburg, rootTau};
    case ElementKind::G:
        return {Limit{1e-3 / (zHigh * std::sqrt(wHigh)), 1e6 / (zLow * std::sqrt(wLow))},
                Limit{1e-3 * wLow, 1e3 * wHigh}};
    case ElementKind::U:
        break;
    }
    return {Limit{}, Limit{}};
}

// The relaxations the parallel connections take: the largest peaks by R, as many as there are
// connections, in ascending tau; missing ones spread over the measured range, sharing the
// polarisation resistance.
std::vector<Relaxation> relaxationsFor(int connections, const SpectrumFeatures& f) {
    std::vector<Relaxation> peaks = f.peaks;
    std::sort(peaks.begin(), peaks.end(), [](auto& a, auto& b) { return a.R > b.R; });
    if (static_cast<int>(peaks.size()) > connections) peaks.resize(connections);
    const double lnFrom = -std::log(f.range.omegaMax), lnTo = -std::log(f.range.omegaMin);
    const int missing = connections - static_cast<int>(peaks.size());
    for (int j = 0; j < missing; ++j) {
        const double share = (j + 1.0) / (missing + 1.0);
        peaks.push_back({std::exp(lnFrom + share * (lnTo - lnFrom)), f.polarisation / connections,
                         1});
    }
    std::sort(peaks.begin(), peaks.end(), [](auto& a, auto& b) { return a.tau < b.tau; });
    return peaks;
}

int parallelCount(const CircuitTree& tree) {
    if (tree.type == NodeType::Element) return 0;
    int count = tree.type == NodeType::Parallel ? 1 : 0;
    for (const CircuitTree& branch : tree.branches) count += parallelCount(branch);
    return count;
}

// Walks the tree in text order, writing each element's values into the start.
class StartWriter {
  public:
    StartWriter(const Candidate& c, const SpectrumFeatures& f, std::vector<Relaxation> peaks,
                int shift)
        : m_c(c), m_f(f), m_peaks(std::move(peaks)), m_shift(shift),
          m_start(static_cast<std::size_t>(c.parameterCount())) {}

    std::vector<double> write() && {
        visit(m_c.tree, nullptr, true);
        return std::move(m_start);
    }

  private:
    void visit(const CircuitTree& node, const Relaxation* peak, bool root) {
        if (node.type == NodeType::Element) {
            element(node.kind, peak, root);
            return;
        }
        if (node.type == NodeType::Parallel) {
            const std::size_t k = m_peaks.size();
            peak = &m_peaks[(m_nextConnection++ + static_cast<std::size_t>(m_shift)) % k];
        }
        const bool topLevel = root && node.type == NodeType::Series;
        for (const CircuitTree& branch : node.branches) visit(branch, peak, topLevel);
    }

    void element(ElementKind kind, const Relaxation* peak, bool topLevel) {
        const ElementSlot& slot = m_c.elementSlots[m_position++];
        double* values = &m_start[static_cast<std::size_t>(slot.offset)];
        const double tau = peak ? peak->tau : 1 / m_f.range.omegaMin;
        const double R = peak ? peak->R : m_f.polarisation;
        switch (kind) {
        case ElementKind::R:
            values[0] = topLevel ? m_f.seriesResistance : R;
            break;
        case ElementKind::C:
            values[0] = peak ? tau / R : m_f.lowCapacitance;
            break;
        case ElementKind::P: {
            const double n = peak ? peak->n : CpeExponentStart;
            values[1] = n;
            values[0] = peak ? std::pow(tau, n) / R
                             : std::sin(n * std::numbers::pi / 2) * m_f.lowCapacitance *
                                   std::pow(m_f.range.omegaMin, 1 - n);
            break;
        }
        case ElementKind::W:
            values[0] = m_f.lowWarburg;
            break;
        case ElementKind::L:
            values[0] = m_f.inductance;
            break;
        case ElementKind::D:
        case ElementKind::A: // the resistance at w -> 0 is 2^0.5 W Wc, with Wc = tau^0.5
            values[1] = std::sqrt(tau);
            values[0] = R / (std::numbers::sqrt2 * values[1]);
            break;
        case ElementKind::G: // Z(0) = 1 / (Yg Kg^0.5)
            values[1] = 1 / tau;
            values[0] = 1 / (R * std::sqrt(values[1]));
            break;
        case ElementKind::U:
            break;
        }
    }

    const Candidate& m_c;
    const SpectrumFeatures& m_f;
    std::vector<Relaxation> m_peaks;
    int m_shift;
    std::vector<double> m_start;
    std::size_t m_position = 0;
    std::size_t m_nextConnection = 0;
};

// A start outside the limits goes onto the limit it passes, as "LevMarq" moves one itself.
void keepInside(std::vector<double>& start, const ParameterLimits& limits) {
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (!(start[i] >= limits.lower[i])) start[i] = limits.lower[i];
        if (start[i] > limits.upper[i]) start[i] = limits.upper[i];
    }
}

} // namespace

ParameterLimits limitsOf(const Candidate& candidate, const SpectrumRange& range) {
    ParameterLimits limits;
    limits.upper.resize(static_cast<std::size_t>(candidate.parameterCount()));
    limits.lower.resize(limits.upper.size());
    for (const ElementSlot& slot : candidate.elementSlots) {
        const auto kind = kindLimits(slot.kind, range);
        for (int j = 0; j < kindInfo(slot.kind).parameterCount; ++j) {
            limits.lower[static_cast<std::size_t>(slot.offset + j)] = kind[j].lower;
            limits.upper[static_cast<std::size_t>(slot.offset + j)] = kind[j].upper;
        }
    }
    return limits;
}

std::vector<std::vector<double>> informedStarts(const Candidate& candidate,
                                                const SpectrumFeatures& features,
                                                const ParameterLimits& limits, int count) {
    const int connections = parallelCount(candidate.tree);
    const std::vector<Relaxation> peaks = relaxationsFor(std::max(connections, 1), features);
    const int distinct = std::max(1, std::min(count, connections));
    std::vector<std::vector<double>> starts;
    for (int shift = 0; shift < distinct; ++shift) {
        std::vector<double> start = StartWriter(candidate, features, peaks, shift).write();
        keepInside(start, limits);
        starts.push_back(std::move(start));
    }
    return starts;
}

} // namespace ferinax::core::suggest
