#include "fit/LevMarqResiduals.h"

#include <algorithm>
#include <span>

#include "fit/FitEngine.h"

namespace ferinax {
namespace {

// ResidualMode is on only while the callback runs: every other caller sums.
class ResidualModeScope {
  public:
    explicit ResidualModeScope(CoordOptim& engine) : m_e(engine) { m_e.ResidualMode = true; }
    ~ResidualModeScope() { m_e.ResidualMode = false; }
    ResidualModeScope(const ResidualModeScope&) = delete;
    ResidualModeScope& operator=(const ResidualModeScope&) = delete;

  private:
    CoordOptim& m_e;
};

// Order of the shifted evaluations: x_i - h, x_i - 2h, x_i + h, x_i + 2h.
constexpr std::array<double, 4> ShiftOrder = {-1, -2, 1, 2};
// Where each lands in m_shifted, which is kept in the order -2h, -h, +h, +2h.
constexpr std::array<int, 4> ShiftSlot = {1, 0, 2, 3};

} // namespace

LevMarqResiduals::LevMarqResiduals(CoordOptim& engine)
    : m_e(engine), m_held(engine.OneBasedPoint.begin() + 1, engine.OneBasedPoint.end()) {
    for (int i = 0; i < m_e.ParamCount; ++i)
        if (m_e.UpperLimit[i] != m_e.LowerLimit[i]) m_free.push_back(i);
    for (auto& residuals : m_shifted)
        residuals.assign(static_cast<std::size_t>(m_e.PointCount) + 1, 0.0);
}

int LevMarqResiduals::values() const {
    return m_e.PointCount;
}

LevMarqResiduals::Vector LevMarqResiduals::freePoint() const {
    Vector x(static_cast<Eigen::Index>(m_free.size()));
    for (std::size_t k = 0; k < m_free.size(); ++k) x[k] = m_e.OneBasedPoint[m_free[k] + 1];
    return x;
}

void LevMarqResiduals::store(const Vector& x) const {
    for (std::size_t k = 0; k < m_free.size(); ++k) m_e.OneBasedPoint[m_free[k] + 1] = x[k];
}

void LevMarqResiduals::load(const Vector& x) {
    std::copy(m_held.begin(), m_held.end(), m_e.CurrentPoint.begin());
    for (std::size_t k = 0; k < m_free.size(); ++k) m_e.CurrentPoint[m_free[k]] = x[k];
}

bool LevMarqResiduals::evaluate() {
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    return !m_e.FormulaError();
}

void LevMarqResiduals::keep(std::vector<double>& into) const {
    std::copy(m_e.ResidualVector.begin(), m_e.ResidualVector.end(), into.begin());
}

int LevMarqResiduals::operator()(const Vector& x, Vector& f) {
    ResidualModeScope scope(m_e);
    load(x);
    if (!evaluate()) return -1;
    const std::span<const double> r(m_e.ResidualVector.data() + 1, f.size());
    if (!m_watch.check(r)) return -1;
    std::copy(r.begin(), r.end(), f.begin());
    return 0;
}

int LevMarqResiduals::df(const Vector& x, Matrix& J) {
    ResidualModeScope scope(m_e);
    load(x);
    const int N = m_e.PointCount;
    for (Eigen::Index column = 0; column < x.size(); ++column) {
        const int i = m_free[column];
        const double h = step(x[column]);
        for (std::size_t s = 0; s < ShiftOrder.size(); ++s) {
            // Only coordinate i moves; what the guards changed elsewhere stays.
            m_e.CurrentPoint[i] = x[column] + ShiftOrder[s] * h;
            if (!evaluate()) return -1;
            keep(m_shifted[ShiftSlot[s]]);
        }
        m_e.CurrentPoint[i] = x[column];
        const auto& [minus2, minus1, plus1, plus2] = m_shifted;
        for (int k = 0; k < N; ++k) {
            const double d =
                (minus2[k + 1] - 8 * minus1[k + 1] + 8 * plus1[k + 1] - plus2[k + 1]) / (12 * h);
            if (!m_watch.check(d)) return -1;
            J(k, column) = d;
        }
    }
    return 0;
}

} // namespace ferinax
