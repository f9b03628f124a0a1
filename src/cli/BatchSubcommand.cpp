// ferinax-cli batch: one template fitted to every data file, the results as one CSV table.
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "cli/Arguments.h"
#include "cli/Subcommands.h"
#include "cli/FitOptions.h"
#include "common/NumberText.h"
#include "core/BatchCsv.h"
#include "core/BatchFitting.h"
#include "data/DataFormat.h"
#include "data/TextExports.h"

namespace ferinax::cli {
namespace {

const std::string Usage =
    std::string(
        "usage: ferinax-cli batch FILE... (--code CODE | --project T.eis) [-j N] -o RESULTS.csv\n"
        "                         [--chain]\n"
        "                         [the table and fit options of 'ferinax-cli fit']\n"
        "Fits the circuit to every data file (any format the program reads) with one template -\n"
        "circuit, table, limits, algorithm and weighting - one engine per worker, and writes one\n"
        "CSV row per file in the order given: file, status (\"ok\" or the message), for each\n"
        "parameter its value, \"<name> Error %\" and \"<name> SE\" (standard error), the five\n"
        "statistics, iterations and seconds; numbers with 17 significant digits and \".\".\n"
        "A file that cannot be read or fitted is reported in its row; the others are fitted.\n"
        "  -j, --jobs     worker threads (default: one per core)\n"
        "  -o, --output   the CSV file to write\n"
        "  --chain        each file starts from the previous file's result; the files then run\n"
        "                 in order on one worker\n"
        "  --project      a project file (*.eis) as template: its circuit, table and settings,\n"
        "                 with the options given here over them (its spectrum is not fitted)\n") +
    FitOptionsHelp +
    "  --seed         seed of the simplex's random starts and of PAM's random steps\n";

// "-j N" and "-o FILE" are the short forms of "--jobs N" and "--output FILE".
Words expandShortOptions(const Words& words) {
    Words expanded;
    for (const std::string& word : words) {
        if (word == "-j")
            expanded.push_back("--jobs");
        else if (word == "-o")
            expanded.push_back("--output");
        else
            expanded.push_back(word);
    }
    return expanded;
}

// Where the template comes from: a project file (--project) with the options over it, or
// --code and the table options.
std::optional<core::FitTemplate> batchTemplate(const Arguments& args, int& status) {
    if (!args.has("project") && !args.has("code")) {
        status = failWith("--code is required\n" + Usage, ExitUsage);
        return std::nullopt;
    }
    return fitTemplateFromArguments(args, status);
}

std::optional<core::BatchOptions> batchOptions(const Arguments& args, int& status) {
    core::BatchOptions options;
    options.chain = args.flags.count("chain") > 0;
    if (args.has("jobs")) {
        const auto jobs = parseInteger(args.get("jobs", ""));
        if (!jobs || *jobs < 1) {
            status = failWith("-j must be a whole number of 1 or more", ExitUsage);
            return std::nullopt;
        }
        options.workers = *jobs;
    }
    if (args.has("format")) {
        options.format = formatByName(args.get("format", ""));
        if (!options.format) {
            status = failWith("unknown format " + args.get("format", "") +
                                  "; 'ferinax-cli read --help' lists them",
                              ExitUsage);
            return std::nullopt;
        }
    }
    return options;
}

// "\rfitted 12 of 200" on standard error, when it is a terminal.
core::BatchProgress terminalProgress() {
    if (!::isatty(STDERR_FILENO)) return {};
    return [](int finished, int total) {
        std::cerr << "\rfitted " << finished << " of " << total << std::flush;
        if (finished == total) std::cerr << '\n';
    };
}

} // namespace

int runBatchSubcommand(const Words& words) {
    int status = 0;
    std::set<std::string> options = fitOptionNames();
    options.insert({"jobs", "output", "project"});
    const auto args =
        parseCommand(expandShortOptions(words),
                     {Usage.c_str(), options, 1, {"output"}, {"chain"}, true}, status);
    if (!args) return status;
    const auto batch = batchOptions(*args, status);
    if (!batch) return status;
    const auto fitTemplate = batchTemplate(*args, status);
    if (!fitTemplate) return status;

    const auto rows = core::fitFiles(*fitTemplate, args->positional, *batch, terminalProgress());
    for (const core::BatchRow& row : rows)
        for (const std::string& message : row.messages)
            std::cerr << row.file << ": " << message << '\n';
    std::ostringstream csv;
    core::writeBatchCsv(csv, core::parameterNames(fitTemplate->table), rows);
    if (auto saved = saveTextFile(args->get("output", ""), csv.str()); !saved)
        return failWith(saved.message());
    return 0;
}

} // namespace ferinax::cli
