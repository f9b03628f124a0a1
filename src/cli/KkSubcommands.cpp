// ferinax-cli kk, logkk and linkk: the Kramers-Kronig tests of a data file, printed as their
// residual tables.
#include <iostream>
#include <optional>
#include <sstream>

#include "analysis/AutoLinearKK.h"
#include "analysis/LinearKK.h"
#include "analysis/LogKK.h"
#include "cli/Arguments.h"
#include "cli/Subcommands.h"
#include "cli/DataInput.h"

namespace ferinax::cli {
namespace {

constexpr const char* KkUsage =
    "usage: ferinax-cli kk DATA [--ratio R] [--format NAME]\n"
    "Runs the linear Kramers-Kronig test on a data file and prints the residual table:\n"
    "frequency in Hz, ImZ residual and ReZ residual in percent.\n"
    "  --ratio   time constants / data points ratio (default 0.5)\n"
    "  --format  the data file's format, as 'ferinax-cli read --help' lists them\n"
    "            (default: recognised from the file's content)\n";

constexpr const char* LogKkUsage =
    "usage: ferinax-cli logkk DATA [--format NAME]\n"
    "Runs the Log-KK test on a data file and prints the residual table:\n"
    "frequency in Hz and |Z| residual in percent.\n"
    "  --format  the data file's format, as 'ferinax-cli read --help' lists them\n"
    "            (default: recognised from the file's content)\n";

constexpr const char* LinKkUsage =
    "usage: ferinax-cli linkk DATA [--c C] [--max-m M] [--capacitance] [--format NAME]\n"
    "Runs the automatic Linear KK test on a data file: R0 + jwL + M RC elements, the number M\n"
    "chosen by the over-fitting measure mu. Prints M, mu and the pseudo chi-square, then the\n"
    "residual table: frequency in Hz, ReZ and ImZ residual in percent of |Z|.\n"
    "  --c            stop at the first M whose mu is at or below C, 0 < C <= 1 (default 0.85)\n"
    "  --max-m        the largest M tried, at least 1 (default 50; never more than the points)\n"
    "  --capacitance  fit a series capacitance too, for data without a low-frequency intercept\n"
    "  --format       the data file's format, as 'ferinax-cli read --help' lists them\n"
    "                 (default: recognised from the file's content)\n";

// Writes a table to standard output in one piece, CR LF line ends kept.
template <class Result, class Writer> int printTable(const Result& result, Writer write) {
    std::ostringstream out;
    write(out, result);
    std::cout << out.str();
    return 0;
}

} // namespace

int runKkSubcommand(const Words& words) {
    int status = 0;
    const auto args = parseCommand(words, {KkUsage, {"ratio", "format"}, 1}, status);
    if (!args) return status;
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;
    auto result = linearKKTest(*spectrum, args->get("ratio", DefaultRatio));
    if (!result) return failWith(result.message());
    return printTable(*result, writeLinearKKData);
}

int runLogKkSubcommand(const Words& words) {
    int status = 0;
    const auto args = parseCommand(words, {LogKkUsage, {"format"}, 1}, status);
    if (!args) return status;
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;
    auto result = logKKTest(*spectrum);
    if (!result) return failWith(result.message());
    return printTable(*result, writeLogKKData);
}

int runLinKkSubcommand(const Words& words) {
    int status = 0;
    const auto args =
        parseCommand(words, {LinKkUsage, {"c", "max-m", "format"}, 1, {}, {"capacitance"}}, status);
    if (!args) return status;
    const auto options = autoLinearKKOptions(args->get("c", "0.85"), args->get("max-m", "50"),
                                             args->flags.count("capacitance") > 0);
    if (!options) return failWith(options.message());
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;
    auto result = autoLinearKKTest(*spectrum, *options);
    if (!result) return failWith(result.message());
    return printTable(*result, writeAutoLinearKKData);
}

} // namespace ferinax::cli
