#include "cli/EditPlan.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "cli/CircuitInput.h"
#include "cli/ZhitOptions.h"
#include "common/NumberText.h"

namespace ferinax::cli {
namespace {

const std::set<std::string> CircuitSettings = {"code",    "circuit", "model-json", "values",
                                               "uparams", "re",      "im"};

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// KIND:V1[,V2] with the values of the kind's dialog boxes in their order.
Outcome<EditStep> subtractStep(const std::string& value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos) return fail("--subtract: KIND:VALUES expected, got " + value);
    const auto kind = subtractionKindNamed(value.substr(0, colon));
    if (!kind) return fail("--subtract: unknown kind " + value.substr(0, colon));
    EditStep step{EditKind::SubtractElement};
    step.element = *kind;
    step.values = splitAt(value.substr(colon + 1), ',');
    const std::size_t expected = valueBoxes(*kind).size();
    if (step.values.size() != expected)
        return fail("--subtract: " + std::string(kindName(*kind)) + " takes " +
                    std::to_string(expected) + (expected == 1 ? " value" : " values"));
    return step;
}

Outcome<EditStep> fragmentStep(const std::string& value) {
    const std::vector<std::string> parts = splitAt(value, ':');
    const auto lower = parts.size() == 2 ? parseInteger(parts[0]) : std::nullopt;
    const auto upper = parts.size() == 2 ? parseInteger(parts[1]) : std::nullopt;
    if (!lower || !upper) return fail("--fragment: LO:HI expected, got " + value);
    EditStep step{EditKind::Fragment};
    step.bounds = {*lower, *upper};
    return step;
}

Outcome<EditStep> deleteStep(const std::string& value) {
    const auto point = parseInteger(value);
    if (!point || *point < 1) return fail("--delete: a point number from 1 expected, got " + value);
    EditStep step{EditKind::Delete};
    step.point = *point;
    return step;
}

// LO:HI in Hz, as reals.
Outcome<EditStep> zhitModulusStep(const std::string& value) {
    const auto range = parseRealPair(value);
    if (!range) return fail("--zhit-modulus: LO:HI in Hz expected, got " + value);
    EditStep step{EditKind::ZhitModulus};
    std::tie(step.fromHz, step.toHz) = *range;
    return step;
}

Outcome<EditStep> valuedStep(const std::string& option, const std::string& value) {
    if (option == "--subtract") return subtractStep(value);
    if (option == "--zhit-modulus") return zhitModulusStep(value);
    if (option == "--fragment") return fragmentStep(value);
    if (option == "--delete") return deleteStep(value);
    EditStep step{EditKind::Multiply};
    step.factor = value;
    return step;
}

Status checkCircuitSettings(const EditPlan& plan) {
    const Arguments& settings = plan.circuit;
    if (plan.subtractsCircuit()) {
        for (const char* needed : {"code", "values"})
            if (!settings.has(needed))
                return fail("--subtract-circuit needs --" + std::string(needed));
    } else if (!settings.options.empty()) {
        return fail("--" + settings.options.begin()->first + " belongs to --subtract-circuit");
    }
    return {};
}

Status checkZhitSettings(const EditPlan& plan) {
    if (plan.usesZhit()) return {};
    if (!plan.zhit.options.empty())
        return fail("--" + plan.zhit.options.begin()->first + " belongs to --zhit-modulus");
    if (!plan.zhit.flags.empty())
        return fail("--" + *plan.zhit.flags.begin() + " belongs to --zhit-modulus");
    return {};
}

} // namespace

bool EditPlan::usesZhit() const {
    return std::any_of(steps.begin(), steps.end(),
                       [](const EditStep& s) { return s.kind == EditKind::ZhitModulus; });
}

bool EditPlan::subtractsCircuit() const {
    return std::any_of(steps.begin(), steps.end(),
                       [](const EditStep& s) { return s.kind == EditKind::SubtractCircuit; });
}

Outcome<EditPlan> parseEditPlan(const std::vector<std::string>& words) {
    static const std::set<std::string> valuedEdits = {"--multiply", "--subtract", "--fragment",
                                                      "--delete", "--zhit-modulus"};
    EditPlan plan;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--normalise") {
            plan.steps.push_back({EditKind::Normalise});
            continue;
        }
        if (word == "--subtract-circuit") {
            plan.steps.push_back({EditKind::SubtractCircuit});
            continue;
        }
        const bool option = word.rfind("--", 0) == 0;
        if (option && zhitFlags().count(word.substr(2))) {
            plan.zhit.flags.insert(word.substr(2));
            continue;
        }
        if (word.size() < 2 || word[0] != '-') {
            positional.push_back(word);
            continue;
        }
        const bool setting = option && CircuitSettings.count(word.substr(2));
        const bool zhitSetting = option && zhitValuedOptions().count(word.substr(2));
        if (word != "-o" && !setting && !zhitSetting && !valuedEdits.count(word))
            return fail("unknown option " + word);
        if (i + 1 >= words.size()) return fail("option " + word + " needs a value");
        const std::string& value = words[++i];
        if (word == "-o") {
            if (!plan.output.empty()) return fail("option -o is given twice");
            plan.output = value;
        } else if (setting || zhitSetting) {
            Arguments& settings = setting ? plan.circuit : plan.zhit;
            if (settings.has(word.substr(2))) return fail("option " + word + " is given twice");
            settings.options[word.substr(2)] = value;
        } else {
            auto step = valuedStep(word, value);
            if (!step) return fail(step.message());
            plan.steps.push_back(std::move(step).value());
        }
    }
    if (positional.empty()) return fail("a data file is required");
    if (positional.size() > 1) return fail("unexpected argument " + positional[1]);
    plan.data = positional[0];
    if (plan.output.empty()) return fail("-o is required");
    if (plan.subtractsCircuit())
        if (auto applied = applyCircuitInput(plan.circuit, CircuitSettings); !applied)
            return fail(applied.message());
    if (auto checked = checkCircuitSettings(plan); !checked) return fail(checked.message());
    if (auto checked = checkZhitSettings(plan); !checked) return fail(checked.message());
    return plan;
}

} // namespace ferinax::cli
