/*
 * Analyses the files of a series one after another and resamples the curves into a rectangular
 * map. seriesDrt reads each file afresh from its path, wraps the caller's watch in a FileWatch and
 * appends a curve whether or not the analysis succeeded, so curve k belongs to entry k. drtMap
 * drops the curves with a message or no points and fills one row per remaining curve through
 * gammaAt, which needs tau in ascending order.
 */
#include "core/SeriesDrt.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/DataFile.h"

namespace ferinax::core {
namespace {

// One file's share of the whole run's progress and Stop.
class FileWatch final : public drt::DrtWatch {
  public:
    FileWatch(drt::DrtWatch* whole, std::size_t index, std::size_t count)
        : m_whole(whole), m_index(index), m_count(count) {}
    void reached(int percent) override {
        // The files have equal shares: 50 percent of the second of four is (100 + 50) / 4 = 37 of
        // the whole, rounded down.
        if (m_whole)
            m_whole->reached(
                static_cast<int>((100 * m_index + percent) / std::max<std::size_t>(m_count, 1)));
    }
    bool stopRequested() const override { return m_whole && m_whole->stopRequested(); }

  private:
    drt::DrtWatch* m_whole;
    std::size_t m_index, m_count;
};

// gamma at log10 tau `at` on a curve, linear in log tau; 0 outside its range.
double gammaAt(const SeriesDrtCurve& curve, double at) {
    const auto& tau = curve.tau;
    if (tau.empty() || at < std::log10(tau.front()) || at > std::log10(tau.back())) return 0;
    // The first tau not below the target. The two checks on k cover the ends, where rounding in
    // log10 and pow can put the target on or just past an end point.
    const auto upper = std::lower_bound(tau.begin(), tau.end(), std::pow(10.0, at));
    const std::size_t k = static_cast<std::size_t>(upper - tau.begin());
    if (k == 0) return curve.gamma.front();
    if (k >= tau.size()) return curve.gamma.back();
    const double a = std::log10(tau[k - 1]), b = std::log10(tau[k]);
    const double t = b > a ? (at - a) / (b - a) : 0;
    // With tau 0.01 and 0.1 and gamma 2 and 4, `at` = -1.5 gives t = 0.5 and gamma 3.
    return curve.gamma[k - 1] + t * (curve.gamma[k] - curve.gamma[k - 1]);
}

} // namespace

std::vector<SeriesDrtCurve> seriesDrt(const Series& series, const drt::DrtSettings& settings,
                                      drt::DrtWatch* watch) {
    std::vector<SeriesDrtCurve> curves;
    const std::size_t count = series.entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        const SeriesEntry& entry = series.entries[k];
        SeriesDrtCurve curve{entry.path, entry.value, {}, {}, {}};
        FileWatch fileWatch(watch, k, count);
        // Asked before the file is read, so after a stop the remaining files cost no reading.
        if (fileWatch.stopRequested()) {
            curve.message = drt::DrtStopped;
        } else if (auto spectrum = readDataFile(entry.path); !spectrum) {
            curve.message = spectrum.message();
        } else if (auto analysis = drt::analyseDrt(*spectrum, settings, &fileWatch); !analysis) {
            curve.message = analysis.message();
        } else {
            curve.tau = analysis->curve.tau;
            curve.gamma = analysis->curve.gamma;
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

DrtMap drtMap(const std::vector<SeriesDrtCurve>& curves, std::size_t columns) {
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < curves.size(); ++k)
        if (curves[k].ok() && !curves[k].tau.empty()) order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return curves[a].value < curves[b].value;
    });
    DrtMap map;
    // A single column would make the division by columns - 1 below a division by zero.
    if (order.empty() || columns < 2) return map;
    double low = INFINITY, high = -INFINITY;
    for (std::size_t k : order) {
        low = std::min(low, std::log10(curves[k].tau.front()));
        high = std::max(high, std::log10(curves[k].tau.back()));
    }
    for (std::size_t c = 0; c + 1 < columns; ++c)
        map.logTau.push_back(low + (high - low) * static_cast<double>(c) /
                                       static_cast<double>(columns - 1));
    // The last column is `high` itself, because a computed value rounded above it would fall
    // outside the range and gammaAt would return 0.
    map.logTau.push_back(high);
    for (std::size_t k : order) {
        map.values.push_back(curves[k].value);
        std::vector<double> row;
        for (double at : map.logTau) row.push_back(gammaAt(curves[k], at));
        map.gamma.push_back(std::move(row));
    }
    return map;
}

} // namespace ferinax::core
