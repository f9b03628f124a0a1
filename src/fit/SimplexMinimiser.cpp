#include "fit/SimplexMinimiser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "fit/FitEngine.h"

namespace ferinax {
namespace {

constexpr double ReflectionCoefficient = 1.3;
constexpr double PolishWidth = 0.04;
constexpr double ConvergenceTolerance = 1e-4;

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// One call of the minimiser: the vertex set and its values.
class Simplex {
  public:
    Simplex(CoordOptim& engine, int P, int E, int T, std::vector<double>& result)
        : m_e(engine), m_P(P), m_V(P + E), m_T(T), m_result(result),
          m_vertices(static_cast<std::size_t>(m_V) * P), m_values(m_V), m_best(P),
          m_random(engine.randomSeed ? *engine.randomSeed : clockSeed()) {}

    void run();

  private:
    enum class Reflection { Replaced, Converged, Shrink };

    double* vertex(int k) { return m_vertices.data() + static_cast<std::size_t>(k) * m_P; }
    double uniform() { return static_cast<double>(m_random() >> 11) * 0x1.0p-53; } // [0, 1)

    void placeVertices();
    double evaluate(int k);
    void evaluateAll();
    int worstIndex() const;
    int bestIndex() const;
    void showProgress(int k);
    void centroid(int worst);
    bool outsideLimits() const;
    Reflection reflect(int worst);
    void shrink(int best);

    CoordOptim& m_e;
    const int m_P;
    const int m_V;
    const int m_T;
    std::vector<double>& m_result;  // holds the centroid of the last iteration
    std::vector<double> m_vertices; // V rows of P
    std::vector<double> m_values;
    std::vector<double> m_best; // scratch of the shrink
    std::mt19937_64 m_random;
};

void Simplex::placeVertices() {
    for (int k = 0; k < m_V; ++k) {
        double* x = vertex(k);
        for (int j = 0; j < m_P; ++j) {
            double lo = m_e.LowerLimit[j], hi = m_e.UpperLimit[j];
            if (m_e.PolishMode) {
                const double c = m_e.PolishCenter[j];
                hi = std::min(c + PolishWidth * c, hi);
                lo = std::max(c - PolishWidth * c, lo);
            }
            x[j] = lo + (hi - lo) * uniform();
        }
    }
}

// The vertex is evaluated through CurrentPoint; what the guards change there stays there.
double Simplex::evaluate(int k) {
    const double* x = vertex(k);
    std::copy(x, x + m_P, m_e.CurrentPoint.begin());
    m_e.Objective(Evaluated::CurrentPoint, m_e.ObjectiveValue);
    return m_e.ObjectiveValue;
}

void Simplex::evaluateAll() {
    for (int k = 0; k < m_V; ++k) m_values[k] = evaluate(k);
}

// Ties go to the lower index: only a strictly greater (smaller) value replaces.
int Simplex::worstIndex() const {
    int worst = 0;
    for (int k = 1; k < m_V; ++k)
        if (m_values[k] > m_values[worst]) worst = k;
    return worst;
}

int Simplex::bestIndex() const {
    int best = 0;
    for (int k = 1; k < m_V; ++k)
        if (m_values[k] < m_values[best]) best = k;
    return best;
}

// The bar is set before an iteration runs, so 100 is never shown.
void Simplex::showProgress(int k) {
    const double q = std::nearbyint(100.0 * k / m_e.MaxIterations); // ties to even
    if (q >= 10 && q <= 100 && std::fmod(q, 10) == 0) m_e.setProgress(static_cast<int>(q));
}

// c = (sum of all vertices - worst) / (V - 1), accumulated as deviations from the worst vertex
// so that a coordinate on which every vertex agrees (a fixed parameter) stays exact.
void Simplex::centroid(int worst) {
    const double* w = vertex(worst);
    for (int j = 0; j < m_P; ++j) {
        double deviation = 0;
        for (int k = 0; k < m_V; ++k) deviation += vertex(k)[j] - w[j];
        m_result[j] = w[j] + deviation / (m_V - 1);
    }
}

// Limits are inclusive.
bool Simplex::outsideLimits() const {
    for (int j = 0; j < m_P; ++j) {
        const double t = m_e.TrialPoint[j];
        if (t > m_e.UpperLimit[j] || !(t >= m_e.LowerLimit[j])) return true;
    }
    return false;
}

Simplex::Reflection Simplex::reflect(int worst) {
    double* w = vertex(worst);
    double alpha = ReflectionCoefficient;
    for (int tries = 1;; ++tries) {
        // t = (1 + alpha) c - alpha w
        for (int j = 0; j < m_P; ++j)
            m_e.TrialPoint[j] = m_result[j] + alpha * (m_result[j] - w[j]);
        bool failed = outsideLimits();
        // A trial outside the limits is still evaluated; an equal value passes.
        m_e.Objective(Evaluated::TrialPoint, m_e.ObjectiveValue);
        if (!(m_e.ObjectiveValue <= m_values[worst])) failed = true;
        if (failed) alpha /= 2;
        if (tries > m_T) {
            const double spread = ConvergenceSpread(m_vertices, m_V, m_P, m_result);
            return spread < ConvergenceTolerance ? Reflection::Converged : Reflection::Shrink;
        }
        if (!failed) {
            std::copy(m_e.TrialPoint.begin(), m_e.TrialPoint.end(), w);
            return Reflection::Replaced;
        }
    }
}

void Simplex::shrink(int best) {
    std::copy(vertex(best), vertex(best) + m_P, m_best.begin());
    const std::vector<double>& b = m_best;
    for (int k = 0; k < m_V; ++k) {
        double* x = vertex(k);
        for (int j = 0; j < m_P; ++j) x[j] = (x[j] - b[j]) / 2 + b[j];
    }
}

void Simplex::run() {
    placeVertices();
    evaluateAll();
    int worst = worstIndex();
    int k = 0;
    for (; k < m_e.MaxIterations; ++k) {
        m_e.IterationCount = k; // kept current for whoever watches the checkpoints
        if (!m_e.PolishMode) showProgress(k);
        if (m_e.FormulaError()) break;
        m_e.checkpoint();
        if (m_e.StopRequested) {
            m_e.checkpoint();
            m_e.showMessage(StoppedByUserMessage);
            break;
        }
        // The vertex the last iteration replaced has no value yet.
        m_values[worst] = evaluate(worst);
        if (m_e.FormulaError()) break;
        worst = worstIndex();
        const int best = bestIndex();
        centroid(worst);
        const Reflection outcome = reflect(worst);
        if (outcome == Reflection::Converged) break;
        if (outcome == Reflection::Shrink) {
            shrink(best);
            evaluateAll();
            worst = worstIndex();
        }
    }
    m_e.IterationCount = k;
}

} // namespace

double ConvergenceSpread(std::span<const double> vertices, int V, int P,
                         std::span<const double> c) {
    double total = 0;
    for (int i = 0; i < P; ++i) {
        double spread = 0;
        for (int k = 0; k < V; ++k)
            spread += std::fabs(vertices[static_cast<std::size_t>(k) * P + i] - c[i]);
        if (c[i] != 0)
            total += spread / (V * c[i]);
        else if (spread != 0)
            total += std::numeric_limits<double>::infinity();
    }
    return total / P;
}

void SimplexMinimiser(CoordOptim& engine, int P, int E, int T, std::vector<double>& result) {
    Simplex(engine, P, E, T, result).run();
}

} // namespace ferinax
