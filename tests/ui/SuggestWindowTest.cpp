#include "SuggestWindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "EditWindowFixture.h"
#include "FormFixture.h"
#include "common/NumberText.h"
#include "core/CircuitTextCommands.h"
#include "core/suggest/CircuitSearch.h"
#include "core/suggest/SuggestionTable.h"
#include "fit/FitEngine.h"
#include "ui/ChartCurve.h"
#include "ui/ChartMenu.h"
#include "ui/SuggestWindow.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

namespace {

using namespace core::suggest;

// R0 = 100 in series with R1 = 1000 parallel to C1 = 1e-5, 30 points, each part scattered by
// 0.5 % of |Z| (a fixed seed: every run sees the same data).
Points noisyRandles() {
    Points p = randles(30);
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 0.005);
    for (std::size_t i = 0; i < p.re.size(); ++i) {
        const double modulus = std::hypot(p.re[i], p.negIm[i]);
        p.re[i] += modulus * noise(random);
        p.negIm[i] += modulus * noise(random);
    }
    return p;
}

// The same circuit with -ImZ taken one and a half times: no causal, linear system gives it.
Points distortedRandles() {
    Points p = randles(30);
    for (double& negIm : p.negIm) negIm *= 1.5;
    return p;
}

struct SuggestFixture : EditFixture {
    SuggestWindow* window = nullptr;

    // The measured spectrum opened and the search window shown from the Model menu.
    void openSearch(const Points& points = noisyRandles()) {
        open(points);
        chooseFromMenuBar(*this, form->Model1, "Suggest Circuit...");
        window = form->findChild<SuggestWindow*>();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
    }

