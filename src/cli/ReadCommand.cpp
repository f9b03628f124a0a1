// ferinax-cli read: loads a data file as "Open Data File" does and writes it in the plain layout.
#include <iostream>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/DataFile.h"

namespace ferinax::cli {

int runRead(const Words& words) {
    constexpr const char* Usage =
        "usage: ferinax-cli read FILE\n"
        "Loads an impedance data file (plain or VERSION8.0 layout) and prints it in the plain\n"
        "layout: the count, then ReZ -ImZ f (Hz) per point.\n";
    int status = 0;
    const auto args = parseCommand(words, {Usage, {}, 1}, status);
    if (!args) return status;
    const auto spectrum = readDataFile(args->positional[0]);
    if (!spectrum) return failWith(spectrum.message());
    std::vector<double> hertz;
    for (double omega : spectrum->frequency) hertz.push_back(hertzFrequency(omega));
    writePlainLayout(std::cout, spectrum->re, spectrum->negIm, hertz);
    return 0;
}

} // namespace ferinax::cli
