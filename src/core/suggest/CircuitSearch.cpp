/*
 * Runs the whole search for circuits that fit a spectrum, on several threads. suggestCircuits
 * checks its input, then drives a Search through exhaustive, refine, evolve and result, in that
 * order, since each stage ranks what the earlier ones left in m_found. Within a stage, runJobs
 * hands out indices and each worker writes only to its own suggestion, so the list itself needs no
 * lock. SuggestControl links the search to another thread: it registers the running fits, passes a
 * stop on to them and reports progress. After a stop the remaining stages start no new fits, and
 * what was fitted completely is still ranked.
 */
#include "core/suggest/CircuitSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/suggest/DataCheck.h"
#include "core/suggest/Evolution.h"

namespace ferinax::core::suggest {
namespace {

using Clock = std::chrono::steady_clock;

// Parents of each generation, and children per generation and worker.
constexpr std::size_t EvolutionParents = 8;
// With 8 workers a generation asks for 16 children.
constexpr int ChildrenPerWorker = 2;

// Zero or a negative number asks for one worker per core; hardware_concurrency may return 0 when
// the count is unknown, hence the lower bound of 1.
int workerCount(int asked) {
    const int workers =
        asked > 0 ? asked : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(workers, 1);
}

// Runs job(0) ... job(count - 1) on the workers, the calling thread one of them; a Stop keeps
// the jobs not yet begun from beginning.
template <class Job>
void runJobs(int count, int workers, const SuggestControl* control, const Job& job) {
    // Each worker takes the next index from the shared counter, so a slow job does not hold up the
    // others and no index is run twice.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int k = next++; k < count; k = next++) {
            if (control && control->stopRequested()) return;
            job(k);
        }
    };
    // Declared after the counter and the lambda, so the threads are joined before either is
    // destroyed; runJobs therefore returns only when every job begun has ended.
    std::vector<std::jthread> threads;
    // The calling thread is the remaining worker: 8 workers and 3 jobs start two threads.
    for (int w = 1; w < std::min(workers, count); ++w) threads.emplace_back(work);
    work();
}

Status checkOptions(const SuggestOptions& o) {
    if (o.candidates.kinds.empty()) return fail("No element kind to build circuits from");
    for (ElementKind kind : o.candidates.kinds)
        if (kind == ElementKind::U) return fail("The U element cannot be part of a suggestion");
    if (o.candidates.maxElements < 2) return fail("A circuit needs at least two elements");
    if (o.informedStarts < 0 || o.spreadStarts < 0 || o.refined < 0 || o.refineStarts < 0 ||
        o.informedStarts + o.spreadStarts < 1)
        return fail("Each candidate needs at least one start");
    // Written as a negated comparison so that NaN is refused too.
    if (!(o.seconds >= 0)) return fail("The time of the evolutionary search cannot be negative");
    return {};
}

Status checkSpectrum(const Spectrum& s) {
    if (s.size() < 3) return fail("The spectrum needs at least three points");
    for (std::size_t k = 0; k < s.size(); ++k) {
        // NaN fails the comparison and is refused here; infinity needs the second test.
        if (!(s.frequency[k] > 0) || !std::isfinite(s.frequency[k]))
            return fail("A frequency of the spectrum is not above 0");
        if (!std::isfinite(s.re[k]) || !std::isfinite(s.negIm[k]))
            return fail("A point of the spectrum is not a finite number");
        // The limits scale with the smallest |Z|.
        if (s.re[k] == 0 && s.negIm[k] == 0) return fail("A point of the spectrum has |Z| = 0");
    }
    return {};
}

// The search's state: every candidate with its fit, as the stages add them.
class Search {
  public:
    // The options and the spectrum are held by reference and must outlive the search.
    Search(const Spectrum& spectrum, const SuggestOptions& options, SuggestControl* control)
        : m_options(options), m_control(control), m_features(featuresOf(spectrum)),
          m_setup{spectrum, m_features, options.weighting, options.seed},
          m_workers(workerCount(options.workers)) {}

    void exhaustive() {
        std::vector<Candidate> candidates =
            enumerateCandidates(m_options.candidates, [this] { return stopped(); });
        m_enumerated = static_cast<int>(candidates.size());
        fitNew(std::move(candidates));
    }

    void refine() {
        // The ranking is taken once, before any refit changes a fit; its indices are distinct, so
        // no two workers refit the same suggestion.
        std::vector<std::size_t> best = ranking();
        if (best.size() > static_cast<std::size_t>(m_options.refined))
            best.resize(static_cast<std::size_t>(m_options.refined));
        m_total += static_cast<int>(best.size());
        runJobs(static_cast<int>(best.size()), m_workers, m_control, [&](int k) {
            Suggestion& s = m_found[best[static_cast<std::size_t>(k)]];
            watched([&](ManyStartsControl* fit) {
                refineCandidate(s.candidate, m_setup, m_options.refineStarts, fit, s.fit);
            });
        });
    }

