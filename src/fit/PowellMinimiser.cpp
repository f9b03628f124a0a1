#include "fit/PowellMinimiser.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "fit/FitEngine.h"
#include "fit/SimplexPolish.h"

namespace ferinax {
namespace {

constexpr double FirstStep = 0.1;          // the two probes at +-0.1 direction lengths
constexpr double Extrapolation = 1.3;      // first factor of each extrapolation
constexpr double ExtrapolationEnd = 0.005; // step below which halving gives up
constexpr double BracketEnd = 0.001;       // bracket width that ends the search
constexpr double ZeroLimitValue = 1e-12;   // what a coordinate clipped to a limit of 0 becomes
constexpr double DisplacementTolerance = 0.005;
constexpr double ObjectiveTolerance = 5e-5;

// F at x + t d, built in TrialPoint. A value that is not a number counts as worse than any
// other, so that the comparisons of the line search keep their meaning.
double valueAt(CoordOptim& e, std::span<const double> direction, double t) {
    for (std::size_t i = 0; i < direction.size(); ++i)
        e.TrialPoint[i] = e.CurrentPoint[i] + t * direction[i];
    e.Objective(Evaluated::TrialPoint, e.ObjectiveValue);
    const double f = e.ObjectiveValue;
    return std::isnan(f) ? std::numeric_limits<double>::infinity() : f;
}

enum class IterationEnd { Continue, Converged, LeftTheNumbers };

class PowellSearch {
  public:
    PowellSearch(CoordOptim& engine, int P)
        : m_e(engine), m_P(P), m_x(engine.CurrentPoint), m_x0(P),
          m_directions(static_cast<std::size_t>(P) * P) {}

    // Returns the iterations begun; `polish` tells whether the polish is due.
    int iterate(std::vector<double>& result, bool& polish);

  private:
    double* direction(int j) { return m_directions.data() + static_cast<std::size_t>(j) * m_P; }
    std::span<const double> row(int j) { return {direction(j), static_cast<std::size_t>(m_P)}; }
    void showProgress(int k);
    IterationEnd iteration();
    void move(int j, double t);
    void clipToLimits();
    bool converged(double g, double f, double s) const;

