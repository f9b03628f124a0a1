#include "analysis/drt/TruncatedGaussian.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/drt/DrtWatch.h"

namespace ferinax::drt {
namespace {

using std::numbers::pi;

// Each step travels a quarter period: long enough for nearly independent draws, and short of the
// half period after which the motion would head back to where it started.
constexpr double TravelTime = pi / 2;
// A wall met again this soon after the reflection off it is the same contact seen through rounding.
constexpr double SameContact = 1e-10;
// More reflections than this in one step: the motion is caught in a corner.
constexpr int MostBounces = 1000000;

// The motion is that of the whitened z = U (u - mean), precision = U'U, along
// z(t) = a sin t + b cos t, but kept in the original coordinates: the velocity v = U^-1 a and the
// position x = U^-1 b = u - mean. A bound u_i >= lower_i is then the wall x_i + g_i >= 0 with
// g_i = mean_i - lower_i, and reflecting a off it, a -= 2 (f'a / f'f) f with f = U^-T e_i,
// is v -= 2 (v_i / S_ii) S e_i with S = U^-1 U^-T the covariance.
struct Walls {
    std::vector<Eigen::Index> index; // the bounded coordinates
    Eigen::VectorXd g;               // by coordinate; unread where unbounded
    Eigen::MatrixXd covariance;
};

struct Motion {
    Eigen::VectorXd v, x;
};

// (v, x) -> (v cos t - x sin t, v sin t + x cos t): the velocity and position at time t.
void advance(Motion& m, double sinT, double cosT) {
    for (Eigen::Index i = 0; i < m.x.size(); ++i) {
        const double vi = m.v(i), xi = m.x(i);
        m.v(i) = vi * cosT - xi * sinT;
        m.x(i) = vi * sinT + xi * cosT;
    }
}

struct Hit {
    Eigen::Index wall; // -1: none
    double sinT, cosT;
};

// The earliest time in [0, limit] (limit at most pi / 2, given by its sine and cosine) at which
// the motion leaves through a wall; `last` is the wall it has just been reflected off. Along the
// motion the slack of wall i is x_i(t) + g_i = p sin t + q cos t + g with p = v_i, q = x_i. A
// slack above 0 now reaches 0 by the earliest hit found so far only if it is below 0 there or,
// as over less than half a period it has at most one minimum inside, its rate turns from
// negative to positive on the way; only the few walls that pass that test need the crossing time.
Hit firstHit(const Walls& w, const Motion& m, Eigen::Index last, double sinLimit, double cosLimit) {
    Hit hit{-1, sinLimit, cosLimit};
    double key = sinLimit / (1 + cosLimit); // tan(t / 2) orders times in [0, pi), well scaled
    for (const Eigen::Index i : w.index) {
        const double p = m.v(i), q = m.x(i), g = w.g(i);
        const double atHit = p * hit.sinT + q * hit.cosT + g;
        const double turning = std::max(p, q * hit.sinT - p * hit.cosT); // < 0: it dips
        if (!(std::min(atHit, turning) < 0)) continue;
        const double r2 = p * p + q * q;
        if (g >= 0 && r2 <= g * g) continue; // the minimum stays above 0
        // The downward crossing t = phi + acos(-g / r), with r sin phi = p, r cos phi = q:
        // with s = sqrt(r^2 - g^2), r^2 sin t = q s - p g and r^2 cos t = -q g - p s. It lies
        // in [0, limit]; rounding near the ends is clamped, so that a slack a hair below 0 and
        // falling is met at once.
        const double s = std::sqrt(std::max(r2 - g * g, 0.0));
        const double sinT = std::max(q * s - p * g, 0.0) / r2;
        const double cosT = std::max(-q * g - p * s, 0.0) / r2;
        const double candidate = sinT / (1 + cosT);
        if (candidate >= key || (i == last && candidate < SameContact / 2)) continue;
        key = candidate;
        hit = {i, sinT, cosT};
    }
    return hit;
}

// One step: a fresh velocity, then a quarter period of motion reflected elastically at every
// wall it meets. The time left is kept as its sine and cosine. False if caught in a corner.
bool step(const Walls& w, const Eigen::LLT<Eigen::MatrixXd>& factor, Motion& m,
          std::mt19937_64& engine, std::normal_distribution<double>& normal) {
    for (Eigen::Index i = 0; i < m.v.size(); ++i) m.v(i) = normal(engine);
    factor.matrixU().solveInPlace(m.v);
    double sinLeft = std::sin(TravelTime), cosLeft = std::cos(TravelTime);
    Eigen::Index last = -1;
    for (int bounce = 0; bounce < MostBounces; ++bounce) {
        const Hit hit = firstHit(w, m, last, sinLeft, cosLeft);
        advance(m, hit.sinT, hit.cosT);
        if (hit.wall < 0) return true;
        m.v -=
            (2.0 * m.v(hit.wall) / w.covariance(hit.wall, hit.wall)) * w.covariance.col(hit.wall);
        // left - t, never below 0
        const double sinNow = std::max(sinLeft * hit.cosT - cosLeft * hit.sinT, 0.0);
        cosLeft = cosLeft * hit.cosT + sinLeft * hit.sinT;
        sinLeft = sinNow;
        last = hit.wall;
    }
    return false;
}

} // namespace

Outcome<Eigen::MatrixXd> sampleTruncatedGaussian(const TruncatedGaussian& target,
                                                 const Eigen::VectorXd& start,
                                                 const SamplerSettings& settings,
                                                 const CarryOn& carryOn) {
    const Eigen::Index n = target.mean.size();
    const Eigen::LLT<Eigen::MatrixXd> factor(target.precision);
    if (factor.info() != Eigen::Success)
        return fail("The precision matrix is not positive definite");
    Walls w{{}, target.mean - target.lower, factor.solve(Eigen::MatrixXd::Identity(n, n))};
    for (Eigen::Index i = 0; i < n; ++i) {
        if (!std::isfinite(target.lower(i))) continue;
        if (!(start(i) > target.lower(i)))
            return fail("The sampler's start must lie strictly inside the bounds");
        w.index.push_back(i);
    }

    std::mt19937_64 engine(settings.seed);
    std::normal_distribution<double> normal;
    Motion m{Eigen::VectorXd(n), start - target.mean};
    Eigen::MatrixXd draws(n, settings.samples);
    const int steps = settings.burnIn + settings.samples;
    for (int s = -settings.burnIn; s < settings.samples; ++s) {
        const int done = s + settings.burnIn;
        if (carryOn && done % 50 == 0 && !carryOn(double(done) / steps)) return fail(DrtStopped);
        if (!step(w, factor, m, engine, normal))
            return fail("The sampler is caught in a corner of the bounds");
        if (s >= 0) draws.col(s) = target.mean + m.x;
    }
    return draws;
}

} // namespace ferinax::drt
