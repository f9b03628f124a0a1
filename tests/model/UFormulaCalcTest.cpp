// The U-element formulas as the element evaluation uses them: one table of formulas with their
// values or errors, run through UFormulaCalc and through the text-rewriting reference.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "model/CircuitForm.h"
#include "model/formula/FormulaRewriting.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

using formula::Real;

constexpr double Pi = std::numbers::pi;

// The length of P is also the parameter count given to the calculator, so {1} makes P1 the only
// valid parameter. The tolerance stands last with a default, which lets the exact cases leave it
// out.
struct FormulaCase {
    const char* name;
    std::string formula; // as typed
    double w;
    std::vector<double> P; // P1 ... P(UParamCount)
    char separator;
    std::optional<double> expected; // nullopt: a formula error
    double relativeTolerance = 0;   // 0: the exact double
};

// Puts the formula in the real part and "0" in the imaginary part, then reads back the real part.
// Each case gets its own calculator because a formula error stays set and would make later
// evaluations fail.
std::optional<double> viaCalculator(const FormulaCase& c) {
    UFormulaCalc calc(c.separator);
    calc.setFormulas(c.formula, "0", static_cast<int>(c.P.size()));
    // Starting at -7 exposes an evaluation that reports success without writing its results, as
    // the imaginary part must come back as 0.
    double re = -7, negIm = -7;
    const bool ok = calc.evaluate(c.P.data(), c.w, re, negIm);
    // The return value and the error flag must tell the same story.
    EXPECT_EQ(ok, !calc.FormulaError());
    if (!ok) return std::nullopt;
    EXPECT_EQ(negIm, 0.0);
    return re;
}

// Runs the same formula through the text-rewriting evaluator, which works in Real and needs the
// names encoded by PrepareFormula first.
std::optional<double> viaReference(const FormulaCase& c) {
    const std::vector<Real> P(c.P.begin(), c.P.end());
    const auto value = formula::EvaluateFormula(PrepareFormula(c.formula), {c.w, P, c.separator});
    if (!value) return std::nullopt;
    const auto converted = static_cast<double>(*value);
    // The range is tested after narrowing: 10^400 can be held inside a formula but not in a
    // double, so it counts as an error only when it is the final result.
    if (!std::isfinite(converted)) return std::nullopt;
    return converted;
}

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const FormulaCase& c, std::ostream* out) { *out << c.name; }

// Both tests below run for every case of both instantiations. The case name becomes part of the
// test name, so within one instantiation names must be unique and made of letters, digits and
// underscores.
class FormulaTable : public ::testing::TestWithParam<FormulaCase> {};

// The cases pin operator rules that differ from common ones. A leading sign binds tighter than a
// power, so -2^2 is 4, while the minus in 3-2^2 is a subtraction and gives -1. Division groups
// from the right, so 8/4/2 is 8/(4/2) = 4, and it comes before a product, so 8/2*4 is 16. Division
// by zero is no error but gives 1e60, even for a negative numerator.
TEST_P(FormulaTable, GivesTheValueOrTheError) {
    const FormulaCase& c = GetParam();
    const std::optional<double> value = viaCalculator(c);
    if (!c.expected) {
        // The value is dereferenced only when the expectation fails, and then it is known to be
        // present.
        EXPECT_FALSE(value) << c.formula << " gave " << *value;
        return;
    }
    ASSERT_TRUE(value) << c.formula << " failed";
    // The tolerance scales with the expected value: 1e-15 around exp(-1) = 0.3679 allows about
    // 3.7e-16. A tolerance of 0 asks for the very same double.
    if (c.relativeTolerance == 0)
        EXPECT_EQ(*value, *c.expected) << c.formula;
    else
        EXPECT_NEAR(*value, *c.expected, std::fabs(*c.expected) * c.relativeTolerance) << c.formula;
}

// Agreement is exact even where the table allows a tolerance, so a change to rounding, operator
// order or error handling in one evaluator has to be made in the other as well.
TEST_P(FormulaTable, CompiledAndTextEvaluationAgree) {
    const FormulaCase& c = GetParam();
    const std::optional<double> compiled = viaCalculator(c);
    const std::optional<double> reference = viaReference(c);
    ASSERT_EQ(compiled.has_value(), reference.has_value()) << c.formula;
    if (compiled) {
        EXPECT_EQ(*compiled, *reference) << c.formula;
    }
}

