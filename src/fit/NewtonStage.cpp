#include "fit/NewtonStage.h"

#include <cfenv>
#include <cmath>
#include <vector>

#include "fit/FitEngine.h"
#include "fit/GaussJordanInverse.h"

namespace ferinax {
namespace {

constexpr int MaxSteps = 101;
constexpr double SettledChange = 1e-4;     // mean relative change of a settled step
constexpr double ZeroAtUpperLimit = 1e-12; // a coordinate clipped to an upper limit of 0
constexpr double ZeroAtLowerLimit = 1e-13; // a coordinate clipped to a lower limit of 0
constexpr int FailureFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// The stage's vectors over the parameters it moves. A parameter fixed by equal limits keeps
// its value: it is left out of the Hessian, the gradient and the step.
class Stage {
  public:
    Stage(CoordOptim& engine, int P);

    // The Hessian, the gradient, the inverse and the step d at x. False on a
    // floating-point failure (division by zero, overflow, an invalid operation or a value
    // that is not finite).
    bool computeStep();
    // x = x - d with the limit rules; returns the relative change sum_b |x_b - old_b| / |old_b|
    // and counts the limit hits. False when the step left the finite numbers (x is restored).
    bool takeStep(double& change);

    int limitHits() const { return m_hits; }

  private:
    double evaluate();
    void evaluateDifferences();

    CoordOptim& m_e;
    std::vector<double>& m_x; // CurrentPoint
    std::vector<int> m_free;  // indices of the parameters that move
    int m_n;
    std::vector<double> m_base;   // x as the objective left it, restored after every difference
    std::vector<double> m_before; // x before the step
    double m_f0 = 0;
    Eigen::VectorXd m_h, m_f1, m_f2; // steps, F(x + h_a e_a), F(x + 2 h_a e_a)
    Eigen::MatrixXd m_fMixed;        // F(x + h_a e_a + h_b e_b), a < b
    Eigen::MatrixXd m_H;
    Eigen::VectorXd m_g, m_d;
    int m_hits = 0;
};

Stage::Stage(CoordOptim& engine, int P) : m_e(engine), m_x(engine.CurrentPoint) {
    for (int b = 0; b < P; ++b)
        if (engine.UpperLimit[b] != engine.LowerLimit[b]) m_free.push_back(b);
    m_n = static_cast<int>(m_free.size());
    m_h.resize(m_n), m_f1.resize(m_n), m_f2.resize(m_n);
    m_fMixed.setZero(m_n, m_n);
    m_H.resize(m_n, m_n);
    m_g.resize(m_n);
}

double Stage::evaluate() {
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    const double f = m_e.ObjectiveValue;
    m_x = m_base;
    return f;
}

// Every point the differences need is evaluated once; the Hessian's mixed terms would give
// the same values a second time.
void Stage::evaluateDifferences() {
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    m_f0 = m_e.ObjectiveValue;
    m_base = m_x;
    for (int a = 0; a < m_n; ++a) m_h[a] = differenceStep(m_x[m_free[a]]);
    for (int a = 0; a < m_n; ++a) {
        const int i = m_free[a];
        m_x[i] = m_base[i] + m_h[a];
        m_f1[a] = evaluate();
        m_x[i] = m_base[i] + 2 * m_h[a];
        m_f2[a] = evaluate();
    }
    for (int a = 0; a < m_n; ++a) {
        for (int b = a + 1; b < m_n; ++b) {
            m_x[m_free[a]] = m_base[m_free[a]] + m_h[a];
            m_x[m_free[b]] = m_base[m_free[b]] + m_h[b];
            m_fMixed(a, b) = evaluate();
        }
    }
}

//   H_aa = (F(x) - 2 F(x + h_a e_a) + F(x + 2 h_a e_a)) / h_a^2
//   H_ab = (F(x + h_a e_a + h_b e_b) - F(x + h_a e_a) - F(x + h_b e_b) + F(x)) / (h_a h_b)
//   g_a  = (F(x + h_a e_a) - F(x)) / h_a,   d = H^-1 g
// The objective's guards raise and handle floating-point flags of their own, so the flags are
// watched only over this arithmetic, after the evaluations.
bool Stage::computeStep() {
    evaluateDifferences();
    if (m_e.FormulaError()) return true;
    std::feclearexcept(FailureFlags);
    for (int a = 0; a < m_n; ++a) {
        m_H(a, a) = (m_f0 - 2 * m_f1[a] + m_f2[a]) / (m_h[a] * m_h[a]);
        for (int b = a + 1; b < m_n; ++b) {
            m_H(a, b) = (m_fMixed(a, b) - m_f1[a] - m_f1[b] + m_f0) / (m_h[a] * m_h[b]);
            m_H(b, a) = m_H(a, b);
        }
        m_g[a] = (m_f1[a] - m_f0) / m_h[a];
    }
    const GJrt::DAreal inverse = GJrt::inverse(m_n, m_H);
    m_d = inverse * m_g;
    const bool raised = std::fetestexcept(FailureFlags) != 0;
    return !raised && std::isfinite(m_f0) && m_H.allFinite() && m_g.allFinite() &&
           inverse.allFinite() && m_d.allFinite();
}

bool Stage::takeStep(double& change) {
    m_before = m_x;
    change = 0;
    for (int a = 0; a < m_n; ++a) {
        const int b = m_free[a];
        const double old = m_x[b];
        m_x[b] = NewtonLimits(old, old - m_d[a], m_e.UpperLimit[b], m_e.LowerLimit[b], m_hits);
        change += std::fabs(m_x[b] - old) / std::fabs(old);
    }
    for (double v : m_x) {
        if (!std::isfinite(v)) {
            m_x = m_before;
            return false;
        }
    }
    return true;
}

} // namespace

double NewtonLimits(double old, double x, double upper, double lower, int& hits) {
    if (x > upper && x > old && old > upper) {
        ++hits;
        x = upper == 0 ? ZeroAtUpperLimit : upper;
    }
    if (x < lower && x < old && old < upper) {
        ++hits;
        x = lower == 0 ? ZeroAtLowerLimit : lower;
    }
    return x;
}

NewtonStageEnd NewtonStage(CoordOptim& e, int P, std::vector<double>& result, int& steps) {
    steps = 0;
    Stage stage(e, P);
    // More hits than this means the steps keep pushing against the limits.
    const int maxHits = 4 * P + 1;
    for (int step = 1; step <= MaxSteps; ++step) {
        e.checkpoint();
        if (e.StopRequested) {
            result = e.PreviousValues;
            return NewtonStageEnd::Stopped;
        }
        const bool computed = stage.computeStep();
        if (e.FormulaError()) return NewtonStageEnd::FormulaError;
        double change = 0;
        if (!computed || !stage.takeStep(change) || stage.limitHits() > maxHits) {
            result = e.PreviousValues;
            return NewtonStageEnd::Fallback;
        }
        ++steps;
        //   (1/P) sum_b |x_b - old_b| / |old_b| < 1e-4
        if (change / P < SettledChange) break;
    }
    result = e.CurrentPoint;
    return NewtonStageEnd::Converged;
}

} // namespace ferinax
