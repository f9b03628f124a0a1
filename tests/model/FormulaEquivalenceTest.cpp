// The compiled evaluator against the text-rewriting one: over a table of formulas and over
// randomly generated (and randomly damaged) formulas, both give the same value to the last bit
// or both give the formula error.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/formula/FormulaProgram.h"
#include "model/formula/FormulaRewriting.h"
#include "model/UFormulaCalc.h"

namespace ferinax::formula {
namespace {

// What the element evaluation hands over: doubles.
struct Context {
    double w;
    std::vector<double> P;
    char separator;

    // Widens the doubles to Real before either evaluator sees them, so both start from identical
    // values.
    std::vector<Real> store() const { return {P.begin(), P.end()}; }
};

// A formula that does not compile gives an empty optional, which is also how the reference reports
// its error, so the two outcomes can be compared directly.
std::optional<Real> compiled(const std::string& prepared, const Context& c) {
    auto program = FormulaProgram::compile(prepared, static_cast<int>(c.P.size()), c.separator);
    if (!program) return std::nullopt;
    return program->run(FormulaInputs::complete(c.w, c.store()));
}

std::optional<Real> reference(const std::string& prepared, const Context& c) {
    // A named local keeps the widened values alive for the whole call, whether the evaluator
    // copies them or only refers to them.
    const std::vector<Real> P = c.store();
    return EvaluateFormula(prepared, {c.w, P, c.separator});
}

// The element's double through UFormulaCalc, from the same formula as ReFormula.
std::optional<double> calculator(const std::string& formula, const Context& c) {
    // The second formula is the constant "0", so a failed evaluation can be put down to the
    // formula under test.
    UFormulaCalc calc(c.separator);
    calc.setFormulas(formula, "0", static_cast<int>(c.P.size()));
    double re = 0, negIm = 0;
    if (!calc.evaluate(c.P.data(), c.w, re, negIm)) return std::nullopt;
    return re;
}

// `==` takes 0 and -0 as equal, so the sign bit is compared as well. A NaN equals nothing, so two
// NaN results count as a mismatch.
bool sameValue(Real a, Real b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// Values and errors are counted by the reference's outcome, so together they give the number of
// formulas compared. The tests set lower bounds on them to show that agreement was not reached on
// errors alone.
struct Comparison {
    int values = 0;
    int errors = 0;
    int mismatches = 0;
};

// Both evaluators get the same prepared text, so a difference between them cannot come from the
// preparation. The calculator further down gets the raw formula and prepares it by its own path.
void compare(const std::string& formula, const Context& c, Comparison& tally) {
    const std::string prepared = PrepareFormula(formula);
    const std::optional<Real> fast = compiled(prepared, c);
    const std::optional<Real> text = reference(prepared, c);
    // Two errors agree. The values are dereferenced only when both exist, because the presence
    // check comes first.
    const bool agree = fast.has_value() == text.has_value() && (!fast || sameValue(*fast, *text));
    EXPECT_TRUE(agree) << "formula " << formula << " at w = " << c.w << ": compiled "
                       << (fast ? std::to_string(static_cast<double>(*fast)) : "error") << ", text "
                       << (text ? std::to_string(static_cast<double>(*text)) : "error");
    if (!agree) ++tally.mismatches;
    if (text)
        ++tally.values;
    else
        ++tally.errors;

    // The shortcuts aside, the element's value is the reference converted to double.
    if (prepared == "0" || prepared == "1" || prepared == "P1" || prepared == "-P1") return;
    const std::optional<double> element = calculator(formula, c);
    std::optional<double> expected;
    // A result that is finite as Real but too large for a double, such as 1e400, leaves `expected`
    // empty: the element must then report an error and not hand on an infinity.
    if (text && std::isfinite(static_cast<double>(*text))) expected = static_cast<double>(*text);
    EXPECT_EQ(element.has_value(), expected.has_value()) << formula;
    if (element && expected) {
        EXPECT_EQ(*element, *expected) << formula;
    }
}

// The contexts hold from one to five parameters, and two of them use a decimal comma, so one
// formula can be valid in one context and an error in another. The list is static because callers
// keep references to its entries.
const std::vector<Context>& contexts() {
    static const std::vector<Context> list = {
        {1000, {100, 1e-5}, '.'},
        {0.001, {1, -2.5, 3e-7, 4, 0.12345678901234567}, '.'},
        {2 * std::numbers::pi * 50, {1e-6, 0.5, 7}, ','},
        {3.3e6, {-1}, '.'},
        {12345.678, {0, 1e-12, 1e12, -3.75}, ','},
    };
    return list;
}

// clang-format off
const char* const TableFormulas[] = {
    "P1/(1+(w*P1*P2)^2)", "w*P1^2*P2/(1+(w*P1*P2)^2)", "exp(-w*P2)", "2^-2", "-2^2", "3*-2^2",
    "3-2^2", "8/4/2", "1-3+1", "10-2-3", "P1/0", "ln(0)", "log(-1)", "cotn(0)", "tanh(25)",
    "Sin(w)", "w", "P2", "exp(w)", "--2^2", "-(-2)^2", "3--2^2", "3+-2^2", "2*--3", "2*-+3",
    "2^-+-3", "-w^2*3", "-(w)^2", "((w))*2", "(-w)*2", "2^(-w)", "-(w+1)^2", "sin(w)^2+cos(w)^2",
    "cosh(w/1000)^2-sinh(w/1000)^2", "arctn(w)*2/pi", "P1*P2*w", "P1*(P2*w)", "(P1*P2)*w",
    "w/P1/P2", "P1^P2^2", "1/(1/P1+1/P2)", "sqrt(w)", "log(w)+ln(w)", "arcsn(P2)", "arccn(P2/10)",
    "cotnh(w)", "tan(w)", "cotn(w)", "-P1", "P1", "0", "1", "2,5*w", "2.5*w", "1E-3*w", "1e3*w",
    "w*1E-3", "(w)(2)", "P(1)", "P5*2", "z1", "-", "", "()", "(((w)", "w+", "*w", "exp(w*P1)",
};
// clang-format on

TEST(FormulaEquivalence, TableOfFormulas) {
    Comparison tally;
    for (const char* formula : TableFormulas)
        for (const Context& c : contexts()) compare(formula, c, tally);
    EXPECT_EQ(tally.mismatches, 0);
    // Without this bound the test would also pass if both evaluators refused nearly every formula.
    EXPECT_GT(tally.values, 100);
}

// Random formulas: nested operators, runs of signs, groups, functions and all kinds of operand,
// some of them damaged by a random edit to reach the error paths.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : m_random(seed) {}

    // Operands are written with a point, and the separator is put in last, after any damage. With
    // a comma separator no point is left in the text, not even one that the damage inserted.
    std::string formula(char separator) {
        std::string text = expression(static_cast<int>(pick(5)) + 1);
        if (pick(4) == 0) damage(text);
        if (separator != '.')
            for (char& c : text)
                if (c == '.') c = separator;
        return text;
    }

private:
    // Gives an index from 0 to n - 1; n must not be zero.
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(m_random() % n); }

