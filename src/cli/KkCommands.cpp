// ferinax-cli kk and logkk: the Kramers-Kronig tests of a data file, printed as their
// "Save Data" tables.
#include <iostream>
#include <optional>
#include <sstream>

#include "analysis/LinearKK.h"
#include "analysis/zhit.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/DataFile.h"

namespace ferinax::cli {
namespace {

constexpr const char* KkUsage =
    "usage: ferinax-cli kk DATA [--ratio R]\n"
    "Runs the linear Kramers-Kronig test on a data file and prints the residual table:\n"
    "frequency in Hz, ImZ residual and ReZ residual in percent.\n"
    "  --ratio  time constants / data points ratio (default 0.5)\n";

constexpr const char* LogKkUsage =
    "usage: ferinax-cli logkk DATA\n"
    "Runs the Log-KK test on a data file and prints the residual table:\n"
    "frequency in Hz and |Z| residual in percent.\n";

// Writes a table to standard output in one piece, CR LF line ends kept.
template <class Result, class Writer> int printTable(const Result& result, Writer write) {
    std::ostringstream out;
    write(out, result);
    std::cout << out.str();
    return 0;
}

} // namespace

int runKk(const Words& words) {
    int status = 0;
    const auto args = parseCommand(words, {KkUsage, {"ratio"}, 1}, status);
    if (!args) return status;
    auto spectrum = readDataFile(args->positional[0]);
    if (!spectrum) return failWith(spectrum.message());
    auto result = linearKKTest(*spectrum, args->get("ratio", DefaultRatio));
    if (!result) return failWith(result.message());
    return printTable(*result, writeLinearKKData);
}

int runLogKk(const Words& words) {
    int status = 0;
    const auto args = parseCommand(words, {LogKkUsage, {}, 1}, status);
    if (!args) return status;
    auto spectrum = readDataFile(args->positional[0]);
    if (!spectrum) return failWith(spectrum.message());
    auto result = logKKTest(*spectrum);
    if (!result) return failWith(result.message());
    return printTable(*result, writeLogKKData);
}

} // namespace ferinax::cli
