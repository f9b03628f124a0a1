// ferinax-cli impedance: the plain evaluation of a circuit at given angular frequencies.
#include <iostream>
#include <sstream>

#include "cli/Arguments.h"
#include "cli/Subcommands.h"
#include "cli/ModelSetup.h"
#include "common/NumberText.h"
#include "data/FileReal.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax::cli {
namespace {

constexpr const char* Usage =
    "usage: ferinax-cli impedance --code CODE [--values V1,V2,...] --omega W1,W2,...\n"
    "                             [--uparams N --re FORMULA --im FORMULA]\n"
    "Prints one line per angular frequency: w, ReZ and -ImZ.\n"
    "  --code     circuit code, for example R*0-P-1-1*1-R-2-2*\n"
    "  --values   parameters in table order (default: the table's default values)\n"
    "  --omega    angular frequencies in rad/s\n"
    "  --uparams  number of U-element parameters, 1 to 5 (default 1)\n"
    "  --re       U-element formula of ReZ (default P1)\n"
    "  --im       U-element formula of -ImZ (default 0)\n";

// The values of the table's "Values" column, or the --values list.
Outcome<std::vector<double>> parameterValues(const Arguments& args, const ModelSetup& model) {
    // Both ways yield exactly this many values, in table order, which the evaluation relies on.
    const int count = model.form.ParamCount;
    if (args.has("values")) {
        auto values = parseRealList(args.get("values", ""), "--values");
        if (!values) return values;
        // A shorter or longer list is refused rather than filled up from the defaults: two values
        // for a circuit with three parameters are an error.
        if (static_cast<int>(values->size()) != count)
            return fail("--values: the circuit has " + std::to_string(count) + " parameters, " +
                        std::to_string(values->size()) + " were given");
        return values;
    }
    std::vector<double> defaults;
    // The model was built without the Fitting layout, and there the values sit in the column that
    // layout uses for the upper limit. The dereference expects each default cell to hold a
    // readable number.
    for (int row = 1; row <= count; ++row)
        defaults.push_back(*parseReal(model.table.cell(TableColumn::Upper, row)));
    return defaults;
}

} // namespace

int runImpedanceSubcommand(const Words& words) {
    int status = 0;
    const auto args = parseCommand(
        words, {Usage, {"code", "values", "omega", "uparams", "re", "im"}, 0, {"code", "omega"}},
        status);
    if (!args) return status;

    auto uParamCount = parseUParamCount(*args);
    if (!uParamCount) return failWith(uParamCount.message());
    // The last argument asks for the plain layout; parameterValues depends on it when it reads the
    // defaults.
    auto model = buildModel(args->get("code", ""), *uParamCount, false);
    if (!model) return failWith(model.message());
    auto values = parameterValues(*args, *model);
    if (!values) return failWith(values.message());
    auto omegas = parseRealList(args->get("omega", ""), "--omega");
    if (!omegas) return failWith(omegas.message());
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    for (double omega : *omegas)
        if (!(omega > 0)) return failWith("--omega: angular frequencies must be above 0");

    const std::string re = args->get("re", "P1"), im = args->get("im", "0");
    UFormulaCalc formulas(localeDecimalSeparator());
    // The formulas are checked and set only for a circuit with a U element; for others --re and
    // --im have no effect.
    if (model->form.hasUElement()) {
        if (auto message = checkUParamCount(re, im, *uParamCount)) return failWith(*message);
        formulas.setFormulas(re, im, *uParamCount);
    }
    // Sized once for the circuit's elements and used again at every frequency.
    NodeValues nodes;
    nodes.size(model->form.elementCount);
    // Collects the lines so that a failure at the third frequency does not leave two lines on
    // standard output.
    std::ostringstream out;
    for (double omega : *omegas) {
        ImpedancePair z{};
        // The calculator is passed only if its formulas have been set above; other circuits get a
        // null pointer.
        const Evaluation status = evaluatePlain(*values, model->form, omega, nodes,
                                                model->form.hasUElement() ? &formulas : nullptr, z);
        if (status != Evaluation::Ok) return failWith(evaluationMessage(status));
        out << FileReal(omega) << ' ' << FileReal(z.re) << ' ' << FileReal(z.negIm) << "\r\n";
    }
    std::cout << out.str();
    return 0;
}

} // namespace ferinax::cli