    template <std::size_t N> const char* among(const char* const (&items)[N]) {
        return items[pick(N)];
    }

    // Each nested call gets a smaller depth, so the recursion ends at an operand at the latest
    // when depth reaches 0. Repeated case labels act as weights: of ten draws, two end in an
    // operand at once and three join two parts by a bare operator.
    std::string expression(int depth) {
        if (depth <= 0) return operand();
        static const char* const Operators[] = {"^", "/", "*", "+", "-"};
        static const char* const Functions[] = {"sin",  "cos",   "tan",   "cotn", "sinh",
                                                "cosh", "tanh",  "cotnh", "ln",   "log",
                                                "exp",  "arctn", "arcsn", "arccn"};
        switch (pick(10)) {
        case 0:
        case 1:
            return operand();
        case 2:
        case 3:
        case 4:
            // No brackets are added, so precedence decides the grouping: the parts `10-2` and `2`
            // joined by `^` give `10-2^2`, where the power takes only the 2.
            return expression(depth - 1) + among(Operators) + expression(depth - 1);
        case 5:
            return signs() + expression(depth - 1);
        case 6:
            return "(" + expression(depth - 1) + ")";
        case 7:
            return std::string(among(Functions)) + "(" + expression(depth - 1) + ")";
        case 8:
            // Puts a run of signs straight after an operator, as in `2*--10`, where a sign must be
            // told from a subtraction.
            return expression(depth - 1) + among(Operators) + signs() + expression(depth - 1);
        default:
            return "(" + expression(depth - 1) + among(Operators) + expression(depth - 1) + ")";
        }
    }

    std::string operand() {
        // P2 to P5 may name a parameter that the context lacks, so undamaged formulas can reach
        // the error paths too.
        static const char* const Operands[] = {
            "2",          "0.5", "3.25",   "17",    "0",
            "1E-3",       "2E2", "1e2",    "0.1",   "1.000000000000001",
            "123456.789", ".5",  "5.",     "w",     "W",
            "P1",         "P2",  "P3",     "P4",    "P5",
            "pi",         "10",  "1E-300", "7.5E30"};
        return among(Operands);
    }

    std::string signs() {
        std::string run;
        const std::size_t length = pick(3) + 1;
        for (std::size_t i = 0; i < length; ++i) run += pick(3) == 0 ? '+' : '-';
        return run;
    }

