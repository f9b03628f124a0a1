#pragma once
// Runs ferinax-cli with arguments and captures its standard output, standard error and status.

#include <string>
#include <vector>

namespace ferinax::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

CliResult runCli(const std::vector<std::string>& arguments, const std::string& input = {});

} // namespace ferinax::test
