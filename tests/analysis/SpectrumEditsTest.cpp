// Every spectrum edit as (edit, input spectrum -> output spectrum). A failing edit must leave its
// input bit for bit as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/CircuitSubtraction.h"
#include "analysis/Fragment.h"
#include "analysis/Normalise.h"
#include "analysis/PointDeletion.h"
#include "analysis/SubtractionEl.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

using Edit = std::function<Status(Spectrum&)>;
using Complex = std::complex<double>;

// Points as (w, ReZ, -ImZ).
Spectrum points(const std::vector<std::array<double, 3>>& values) {
    Spectrum s;
    for (const auto& [w, re, negIm] : values) {
        s.frequency.push_back(w);
        s.re.push_back(re);
        s.negIm.push_back(negIm);
    }
    return s;
}

// The spectrum with an impedance Z(w), written as a complex number, taken off every point.
Spectrum minus(const Spectrum& s, const std::function<Complex(double)>& Z) {
    Spectrum out = s;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Complex z = Z(s.frequency[i]);
        out.re[i] = s.re[i] - z.real();
        out.negIm[i] = s.negIm[i] + z.imag();
    }
    return out;
}

Edit subtract(SubtractionKind kind, double v1, double v2 = 0) {
    return [=](Spectrum& s) { return subtractElement(s, SubtractedElement{kind, {v1, v2}}); };
}

Edit multiply(double k) {
    return [=](Spectrum& s) { return multiplyByConstant(s, k); };
}

Edit normalise() {
    return normaliseByZmax;
}

Edit removePoint(std::size_t index) {
    return [=](Spectrum& s) { return deletePoint(s, index); };
}

Edit selectFragment(int lower, int upper) {
    return [=](Spectrum& s) -> Status {
        auto run = fragmentOf(s, {lower, upper});
        if (!run) return fail(run.message());
        s = std::move(run).value();
        return {};
    };
}

// A circuit as the board assembles it, its table in the Fitting layout with `results` typed
// into column 3.
struct Model {
    Circuit circuit;
    ParameterTable table;
    CircuitForm form;
};

std::shared_ptr<Model> model(const char* code, const std::vector<std::string>& results) {
    auto m = std::make_shared<Model>();
    EXPECT_TRUE(ReplayCircuitCode(code, m->circuit).ok());
    m->table.setColumnCount(ParameterTable::FittingColumns);
    EnterModel(m->circuit, 1, true, m->table, m->form);
    for (std::size_t i = 0; i < results.size(); ++i)
        m->table.setCell(TableColumn::Result, static_cast<int>(i) + 1, results[i]);
    return m;
}

Edit subtractCircuit(const char* code, const std::vector<std::string>& results,
                     const char* ReFormula = "P1") {
    const auto m = model(code, results);
    return [=](Spectrum& s) {
        UFormulaCalc formulas;
        return subtractEquivalentCircuit(s, {m->form, m->table, ReFormula, "0"}, formulas);
    };
}

