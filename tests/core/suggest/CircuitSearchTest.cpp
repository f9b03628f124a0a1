/*
 * Runs suggestCircuits from end to end on simulated spectra whose circuit is known beforehand, so
 * a ranking can be judged against the circuit that made the data. A test describes a spectrum by a
 * circuit text, adds noise from a fixed seed, sets the kinds and the size of the candidates, and
 * checks the returned list and its counters. Both the spectra and the expected fits are
 * reproducible, which lets one test compare two runs for exact equality. Other tests cover
 * stopping from the progress callback, the time-limited evolution, refused input and the warning
 * on inconsistent data.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "core/suggest/CircuitSearch.h"
#include "core/suggest/SuggestSpectra.h"

namespace ferinax::core::suggest {
namespace {

using K = ElementKind;

// Spectra of library models and other circuits with 0.5 % noise: the top suggestion fits as
// well as the circuit that made the data does at its true values (chi2 at most 10 % above),
// with at most one parameter more.
TEST(CircuitSearch, TopSuggestionFitsAsWellAsTheGeneratingCircuit) {
    // The largest size equals the element count of the generating circuit, and its kinds are
    // listed, so the search space has room for that circuit. The Randles case has R, Q, R and W,
    // hence 4.
    const struct {
        const char* cdc;
        std::vector<K> kinds;
        int maxElements;
    } cases[] = {
        {"[R{R=10}(R{R=100}C{C=1e-5})]", {K::R, K::C}, 3},
        // library model 4
        {"[R{R=20}(R{R=200}Q{Y=1e-4,n=0.85})]", {K::R, K::C, K::P}, 3},
        // library model 5 (Randles)
        {"[R{R=10}(Q{Y=2e-5,n=0.9}[R{R=100}W{Y=0.02}])]", {K::R, K::P, K::W}, 4},
        // two arcs
        {"[R{R=10}(R{R=100}C{C=1e-5})(R{R=1000}C{C=1e-3})]", {K::R, K::C}, 5},
        // lead inductance, a depressed arc and a blocking capacitance
        {"[R{R=5}L{L=2e-6}(R{R=50}Q{Y=5e-4,n=0.8})C{C=0.05}]", {K::R, K::C, K::P, K::L}, 5},
    };
    // Each case takes the next seed (11, 12, ...), so the noise differs between cases but is the
    // same in every run.
    std::uint64_t seed = 11;
    for (const auto& c : cases) {
        const test::KnownCircuit known = test::knownCircuit(c.cdc);
        const Spectrum spectrum =
            test::withNoise(test::simulated(known, 0.01, 1e5, 50), 0.005, seed++);
        SuggestOptions options;
        options.candidates = {c.kinds, c.maxElements};
        const auto result = suggestCircuits(spectrum, options);
        ASSERT_TRUE(result) << c.cdc << ": " << result.message();
        ASSERT_FALSE(result->ranked.empty()) << c.cdc;
        // The yardstick is the sum of squares at the true values against the noisy data. It is not
        // zero because of the noise, and a fit may fall below it by following that noise.
        const double truth =
            sumOfSquares(known.form, spectrum, Weighting::Amplitude, known.values);
        const Suggestion& top = result->ranked.front();
        EXPECT_LE(top.fit.chi2, 1.1 * truth)
            << c.cdc << ": top " << top.candidate.cdc << " chi2 " << top.fit.chi2;
        // A Q counts as two parameters, Y and n. R(RQ) therefore has 4, and a top suggestion with
        // up to 5 passes.
        EXPECT_LE(top.fit.k, known.form.ParamCount + 1) << c.cdc << ": top " << top.candidate.cdc;
        EXPECT_TRUE(top.fit.flags.empty()) << c.cdc << ": top " << top.candidate.cdc;
    }
}

// The seed is fixed, so repeated calls give the same 40 points. The comparison of two runs below
// depends on that.
Spectrum rcArc() {
    return test::withNoise(
        test::simulated(test::knownCircuit("[R{R=10}(R{R=100}C{C=1e-5})]"), 0.01, 1e5, 40), 0.005,
        3);
}

TEST(CircuitSearch, RankedListIsOrderedAndCountsItsWork) {
    SuggestOptions options;
    options.candidates = {{K::R, K::C, K::P}, 4};
    options.workers = 2;
    const auto result = suggestCircuits(rcArc(), options);
    ASSERT_TRUE(result) << result.message();
    ASSERT_GT(result->ranked.size(), 10u);
    for (std::size_t i = 1; i < result->ranked.size(); ++i) {
        const auto a = rankKeyOf(result->ranked[i - 1].fit, Criterion::Bic);
        const auto b = rankKeyOf(result->ranked[i].fit, Criterion::Bic);
        // Asks that the later entry does not rank before the earlier one, instead of asking that
        // the earlier one ranks first. Two entries with equal keys would fail the stricter form.
        EXPECT_FALSE(ranksBefore(b, a)) << i;
    }
    // The sum on the next line holds only if there are more candidates than places in the
    // refinement. With fewer, the refinement could not fit options.refined of them again.
    ASSERT_GT(result->enumerated, options.refined);
    EXPECT_EQ(result->fitted, result->enumerated + options.refined);
    // Counts optimiser starts, not candidates. With informed starts switched on each enumerated
    // candidate must have had at least two, otherwise at least one.
    EXPECT_GE(result->starts, result->enumerated * (options.informedStarts > 0 ? 2 : 1));
    EXPECT_FALSE(result->stopped);

    // The same list on one worker: every candidate's fit is its own.
    options.workers = 1;
    const auto again = suggestCircuits(rcArc(), options);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->ranked.size(), result->ranked.size());
    for (std::size_t i = 0; i < result->ranked.size(); ++i) {
        EXPECT_EQ(again->ranked[i].candidate.shape, result->ranked[i].candidate.shape);
        // Compares doubles exactly on purpose. If a fit depended on which worker ran it or on what
        // ran before it, the last digits could differ and this would fail.
        EXPECT_EQ(again->ranked[i].fit.chi2, result->ranked[i].fit.chi2);
    }
}

TEST(CircuitSearch, AicRanksByItsOwnCriterion) {
    SuggestOptions options;
    options.candidates = {{K::R, K::C, K::P}, 3};
    options.criterion = Criterion::Aic;
    const auto result = suggestCircuits(rcArc(), options);
    ASSERT_TRUE(result);
    for (std::size_t i = 1; i < result->ranked.size(); ++i) {
        const auto& a = result->ranked[i - 1].fit;
        const auto& b = result->ranked[i].fit;
        // Unflagged candidates rank before flagged ones whatever their AIC, so at the border
        // between the two groups the AIC may drop. That pair is left out, and order is checked
        // only within a group.
        if (a.flags.empty() == b.flags.empty()) {
            EXPECT_LE(a.criteria.aic, b.criteria.aic) << i;
        }
    }
}

TEST(CircuitSearch, StopKeepsTheCandidatesFittedSoFar) {
    SuggestOptions options;
    options.candidates = {{K::R, K::C, K::P}, 4};
    // One worker makes the reports arrive one after another, so the exact sequence 1 to 5 can be
    // expected. With more workers, other fits could still be under way when the stop is requested.
    options.workers = 1;
    SuggestControl control;
    std::vector<int> reported;
    control.onCandidateFitted = [&](int fitted, int) {
        reported.push_back(fitted);
        // The stop is requested from inside the callback of the fifth fit. No sixth report may
        // follow, and the result still counts as a success with its stopped mark set.
        if (fitted == 5) control.requestStop();
    };
    const auto result = suggestCircuits(rcArc(), options, &control);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->stopped);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(result->fitted, 5);
    // The list may be shorter than the number of fits, so only its bounds are checked: one entry
    // at least, five at most.
    EXPECT_GE(result->ranked.size(), 1u);
    EXPECT_LE(result->ranked.size(), 5u);
}

TEST(CircuitSearch, EvolutionAddsLargerCircuitsWithinItsTime) {
    SuggestOptions options;
    // Enumeration ends at 3 elements while evolution may go up to 5. A circuit of 4 or 5 elements
    // from outside the library can then only come from breeding.
    options.candidates = {{K::R, K::C}, 3};
    options.seconds = 0.5;
    options.evolutionElements = 5;
    const auto result = suggestCircuits(rcArc(), options);
    ASSERT_TRUE(result);
    // Each enumerated candidate once, the best of them (all, here) once more, then the children.
    EXPECT_GT(result->fitted, 2 * result->enumerated);
    bool larger = false;
    for (const Suggestion& s : result->ranked) {
        // Library models are not held to the evolution's limit of 5 and may have up to 6 elements.
        // For the same reason they do not count as proof that something larger was bred.
        EXPECT_LE(s.candidate.elementCount(), s.candidate.libraryNumber ? 6 : 5) << s.candidate.shape;
        larger = larger || (!s.candidate.libraryNumber && s.candidate.elementCount() > 3);
    }
    EXPECT_TRUE(larger);
}

// One input is spoilt at a time, and the order matters: the options are refused three times, then
// set to a valid choice, so that the last two refusals can only be due to the spectrum.
TEST(CircuitSearch, RefusesWhatCannotBeSearched) {
    const Spectrum spectrum = rcArc();
    SuggestOptions options;
    options.candidates.kinds = {};
    EXPECT_FALSE(suggestCircuits(spectrum, options));
    options.candidates.kinds = {K::R, K::U};
    EXPECT_FALSE(suggestCircuits(spectrum, options));
    options.candidates = {{K::R, K::C}, 1};
    EXPECT_FALSE(suggestCircuits(spectrum, options));
    options.candidates = {{K::R, K::C}, 3};
    Spectrum two = spectrum;
    two.resize(2);
    EXPECT_FALSE(suggestCircuits(two, options));
    Spectrum zero = spectrum;
    // A single zero frequency among otherwise good points is enough to refuse the whole spectrum.
    zero.frequency[4] = 0;
    EXPECT_FALSE(suggestCircuits(zero, options));
}

TEST(CircuitSearch, DataThatFailTheLinKkTestGetAWarning) {
    Spectrum spectrum = rcArc();
    // Only the real part of 10 of the 40 points is raised by 20 %. The imaginary part stays, so
    // the two no longer fit together as the Kramers-Kronig relations demand.
    for (std::size_t k = 10; k < 20; ++k) spectrum.re[k] *= 1.2; // a drift no circuit makes
    SuggestOptions options;
    options.candidates = {{K::R, K::C}, 3};
    const auto result = suggestCircuits(spectrum, options);
    ASSERT_TRUE(result);
    // The failed test is a warning beside the result, not an error: the search still runs and
    // returns its ranked list.
    ASSERT_TRUE(result->kkWarning);
    EXPECT_NE(result->kkWarning->find("Lin-KK"), std::string::npos);
    EXPECT_FALSE(result->ranked.empty());
}

} // namespace
} // namespace ferinax::core::suggest
