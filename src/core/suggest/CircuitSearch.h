#pragma once
// "Suggest Circuit": the circuits that describe a spectrum best, ranked. The search
//
//   1. checks the spectrum with the automatic Lin-KK test (a failure is a warning, not a stop);
//   2. reads the features the starts come from (SpectrumFeatures.h, with the distribution of
//      relaxation times);
//   3. fits every candidate of the exhaustive enumeration (CandidateEnumeration.h) from a few
//      starts, one candidate per worker on every core;
//   4. refits the best of them from more starts, so that the top of the list is not a matter
//      of a start that fell short (the others are rejected early);
//   5. within a time budget, fits larger circuits bred from the best (Evolution.h);
//   6. ranks them: unflagged before flagged (Ranking.h), then by the criterion.
//
// A window runs it on a thread of its own and watches it through a SuggestControl: the number
// of candidates fitted, and a Stop after which the candidates fitted so far are ranked.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "core/suggest/CandidateEnumeration.h"
#include "core/suggest/CandidateFit.h"

namespace ferinax::core::suggest {

struct SuggestOptions {
    CandidateSet candidates; // the element kinds and the largest exhaustive size
    Criterion criterion = Criterion::Bic;
    Weighting weighting = Weighting::Amplitude;
    int informedStarts = 3; // per candidate, from the data
    int spreadStarts = 3;   // per candidate, drawn within the limits
    int refined = 16;       // candidates refitted after the first round
    int refineStarts = 16;  // their further starts
    int workers = 0;        // 0: one per core
    // The evolutionary search beyond the exhaustive size: its time in seconds (0: none) and the
    // largest circuit it proposes (0: three elements more than the exhaustive size).
    double seconds = 0;
    int evolutionElements = 0;
    std::uint64_t seed = 1;
};

// Watches and stops a search from another thread.
class SuggestControl {
  public:
    // Every fit running ends at its minimiser's next check; no further candidate begins. The
    // candidates fitted so far are ranked and returned.
    void requestStop();
    bool stopRequested() const { return m_stop; }
    int fitted() const { return m_fitted; }

    // Called after every fitted candidate with (fitted, total so far), on the worker thread
    // that fitted it; calls never overlap. The total grows as later stages add candidates.
    std::function<void(int fitted, int total)> onCandidateFitted;

    // Used by the search.
    void candidateFitted(int total);
    void enter(ManyStartsControl& fit);
    void leave(ManyStartsControl& fit);

  private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_fitted{0};
    std::mutex m_mutex; // guards m_running
    std::vector<ManyStartsControl*> m_running;
    std::mutex m_report; // keeps the calls of onCandidateFitted apart
};

struct Suggestion {
    Candidate candidate;
    CandidateFit fit;
};

struct SuggestResult {
    std::vector<Suggestion> ranked;        // best first
    std::optional<std::string> kkWarning;  // the Lin-KK test's warning, if any
    Weighting weighting = Weighting::Amplitude; // the one every candidate was fitted with
    int enumerated = 0;                    // candidates of the exhaustive enumeration
    int fitted = 0;                        // candidates fitted, all stages
    int starts = 0;                        // fits run (starts), all stages
    bool stopped = false;
    double seconds = 0;
};

// Fails for options that cannot be searched (no element kind, the U element, fewer than two
// elements, a count below 0) and for a spectrum of fewer than three points, with a frequency
// that is not above 0 or a point whose |Z| is 0.
Outcome<SuggestResult> suggestCircuits(const Spectrum& spectrum, const SuggestOptions& options,
                                       SuggestControl* control = nullptr);

} // namespace ferinax::core::suggest
