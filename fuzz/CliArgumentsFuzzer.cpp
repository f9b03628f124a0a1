// ferinax-cli's words: the option parser under the syntaxes of its commands (fit's, batch's
// with its list of files and a required option, kk's), the edit command's plan, the number lists
// and, when fit's words parse, the fit template built from them (the circuit of --code replayed,
// the table options applied). Nothing is read from or written to files.
//
// Input: the words, separated by NUL bytes as the command line separates them.
#include <iostream>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "cli/Arguments.h"
#include "cli/EditPlan.h"
#include "cli/FitOptions.h"

namespace {

using namespace ferinax;
using namespace ferinax::cli;

// The usage texts and messages go nowhere.
class Discard : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
};

std::vector<std::string> wordsOf(std::string_view input) {
    std::vector<std::string> words;
    if (input.empty()) return words;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        words.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return words;
        start = end + 1;
    }
}

CommandSyntax fitSyntax() {
    std::set<std::string> options = fitOptionNames();
    options.insert({"fitted", "starts", "project", "o"});
    CommandSyntax syntax{"fit usage\n", options, 1, {}, {"covariance"}};
    syntax.requiredPositionals = 0;
    return syntax;
}

CommandSyntax batchSyntax() {
    std::set<std::string> options = fitOptionNames();
    options.insert({"jobs", "output", "project"});
    return {"batch usage\n", options, 1, {"output"}, {"chain"}, true};
}

// A command that takes --code takes --circuit and --model-json too.
bool knownOption(const CommandSyntax& syntax, const std::string& name) {
    const bool circuitInput = name == "circuit" || name == "model-json";
    return syntax.options.count(name) == 1 || (circuitInput && syntax.options.count("code") == 1);
}

void checkParsed(const Arguments& args, const CommandSyntax& syntax) {
    for (const auto& [name, value] : args.options)
        fuzz::require(knownOption(syntax, name), "an option the syntax does not know", name);
    for (const std::string& flag : args.flags)
        fuzz::require(flag == "help" || syntax.flags.count(flag) == 1,
                      "a flag the syntax does not know", flag);
    for (const std::string& option : syntax.required)
        fuzz::require(args.has(option), "a required option missing", option);
}

std::optional<Arguments> parseUnder(const std::vector<std::string>& words,
                                    const CommandSyntax& syntax) {
    int status = -1;
    auto args = parseCommand(words, syntax, status);
    if (args)
        checkParsed(*args, syntax);
    else
        fuzz::require(status == 0 || status == ExitUsage || status == ExitFailure,
                      "an unknown exit status");
    return args;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Discard discard;
    std::cout.rdbuf(&discard);
    std::cerr.rdbuf(&discard);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = wordsOf(fuzz::textOf(data, size));

    if (const auto fit = parseUnder(words, fitSyntax())) {
        int status = 0;
        // A --project names a file to open: the fuzzer reads no file chosen by its input.
        if (!fit->has("project")) (void)fitTemplateFromArguments(*fit, status);
        for (const auto& [name, value] : fit->options) {
            (void)parseRealList(value, name);
            (void)splitList(value);
        }
    }
    (void)parseUnder(words, batchSyntax());
    (void)parseUnder(words, {"kk usage\n", {"ratio", "format"}, 1});
    if (const auto plan = parseEditPlan(words); plan)
        for (const EditStep& step : plan->steps)
            fuzz::require(step.kind != EditKind::Delete || step.point >= 1,
                          "a point number below 1");
    return 0;
}