    CoordOptim& m_e;
    const int m_P;
    std::vector<double>& m_x; // CurrentPoint
    std::vector<double> m_x0;
    std::vector<double> m_directions; // P rows of P
};

// q = round(100 k / MaxIterations), ties to even; the bar moves at q = 1, 2, 3, 30 and 90.
void PowellSearch::showProgress(int k) {
    const double q = std::nearbyint(100.0 * k / m_e.MaxIterations);
    if (q == 1) m_e.setProgress(10);
    if (q == 2) m_e.setProgress(20);
    if (q == 3) m_e.setProgress(30);
    if (q == 30) m_e.setProgress(60);
    if (q == 90) m_e.setProgress(90);
}

void PowellSearch::move(int j, double t) {
    const double* d = direction(j);
    for (int i = 0; i < m_P; ++i) m_x[i] += t * d[i];
}

// A limit of 0 puts the coordinate at 1e-12 rather than on the limit.
void PowellSearch::clipToLimits() {
    for (int i = 0; i < m_P; ++i) {
        const double upper = m_e.UpperLimit[i], lower = m_e.LowerLimit[i];
        if (m_x[i] > upper)
            m_x[i] = upper == 0 ? ZeroLimitValue : upper;
        else if (m_x[i] < lower)
            m_x[i] = lower == 0 ? ZeroLimitValue : lower;
    }
}

//   s / P < 0.005 (mean relative displacement) or |g - f| / g < 5e-5 (relative change of the
//   objective over the iteration); g > 0 here.
bool PowellSearch::converged(double g, double f, double s) const {
    return s / m_P < DisplacementTolerance || std::fabs(g - f) / g < ObjectiveTolerance;
}

IterationEnd PowellSearch::iteration() {
    m_x0 = m_x;
    std::fill(m_directions.begin(), m_directions.end(), 0.0);
    for (int i = 0; i < m_P; ++i) direction(i)[i] = m_x[i];
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    const double g = m_e.ObjectiveValue;
    // A perfect fit cannot improve (and the relative test would divide by its 0): it is the
    // iteration's end point.
    if (g == 0) return IterationEnd::Converged;
    for (int j = 0; j < m_P; ++j) move(j, LineSearch(m_e, row(j)));

    // The net displacement replaces the first direction (the others move up one row).
    std::copy(m_directions.begin() + m_P, m_directions.end(), m_directions.begin());
    double* last = direction(m_P - 1);
    double s = 0;
    for (int i = 0; i < m_P; ++i) {
        last[i] = m_x[i] - m_x0[i];
        s += std::fabs(last[i] / m_x0[i]);
    }
    move(m_P - 1, LineSearch(m_e, row(m_P - 1)));
    clipToLimits();
    // Only an overflowed step leaves the numbers here (clipping takes infinities back).
    if (!std::all_of(m_x.begin(), m_x.end(), [](double v) { return std::isfinite(v); })) {
        m_x = m_x0;
        return IterationEnd::LeftTheNumbers;
    }
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    return converged(g, m_e.ObjectiveValue, s) ? IterationEnd::Converged : IterationEnd::Continue;
}

int PowellSearch::iterate(std::vector<double>& result, bool& polish) {
    polish = false;
    for (int k = 1; k <= m_e.MaxIterations; ++k) {
        if (m_e.FormulaError()) return k;
        showProgress(k);
        m_e.checkpoint();
        if (m_e.StopRequested) {
            m_e.checkpoint();
            result = m_x;
            return k;
        }
        const IterationEnd end = iteration();
        if (end == IterationEnd::Converged) result = m_x;
        if (end != IterationEnd::Continue) {
            polish = true;
            return k;
        }
    }
    polish = true;
    return std::max(m_e.MaxIterations, 0);
}

} // namespace

// Brackets from the better of the probes at +-0.1, extrapolating away from the worse point by
// 1.3 times the bracket and halving that factor while the extrapolation is no better than the
// worse point. The current point (t = 0) is never evaluated.
double LineSearch(CoordOptim& e, std::span<const double> direction) {
    if (e.FormulaError()) return 0;
    double tb = FirstStep, fb = valueAt(e, direction, FirstStep);
    double tw = -FirstStep, fw = valueAt(e, direction, -FirstStep);
    if (fw < fb) { // a tie keeps the plus step
        std::swap(tb, tw);
        std::swap(fb, fw);
    }
    while (true) {
        double m = Extrapolation, d = 0, fd = 0;
        do {
            d = tb + m * (tb - tw);
            // An overflowed step has nowhere to go; so has a search the formulas broke.
            if (!std::isfinite(d) || e.FormulaError()) return tb;
            fd = valueAt(e, direction, d);
            if (fd >= fw) m /= 2;
        } while (fd >= fw && std::fabs(d - tb) >= ExtrapolationEnd);
        if (std::fabs(d - tb) < ExtrapolationEnd) return (d + tb) / 2;
        if (fd <= fb) {
            tw = tb, fw = fb;
            tb = d, fb = fd;
        } else {
            tw = d, fw = fd;
        }
        if (std::fabs(tw - tb) < BracketEnd) return (tw + tb) / 2;
    }
}

int Powell(CoordOptim& engine, int P, std::vector<double>& result) {
    assert(std::all_of(engine.CurrentPoint.begin(), engine.CurrentPoint.end(),
                       [](double v) { return std::isfinite(v); }));
    bool polish = false;
    const int iterations = PowellSearch(engine, P).iterate(result, polish);
    if (polish && !engine.FormulaError()) {
        SimplexPolish(engine, P, engine.CurrentPoint, result);
        engine.setProgress(100);
    }
    engine.IterationCount = iterations;
    return iterations;
}

} // namespace ferinax
