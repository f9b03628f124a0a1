#pragma once
// Draws from a multivariate Gaussian restricted to lower bounds on some of its coordinates, by the
// exact Hamiltonian Monte Carlo of Pakman & Paninski (J. Comput. Graph. Stat. 23 (2014) 518). In
// whitened coordinates the motion is a harmonic oscillation, so the time at which it meets each
// wall is known in closed form: every step is accepted and no step size needs tuning.

#include <Eigen/Dense>
#include <cstdint>
#include <functional>

#include "common/Outcome.h"

namespace ferinax::drt {

// N(mean, precision^-1) restricted to u_i >= lower_i; a lower bound of -infinity leaves u_i free.
struct TruncatedGaussian {
    Eigen::VectorXd mean;
    Eigen::MatrixXd precision;
    Eigen::VectorXd lower;
};

struct SamplerSettings {
    int samples = 2000;
    int burnIn = 200;          // steps from the start that are not kept
    std::uint64_t seed = 2014; // std::mt19937_64: the same seed, the same draws
};

// Told now and then what share of the steps is done; the chain ends, failing with DrtStopped
// (DrtWatch.h), once it answers false.
using CarryOn = std::function<bool(double share)>;

// `settings.samples` draws as columns, from a chain that starts at `start`, which must lie strictly
// inside the bounds. Fails when the precision is not positive definite or the start not inside.
Outcome<Eigen::MatrixXd> sampleTruncatedGaussian(const TruncatedGaussian& target,
                                                 const Eigen::VectorXd& start,
                                                 const SamplerSettings& settings = {},
                                                 const CarryOn& carryOn = {});

} // namespace ferinax::drt
