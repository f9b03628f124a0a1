#include "fit/Covariance.h"

#include <array>
#include <cmath>
#include <span>

#include <Eigen/Dense>

#include "fit/FloatingPointWatch.h"
#include "model/CircuitSweep.h"

namespace ferinax {
namespace {

using Eigen::Index;
using Eigen::MatrixXd;
using Eigen::VectorXd;

// The weights of the real and the imaginary misfit of one measured point.
std::array<double, 2> weightsOf(Weighting weighting, double re, double negIm) {
    switch (weighting) {
    case Weighting::Unweighted:
        return {1, 1};
    case Weighting::Amplitude: {
        const double modulus = std::sqrt(re * re + negIm * negIm);
        return {modulus, modulus};
    }
    case Weighting::Parametric:
        return {std::fabs(re), std::fabs(negIm)};
    }
    return {1, 1};
}

// The 2N weighted residuals of one parameter vector: entry 2k the real misfit of point k, entry
// 2k + 1 the imaginary one.
class WeightedResiduals {
  public:
    explicit WeightedResiduals(const CovarianceProblem& p) : m_p(p) {
        const Spectrum& data = p.measured;
        m_sweep.prepare(p.circuit, data.frequency, p.formulas);
        m_sweep.path = p.path;
        m_weights.resize(static_cast<Index>(2 * data.size()));
        for (std::size_t k = 0; k < data.size(); ++k) {
            const auto [wRe, wIm] = weightsOf(p.weighting, data.re[k], data.negIm[k]);
            m_weights[2 * k] = wRe;
            m_weights[2 * k + 1] = wIm;
        }
    }

    Index count() const { return m_weights.size(); }

    Status evaluate(const std::vector<double>& parameters, VectorXd& r) {
        const Spectrum& data = m_p.measured;
        const Evaluation status = m_sweep.evaluatePlain(parameters);
        if (status != Evaluation::Ok) return fail(evaluationMessage(status));
        const std::span<const double> re = m_sweep.re(), negIm = m_sweep.negIm();
        for (std::size_t k = 0; k < data.size(); ++k) {
            r[2 * k] = (data.re[k] - re[k]) / m_weights[2 * k];
            r[2 * k + 1] = (data.negIm[k] - negIm[k]) / m_weights[2 * k + 1];
        }
        FloatingPointWatch watch;
        if (!watch.check(std::span<const double>(r.data(), static_cast<std::size_t>(r.size()))))
            return fail(watch.message());
        return {};
    }

