// ferinax-cli: the program's core without a window.
#include <iostream>
#include <map>
#include <string>

#include "cli/Arguments.h"
#include "cli/Subcommands.h"

namespace {

using Command = int (*)(const ferinax::cli::Words&);

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"batch", ferinax::cli::runBatchSubcommand},
        {"circuit", ferinax::cli::runCircuitSubcommand},
        {"drt", ferinax::cli::runDrtSubcommand},
        {"impedance", ferinax::cli::runImpedanceSubcommand},
        {"fit", ferinax::cli::runFitSubcommand},
        {"kk", ferinax::cli::runKkSubcommand},
        {"linkk", ferinax::cli::runLinKkSubcommand},
        {"logkk", ferinax::cli::runLogKkSubcommand},
        {"read", ferinax::cli::runReadSubcommand},
        {"simulate", ferinax::cli::runSimulateSubcommand},
        {"suggest", ferinax::cli::runSuggestSubcommand},
        {"edit", ferinax::cli::runEditSubcommand},
        {"zhit", ferinax::cli::runZhitSubcommand},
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
