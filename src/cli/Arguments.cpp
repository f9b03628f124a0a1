#include "cli/Arguments.h"

#include <iostream>

#include "cli/CircuitInput.h"
#include "common/NumberText.h"

namespace ferinax::cli {

std::string Arguments::get(const std::string& name, const std::string& fallback) const {
    const auto found = options.find(name);
    return found == options.end() ? fallback : found->second;
}

Outcome<Arguments> parseArguments(const std::vector<std::string>& words,
                                  const std::set<std::string>& valued,
                                  const std::set<std::string>& flags) {
    Arguments parsed;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool shortOption =
            word.size() == 2 && word[0] == '-' && word[1] != '-' && valued.count(word.substr(1));
        if (!shortOption && (word.rfind("--", 0) != 0 || word.size() == 2)) {
            parsed.positional.push_back(word);
            continue;
        }
        const std::string name = word.substr(shortOption ? 1 : 2);
        if (flags.count(name)) {
            parsed.flags.insert(name);
        } else if (valued.count(name)) {
            if (i + 1 >= words.size()) return fail("option " + word + " needs a value");
            if (parsed.options.count(name)) return fail("option " + word + " is given twice");
            parsed.options[name] = words[++i];
        } else {
            return fail("unknown option " + word);
        }
    }
    return parsed;
}

std::optional<Arguments> parseCommand(const std::vector<std::string>& words,
                                      const CommandSyntax& syntax, int& status) {
    auto refuse = [&](const std::string& problem) {
        status = failWith(problem + "\n" + syntax.usage, ExitUsage);
        return std::nullopt;
    };
    std::set<std::string> flags = syntax.flags;
    flags.insert("help");
    // Wherever a circuit code is accepted, so is a circuit in any notation or a model file.
    const bool takesCircuit = syntax.options.count("code") > 0;
    std::set<std::string> valued = syntax.options;
    if (takesCircuit) valued.insert({"circuit", "model-json"});
    auto parsed = parseArguments(words, valued, flags);
    if (!parsed) return refuse(parsed.message());
    if (parsed->flags.count("help")) {
        std::cout << syntax.usage << (takesCircuit ? CircuitInputHelp : "");
        status = 0;
        return std::nullopt;
    }
    if (takesCircuit)
        if (auto applied = applyCircuitInput(*parsed, syntax.options); !applied) {
            status = failWith(applied.message());
            return std::nullopt;
        }
    if (!syntax.morePositionals && parsed->positional.size() > syntax.positionals)
        return refuse("unexpected argument " + parsed->positional[syntax.positionals]);
    if (parsed->positional.size() < syntax.requiredPositionals.value_or(syntax.positionals))
        return refuse(syntax.positionals == 1
                          ? (syntax.morePositionals ? "a data file or more is required"
                                                    : "a data file is required")
                          : "too few arguments");
    for (const std::string& option : syntax.required)
        if (!parsed->has(option)) return refuse("--" + option + " is required");
    return std::move(parsed).value();
}

int failWith(const std::string& message, int status) {
    std::cerr << message << '\n';
    return status;
}

int usageError(const std::string& problem, const char* usage) {
    return failWith(problem + "\n" + usage, ExitUsage);
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

Outcome<std::vector<double>> parseRealList(const std::string& text, const std::string& what) {
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string entry =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto value = parseReal(entry);
        if (!value) return fail(what + ": '" + entry + "' is not a number");
        values.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

std::optional<std::pair<double, double>> parseRealPair(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto first = parseReal(std::string_view(text).substr(0, colon));
    const auto second = parseReal(std::string_view(text).substr(colon + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

} // namespace ferinax::cli
