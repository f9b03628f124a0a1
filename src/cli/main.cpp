// ferinax-cli: the program's core without a window.
#include <iostream>
#include <map>
#include <string>

#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace {

using Command = int (*)(const ferinax::cli::Words&);

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"batch", ferinax::cli::runBatch}, {"impedance", ferinax::cli::runImpedance},
        {"fit", ferinax::cli::runFit},     {"kk", ferinax::cli::runKk},
        {"linkk", ferinax::cli::runLinKk}, {"logkk", ferinax::cli::runLogKk},
        {"read", ferinax::cli::runRead},   {"simulate", ferinax::cli::runSimulate},
        {"edit", ferinax::cli::runEdit},
    };
    return table;
}

void printUsage(std::ostream& out) {
    out << "usage: ferinax-cli COMMAND [OPTIONS]\ncommands:";
    for (const auto& [name, command] : commands()) out << ' ' << name;
    out << "\n'ferinax-cli COMMAND --help' describes a command.\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(std::cerr);
        return ferinax::cli::ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "help") {
        printUsage(std::cout);
        return 0;
    }
    const auto found = commands().find(name);
    if (found == commands().end()) {
        std::cerr << "unknown command " << name << '\n';
        printUsage(std::cerr);
        return ferinax::cli::ExitUsage;
    }
    return found->second(ferinax::cli::Words(argv + 2, argv + argc));
}
