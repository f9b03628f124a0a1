#include "fit/PrincipalAxis.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlopt.hpp>

#include "fit/FitEngine.h"
#include "fit/FloatingPointWatch.h"

namespace ferinax {
namespace {

// Progress positions shown after these passes.
constexpr std::array<std::pair<int, int>, 4> ProgressAfterPass = {
    {{30, 10}, {90, 30}, {180, 60}, {270, 90}}};

// The passes of one fit: praxis on the free parameters, the fixed ones held in OneBasedPoint.
class PrincipalAxisRun {
  public:
    PrincipalAxisRun(CoordOptim& engine, const PrincipalAxisOptions& options);

    std::string run();

  private:
    static double objective(unsigned n, const double* x, double* gradient, void* data);
    double evaluate(const double* x);
    void pass();

    CoordOptim& m_e;
    const PrincipalAxisOptions m_options;
    std::vector<int> m_free; // indices of the parameters praxis moves
    std::vector<double> m_x; // praxis's vector
    nlopt::opt m_praxis;
    double m_previous = 0;   // the last evaluation
    double m_difference = 0; // |last - the one before|
    FloatingPointWatch m_watch;
};

std::vector<int> freeParameters(const CoordOptim& e) {
    std::vector<int> free;
    for (int i = 0; i < e.ParamCount; ++i)
        if (e.LowerLimit[i] != e.UpperLimit[i]) free.push_back(i);
    return free;
}

PrincipalAxisRun::PrincipalAxisRun(CoordOptim& engine, const PrincipalAxisOptions& options)
    : m_e(engine), m_options(options), m_free(freeParameters(engine)), m_x(m_free.size()),
      m_praxis(nlopt::LN_PRAXIS, static_cast<unsigned>(m_free.size())) {
    m_praxis.set_min_objective(objective, this);
    // praxis takes its tolerance t0 from the absolute x tolerance and h0 from the initial step.
    m_praxis.set_xtol_abs(options.t0);
    m_praxis.set_initial_step(options.h0);
    m_praxis.set_maxeval(options.evaluationsPerParameter * static_cast<int>(m_free.size()));
    if (m_e.randomSeed) nlopt::srand(static_cast<unsigned long>(*m_e.randomSeed));
}

double PrincipalAxisRun::objective(unsigned, const double* x, double*, void* data) {
    return static_cast<PrincipalAxisRun*>(data)->evaluate(x);
}

double PrincipalAxisRun::evaluate(const double* x) {
    for (int i = 0; i < m_e.ParamCount; ++i) m_e.CurrentPoint[i] = m_e.OneBasedPoint[i + 1];
    for (std::size_t j = 0; j < m_free.size(); ++j) m_e.CurrentPoint[m_free[j]] = x[j];
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    const double value = m_e.ObjectiveValue;
    m_difference = std::fabs(value - m_previous);
    m_previous = value;
    m_e.checkpoint();
    if (!m_watch.check(value) || m_e.FormulaError()) m_praxis.force_stop();
    return value;
}

void PrincipalAxisRun::pass() {
    for (std::size_t j = 0; j < m_free.size(); ++j) m_x[j] = m_e.OneBasedPoint[m_free[j] + 1];
    double minimum = 0;
    try {
        m_praxis.optimize(m_x, minimum);
    } catch (const std::runtime_error&) {
        // A forced stop, the evaluation limit or round-off: m_x holds the best point found.
    }
    for (std::size_t j = 0; j < m_free.size(); ++j) m_e.OneBasedPoint[m_free[j] + 1] = m_x[j];
}

std::string PrincipalAxisRun::run() {
    int passes = 0;
    while (true) {
        ++passes;
        if (!m_free.empty())
            pass();
        else
            evaluate(nullptr);
        m_e.checkpoint();
        for (const auto& [after, position] : ProgressAfterPass)
            if (passes == after) m_e.setProgress(position);
        if (m_e.FormulaError()) return {}; // the fit command ends
        if (m_watch.failed()) {
            m_e.showMessage(m_watch.message());
            break;
        }
        // |F_last - F_before| / N < tolerance, or more than maxPasses passes, or Stop.
        if (m_difference / m_e.PointCount < m_options.passTolerance ||
            passes > m_options.maxPasses || m_e.StopRequested)
            break;
    }
    return "number of iterations =" + std::to_string(passes - 1);
}

} // namespace

std::string PrincipalAxisFit(CoordOptim& engine, const PrincipalAxisOptions& options) {
    return PrincipalAxisRun(engine, options).run();
}

} // namespace ferinax