  private:
    const CovarianceProblem& m_p;
    CircuitSweep m_sweep{CircuitSweep::Variant::Plain};
    VectorXd m_weights;
};

std::vector<int> freeParameters(const CovarianceProblem& p) {
    std::vector<int> free;
    for (std::size_t i = 0; i < p.values.size(); ++i)
        if (p.upper[i] != p.lower[i]) free.push_back(static_cast<int>(i));
    return free;
}

// The five-point central difference of the residuals in each free parameter,
//   J[k][c] = (r_k(x - 2h) - 8 r_k(x - h) + 8 r_k(x + h) - r_k(x + 2h)) / (12 h),
// h = 1e-4 x (1e-8 for x = 0), the step of the Levenberg-Marquardt Jacobian.
Outcome<MatrixXd> jacobian(const CovarianceProblem& p, const std::vector<int>& free,
                           WeightedResiduals& residuals) {
    constexpr std::array<double, 4> Shifts = {-2, -1, 1, 2};
    constexpr std::array<double, 4> Weights = {1, -8, 8, -1};
    MatrixXd J = MatrixXd::Zero(residuals.count(), static_cast<Index>(free.size()));
    std::vector<double> x = p.values;
    VectorXd r(residuals.count());
    for (std::size_t c = 0; c < free.size(); ++c) {
        const int i = free[c];
        const double h = p.values[i] != 0 ? 1e-4 * p.values[i] : 1e-8;
        for (std::size_t s = 0; s < Shifts.size(); ++s) {
            x[i] = p.values[i] + Shifts[s] * h;
            if (auto evaluated = residuals.evaluate(x, r); !evaluated)
                return fail(evaluated.message());
            J.col(static_cast<Index>(c)) += Weights[s] * r;
        }
        x[i] = p.values[i];
        J.col(static_cast<Index>(c)) /= 12 * h;
    }
    FloatingPointWatch watch;
    if (!watch.check(std::span<const double>(J.data(), static_cast<std::size_t>(J.size()))))
        return fail(watch.message());
    return J;
}

// The covariance of the scaled problem, (J_s^T J_s)^+ over the determined directions, and which
// free parameters have a share in a direction the data do not determine.
struct ScaledInverse {
    MatrixXd inverse;
    std::vector<bool> determined;
    int rank = 0;
};

ScaledInverse scaledInverse(const MatrixXd& Js) {
    const Index P = Js.cols();
    ScaledInverse out;
    if (P == 0) return out; // every parameter fixed
    Eigen::JacobiSVD<MatrixXd> svd(Js, Eigen::ComputeThinV);
    const VectorXd& sigma = svd.singularValues();
    const MatrixXd& V = svd.matrixV();
    const double largest = sigma[0];
    while (out.rank < P && sigma[out.rank] > RankTolerance * largest) ++out.rank;
    out.inverse = MatrixXd::Zero(P, P);
    for (Index k = 0; k < out.rank; ++k)
        out.inverse += V.col(k) * V.col(k).transpose() / (sigma[k] * sigma[k]);
    out.determined.assign(static_cast<std::size_t>(P), true);
    for (Index i = 0; i < P; ++i) {
        const double share = V.row(i).tail(P - out.rank).squaredNorm();
        out.determined[static_cast<std::size_t>(i)] = share <= UndeterminedShare;
    }
    return out;
}

CovarianceResult describe(const CovarianceProblem& p, const std::vector<int>& free,
                          const MatrixXd& covariance, const std::vector<bool>& determined) {
    CovarianceResult result;
    result.free = free;
    for (std::size_t i = 0; i < p.values.size(); ++i) {
        ParameterUncertainty u;
        u.name = p.names[i];
        u.value = p.values[i];
        u.fixed = p.upper[i] == p.lower[i];
        result.parameters.push_back(u);
    }
    const std::size_t F = free.size();
    result.correlation.assign(F, std::vector<std::optional<double>>(F));
    for (std::size_t a = 0; a < F; ++a) {
        if (!determined[a]) continue;
        ParameterUncertainty& u = result.parameters[static_cast<std::size_t>(free[a])];
        const auto ia = static_cast<Index>(a);
        u.standardError = std::sqrt(covariance(ia, ia));
        if (u.value != 0) u.relativePercent = 100 * *u.standardError / std::fabs(u.value);
        for (std::size_t b = 0; b < F; ++b) {
            if (!determined[b]) continue;
            const auto ib = static_cast<Index>(b);
            const double scale = std::sqrt(covariance(ia, ia) * covariance(ib, ib));
            result.correlation[a][b] = a == b ? 1.0 : covariance(ia, ib) / scale;
        }
    }
    return result;
}

} // namespace

std::optional<double> CovarianceResult::correlationOf(int i, int j) const {
    std::optional<std::size_t> a, b;
    for (std::size_t k = 0; k < free.size(); ++k) {
        if (free[k] == i) a = k;
        if (free[k] == j) b = k;
    }
    if (!a || !b) return std::nullopt;
    return correlation[*a][*b];
}

Outcome<CovarianceResult> parameterCovariance(const CovarianceProblem& p) {
    const std::vector<int> free = freeParameters(p);
    WeightedResiduals residuals(p);
    const Index freedom = residuals.count() - static_cast<Index>(free.size());
    if (freedom <= 0) return fail("Too few data points for the covariance of the parameters");

    VectorXd r(residuals.count());
    if (auto evaluated = residuals.evaluate(p.values, r); !evaluated)
        return fail(evaluated.message());
    auto J = jacobian(p, free, residuals);
    if (!J) return fail(J.message());

    // A column that is all zeros (a parameter without effect) stays unscaled: the decomposition
    // finds it undetermined.
    const VectorXd norms = J->colwise().norm().transpose();
    const VectorXd scale = (norms.array() > 0).select(norms, VectorXd::Ones(norms.size()));
    const ScaledInverse inverse = scaledInverse(*J * scale.cwiseInverse().asDiagonal());

    const double s2 = r.squaredNorm() / static_cast<double>(freedom);
    const MatrixXd covariance = s2 * scale.cwiseInverse().asDiagonal() * inverse.inverse *
                                scale.cwiseInverse().asDiagonal();
    CovarianceResult result = describe(p, free, covariance, inverse.determined);
    result.residualVariance = s2;
    result.degreesOfFreedom = static_cast<int>(freedom);
    result.rank = inverse.rank;
    return result;
}

} // namespace ferinax
