#include "fit/LbfgsMinimiser.h"

#include <algorithm>

#include <optimization.h>

#include "fit/FitEngine.h"
#include "fit/FloatingPointWatch.h"

namespace ferinax {
namespace {

// One call of the library's minimiser with its callbacks.
class LbfgsRun {
  public:
    LbfgsRun(CoordOptim& engine, const LbfgsOptions& options) : m_e(engine), m_options(options) {}

    void run();

  private:
    static void gradient(const alglib::real_1d_array& x, double& f, alglib::real_1d_array& g,
                         void* data);
    static void report(const alglib::real_1d_array& x, double f, void* data);
    void evaluate(const alglib::real_1d_array& x, double& f, alglib::real_1d_array& g);
    void iterationReached(const alglib::real_1d_array& x);
    double objective();
    bool fixed(int i) const { return m_e.LowerLimit[i] == m_e.UpperLimit[i]; }
    bool ending() const { return m_watch.failed() || m_e.FormulaError(); }

    CoordOptim& m_e;
    const LbfgsOptions m_options;
    alglib::minlbfgsstate m_state;
    FloatingPointWatch m_watch;
};

void LbfgsRun::gradient(const alglib::real_1d_array& x, double& f, alglib::real_1d_array& g,
                        void* data) {
    static_cast<LbfgsRun*>(data)->evaluate(x, f, g);
}

void LbfgsRun::report(const alglib::real_1d_array& x, double, void* data) {
    static_cast<LbfgsRun*>(data)->iterationReached(x);
}

double LbfgsRun::objective() {
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    m_watch.check(m_e.ObjectiveValue);
    return m_e.ObjectiveValue;
}

void LbfgsRun::evaluate(const alglib::real_1d_array& x, double& f, alglib::real_1d_array& g) {
    const int P = m_e.ParamCount;
    std::copy(x.getcontent(), x.getcontent() + P, m_e.CurrentPoint.begin());
    f = objective();
    for (int i = 0; i < P; ++i) {
        g[i] = 0;
        if (fixed(i) || ending()) continue;
        const double h = x[i] != 0 ? m_options.relativeStep * x[i] : m_options.zeroStep;
        m_e.CurrentPoint[i] = x[i] + h;
        const double shifted = objective();
        g[i] = (shifted - f) / h;
        m_watch.check(g[i]);
        m_e.CurrentPoint[i] = x[i];
    }
    // Requested from inside the callback, the end takes the last accepted point.
    if (ending()) alglib::minlbfgsrequesttermination(m_state);
}

// The point of every iteration is kept: after a failure it is the result.
void LbfgsRun::iterationReached(const alglib::real_1d_array& x) {
    if (ending()) return;
    std::copy(x.getcontent(), x.getcontent() + m_e.ParamCount, m_e.OneBasedPoint.begin() + 1);
    m_e.checkpoint();
    if (m_e.StopRequested) alglib::minlbfgsrequesttermination(m_state);
}

void LbfgsRun::run() {
    const int P = m_e.ParamCount;
    alglib::real_1d_array x;
    x.setcontent(P, m_e.OneBasedPoint.data() + 1);
    alglib::minlbfgscreate(P, lbfgsCorrections(P), x, m_state);
    alglib::minlbfgssetcond(m_state, m_options.epsg, m_options.epsf, m_options.epsx,
                            m_options.maxIts);
    alglib::minlbfgssetxrep(m_state, true);
    alglib::minlbfgsoptimize(m_state, gradient, report, this);
    if (m_e.FormulaError()) return; // the fit command ends
    if (m_watch.failed()) {
        m_e.showMessage(m_watch.message());
        return;
    }
    alglib::minlbfgsreport summary;
    alglib::minlbfgsresults(m_state, x, summary);
    std::copy(x.getcontent(), x.getcontent() + P, m_e.OneBasedPoint.begin() + 1);
}

} // namespace

int lbfgsCorrections(int P) {
    return std::max(1, P - 1);
}

void LbfgsFit(CoordOptim& engine, const LbfgsOptions& options) {
    // The library reports invalid input by exception; it stays inside this module.
    try {
        LbfgsRun(engine, options).run();
    } catch (const alglib::ap_error& error) {
        engine.showMessage(error.msg);
    }
}

} // namespace ferinax