// At w = 1000 these values give w*P1*P2 = 1000 * 100 * 1e-5 = 1.
const std::vector<double> RC = {100, 1e-5};
// Seventeen significant digits tell a value passed on whole from one rounded to 15. Alone, or with
// just a minus sign, a parameter keeps them all, but P1*1 gives 0.123456789012346. The same number
// typed as a literal is not rounded.
const double Exact17 = 0.12345678901234567;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FormulaTable, ::testing::Values(
    // R || C written as formulas: at w R C = 1 both parts are R / 2.
    FormulaCase{"RcRealPart", "P1/(1+(w*P1*P2)^2)", 1000, RC, '.', 50},
    FormulaCase{"RcImaginaryPart", "w*P1^2*P2/(1+(w*P1*P2)^2)", 1000, RC, '.', 50},
    FormulaCase{"SignOfExpArgument", "exp(-w*P2)", 1000, {1, 1e-3}, '.', std::exp(-1.0), 1e-15},
    FormulaCase{"NegativeExponent", "2^-2", 1, {1}, '.', 0.25},
    FormulaCase{"SignBeforePower", "-2^2", 1, {1}, '.', 4},
    FormulaCase{"SignAfterTimesBeforePower", "3*-2^2", 1, {1}, '.', 12},
    FormulaCase{"MinusBeforePower", "3-2^2", 1, {1}, '.', -1},
    FormulaCase{"DivisionGroupsFromTheRight", "8/4/2", 1, {1}, '.', 4},
    FormulaCase{"PowerGroupsFromTheRight", "2^3^2", 1, {1}, '.', 512},
    FormulaCase{"SumFromTheLeft", "1-3+1", 1, {1}, '.', -1},
    FormulaCase{"DifferenceFromTheLeft", "10-2-3", 1, {1}, '.', 5},
    FormulaCase{"DivisionBeforeProduct", "8/2*4", 1, {1}, '.', 16},
    FormulaCase{"DivisionByZero", "P1/0", 1, {3}, '.', 1e60},
    FormulaCase{"NegativeDividedByZero", "-P1/0", 1, {3}, '.', 1e60},
    FormulaCase{"LnOfZero", "ln(0)", 1, {1}, '.', std::nullopt},
    FormulaCase{"LogOfMinusOne", "log(-1)", 1, {1}, '.', std::nullopt},
    FormulaCase{"LogOfHundred", "log(100)", 1, {1}, '.', 2},
    FormulaCase{"CotangentOfZero", "cotn(0)", 1, {1}, '.', std::nullopt},
    FormulaCase{"CotangentOfPi", "cotn(arccn(-1))", 1, {1}, '.', std::nullopt},
    FormulaCase{"TangentOfHalfPi", "tan(arcsn(1))", 1, {1}, '.', std::nullopt},
    FormulaCase{"TanhSaturates", "tanh(25)", 1, {1}, '.', 1},
    FormulaCase{"TanhSaturatesBelow", "tanh(-25)", 1, {1}, '.', -1},
    FormulaCase{"CothSaturates", "cotnh(21)", 1, {1}, '.', 1},
    FormulaCase{"CothOfZero", "cotnh(0)", 1, {1}, '.', std::nullopt},
    FormulaCase{"UpperCaseSin", "Sin(w)", 1, {1}, '.', std::nullopt},
    FormulaCase{"OnlyW", "w", 123.456, {1}, '.', 123.456},
    FormulaCase{"OnlyUpperW", "W", 123.456, {1}, '.', 123.456},
    FormulaCase{"OnlyP2KeepsAllDigits", "P2", 1, {1, Exact17}, '.', Exact17},
    FormulaCase{"ExpOfW", "exp(w)", 2, {1}, '.', std::exp(2.0), 2e-16},
    FormulaCase{"Pi", "pi", 1, {1}, '.', Pi},
    // pi*w = 1.570796326794895 enters "*" as 1.5707963267949.
    FormulaCase{"BlanksAndRoundedOperands", " 2 * pi * w ", 0.5, {1}, '.', 3.1415926535898, 1e-16},
    FormulaCase{"TwoMinusSigns", "5--2", 1, {1}, '.', 7},
    FormulaCase{"MinusPlus", "5-+2", 1, {1}, '.', 3},
    FormulaCase{"TwoPlusSigns", "5++2", 1, {1}, '.', 7},
    FormulaCase{"LeadingPlus", "+2", 1, {1}, '.', 2},
    FormulaCase{"RunOfSignsBeforePower", "--2^2", 1, {1}, '.', 4},
    FormulaCase{"PlusAfterTimes", "2*+3", 1, {1}, '.', std::nullopt},
    FormulaCase{"PlusAfterDivision", "2/+3", 1, {1}, '.', std::nullopt},
    FormulaCase{"PlusAfterPower", "2^+3", 1, {1}, '.', std::nullopt},
    FormulaCase{"NegatedGroup", "-(w+1)", 1, {1}, '.', -2},
    FormulaCase{"ShortcutZero", "0", 1, {1}, '.', 0},
    FormulaCase{"ShortcutOne", "1", 1, {1}, '.', 1},
    FormulaCase{"ShortcutP1", "P1", 1, {Exact17}, '.', Exact17},
    FormulaCase{"ShortcutMinusP1", "-P1", 1, {Exact17}, '.', -Exact17},
    // Numbers and the decimal separator.
    FormulaCase{"PointSeparator", "2.5*2", 1, {1}, '.', 5},
    FormulaCase{"CommaSeparator", "2,5*2", 1, {1}, ',', 5},
    FormulaCase{"PointWhereCommaIsUsed", "2.5*2", 1, {1}, ',', std::nullopt},
    FormulaCase{"CommaWhereThePointIsUsed", "2,5*2", 1, {1}, '.', std::nullopt},
    FormulaCase{"CommaWithExponent", "1,5E-3", 1, {1}, ',', 1.5e-3, 1e-16},
    FormulaCase{"ExponentE", "1E3", 1, {1}, '.', 1000},
    FormulaCase{"ExponentEMinus", "1E-3", 1, {1}, '.', 1e-3, 1e-16},
    FormulaCase{"ExponentLowerE", "1e3", 1, {1}, '.', 1000},
    FormulaCase{"ExponentLowerEMinus", "1e-3", 1, {1}, '.', std::nullopt},
    FormulaCase{"ExponentEPlus", "1E+3", 1, {1}, '.', std::nullopt},
    FormulaCase{"NumberBeyondRange", "1E5000", 1, {1}, '.', std::nullopt},
    FormulaCase{"NumberBelowRange", "1E-5000", 1, {1}, '.', 0},
    // Symbolic operands of an operator enter with 15 digits; numbers keep theirs.
    FormulaCase{"SymbolRounded", "P1*1", 1, {Exact17}, '.', 0.123456789012346, 1e-16},
    FormulaCase{"NumberNotRounded", "0.12345678901234567*1", 1, {1}, '.', Exact17},
    // Operands and parentheses that are not valid.
    FormulaCase{"LowerCaseP", "p1", 1, {1}, '.', std::nullopt},
    FormulaCase{"ParameterAboveCount", "P3", 1, {1, 2}, '.', std::nullopt},
    FormulaCase{"ParameterZero", "P0*2", 1, {1, 2}, '.', std::nullopt},
    FormulaCase{"MisspeltName", "sqrt(w)", 1, {1}, '.', std::nullopt},
    FormulaCase{"CodeWithoutParenthesis", "S2", 1, {1}, '.', std::nullopt},
    FormulaCase{"OpenParenthesis", "(w+1", 1, {1}, '.', std::nullopt},
    FormulaCase{"CloseParenthesis", "w+1)", 1, {1}, '.', std::nullopt},
    FormulaCase{"EmptyGroup", "2*()", 1, {1}, '.', std::nullopt},
    FormulaCase{"EmptyFormula", "", 1, {1}, '.', std::nullopt},
    FormulaCase{"ReservedToken", "z1", 1, {1}, '.', std::nullopt},
    FormulaCase{"AdjacentGroups", "(2)(3)", 1, {1}, '.', std::nullopt},
    FormulaCase{"GroupAfterP", "P(1)", 1, {1}, '.', std::nullopt},
    FormulaCase{"GroupAfterFunction", "sin(0)(2)", 1, {1}, '.', std::nullopt},
    FormulaCase{"NumberAfterFunction", "sin(0)2", 1, {1}, '.', std::nullopt},
    // What the function table leaves open ends in the formula error, never in inf or NaN.
    FormulaCase{"ArcsinBeyondOne", "arcsn(2)", 1, {1}, '.', std::nullopt},
    FormulaCase{"ArccosBeyondMinusOne", "arccn(-1.5)", 1, {1}, '.', std::nullopt},
    FormulaCase{"ArcsinOfOne", "arcsn(1)", 1, {1}, '.', Pi / 2, 1e-16},
    FormulaCase{"NegativeBaseFractionalExponent", "(-8)^0.5", 1, {1}, '.', std::nullopt},
    FormulaCase{"NegativeBaseIntegralExponent", "(-2)^3", 1, {1}, '.', -8},
    FormulaCase{"ZeroToNegativePower", "0^-1", 1, {1}, '.', std::nullopt},
    FormulaCase{"ZeroToZero", "0^0", 1, {1}, '.', 1},
    FormulaCase{"OverflowInsideFunction", "exp(100000)", 1, {1}, '.', std::nullopt},
    FormulaCase{"OverflowInsidePower", "10^5000", 1, {1}, '.', std::nullopt},
    FormulaCase{"OverflowInsideProduct", "1E4000*1E4000", 1, {1}, '.', std::nullopt},
    FormulaCase{"BeyondDoubleAtTheEnd", "10^400", 1, {1}, '.', std::nullopt},
    FormulaCase{"CoshCeilingBeyondDouble", "cosh(20000)", 1, {1}, '.', std::nullopt},
    FormulaCase{"CoshCeilingInside", "cosh(20000)/sinh(10000)", 1, {1}, '.', 1},
    FormulaCase{"SinhCeilingSign", "sinh(-20000)/cosh(10000)", 1, {1}, '.', -1},
    FormulaCase{"ReciprocalOfCeiling", "1/cosh(10000)", 1, {1}, '.', 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Deep nesting needs no stack in either evaluator; 1000 results are the most one formula holds.
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    // With "tanh(", "w", ")" and a depth of 2 this builds tanh(tanh(w)).
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Counts operators and not terms: n operators join n + 1 terms, so at w = 1 the sum is n + 1.
std::string sumOfW(int operators) {
    std::string text = "w";
    for (int i = 0; i < operators; ++i) text += "+w";
    return text;
}

// Every function call and every operator uses up one result, so 1000 of either pass and 1001 fail.
// Plain parentheses use none, which is why 5000 of them are accepted. The nested tanh runs at w =
// 0 so that the expected value stays exactly 0 at any depth.
INSTANTIATE_TEST_SUITE_P(
    Limits, FormulaTable,
    ::testing::Values(
        FormulaCase{"DeepParentheses", nested("(", "w", ")", 5000), 2.5, {1}, '.', 2.5},
        FormulaCase{"ThousandFunctions", nested("tanh(", "w", ")", 1000), 0, {1}, '.', 0},
        FormulaCase{
            "ThousandAndOneFunctions", nested("tanh(", "w", ")", 1001), 0, {1}, '.', std::nullopt},
        FormulaCase{"ThousandOperators", sumOfW(1000), 1, {1}, '.', 1001},
        FormulaCase{"ThousandAndOneOperators", sumOfW(1001), 1, {1}, '.', std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses one calculator for both parts over nine decades of w, where x = wRC runs from 1e-5 to 1e4.
// The tolerance is needed because symbolic operands are rounded to 15 digits on their way into an
// operator.
TEST(UFormula, ParallelRcBehavesAsTheCircuit) {
    UFormulaCalc calc;
    calc.setFormulas("P1/(1+(w*P1*P2)^2)", "w*P1^2*P2/(1+(w*P1*P2)^2)", 2);
    const double R = 100, C = 1e-5, P[] = {R, C};
    for (double w : {0.01, 1.0, 37.5, 1000.0, 2.2e4, 1e7}) {
        double re = 0, negIm = 0;
        ASSERT_TRUE(calc.evaluate(P, w, re, negIm)) << w;
        const double x = w * R * C;
        EXPECT_NEAR(re, R / (1 + x * x), 1e-13 * R) << w;
        EXPECT_NEAR(negIm, R * x / (1 + x * x), 1e-13 * R) << w;
    }
}

// The plain evaluation watches the floating-point flags: values beyond double range inside a
// formula must not raise them when the element's value is fine.
TEST(UFormula, PlainEvaluationOfAnElementWithHugeIntermediates) {
    auto form = compileCircuit("U1", 1);
    ASSERT_TRUE(form);
    NodeValues nodes;
    // The node storage has to match the element count before the evaluation writes to it.
    nodes.size(form->elementCount);
    UFormulaCalc calc;
    // In the real part the quotient of the two huge values is 1, which leaves P1 = 5, and the last
    // term is too small to change it. In the imaginary part 5 * 2 * 1E-4000 * 1E3990 is 1e-9,
    // although two of the factors lie far outside the range of a double.
    calc.setFormulas("cosh(20000)/sinh(10000)*P1+1/cosh(w+10000)", "P1*w*1E-4000*1E3990", 1);
    const std::vector<double> P = {5};
    ImpedancePair z{};
    ASSERT_EQ(evaluatePlain(P, *form, 2, nodes, &calc, z), Evaluation::Ok);
    EXPECT_EQ(z.re, 5);
    EXPECT_NEAR(z.negIm, 1e-9, 1e-24);
}

// A caller has to clear the flag before trying again, even with parameters that are valid.
TEST(UFormula, ErrorStaysUntilCleared) {
    UFormulaCalc calc;
    calc.setFormulas("ln(P1)", "0", 1);
    double re = 5, negIm = 6;
    const double negative[] = {-1}, positive[] = {1};
    EXPECT_FALSE(calc.evaluate(negative, 1, re, negIm));
    EXPECT_TRUE(calc.FormulaError());
    EXPECT_FALSE(calc.evaluate(positive, 1, re, negIm)); // does nothing while the flag is set
    EXPECT_TRUE(calc.FormulaError());
    calc.clearFormulaError();
    ASSERT_TRUE(calc.evaluate(positive, 1, re, negIm));
    // ln(1) is 0, which shows that the formulas outlive the error: after clearing the flag no new
    // setFormulas call is needed.
    EXPECT_EQ(re, 0.0);
}

// One bad formula fails the whole evaluation, although the real part alone would give 3.
TEST(UFormula, ErrorInTheImaginaryFormula) {
    UFormulaCalc calc;
    calc.setFormulas("P1", "P1/(", 1);
    double re = 0, negIm = 0;
    const double P[] = {3};
    EXPECT_FALSE(calc.evaluate(P, 1, re, negIm));
    EXPECT_TRUE(calc.FormulaError());
}

// A calculator that was never given formulas reports the formula error and does not return zeros.
TEST(UFormula, EvaluationWithoutFormulasIsAnError) {
    UFormulaCalc calc;
    double re = 0, negIm = 0;
    const double P[] = {3};
    EXPECT_FALSE(calc.evaluate(P, 1, re, negIm));
    EXPECT_TRUE(calc.FormulaError());
}

TEST(UFormula, NewFormulasReplaceTheOldOnes) {
    UFormulaCalc calc(',');
    const double P[] = {2, 3};
    double re = 0, negIm = 0;
    calc.setFormulas("P1*w", "P2", 2);
    ASSERT_TRUE(calc.evaluate(P, 10, re, negIm));
    EXPECT_EQ(re, 20);
    EXPECT_EQ(negIm, 3);
    // The decimal separator belongs to the calculator and stays in force for the new formulas, so
    // 0,5*P2 is 0.5 * 3 = 1.5.
    calc.setFormulas("0,5*P2", "-P1", 2);
    ASSERT_TRUE(calc.evaluate(P, 10, re, negIm));
    EXPECT_EQ(re, 1.5);
    EXPECT_EQ(negIm, -2);
}

TEST(UFormula, ParameterChangesBetweenPointsAreSeen) {
    UFormulaCalc calc;
    calc.setFormulas("P1*w", "P2*w", 2);
    double P[] = {2, 3};
    double re = 0, negIm = 0;
    ASSERT_TRUE(calc.evaluate(P, 10, re, negIm));
    // Neither w nor the address of P changes here, only one value behind it. A result kept for the
    // same w or the same pointer would give 30 instead of 40.
    P[1] = 4;
    ASSERT_TRUE(calc.evaluate(P, 10, re, negIm));
    EXPECT_EQ(re, 20);
    EXPECT_EQ(negIm, 40);
}

// The member fits tells whether checkUParamCount should accept the pair of formulas for this
// count.
struct ParamCountCase {
    const char* name;
    const char* re;
    const char* im;
    int count;
    bool fits;
};

void PrintTo(const ParamCountCase& c, std::ostream* out) { *out << c.name; }

class ParamCountCheck : public ::testing::TestWithParam<ParamCountCase> {};

// An accepted pair gives an empty optional; a refused one gives the message with the count in
// brackets.
TEST_P(ParamCountCheck, LooksForTheHighestParameter) {
    const ParamCountCase& c = GetParam();
    const auto message = checkUParamCount(c.re, c.im, c.count);
    if (c.fits) {
        EXPECT_FALSE(message) << *message;
    } else {
        ASSERT_TRUE(message);
        EXPECT_EQ(*message, "Parser error: number of parameters misfit in U[" +
                                std::to_string(c.count) + "]");
    }
}

// Only the parameter with the highest number is looked for. P1 and P2 with a count of 3 are
// refused, while P5 alone passes with a count of 5, although P1 to P4 do not appear. It is enough
// for one of the two formulas to contain it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamCountCheck,
    ::testing::Values(ParamCountCase{"OnlyLowerOnes", "P1/(1+w*P2)", "0", 3, false},
                      ParamCountCase{"InRealPart", "P1/(1+w*P3)", "0", 3, true},
                      ParamCountCase{"InImaginaryPart", "P1", "w*P3", 3, true},
                      ParamCountCase{"LowerCaseCounts", "p2", "0", 2, true},
                      ParamCountCase{"OnlyTheHighestIsChecked", "P5", "0", 5, true},
                      ParamCountCase{"DefaultFormulas", "P1", "0", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PreparationCase {
    const char* name;
    const char* text;
    const char* prepared;
};

void PrintTo(const PreparationCase& c, std::ostream* out) { *out << c.name; }

class Preparation : public ::testing::TestWithParam<PreparationCase> {};

// Each function name shrinks to one capital letter and pi to i. A longer name has to win over a
// shorter one inside it, so cosh(w) becomes H(w) and not Ch(w).
TEST_P(Preparation, RemovesBlanksAndEncodesNames) {
    EXPECT_EQ(PrepareFormula(GetParam().text), GetParam().prepared);
}

// Preparation reports no errors. An unknown name passes through with any known name inside it
// replaced, so arccos(w) becomes arcC(w), and Sin(w) stays as typed because case matters. Such
// text is refused only when the formula is evaluated, as the UpperCaseSin case of the formula
// table shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, Preparation,
    ::testing::Values(
        PreparationCase{"Blanks", " P1 / ( 1 + w ) ", "P1/(1+w)"},
        PreparationCase{"Trigonometric", "cos(w)+sin(w)+tan(w)+cotn(w)", "C(w)+S(w)+T(w)+N(w)"},
        PreparationCase{"Hyperbolic", "cosh(w)+sinh(w)+tanh(w)+cotnh(w)", "H(w)+M(w)+G(w)+B(w)"},
        PreparationCase{"Logarithms", "ln(w)*log(w)*exp(w)", "L(w)*D(w)*A(w)"},
        PreparationCase{"Inverse", "arctn(w)-arcsn(w)-arccn(w)", "O(w)-F(w)-J(w)"},
        PreparationCase{"Pi", "2*pi*w", "2*i*w"},
        PreparationCase{"Nested", "cosh(sinh(exp(-w*P2)))", "H(M(A(-w*P2)))"},
        PreparationCase{"CaseSensitive", "Sin(w)", "Sin(w)"},
        PreparationCase{"LongerNameWithOtherEnding", "arccos(w)", "arcC(w)"},
        PreparationCase{"FromTheRight", "sinpi", "Si"},
        PreparationCase{"NameAtTheEnd", "w*cos", "w*C"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax
