#pragma once
// The subcommands of ferinax-cli. Each takes the words after its name and returns the exit status.

#include <string>
#include <vector>

namespace ferinax::cli {

using Words = std::vector<std::string>;

int runBatch(const Words& words);
int runEdit(const Words& words);
int runImpedance(const Words& words);
int runFit(const Words& words);
int runKk(const Words& words);
int runLogKk(const Words& words);
int runLinKk(const Words& words);
int runRead(const Words& words);
int runSimulate(const Words& words);

} // namespace ferinax::cli
