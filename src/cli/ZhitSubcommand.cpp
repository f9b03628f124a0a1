// ferinax-cli zhit: the modulus of a data file rebuilt from its phase (Z-HIT), with the
// residuals of the measured spectrum against it.
#include <iostream>
#include <sstream>
#include <string>

#include "cli/Arguments.h"
#include "cli/DataInput.h"
#include "cli/Subcommands.h"
#include "cli/ZhitOptions.h"

namespace ferinax::cli {
namespace {

// The usage's head and tail; the Z-HIT options between them are those edit --zhit-modulus
// describes too.
constexpr const char* UsageHead =
    "usage: ferinax-cli zhit DATA [--smoothing none|savgol|lowess|whittaker|modsinc]\n"
    "                         [--points N] [--degree D] [--fraction F] [--iterations K]\n"
    "                         [--lambda L] [--interpolation makima|akima|pchip|cubic]\n"
    "                         [--window CENTRE:WIDTH] [--hann] [--admittance] [--auto]\n"
    "                         [--format NAME]\n"
    "Rebuilds ln|Z| of a data file from its phase: the phase over ln w is smoothed and\n"
    "interpolated by a piecewise cubic, ln|Z| = C + 2/pi times its integral from the\n"
    "highest frequency - pi/6 times its slope, C the mean of the measured ln|Z| less\n"
    "the rest over the window. Prints the smoothing, the interpolation, the offset C\n"
    "(of ln|Y| with --admittance) and the pseudo chi-square, then per point in the\n"
    "file's order: f (Hz), the rebuilt ReZ and -ImZ, and the ReZ and ImZ residuals in\n"
    "per cent of the measured |Z|.\n";
constexpr const char* UsageTail =
    "  --format NAME        the data file's format, as 'ferinax-cli read --help' lists\n"
    "                       them (default: recognised from the file's content)\n";

std::string usage() {
    return std::string(UsageHead) + ZhitOptionHelp + UsageTail;
}

} // namespace

int runZhitSubcommand(const Words& words) {
    static const std::string Usage = usage();
    std::set<std::string> options = zhitValuedOptions();
    options.insert("format");
    int status = 0;
    const auto args = parseCommand(words, {Usage.c_str(), options, 1, {}, zhitFlags()}, status);
    if (!args) return status;
    const auto settings = zhitSettingsOf(*args);
    if (!settings) return failWith(settings.message());
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;
    const auto result = zhit::analyseZhit(*spectrum, *settings);
    if (!result) return failWith(result.message());
    if (result->wholeSpectrumWeighted)
        std::cerr << "No measured point lies in the window: the whole spectrum sets the offset\n";
    std::ostringstream out;
    zhit::writeZhitData(out, *result);
    std::cout << out.str();
    return 0;
}

} // namespace ferinax::cli