    // Inserts, deletes or replaces one character with equal chance. The result may still be a
    // valid formula: `10` without its 0 is `1`. On empty text only the insertion has an effect.
    void damage(std::string& text) {
        static const std::string Alphabet = "()+-*/^wWPpiEez.,0123456789SC ";
        const std::size_t position = text.empty() ? 0 : pick(text.size());
        switch (pick(3)) {
        case 0:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(position),
                        Alphabet[pick(Alphabet.size())]);
            break;
        case 1:
            if (!text.empty()) text.erase(position, 1);
            break;
        default:
            if (!text.empty()) text[position] = Alphabet[pick(Alphabet.size())];
            break;
        }
    }

    std::mt19937 m_random;
};

TEST(FormulaEquivalence, RandomFormulas) {
    FormulaGenerator generator(1234567);
    // Frequencies come from a generator of their own, so a change in how they are drawn leaves the
    // sequence of formulas as it was.
    std::mt19937 random(89);
    Comparison tally;
    for (int i = 0; i < 20000; ++i) {
        const Context& base = contexts()[static_cast<std::size_t>(i) % contexts().size()];
        Context c = base;
        // Every third formula gets a frequency between 1e-5 and just under 1e9. As 3 and the five
        // contexts share no factor, each context gets its turn.
        if (i % 3 == 0) c.w = std::pow(10.0, static_cast<double>(random() % 1400) / 100 - 5);
        compare(generator.formula(c.separator), c, tally);
    }
    EXPECT_EQ(tally.mismatches, 0);
    // Both branches are exercised in earnest.
    EXPECT_GT(tally.values, 5000);
    EXPECT_GT(tally.errors, 2000);
}

// One calculator over frequency sweeps, as the objective runs it: results that depend on the
// parameters alone are kept between points and must follow every change of a parameter.
TEST(FormulaEquivalence, SweepsWithChangingParameters) {
    FormulaGenerator generator(99);
    int mismatches = 0, values = 0;
    for (int pair = 0; pair < 300; ++pair) {
        // The first two pairs are the first two table formulas, once in each order; the rest are
        // random.
        const std::string re = pair < 2 ? TableFormulas[pair] : generator.formula('.');
        const std::string im = pair < 2 ? TableFormulas[1 - pair] : generator.formula('.');
        // Created once per pair and kept for all 40 points. A calculator made anew at each point
        // would have nothing remembered that could go stale.
        UFormulaCalc calc;
        calc.setFormulas(re, im, 3);
        std::vector<double> P = {100, 1e-5, 0.7};
        for (int point = 0; point < 40; ++point) {
            // Changes P1 at point 9, P2 at 19, P3 at 29 and P1 again at 39, so P1 goes from 100 to
            // -170 and then to 289.
            if (point % 10 == 9) P[point % 3] *= -1.7; // a new trial of the minimiser
            const double w = std::pow(10.0, -2 + point * 0.2);
            // Cleared before each point, so that an error at one frequency cannot count against
            // the next.
            calc.clearFormulaError();
            double a = 0, b = 0;
            const bool ok = calc.evaluate(P.data(), w, a, b);
            const Context c{w, P, '.'};
            const auto ra = reference(PrepareFormula(re), c), rb = reference(PrepareFormula(im), c);
            const auto asDouble = [](const std::optional<Real>& v) {
                return v && std::isfinite(static_cast<double>(*v));
            };
            // Both formulas must give a value that is finite as a double; one failing half fails
            // the whole evaluation.
            const bool expectOk = asDouble(ra) && asDouble(rb);
            // The references are dereferenced only if `ok` is true and equals `expectOk`, which
            // means that both hold a value.
            if (ok != expectOk ||
                (ok && (a != static_cast<double>(*ra) || b != static_cast<double>(*rb)))) {
                ++mismatches;
                ADD_FAILURE() << re << " ; " << im << " at w = " << w;
            }
            values += ok;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(values, 1000);
}

// Formulas glued together from random pieces: mostly errors, of every kind, at every place.
TEST(FormulaEquivalence, RandomPieces) {
    // Brackets and the minus sign are listed twice to be drawn more often.
    static const char* const Pieces[] = {
        "(",    ")",   "(",   ")",  "+",  "-", "-",      "*",      "/",     "^",    "w",   "W",
        "P1",   "P2",  "P3",  "P",  "p",  "i", "pi",     "E",      "E-",    "e",    "z",   "z1",
        ".",    ",",   "0",   "1",  "2",  "5", "S(",     "C(",     "sin(",  "exp(", "ln(", "A",
        "1E-3", "2.5", "0.5", ".5", "5.", " ", "cotnh(", "arcsn(", "tanh(", "log(", "H(",  "N("};
    std::mt19937 random(4242);
    Comparison tally;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) text += Pieces[random() % std::size(Pieces)];
        const Context& c = contexts()[static_cast<std::size_t>(i) % contexts().size()];
        compare(text, c, tally);
    }
    EXPECT_EQ(tally.mismatches, 0);
    // The bound is low for 20000 texts because few random sequences of up to 14 pieces form a
    // valid formula.
    EXPECT_GT(tally.values, 300);
}

} // namespace
} // namespace ferinax::formula
