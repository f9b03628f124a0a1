// ferinax-cli read: loads a data file as "Open Data File" does and writes it in the plain layout.
#include <iostream>

#include "cli/Arguments.h"
#include "cli/Subcommands.h"
#include "cli/DataInput.h"
#include "data/DataFile.h"

namespace ferinax::cli {

int runReadSubcommand(const Words& words) {
    const std::string usage =
        "usage: ferinax-cli read FILE [--format NAME]\n"
        "Loads an impedance data file as \"Open Data File\" does and prints it in the plain\n"
        "layout: the count, then ReZ -ImZ f (Hz) per point. The file's format is recognised from\n"
        "its content: the program's plain and VERSION8.0 layouts, or an instrument's export.\n" +
        formatOptionHelp();
    int status = 0;
    const auto args = parseCommand(words, {usage.c_str(), {"format"}, 1}, status);
    if (!args) return status;
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;
    std::vector<double> hertz;
    for (double omega : spectrum->frequency) hertz.push_back(hertzFrequency(omega));
    writePlainLayout(std::cout, spectrum->re, spectrum->negIm, hertz);
    return 0;
}

} // namespace ferinax::cli
