#pragma once
// The subcommands of ferinax-cli. Each takes the words after its name and returns the exit status.

#include <string>
#include <vector>

namespace ferinax::cli {

using Words = std::vector<std::string>;

int runBatchSubcommand(const Words& words);
int runCircuitSubcommand(const Words& words);
int runDrtSubcommand(const Words& words);
int runEditSubcommand(const Words& words);
int runImpedanceSubcommand(const Words& words);
int runFitSubcommand(const Words& words);
int runKkSubcommand(const Words& words);
int runLogKkSubcommand(const Words& words);
int runLinKkSubcommand(const Words& words);
int runReadSubcommand(const Words& words);
int runSimulateSubcommand(const Words& words);
int runSuggestSubcommand(const Words& words);
int runZhitSubcommand(const Words& words);

} // namespace ferinax::cli
