// The U-element formulas, differentially: the compiled program against the text-rewriting
// evaluator on the same prepared text and the same w and P, one formula alone and both formulas
// in one program (run again at a second w with the parameters kept), and the element's values
// through UFormulaCalc. Every pair must agree to the last bit or both fail; there is one formula
// error message, so failing together is failing with the same message. The 15-digit rounding's
// fast form is held against its decimal-text definition on the same numbers.
//
// Input: the Re formula, a line feed and the Im formula (none: "0"), then the number tail: a
// flags byte (bit 0 the decimal comma, bits 1 to 3 the U parameter count) and w, w2, P1 ... P5.
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzNumbers.h"
#include "model/UFormulaCalc.h"
#include "model/formula/FormulaProgram.h"
#include "model/formula/FormulaRewriting.h"

namespace {

using namespace ferinax;
using formula::Real;

// The 80-bit value's ten significant bytes.
bool sameBits(Real a, Real b) {
    return std::memcmp(&a, &b, 10) == 0;
}

bool sameResult(const std::optional<Real>& a, const std::optional<Real>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

std::string describe(const std::string& formula, const std::optional<Real>& compiled,
                     const std::optional<Real>& reference) {
    auto text = [](const std::optional<Real>& v) {
        return v ? std::to_string(static_cast<double>(*v)) : std::string("error");
    };
    return "formula '" + formula + "': compiled " + text(compiled) + ", text " + text(reference);
}

void checkRounding(Real value) {
    const Real text = formula::roundSignificantText(value);
    const Real fast = formula::roundSignificant(value);
    int hint = formula::NoScaleHint;
    const Real hinted = formula::roundSignificant(value, hint);
    const bool nan = value != value;
    fuzz::require(nan ? fast != fast && hinted != hinted
                      : sameBits(text, fast) && sameBits(text, hinted),
                  "the fast 15-digit rounding differs from its text form",
                  std::to_string(static_cast<double>(value)));
}

struct Case {
    std::string re, im;
    char separator = '.';
    int count = 1;
    double w = 1, w2 = 1;
    std::array<double, formula::MaxParameters> P{};

    std::vector<Real> parameters() const { return {P.begin(), P.begin() + count}; }
};

Case caseOf(std::string_view input) {
    const fuzz::NumberTail tail(input, 2 + formula::MaxParameters);
    Case c;
    c.separator = (tail.flags() & 1) ? ',' : '.';
    c.count = 1 + ((tail.flags() >> 1) & 7) % formula::MaxParameters;
    c.w = tail.number(0);
    c.w2 = tail.number(1);
    for (int k = 0; k < formula::MaxParameters; ++k) c.P[k] = tail.number(2 + k);
    const std::size_t newline = input.find('\n');
    c.re = std::string(input.substr(0, newline));
    c.im = newline == std::string_view::npos ? "0" : std::string(input.substr(newline + 1));
    return c;
}

std::optional<Real> reference(const std::string& prepared, const Case& c, double w) {
    const std::vector<Real> P = c.parameters();
    return formula::EvaluateFormula(prepared, {w, P, c.separator});
}

// The element's value as UFormulaCalc must give it: the shortcuts' own values, else the
// reference in double range.
std::optional<double> elementValue(const std::string& prepared, const Case& c,
                                   const std::optional<Real>& value) {
    if (prepared == "0") return 0.0;
    if (prepared == "1") return 1.0;
    if (prepared == "P1") return c.P[0];
    if (prepared == "-P1") return -c.P[0];
    if (!value) return std::nullopt;
    const double converted = static_cast<double>(*value);
    if (!std::isfinite(converted)) return std::nullopt;
    return converted;
}

void checkElement(UFormulaCalc& calc, const Case& c, double w,
                  const std::array<std::optional<double>, 2>& expected) {
    calc.clearFormulaError();
    double re = 0, negIm = 0;
    const bool ok = calc.evaluate(c.P.data(), w, re, negIm);
    const bool expectedOk = expected[0] && expected[1];
    fuzz::require(ok == expectedOk, "UFormulaCalc fails where the reference does not, or not "
                                    "where it does");
    if (!ok) return;
    char detail[160];
    std::snprintf(detail, sizeof detail, "at w = %a: ReZ %a (expected %a), -ImZ %a (expected %a)",
                  w, re, *expected[0], negIm, *expected[1]);
    fuzz::require(std::memcmp(&re, &*expected[0], sizeof re) == 0, "UFormulaCalc's ReZ differs",
                  detail);
    fuzz::require(std::memcmp(&negIm, &*expected[1], sizeof negIm) == 0,
                  "UFormulaCalc's -ImZ differs", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Case c = caseOf(fuzz::textOf(data, size));
    const std::vector<Real> P = c.parameters();
    checkRounding(c.w);
    checkRounding(c.P[0]);
    checkRounding(static_cast<Real>(c.w) * c.w2 / 3);

    const std::string preparedRe = PrepareFormula(c.re);
    const std::string preparedIm = PrepareFormula(c.im);
    const std::array<std::string, 2> prepared = {preparedRe, preparedIm};

    // One formula alone.
    const std::optional<Real> text = reference(preparedRe, c, c.w);
    auto single = formula::FormulaProgram::compile(preparedRe, c.count, c.separator);
    const std::optional<Real> compiled =
        single ? single->run(formula::FormulaInputs::complete(c.w, P)) : std::nullopt;
    fuzz::require(sameResult(compiled, text), "the evaluators disagree",
                  describe(c.re, compiled, text));

    // Both formulas in one program, at w and then at w2 with the parameters kept.
    auto both = formula::FormulaProgram::compile(prepared, c.count, c.separator);
    std::array<std::optional<double>, 2> expected{};
    for (const bool first : {true, false}) {
        const double w = first ? c.w : c.w2;
        const std::optional<Real> re = reference(preparedRe, c, w);
        const std::optional<Real> im = reference(preparedIm, c, w);
        std::array<Real, 2> results{};
        const bool ran = both && both->run(formula::FormulaInputs::complete(w, P), first, results);
        const std::optional<Real> pairRe = ran ? std::optional<Real>(results[0]) : std::nullopt;
        const std::optional<Real> pairIm = ran ? std::optional<Real>(results[1]) : std::nullopt;
        fuzz::require(ran == (re && im), "the pair program fails alone or not at all",
                      describe(c.re + " | " + c.im, pairRe, re));
        if (ran) {
            fuzz::require(sameResult(pairRe, re), "the pair program's ReZ differs",
                          describe(c.re, pairRe, re));
            fuzz::require(sameResult(pairIm, im), "the pair program's -ImZ differs",
                          describe(c.im, pairIm, im));
        }
        if (first) expected = {elementValue(preparedRe, c, re), elementValue(preparedIm, c, im)};
    }

    // The element, at w and at w2 (its parameters cached).
    UFormulaCalc calc(c.separator);
    calc.setFormulas(c.re, c.im, c.count);
    checkElement(calc, c, c.w, expected);
    checkElement(calc, c, c.w2,
                 {elementValue(preparedRe, c, reference(preparedRe, c, c.w2)),
                  elementValue(preparedIm, c, reference(preparedIm, c, c.w2))});
    (void)checkUParamCount(c.re, c.im, c.count);
    return 0;
}
