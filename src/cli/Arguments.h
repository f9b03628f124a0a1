#pragma once
// Command-line options of ferinax-cli: "--name value" pairs in any order, plus positional words.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Outcome.h"

namespace ferinax::cli {

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options; // without the leading "--"
    std::set<std::string> flags;

    bool has(const std::string& name) const { return options.count(name) > 0; }
    std::string get(const std::string& name, const std::string& fallback) const;
};

// Every option in `valued` takes the next word as its value; `flags` take none. Any other
// "--word" is a usage error. A one-letter option is written with one dash: "-o OUT".
Outcome<Arguments> parseArguments(const std::vector<std::string>& words,
                                  const std::set<std::string>& valued,
                                  const std::set<std::string>& flags = {});

// "1,2.5,1e-6": reals with "." as decimal separator. Fails naming the first bad entry.
// "1,2.5,x": the texts between the commas, as typed.
std::vector<std::string> splitList(const std::string& text);

Outcome<std::vector<double>> parseRealList(const std::string& text, const std::string& what);

// "A:B": two reals with "." as decimal separator around one colon; nullopt for anything else.
std::optional<std::pair<double, double>> parseRealPair(const std::string& text);

// What a subcommand accepts: its usage text, its valued options, how many positional words
// (such as a data file) it takes (with `morePositionals`, at least that many), the options it
// cannot do without, and its options without a value ("--help" is always one).
struct CommandSyntax {
    const char* usage;
    std::set<std::string> options;
    std::size_t positionals = 0;
    std::vector<std::string> required = {};
    std::set<std::string> flags = {};
    // Further positional words after the last one (file lists).
    bool morePositionals = false;
    // How many of the positional words must be given; all of them when unset.
    std::optional<std::size_t> requiredPositionals = std::nullopt;
};

// Parses a subcommand's words. Returns nothing when the command ends at once, with `status` set:
// 0 after "--help" (the usage printed), ExitUsage after a usage error (the problem and the usage
// printed on standard error), ExitFailure when a command that takes --code is given a --circuit
// or --model-json that cannot be used (the message printed). A usable one leaves its circuit
// code in "code", and its value lists in the table options, in the program's order.
std::optional<Arguments> parseCommand(const std::vector<std::string>& words,
                                      const CommandSyntax& syntax, int& status);

// Exit statuses.
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Prints the message on standard error and returns the exit status.
int failWith(const std::string& message, int status = ExitFailure);

// A usage error found after parsing: the problem and the usage on standard error.
int usageError(const std::string& problem, const char* usage);

} // namespace ferinax::cli