struct EditCase {
    const char* name;
    Edit edit;
    Spectrum input;
    Spectrum output;       // ignored when the edit fails
    std::string message{}; // empty: the edit succeeds
    double tolerance = 0;  // relative; 0 asks for exact values
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

Spectrum failing() {
    return {};
}

std::vector<EditCase> cases() {
    const Spectrum three = points({{10, 1, 2}, {100, -3, 0.5}, {1000, 7, -4}});
    const Spectrum at1000 = points({{1000, 15, 1500}, {1000, -2, 3}});
    const Spectrum at100 = points({{100, 5, 6}, {100, -1, 0}});
    const Spectrum general = points({{0.5, 3, 4}, {2, 1, 1}, {30, 0.2, -0.1}});
    const double overflow = 1e300;
    const double sqrt2 = std::numbers::sqrt2;
    const Complex j(0, 1);
    return {
        {"MultiplyBy2", multiply(2), three, points({{10, 2, 4}, {100, -6, 1}, {1000, 14, -8}})},
        {"MultiplyOverflow", multiply(overflow), points({{1, 2, 1e10}}), failing(),
         "Floating point overflow at point 1"},
        {"NormaliseByLargestModulus50", normalise(), points({{1, 30, 40}, {2, -3, 4}, {4, 5, 0}}),
         // (-3, 4) comes back as (3, -4) / 50.
         points({{1, 0.6, 0.8}, {2, 0.06, -0.08}, {4, 0.1, 0}}), "", 1e-15},
        // ReZ = 0 takes its phase from -ImZ / 1e-7: cos(arctan(2e7)) is known to 1e-9 only.
        {"NormaliseReZ0", normalise(), points({{1, 30, 40}, {3, 0, 2}}),
         points({{1, 0.6, 0.8}, {3, 2 / 50.0 / std::sqrt(1 + 4e14), 0.04}}), "", 1e-8},
        {"NormaliseLargestModulus0", normalise(), points({{1, 0, 0}, {2, -0.0, 0}}), failing(),
         LargestModulusIsZero},
        {"NormaliseModulusOverflow", normalise(), points({{1, 1, 1}, {2, 1e200, 1e200}}), failing(),
         "Floating point overflow at point 2"},
        {"NormaliseEmpty", normalise(), Spectrum{}, Spectrum{}},
        {"SubtractR10", subtract(SubtractionKind::R, 10), at1000,
         points({{1000, 5, 1500}, {1000, -12, 3}})},
        {"SubtractC1e-6At1000", subtract(SubtractionKind::C, 1e-6), at1000,
         points({{1000, 15, 500}, {1000, -2, -997}}), "", 1e-15},
        {"SubtractLRaisesNegIm", subtract(SubtractionKind::L, 1e-3), at1000,
         points({{1000, 15, 1501}, {1000, -2, 4}}), "", 1e-15},
        {"SubtractW", subtract(SubtractionKind::W, 10), at100,
         points({{100, 4, 5}, {100, -2, -1}})},
        {"SubtractCpe", subtract(SubtractionKind::CPE, 0.02, 0.7), general,
         minus(general, [&](double w) { return 1.0 / (0.02 * std::pow(j * w, 0.7)); }), "", 1e-13},
        // u = b (2w)^0.5 = 14.1 and -14.1: both Warburg elements take c = a / w^0.5 = 1.
        {"SubtractWsAboveU5", subtract(SubtractionKind::Ws, 10, 1), at100,
         points({{100, 4, 5}, {100, -2, -1}})},
        {"SubtractWoAboveU5", subtract(SubtractionKind::Wo, 10, -1), at100,
         points({{100, 4, 5}, {100, -2, -1}})},
        {"SubtractWsBelowU5", subtract(SubtractionKind::Ws, 0.9, 0.6), general,
         minus(general,
               [](double w) {
                   const double u = 0.6 * std::sqrt(2 * w);
                   return 0.9 / std::sqrt(w) * Complex(1, -1) * std::tanh(Complex(1, 1) * u / 2.0);
               }),
         "", 1e-12},
        {"SubtractWoBelowU5", subtract(SubtractionKind::Wo, 0.9, 0.6), general,
         minus(general,
               [](double w) {
                   const double u = 0.6 * std::sqrt(2 * w);
                   return 0.9 / std::sqrt(w) * Complex(1, -1) / std::tanh(Complex(1, 1) * u / 2.0);
               }),
         "", 1e-12},
        // b = 0 makes u = 0: the denominator cosh u - cos u = 0 is replaced by 1e-10.
        {"SubtractWoAtU0", subtract(SubtractionKind::Wo, 5, 0), at100, at100},
        {"SubtractG", subtract(SubtractionKind::G, 0.5, 2), general,
         minus(general, [&](double w) { return 1.0 / (0.5 * std::sqrt(2.0 + j * w)); }), "", 1e-13},
        // Yg = 0 stands for 1e-13: 1 / (1e-13 (jw)^0.5) at w = 1.
        {"SubtractGWithYg0", subtract(SubtractionKind::G, 0, 0), points({{1, 1e13, 1e13}}),
         points({{1, 1e13 - 1e13 / sqrt2, 1e13 - 1e13 / sqrt2}}), "", 1e-14},
        {"SubtractC0", subtract(SubtractionKind::C, 0), at1000, failing(),
         "Floating point division by zero in the impedance of C at point 1"},
        {"SubtractCpeP0", subtract(SubtractionKind::CPE, 0, 0.8), general, failing(),
         "Floating point division by zero in the impedance of CPE at point 1"},
        {"SubtractWAtOmega0", subtract(SubtractionKind::W, 1),
         points({{4, 1, 1}, {0, 1, 1}, {9, 1, 1}}), failing(),
         "Floating point division by zero in the impedance of W at point 2"},
        {"SubtractGUndefinedAtOmega0", subtract(SubtractionKind::G, 1, 0), points({{0, 1, 1}}),
         failing(), "Invalid floating point operation in the impedance of G at point 1"},
        {"SubtractLOverflow", subtract(SubtractionKind::L, overflow),
         points({{1, 1, 1}, {1e10, 1, 1}}), failing(),
         "Floating point overflow in the impedance of L at point 2"},
        {"SubtractRDifferenceOverflow", subtract(SubtractionKind::R, -1e308),
         points({{1, 1, 1}, {2, 1e308, 1}}), failing(), "Floating point overflow at point 2"},
        // R1 = 100 in series with C1 = 1e-6 is (100, 1000) at w = 1000.
        {"SubtractCircuit", subtractCircuit("R*0-C-1-1*", {"1e-6", "100"}), at1000,
         points({{1000, -85, 500}, {1000, -102, -997}}), "", 1e-15},
        {"SubtractCircuitParametersError", subtractCircuit("R*0-C-1-1*", {"1e-6", "1,5"}), at1000,
         failing(), ParametersError},
        // CPE1 with n = 100 overflows only at the second point: the first stays as it was too.
        {"SubtractCircuitEvaluationFails", subtractCircuit("R*0-P-1-1*", {"1", "1", "100"}),
         points({{1, 5, 5}, {1e4, 5, 5}}), failing(), "Floating point overflow"},
        // ln(P1 - w) is defined at w = 1 and not at w = 10.
        {"SubtractCircuitFormulaFails", subtractCircuit("R*0-U-1-1*", {"1", "5"}, "ln(P1-w)"),
         points({{1, 5, 5}, {10, 5, 5}}), failing(), FormulaErrorMessage},
        {"DeleteMiddlePoint", removePoint(1), three, points({{10, 1, 2}, {1000, 7, -4}})},
        {"DeleteFromTwoPoints", removePoint(0), points({{1, 1, 1}, {2, 2, 2}}), failing(),
         "A point can be deleted only from a spectrum of more than 2 points"},
        {"DeletePastTheEnd", removePoint(3), three, failing(),
         "There is no point 4 in a spectrum of 3 points"},
        {"FragmentOfPoints2To3", selectFragment(2, 3), three,
         points({{100, -3, 0.5}, {1000, 7, -4}})},
        {"FragmentWithoutTwoPoints", selectFragment(3, 3), three, failing(),
         "Invalid fragment bounds 3:3 for 3 points"},
    };
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                  double tolerance, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (tolerance == 0)
            EXPECT_EQ(actual[i], expected[i]) << what << " of point " << i + 1;
        else
            EXPECT_NEAR(actual[i], expected[i], tolerance * std::fabs(expected[i]))
                << what << " of point " << i + 1;
    }
}

class SpectrumEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(SpectrumEdit, GivesItsOutputOrLeavesTheInput) {
    const EditCase& c = GetParam();
    Spectrum spectrum = c.input;
    const Status status = c.edit(spectrum);
    if (!c.message.empty()) {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.message(), c.message);
        EXPECT_TRUE(sameBits(spectrum.frequency, c.input.frequency));
        EXPECT_TRUE(sameBits(spectrum.re, c.input.re));
        EXPECT_TRUE(sameBits(spectrum.negIm, c.input.negIm));
        return;
    }
    ASSERT_TRUE(status.ok()) << status.message();
    expectValues(spectrum.frequency, c.output.frequency, 0, "frequency");
    expectValues(spectrum.re, c.output.re, c.tolerance, "ReZ");
    expectValues(spectrum.negIm, c.output.negIm, c.tolerance, "-ImZ");
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        EXPECT_TRUE(std::isfinite(spectrum.re[i]) && std::isfinite(spectrum.negIm[i]));
}

INSTANTIATE_TEST_SUITE_P(Table, SpectrumEdit, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

} // namespace
} // namespace ferinax