    void evolve() {
        if (!(m_options.seconds > 0)) return;
        const Clock::time_point deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(m_options.seconds));
        // With no size given, an exhaustive search up to 4 elements is followed by circuits of up
        // to 7.
        const int largest = m_options.evolutionElements > 0 ? m_options.evolutionElements
                                                            : m_options.candidates.maxElements + 3;
        Evolution evolution(m_options.candidates.kinds, largest, m_options.seed);
        // Every circuit tried so far counts as seen, including those whose fit failed, so none is
        // bred and fitted again.
        std::set<std::string> seen;
        for (const Suggestion& s : m_found) seen.insert(s.candidate.shape);
        while (Clock::now() < deadline && !stopped()) {
            std::vector<CircuitTree> parents;
            // Ranked anew in each generation, so good children become parents in the next.
            for (std::size_t i : ranking()) {
                if (parents.size() == EvolutionParents) break;
                parents.push_back(m_found[i].candidate.tree);
            }
            std::vector<Candidate> children;
            for (const CircuitTree& tree : evolution.breed(parents, ChildrenPerWorker * m_workers, seen))
                if (auto child = candidateOf(tree)) children.push_back(std::move(*child));
            // Ends the search before its time when breeding finds nothing new, and also when no
            // candidate has a complete fit, since there are then no parents.
            if (children.empty()) return;
            fitNew(std::move(children), deadline);
        }
    }

    // The starts are summed over all candidates, including those left out of the ranking.
    SuggestResult result() {
        SuggestResult result;
        for (std::size_t i : ranking()) result.ranked.push_back(m_found[i]);
        result.enumerated = m_enumerated;
        result.fitted = m_fittedCount;
        for (const Suggestion& s : m_found) result.starts += s.fit.starts;
        result.stopped = stopped();
        return result;
    }

  private:
    bool stopped() const { return m_control && m_control->stopRequested(); }

    // Runs one fit under a many-starts control that a Stop of the search reaches.
    template <class Fit> void watched(const Fit& fit) {
        // The control lives only for this fit, so it has to leave the list before it goes out of
        // scope; the search's control keeps a bare pointer to it.
        ManyStartsControl starts;
        if (m_control) m_control->enter(starts);
        fit(&starts);
        if (m_control) {
            m_control->leave(starts);
            m_control->candidateFitted(m_total);
        }
        ++m_fittedCount;
    }

    void fitNew(std::vector<Candidate> candidates,
                std::optional<Clock::time_point> deadline = std::nullopt) {
        const std::size_t first = m_found.size();
        // All suggestions are appended before the first job begins: growing the vector while
        // workers hold references into it would leave those references dangling.
        for (Candidate& c : candidates) m_found.push_back({std::move(c), {}});
        m_total += static_cast<int>(candidates.size());
        runJobs(static_cast<int>(candidates.size()), m_workers, m_control, [&](int k) {
            Suggestion& s = m_found[first + static_cast<std::size_t>(k)];
            // The deadline only keeps further fits from beginning; one already running goes on. A
            // skipped candidate keeps its default fit with ok false and so stays out of the
            // ranking.
            if (deadline && Clock::now() >= *deadline) return;
            watched([&](ManyStartsControl* fit) {
                s.fit = fitCandidate(s.candidate, m_setup, m_options.informedStarts,
                                     m_options.spreadStarts, fit);
            });
        });
    }

    // The candidates with a whole fit, best first.
    std::vector<std::size_t> ranking() const {
        std::vector<std::size_t> order;
        // A fit cut short by a stop is left out, because its result comes from fewer starts than
        // the others had.
        for (std::size_t i = 0; i < m_found.size(); ++i)
            if (m_found[i].fit.ok && !m_found[i].fit.stopped) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const RankKey ka = rankKeyOf(m_found[a].fit, m_options.criterion);
            const RankKey kb = rankKeyOf(m_found[b].fit, m_options.criterion);
            // Neither key before the other means a tie, which the shape text settles, so the order
            // does not depend on which thread finished first.
            if (ranksBefore(ka, kb)) return true;
            if (ranksBefore(kb, ka)) return false;
            return m_found[a].candidate.shape < m_found[b].candidate.shape;
        });
        return order;
    }

    const SuggestOptions& m_options;
    SuggestControl* m_control;
    // Must stay declared before m_setup, which is initialised with a reference to it.
    SpectrumFeatures m_features;
    FitSetup m_setup;
    int m_workers;
    std::vector<Suggestion> m_found;
    int m_enumerated = 0;
    std::atomic<int> m_total{0};
    std::atomic<int> m_fittedCount{0};
};

} // namespace

// The flag is set before the lock is taken. A fit entering at the same moment is then either
// already in the list and stopped by the loop, or sees the flag in enter.
void SuggestControl::requestStop() {
    m_stop = true;
    std::lock_guard lock(m_mutex);
    for (ManyStartsControl* fit : m_running) fit->requestStop();
}

// The callback runs under m_report, not m_mutex, so it may call requestStop without a deadlock. It
// should be short, since other workers wait for it before taking their next job.
void SuggestControl::candidateFitted(int total) {
    const int fitted = ++m_fitted;
    std::lock_guard lock(m_report);
    if (onCandidateFitted) onCandidateFitted(fitted, total);
}

void SuggestControl::enter(ManyStartsControl& fit) {
    std::lock_guard lock(m_mutex);
    m_running.push_back(&fit);
    if (m_stop) fit.requestStop();
}

// Shares its lock with requestStop, so a stop in progress finishes with the pointer before the
// fit's control can be destroyed.
void SuggestControl::leave(ManyStartsControl& fit) {
    std::lock_guard lock(m_mutex);
    std::erase(m_running, &fit);
}

Outcome<SuggestResult> suggestCircuits(const Spectrum& spectrum, const SuggestOptions& options,
                                       SuggestControl* control) {
    if (auto valid = checkOptions(options); !valid) return fail(valid.message());
    if (auto valid = checkSpectrum(spectrum); !valid) return fail(valid.message());
    const auto begin = Clock::now();
    // A warning does not end the search; it is only carried into the result. The time spent here
    // counts towards the reported seconds.
    const std::optional<std::string> warning = kramersKronigWarning(spectrum);
    Search search(spectrum, options, control);
    search.exhaustive();
    search.refine();
    search.evolve();
    SuggestResult result = search.result();
    result.kkWarning = warning;
    result.weighting = options.weighting;
    result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return result;
}

} // namespace ferinax::core::suggest
