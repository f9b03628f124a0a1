// ferinax-cli edit: the spectrum editing commands applied to a data file, in the order given.
#include <iostream>
#include <optional>
#include <sstream>

#include "analysis/CircuitSubtraction.h"
#include "analysis/DialogNumber.h"
#include "analysis/Fragment.h"
#include "analysis/Normalise.h"
#include "analysis/PointDeletion.h"
#include "analysis/zhit/ZhitEdit.h"
#include "cli/EditPlan.h"
#include "cli/ModelSetup.h"
#include "cli/Subcommands.h"
#include "cli/ZhitOptions.h"
#include "data/DataFile.h"
#include "data/TextExports.h"
#include "model/UFormulaCalc.h"

namespace ferinax::cli {
namespace {

constexpr const char* UsageHead =
    "usage: ferinax-cli edit DATA [--multiply K] [--normalise] [--subtract KIND:V1[,V2]]\n"
    "                        [--subtract-circuit --code CODE --values V1,V2,...\n"
    "                         [--uparams N --re FORMULA --im FORMULA]]\n"
    "                        [--fragment LO:HI] [--delete I]\n"
    "                        [--zhit-modulus LO:HI [the options of ferinax-cli zhit]] -o OUT\n"
    "Applies the edits to the spectrum of a data file in the order given (each may repeat) and\n"
    "writes the result to OUT in the plain data-file layout: the count, then ReZ -ImZ f (Hz).\n"
    "A failing edit writes nothing. Numbers use \".\" as decimal separator.\n"
    "  --multiply K         multiply ReZ and -ImZ by K\n"
    "  --normalise          divide every point by the largest |Z|\n"
    "  --subtract KIND:V    subtract one element in series: R:R, C:C, L:L, W:Aw, CPE:P,n,\n"
    "                       Ws:Wsr,Wsc, Wo:Wor,Woc or G:Yg,Kg\n"
    "  --subtract-circuit   subtract the impedance of the circuit of --code\n"
    "  --code               circuit code, for example R*0-P-1-1*1-R-2-2*\n"
    "  --circuit            or the circuit in any notation (R0-p(R1,CPE1), R(RQ), ...);\n"
    "                       with a peer notation --values follows its own order\n"
    "  --model-json         or the circuit and values of an impedance.py model file\n"
    "  --values             its parameters in table order (the \"Result/In.Val.\" column)\n"
    "  --uparams            number of U-element parameters, 1 to 5 (default 1)\n"
    "  --re, --im           U-element formulas of ReZ and -ImZ (default P1 and 0)\n"
    "  --fragment LO:HI     keep points LO to HI, counted from 1, LO < HI\n"
    "  --delete I           delete point I, counted from 1; 2 points are never reduced\n"
    "  --zhit-modulus LO:HI give the points with LO <= f <= HI (Hz) the modulus that Z-HIT\n"
    "                       rebuilds from the phase of the spectrum as it stands, each keeping\n"
    "                       its phase; the analysis takes these options of ferinax-cli zhit:\n";

// The order of the three parts matters: the head ends with the sentence that announces the Z-HIT
// options, so their help text must follow at once, and -o closes the list.
std::string usage() {
    return std::string(UsageHead) + ZhitOptionHelp + "  -o OUT               the file written\n";
}

// The circuit of --subtract-circuit, its --values typed into column 3 of the Fitting layout.
struct CircuitEdit {
    // Form and table belong together: the table has been filled for exactly this form, with
    // parameter i in row i + 1.
    ModelSetup model;
    std::string ReFormula;
    std::string ImFormula;
};

// Reads the U-parameter count first because the model is built for that many, then fills the table
// from the comma-separated values. A list whose length differs from ParamCount is refused before a
// cell is written. The formulas fall back to P1 and 0, which matches the usage text.
Outcome<CircuitEdit> circuitEdit(const Arguments& settings) {
    auto uParamCount = parseUParamCount(settings);
    if (!uParamCount) return fail(uParamCount.message());
    auto model = buildModel(settings.get("code", ""), *uParamCount, true);
    if (!model) return fail(model.message());
    std::vector<std::string> texts;
    // Splitting with getline keeps an empty item between two commas but yields none after a
    // trailing one: "1,,2" gives three texts, "1,2," gives two and an empty list gives none. The
    // count check below works on these numbers.
    std::istringstream list(settings.get("values", ""));
    for (std::string text; std::getline(list, text, ',');) texts.push_back(text);
    const int count = model->form.ParamCount;
    if (static_cast<int>(texts.size()) != count)
        return fail("--values: the circuit has " + std::to_string(count) + " parameters, " +
                    std::to_string(texts.size()) + " were given");
    // Texts count from 0 and table rows from 1, so texts[0] lands in row 1. The check above keeps
    // the index in range. The cells take the words as typed; no number is read here.
    for (int i = 0; i < count; ++i) model->table.setCell(TableColumn::Result, i + 1, texts[i]);
    return CircuitEdit{std::move(model).value(), settings.get("re", "P1"), settings.get("im", "0")};
}

// The analysis runs again for each such step, on the spectrum that the earlier steps have left,
// and its result serves only the points between fromHz and toHz of this step.
Status useZhitModulus(Spectrum& spectrum, const EditStep& step,
                      const zhit::ZhitSettings& settings) {
    const auto result = zhit::analyseZhit(spectrum, settings);
    if (!result) return fail(result.message());
    return zhit::useRebuiltModulus(spectrum, *result, step.fromHz, step.toHz);
}

// Carries out one step on the caller's spectrum in place. An empty Status means success. The
// circuit may be null unless the step is SubtractCircuit, which dereferences it unchecked; the
// caller keeps this rule by building the circuit whenever the plan subtracts one.
Status applyStep(Spectrum& spectrum, const EditStep& step, const CircuitEdit* circuit,
                 const zhit::ZhitSettings& zhitSettings, UFormulaCalc& formulas) {
    switch (step.kind) {
    case EditKind::Multiply: {
        // The factor arrives as text and becomes a number only when the step's turn comes; a text
        // that cannot be read ends the step before the spectrum is multiplied.
        const auto k = readDialogNumber(step.factor);
        if (!k) return fail(k.message());
        return multiplyByConstant(spectrum, *k);
    }
    case EditKind::Normalise:
        return normaliseByZmax(spectrum);
    case EditKind::SubtractElement: {
        const auto element = readSubtractedElement(step.element, step.values);
        if (!element) return fail(element.message());
        return subtractElement(spectrum, *element);
    }
    case EditKind::SubtractCircuit:
        // The form, table and formulas are handed over together with the shared calculator, which
        // is there for circuits with a U element.
        return subtractEquivalentCircuit(
            spectrum,
            {circuit->model.form, circuit->model.table, circuit->ReFormula, circuit->ImFormula},
            formulas);
    case EditKind::Fragment: {
        // The cut is built as a separate spectrum and replaces the current one only on success.
        // Later point numbers count within the cut: after --fragment 3:10, --delete 1 removes what
        // was point 3.
        auto run = fragmentOf(spectrum, step.bounds);
        if (!run) return fail(run.message());
        spectrum = std::move(run).value();
        return {};
    }
    case EditKind::Delete:
        // The command line counts points from 1 and the spectrum from 0, so --delete 1 passes
        // index 0.
        return deletePoint(spectrum, static_cast<std::size_t>(step.point - 1));
    case EditKind::ZhitModulus:
        return useZhitModulus(spectrum, step, zhitSettings);
    }
    // Reached only by a kind outside the cases above, since each of them returns; such a step
    // would change nothing.
    return {};
}

// The spectrum holds angular frequencies while the file layout wants Hz, so each one is converted
// into a separate list and the spectrum stays as it is.
std::string plainLayout(const Spectrum& spectrum) {
    std::vector<double> hertz;
    for (double omega : spectrum.frequency) hertz.push_back(hertzFrequency(omega));
    std::ostringstream out;
    writePlainLayout(out, spectrum.re, spectrum.negIm, hertz);
    return out.str();
}

} // namespace

int runEditSubcommand(const Words& words) {
    // Built on the first call, so the text does not depend on the order in which globals of
    // different source files are initialised.
    static const std::string Usage = usage();
    // Looks for --help among all the words before anything is parsed, so it also works beside
    // options that would be refused, and returns 0.
    for (const std::string& word : words) {
        if (word == "--help") {
            std::cout << Usage;
            return 0;
        }
    }
    // Only a malformed command line prints the usage and returns ExitUsage; the failures further
    // down print their message alone.
    const auto plan = parseEditPlan(words);
    if (!plan) return failWith(plan.message() + "\n" + Usage, ExitUsage);
    zhit::ZhitSettings zhitSettings;
    // The Z-HIT options are read only if a step needs them, and before the data file is opened.
    // Otherwise the default settings are passed along and no step looks at them.
    if (plan->usesZhit()) {
        auto read = zhitSettingsOf(plan->zhit);
        if (!read) return failWith(read.message());
        zhitSettings = *read;
    }

    auto spectrum = readDataFile(plan->data);
    if (!spectrum) return failWith(spectrum.message());
    std::optional<CircuitEdit> circuit;
    // One circuit is built ahead of the steps and shared by every --subtract-circuit among them,
    // so a wrong code or value count is reported before the first edit.
    if (plan->subtractsCircuit()) {
        auto built = circuitEdit(plan->circuit);
        if (!built) return failWith(built.message());
        circuit = std::move(built).value();
    }
    UFormulaCalc formulas(localeDecimalSeparator());
    // Each step works on the result of the one before, so their order changes the outcome: a
    // multiplication after --normalise scales the normalised values. The first failure returns
    // before the save below, which is how a failing edit leaves no output.
    for (const EditStep& step : plan->steps) {
        if (auto applied =
                applyStep(*spectrum, step, circuit ? &*circuit : nullptr, zhitSettings, formulas);
            !applied)
            return failWith(applied.message());
    }
    // The whole text is complete in memory before the output is touched.
    if (auto saved = saveTextFile(plan->output, plainLayout(*spectrum)); !saved)
        return failWith(saved.message());
    return 0;
}

} // namespace ferinax::cli
