#include "cli/CircuitInput.h"

#include <cmath>

#include "common/NumberText.h"
#include "data/ImpedancePyModelFile.h"
#include "model/notation/ModelFileConversion.h"
#include "model/notation/TextFault.h"

namespace ferinax::cli {

const char* const CircuitInputHelp =
    "  --circuit      the circuit in any notation, recognised by its syntax: a circuit code,\n"
    "                 an impedance.py string (R0-p(R1,CPE1)-Wo1) or a CDC (R(RC)(RW), or\n"
    "                 [R{R=100}(R{R=200}C{C=8e-7})] with values); with a peer notation the\n"
    "                 value lists and --fix follow its own parameter order\n"
    "  --model-json   the circuit and values of an impedance.py model file (its fit where it\n"
    "                 holds one, its constants fixed)\n";

namespace {

using notation::CircuitNotation;
using notation::ParameterOrder;

std::string joined(const std::vector<double>& values) {
    std::string text;
    for (double value : values) text += (text.empty() ? "" : ",") + g17(value);
    return text;
}

std::string joinedRows(const std::vector<bool>& fixed) {
    std::string text;
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (fixed[i]) text += (text.empty() ? "" : ",") + std::to_string(i + 1);
    return text;
}

Status convertValues(Arguments& args, const char* option, const ParameterOrder& order) {
    if (!args.has(option)) return {};
    auto values = parseRealList(args.get(option, ""), std::string("--") + option);
    if (!values) return fail(values.message());
    auto ours = notation::valuesToOurs(order, *values);
    if (!ours) return fail(std::string("--") + option + ": " + ours.message());
    args.options[option] = joined(*ours);
    return {};
}

// Each of our limits may come from several of the notation's, so the two lists go together.
Status convertLimits(Arguments& args, const ParameterOrder& order) {
    if (!args.has("upper") && !args.has("lower")) return {};
    if (!args.has("upper") || !args.has("lower"))
        return fail("with a circuit in impedance.py or CDC notation, give --upper and --lower "
                    "together");
    auto lower = parseRealList(args.get("lower", ""), "--lower");
    if (!lower) return fail(lower.message());
    auto upper = parseRealList(args.get("upper", ""), "--upper");
    if (!upper) return fail(upper.message());
    for (const auto* list : {&*lower, &*upper})
        if (static_cast<int>(list->size()) != order.notationCount)
            return fail("--upper, --lower: the circuit has " + std::to_string(order.notationCount) +
                        " parameters, " + std::to_string(list->size()) + " were given");
    const auto ours = notation::limitsToOurs(order, *lower, *upper);
    for (std::size_t i = 0; i < ours.lower.size(); ++i)
        if (!std::isfinite(ours.lower[i]) || !std::isfinite(ours.upper[i]))
            return fail("--upper, --lower: these limits leave parameter " + std::to_string(i + 1) +
                        " of the table without a finite limit");
    args.options["lower"] = joined(ours.lower);
    args.options["upper"] = joined(ours.upper);
    return {};
}

Outcome<std::vector<bool>> fixOption(const Arguments& args, const ParameterOrder& order) {
    std::vector<bool> fixed(order.notationCount, false);
    if (!args.has("fix")) return fixed;
    for (const std::string& item : splitList(args.get("fix", ""))) {
        const auto position = parseInteger(item);
        if (!position || *position < 1 || *position > order.notationCount)
            return fail("--fix: '" + item + "' is not a parameter position");
        fixed[*position - 1] = true;
    }
    return fixed;
}

Status convertLists(Arguments& args, const ParameterOrder& order, std::vector<bool> extraFixed) {
    for (const char* option : {"values", "initial"})
        if (auto converted = convertValues(args, option, order); !converted) return converted;
    if (auto limits = convertLimits(args, order); !limits) return limits;
    auto fixed = fixOption(args, order);
    if (!fixed) return fail(fixed.message());
    auto ours = notation::fixedToOurs(order, *fixed);
    if (!ours) return fail("--fix: " + ours.message());
    for (std::size_t i = 0; i < extraFixed.size(); ++i) (*ours)[i] = (*ours)[i] || extraFixed[i];
    const std::string rows = joinedRows(*ours);
    if (rows.empty())
        args.options.erase("fix");
    else
        args.options["fix"] = rows;
    return {};
}

// An extended CDC's values, limits and Fix marks under what the command line gives, each list
// only where the CDC gives it for every parameter.
void carryCdcSettings(Arguments& args, const std::set<std::string>& accepted,
                      const std::vector<notation::ParameterSetting>& settings) {
    if (settings.empty()) return;
    auto carry = [&](const char* option, auto member) {
        if (!accepted.count(option) || args.has(option)) return;
        std::vector<double> values;
        for (const auto& setting : settings) {
            const std::optional<double>& value = setting.*member;
            if (!value) return;
            values.push_back(*value);
        }
        args.options[option] = joined(values);
    };
    carry(accepted.count("initial") ? "initial" : "values", &notation::ParameterSetting::value);
    carry("lower", &notation::ParameterSetting::lower);
    carry("upper", &notation::ParameterSetting::upper);
    std::vector<bool> fixed;
    for (const auto& setting : settings) fixed.push_back(setting.fixed);
    if (accepted.count("fix") && !args.has("fix") && !joinedRows(fixed).empty())
        args.options["fix"] = joinedRows(fixed);
}

Status fromModelFile(Arguments& args, const std::set<std::string>& accepted, int uParamCount) {
    auto file = readImpedancePyModel(args.get("model-json", ""));
    if (!file) return fail(file.message());
    auto reading = notation::circuitOfModelFile(*file, uParamCount);
    if (!reading) return fail(reading.message());
    args.options["code"] = reading->code;
    if (auto converted = convertLists(args, reading->order, {}); !converted) return converted;
    // The file's values and constants under what the command line gives.
    std::vector<double> values;
    std::vector<bool> fixed;
    for (const auto& setting : reading->settings) {
        values.push_back(*setting.value);
        fixed.push_back(setting.fixed);
    }
    const char* valueOption = accepted.count("initial") ? "initial" : "values";
    if (!args.has(valueOption)) args.options[valueOption] = joined(values);
    if (accepted.count("fix") && !args.has("fix")) {
        const std::string rows = joinedRows(fixed);
        if (!rows.empty()) args.options["fix"] = rows;
    }
    return {};
}

} // namespace

Status applyCircuitInput(Arguments& args, const std::set<std::string>& accepted) {
    const int given = args.has("code") + args.has("circuit") + args.has("model-json");
    if (given > 1) return fail("give one of --code, --circuit and --model-json");
    const int uParamCount = parseInteger(args.get("uparams", "1")).value_or(1);
    if (args.has("model-json")) return fromModelFile(args, accepted, uParamCount);
    if (!args.has("circuit")) return {};
    const std::string text = args.get("circuit", "");
    std::size_t offset = 0;
    auto reading = notation::readCircuitText(text, uParamCount, &offset);
    if (!reading) return fail(reading.message() + "\n" + notation::pointAt(text, offset));
    args.options["code"] = reading->code;
    if (reading->notation == CircuitNotation::Code) return {};
    if (auto converted = convertLists(args, reading->order, {}); !converted) return converted;
    carryCdcSettings(args, accepted, reading->settings);
    return {};
}

} // namespace ferinax::cli
