// ferinax-cli suggest: the circuits that describe a data file best, ranked.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "cli/Arguments.h"
#include "cli/DataInput.h"
#include "cli/FitOptions.h"
#include "cli/Subcommands.h"
#include "common/NumberText.h"
#include "core/suggest/CircuitSearch.h"
#include "core/suggest/SuggestionTable.h"

namespace ferinax::cli {
namespace {

using namespace core::suggest;

constexpr const char* SuggestUsage =
    "usage: ferinax-cli suggest DATA [--elements R,C,CPE,W,L] [--max-elements 5]\n"
    "                            [--criterion bic|aic] [--weighting W] [--top 10]\n"
    "                            [--seconds S] [-j N] [--format NAME]\n"
    "Proposes equivalent circuits for a data file: every sensible series-parallel circuit of\n"
    "the elements up to the given size (and the library's models of those elements), each\n"
    "fitted with LevMarq from starting values read off the data (the high-frequency intercept,\n"
    "the low-frequency behaviour, the peaks of the distribution of relaxation times) and a few\n"
    "more within wide limits, the best refitted from more starts. Prints one tab-separated row\n"
    "per circuit, best first: rank, k (free parameters), chi2 (the weighting's sum of squares),\n"
    "aic and bic (n ln(chi2/n) + 2k and + k ln n, n = 2 x points), flags, the circuit code and\n"
    "the circuit description code. A circuit is flagged, and ranked after the unflagged ones,\n"
    "when a parameter is undetermined, has a relative standard error above 100 % (uncertain),\n"
    "is correlated beyond 0.99 with another or sits at a limit (at-limit). The data are first\n"
    "checked with the automatic Lin-KK test; a failure is a warning on standard error.\n"
    "  --elements      the element kinds, from R, C, CPE, W, L, Ws, Wo, G (default R,C,CPE,W,L)\n"
    "  --max-elements  the largest circuit enumerated, at least 2 (default 5)\n"
    "  --criterion     the ranking: bic or aic (default bic)\n"
    "  --weighting     Unweighted, Amplitude or Parametric (default Amplitude)\n"
    "  --top           the rows printed, at least 1 (default 10)\n"
    "  --seconds       time for an evolutionary search of larger circuits bred from the best\n"
    "                  (default 0: none)\n"
    "  -j, --jobs      worker threads (default: one per core)\n"
    "  --format        the data file's format, as 'ferinax-cli read --help' lists them\n"
    "                  (default: recognised from the file's content)\n";

Words expandShortOptions(const Words& words) {
    Words expanded;
    for (const std::string& word : words) expanded.push_back(word == "-j" ? "--jobs" : word);
    return expanded;
}

Outcome<std::vector<ElementKind>> parseElements(const std::string& text) {
    std::vector<ElementKind> kinds;
    for (const std::string& name : splitList(text)) {
        std::optional<ElementKind> found;
        for (ElementKind kind : AllKinds)
            if (kind != ElementKind::U && name == kindInfo(kind).displayPrefix) found = kind;
        if (!found) return fail("--elements: unknown element '" + name +
                                "'; use R, C, CPE, W, L, Ws, Wo or G");
        if (std::find(kinds.begin(), kinds.end(), *found) == kinds.end()) kinds.push_back(*found);
    }
    if (kinds.empty()) return fail("--elements names no element");
    return kinds;
}

Outcome<int> parseCount(const Arguments& args, const std::string& name, int fallback, int least) {
    if (!args.has(name)) return fallback;
    const auto value = parseInteger(args.get(name, ""));
    if (!value || *value < least)
        return fail("--" + name + " must be a whole number of " + std::to_string(least) +
                    " or more");
    return *value;
}

Outcome<SuggestOptions> optionsOf(const Arguments& args) {
    SuggestOptions options;
    if (args.has("elements")) {
        auto kinds = parseElements(args.get("elements", ""));
        if (!kinds) return fail(kinds.message());
        options.candidates.kinds = *kinds;
    }
    const auto maxElements = parseCount(args, "max-elements", 5, 2);
    if (!maxElements) return fail(maxElements.message());
    options.candidates.maxElements = *maxElements;
    const std::string criterion = args.get("criterion", "bic");
    if (criterion != "bic" && criterion != "aic") return fail("--criterion must be bic or aic");
    options.criterion = criterion == "bic" ? Criterion::Bic : Criterion::Aic;
    const auto weighting = parseWeighting(args.get("weighting", "Amplitude"));
    if (!weighting) return fail(weighting.message());
    options.weighting = *weighting;
    const auto jobs = parseCount(args, "jobs", 0, 1);
    if (!jobs) return fail(jobs.message());
    options.workers = *jobs;
    if (args.has("seconds")) {
        const auto seconds = parseReal(args.get("seconds", ""));
        if (!seconds || !(*seconds >= 0)) return fail("--seconds must be a number of 0 or more");
        options.seconds = *seconds;
    }
    return options;
}

// "\rfitted 120 of 1700" on standard error, when it is a terminal.
void showProgress(SuggestControl& control) {
    if (!::isatty(STDERR_FILENO)) return;
    control.onCandidateFitted = [](int fitted, int total) {
        std::cerr << "\rfitted " << fitted << " of " << total << std::flush;
    };
}

} // namespace

int runSuggestSubcommand(const Words& words) {
    int status = 0;
    const auto args = parseCommand(
        expandShortOptions(words),
        {SuggestUsage,
         {"elements", "max-elements", "criterion", "weighting", "top", "seconds", "jobs", "format"},
         1},
        status);
    if (!args) return status;
    const auto options = optionsOf(*args);
    if (!options) return usageError(options.message(), SuggestUsage);
    const auto top = parseCount(*args, "top", 10, 1);
    if (!top) return usageError(top.message(), SuggestUsage);
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;

    SuggestControl control;
    showProgress(control);
    const auto result = suggestCircuits(*spectrum, *options, &control);
    if (::isatty(STDERR_FILENO) && control.fitted() > 0) std::cerr << '\n';
    if (!result) return failWith(result.message());
    if (result->kkWarning) std::cerr << "warning: " << *result->kkWarning << '\n';
    std::ostringstream out;
    writeSuggestionTable(out, *result, *top);
    std::cout << out.str();
    return 0;
}

} // namespace ferinax::cli