    // Only R and C, at most three elements: a search of a few seconds.
    void restrictToSmallRc() {
        for (const auto& [kind, box] : window->kindBoxes) {
            const bool wanted = kind == ElementKind::R || kind == ElementKind::C;
            if (box->isChecked() != wanted)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QCOMPARE(box->isChecked(), wanted);
        }
        QSpinBox* largest = window->largestBox;
        QTest::mouseClick(largest, Qt::LeftButton, {}, QPoint(10, largest->height() / 2));
        QTest::keyClick(largest, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(largest, "3");
        QCOMPARE(largest->value(), 3);
    }

    void clickSearchAndWait() const {
        QTest::mouseClick(window->searchButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window->searchButton->isEnabled(), 120000);
    }

    void clickRow(int row) const {
        QTableWidget* table = window->table;
        const QRect cell = table->visualItemRect(table->item(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

// What the window should have searched with: R and C, three elements, BIC, Amplitude.
SuggestResult expectedResult(const Spectrum& measured) {
    SuggestOptions options;
    options.candidates.kinds = {ElementKind::R, ElementKind::C};
    options.candidates.maxElements = 3;
    const auto result = suggestCircuits(measured, options);
    return result ? *result : SuggestResult{};
}

std::vector<double> column(const FormFixture& f, int column) {
    std::vector<double> values;
    const ParameterTable& table = f.ws().table;
    for (int row = 1; row <= table.parameterRows(); ++row)
        values.push_back(parseReal(table.cell(column, row)).value_or(-1));
    return values;
}

// The amplitude-weighted sum of squares of a curve against the measured points.
double amplitudeSum(const Spectrum& measured, const QCPCurve* curve) {
    double S = 0;
    int i = 0;
    for (const QCPCurveData& point : *curve->data()) {
        S += weightedTerm(Weighting::Amplitude, measured.re[i], measured.negIm[i],
                          {point.key, point.value});
        ++i;
    }
    return S;
}

QCPCurve* chartCurve(const SuggestWindow& window, int index) {
    return qobject_cast<QCPCurve*>(window.chart->plottable(index));
}

} // namespace

void SuggestWindowTest::theCommandNeedsAMeasuredSpectrum() {
    SuggestFixture f;
    QVERIFY(!f.form->SuggestCircuit1->isEnabled());
    f.open(noisyRandles());
    QVERIFY(f.form->SuggestCircuit1->isEnabled());
    chooseFromMenuBar(f, f.form->Graph1, "Clear Graph");
    QVERIFY(!f.form->SuggestCircuit1->isEnabled());
}

void SuggestWindowTest::theSearchRanksAsTheCoreDoes() {
    SuggestFixture f;
    f.openSearch();
    f.restrictToSmallRc();
    f.clickSearchAndWait();

    const SuggestResult expected = expectedResult(f.measured());
    QVERIFY(!expected.ranked.empty());
    QTableWidget* table = f.window->table;
    QCOMPARE(table->rowCount(), static_cast<int>(expected.ranked.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const Suggestion& s = expected.ranked[row];
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(table->item(row, 1)->text(), QString::fromStdString(s.candidate.cdc));
        QCOMPARE(table->item(row, 2)->text(), QString::number(s.fit.k));
        QCOMPARE(f.window->result().ranked[row].candidate.code, s.candidate.code);
    }
    // The data were made by R-(RC): it comes first, unflagged.
    QCOMPARE(QString::fromStdString(expected.ranked.front().candidate.cdc), QString("[R(RC)]"));
    QCOMPARE(f.window->result().ranked.front().fit.values, expected.ranked.front().fit.values);
    // The Lin-KK check's warning line shows what the search found.
    QCOMPARE(f.window->warning->isVisible(), expected.kkWarning.has_value());
    if (expected.kkWarning)
        QVERIFY(f.window->warning->text().contains(QString::fromStdString(*expected.kkWarning)));
    QVERIFY(!f.window->result().stopped);

    // The chart's "Save Data" writes the ranked list as ferinax-cli suggest prints it.
    const QString saved = f.dir.filePath("suggestions.txt");
    f.prompts->fileAnswers.push_back(saved);
    rightClick(f.window->chart, QPoint(60, 60));
    chooseMenuItem(f.window->popupMenu, "Save Data");
    std::ostringstream listed;
    writeSuggestionTable(listed, expected, static_cast<int>(expected.ranked.size()));
    std::ifstream in(saved.toStdString(), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    QCOMPARE(written, listed.str());
}

void SuggestWindowTest::dataFailingTheLinKkCheckAreSearchedWithAWarning() {
    SuggestFixture f;
    f.openSearch(distortedRandles());
    f.restrictToSmallRc();
    f.clickSearchAndWait();
    QVERIFY(f.window->result().kkWarning);
    QVERIFY(f.window->warning->isVisible());
    QVERIFY(f.window->warning->text().startsWith("Lin-KK check: "));
    QVERIFY(f.window->table->rowCount() > 0);
}

void SuggestWindowTest::aChosenCandidateGoesOnTheBoardWithItsValues() {
    SuggestFixture f;
    f.openSearch();
    f.restrictToSmallRc();
    f.clickSearchAndWait();
    QVERIFY(f.window->table->rowCount() >= 2);

    // The second row's fit over the data: the measured points and its curve at their
    // frequencies, whose weighted sum of squares is the row's chi2.
    f.clickRow(1);
    const Suggestion* chosen = f.window->selected();
    QVERIFY(chosen);
    QCOMPARE(chosen, &f.window->result().ranked[1]);
    QCOMPARE(f.window->chart->plottableCount(), 2);
    const int points = static_cast<int>(f.measured().size());
    QCOMPARE(chartCurve(*f.window, 0)->data()->size(), points);
    QCOMPARE(chartCurve(*f.window, 1)->data()->size(), points);
    const double S = amplitudeSum(f.measured(), chartCurve(*f.window, 1));
    QVERIFY2(std::abs(S - chosen->fit.chi2) <= 1e-9 * chosen->fit.chi2,
             qPrintable(QString("%1 against %2").arg(S).arg(chosen->fit.chi2)));

    // The main window weights otherwise than the search did ("Amplitude").
    QTest::mouseClick(f.form->RadioButton1, Qt::LeftButton, {}, QPoint(6, 9));
    QVERIFY(f.form->RadioButton1->isChecked());
    f.clickRow(0);
    chosen = f.window->selected();
    QCOMPARE(chosen, &f.window->result().ranked[0]);
    QVERIFY(f.window->useButton->isEnabled());
    QTest::mouseClick(f.window->useButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->fitting().fitActive(), 30000);
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
    const auto code = core::circuitText(f.ws(), notation::CircuitNotation::Code);
    QVERIFY(code);
    QCOMPARE(*code, chosen->candidate.code);
    QVERIFY(f.ws().fittingMode());
    // Fitted again by hand, with the search's weighting, from the suggestion's values: for this
    // well-determined arc they stay, as far as the table's five significant digits show.
    QVERIFY(f.form->RadioButton2->isChecked());
    const std::vector<double> fitted = column(f, TableColumn::Result);
    QCOMPARE(fitted.size(), chosen->fit.values.size());
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const double value = chosen->fit.values[i];
        QVERIFY2(std::abs(fitted[i] - value) <= 1e-4 * std::abs(value),
                 qPrintable(QString("%1: %2 against %3").arg(i).arg(fitted[i]).arg(value)));
    }
    QCOMPARE(column(f, TableColumn::Upper), chosen->fit.limits.upper);
    QCOMPARE(column(f, TableColumn::Lower), chosen->fit.limits.lower);
    // What a fit shows: the fitted curve over the data and the statistics.
    QCOMPARE(f.form->Series2->pointCount(), points);
    QVERIFY(!f.form->Memo1->toPlainText().isEmpty());
    // The board holds a fitted model over measured data: it can be fitted again and cleared.
    QVERIFY(f.form->FitModel1->isEnabled());
    QVERIFY(f.form->ClearModel1->isEnabled());
}

void SuggestWindowTest::stopKeepsWhatWasFitted() {
    SuggestFixture f;
    f.openSearch(); // every default kind up to five elements: far longer than the test waits
    QTest::mouseClick(f.window->searchButton, Qt::LeftButton);
    QVERIFY(f.window->stopButton->isEnabled());
    QTest::mouseClick(f.window->stopButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.window->searchButton->isEnabled(), 60000);
    QVERIFY(!f.window->stopButton->isEnabled());
    QVERIFY(f.window->result().stopped);
    QVERIFY2(f.window->status->text().startsWith("Stopped"), qPrintable(f.window->status->text()));
    QCOMPARE(f.window->table->rowCount(), static_cast<int>(f.window->result().ranked.size()));
    // The search can run again after a Stop.
    f.restrictToSmallRc();
    f.clickSearchAndWait();
    QVERIFY(!f.window->result().stopped);
    QVERIFY(f.window->table->rowCount() > 0);
}

} // namespace ferinax::ui
