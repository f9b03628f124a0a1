// ferinax-cli circuit: a circuit from one notation into another, with its values.
#include <iostream>

#include "cli/Arguments.h"
#include "cli/Subcommands.h"
#include "common/NumberText.h"
#include "model/notation/CircuitText.h"
#include "model/notation/TextFault.h"

namespace ferinax::cli {
namespace {

using notation::CircuitNotation;

const char* const Usage =
    "usage: ferinax-cli circuit STRING --to code|impedancepy|cdc [--values V1,V2,...]\n"
    "                           [--uparams N]\n"
    "Prints the circuit in another notation on the first line. STRING is a circuit code\n"
    "(R*0-P-1-1*), an impedance.py string (R0-p(R1,CPE1)) or a circuit description code\n"
    "(R(RQ), or [R{R=100}(R{R=200}Q{Y=1e-5,n=0.9})] with values), recognised by its syntax.\n"
    "  --to       the notation to print\n"
    "  --values   the parameters' values in STRING's own order (for a code: the table's)\n"
    "  --uparams  number of U-element parameters, 1 to 5 (default 1)\n"
    "With values (given, or in an extended CDC), a CDC is printed in its extended form; a code\n"
    "or an impedance.py string is followed by a line 'values = v1,v2,...' in that notation's\n"
    "order. Values are printed in \"%.17g\".\n";

std::string joined(const std::vector<double>& values) {
    std::string text;
    for (double value : values) text += (text.empty() ? "" : ",") + g17(value);
    return text;
}

// The values in our order: the option's, else those of an extended CDC that gives them all.
Outcome<std::optional<std::vector<notation::ParameterSetting>>>
settingsOf(const Arguments& args, const notation::CircuitReading& reading) {
    using Settings = std::optional<std::vector<notation::ParameterSetting>>;
    if (args.has("values")) {
        auto values = parseRealList(args.get("values", ""), "--values");
        if (!values) return fail(values.message());
        auto ours = notation::valuesToOurs(reading.order, *values);
        if (!ours) return fail("--values: " + ours.message());
        std::vector<notation::ParameterSetting> settings;
        for (double value : *ours) settings.push_back({value, std::nullopt, std::nullopt, false});
        return Settings(std::move(settings));
    }
    for (const auto& setting : reading.settings)
        if (!setting.value) return Settings();
    if (reading.settings.empty()) return Settings();
    return Settings(reading.settings);
}

} // namespace

int runCircuitSubcommand(const Words& words) {
    int status = 0;
    const auto args = parseCommand(words, {Usage, {"to", "values", "uparams"}, 1, {"to"}}, status);
    if (!args) return status;
    const auto target = notation::notationByKey(args->get("to", ""));
    if (!target) return usageError("--to must be code, impedancepy or cdc", Usage);
    const int uParamCount = parseInteger(args->get("uparams", "1")).value_or(0);
    if (uParamCount < 1 || uParamCount > 5) return usageError("--uparams must be 1 to 5", Usage);

    const std::string& text = args->positional[0];
    std::size_t offset = 0;
    const auto reading = notation::readCircuitText(text, uParamCount, &offset);
    if (!reading) return failWith(reading.message() + "\n" + notation::pointAt(text, offset));
    Circuit circuit;
    if (auto replayed = ReplayCircuitCode(reading->code, circuit); !replayed)
        return failWith(replayed.message());
    const auto settings = settingsOf(*args, *reading);
    if (!settings) return failWith(settings.message());

    const auto* withValues = *settings ? &**settings : nullptr;
    const auto written = notation::writeCircuitText(circuit, *target, withValues);
    if (!written) return failWith(written.message());
    std::cout << *written << "\n";
    if (withValues && *target != CircuitNotation::Cdc) {
        const auto order = notation::parameterOrderOf(circuit, *target, uParamCount);
        if (!order) return failWith(order.message());
        std::vector<double> ours;
        for (const auto& setting : *withValues) ours.push_back(*setting.value);
        std::cout << "values = " << joined(notation::valuesFromOurs(*order, ours)) << "\n";
    }
    return 0;
}

} // namespace ferinax::cli
