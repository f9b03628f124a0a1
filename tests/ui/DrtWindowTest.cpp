#include "DrtWindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <numbers>
#include <qcustomplot.h>

#include "EditWindowFixture.h"
#include "FormFixture.h"
#include "SavedDataCheck.h"
#include "common/NumberText.h"
#include "ui/DrtRunner.h"
#include "ui/DrtWindow.h"
#include "ui/ResidualBars.h"

namespace ferinax::ui {

namespace {

DrtWindow& drtWindow(const FormFixture& f) {
    return *f.form->windows().Drt;
}

// Opens the window from the Analysis menu and waits for its first result.
DrtWindow& openDrtWindow(const FormFixture& f) {
    chooseFromMenuBar(f, f.form->Analisis1, "Distribution of Relaxation Times...");
    DrtWindow& window = drtWindow(f);
    [&] { QTRY_VERIFY(window.summary->text().contains("λ = ")); }();
    return window;
}

// What the analysis gives for the window's spectrum and settings, run here on this thread.
drt::DrtAnalysis expectedFor(const FormFixture& f) {
    const auto settings = drtWindow(f).settings();
    const auto analysis = drt::analyseDrt(f.ws().ExperimentalSpectrum, *settings);
    return *analysis;
}

QString summaryOf(const drt::DrtAnalysis& a) {
    QString text = "R∞ = " + QString::fromStdString(shortNumber(a.solution.Rinf)) + " Ω";
    if (a.settings.options.inductance)
        text += "      L = " + QString::fromStdString(shortNumber(a.solution.L)) + " H";
    return text + "      λ = " + QString::fromStdString(shortNumber(a.solution.lambda)) +
           "      R_pol = " + QString::fromStdString(shortNumber(a.curve.Rpol)) + " Ω";
}

// Waits until the window shows the result of its current settings.
void waitForResultOfSettings(const FormFixture& f) {
    const drt::DrtAnalysis expected = expectedFor(f);
    QTRY_COMPARE(drtWindow(f).summary->text(), summaryOf(expected));
}

} // namespace

void DrtWindowTest::theMenuItemFollowsTheLinearKKCheck() {
    FormFixture f;
    QVERIFY(!f.form->Drt1->isEnabled());
    f.openDataFile(measuredFile());
    QVERIFY(f.form->LinearKKCheck1->isEnabled());
    QVERIFY(f.form->Drt1->isEnabled());
    DrtWindow& window = openDrtWindow(f);
    QVERIFY(window.isVisible());
    const drt::DrtAnalysis expected = expectedFor(f);
    QCOMPARE(window.summary->text(), summaryOf(expected));
    QCOMPARE(window.peaks->rowCount(), static_cast<int>(expected.curve.peaks.size()));
    QVERIFY(window.peaks->rowCount() > 0);
    QCOMPARE(window.peaks->item(0, 0)->text(),
             QString::fromStdString(shortNumber(expected.curve.peaks[0].tau)));
    // gamma, the peaks' marks and the residual bars are drawn.
    QCOMPARE(window.gammaChart->graph(2)->dataCount(), static_cast<int>(expected.curve.tau.size()));
    QCOMPARE(window.gammaChart->graph(3)->dataCount(), window.peaks->rowCount());
    const auto* reBars = qobject_cast<QCPBars*>(window.residualChart->plottable(0));
    QCOMPARE(barCount(reBars), static_cast<int>(f.ws().ExperimentalSpectrum.size()));
    QCOMPARE(reBars->data()->at(0)->value, expected.reResiduals.front().value);
    QVERIFY(f.prompts->messages.isEmpty());
}

void DrtWindowTest::savesTheTableTheCommandLineWrites() {
    FormFixture f;
    f.openDataFile(measuredFile());
    DrtWindow& window = openDrtWindow(f);
    chooseFromList(window.orderBox, "2");
    QTest::mouseClick(window.inductanceBox, Qt::LeftButton);
    waitForResultOfSettings(f);

    compareSavedDataWithCli(f, window.gammaChart, window.popupMenu,
                            {"drt", measuredFile(), "--order", "2", "--inductance"}, "R_inf = ");
}

// Each control of the row runs the analysis again with what it now says.
void DrtWindowTest::theSettingsRowRunsAgainAtOnce() {
    FormFixture f;
    f.openDataFile(measuredFile());
    DrtWindow& window = openDrtWindow(f);

    chooseFromList(window.lambdaBox, "value:");
    QVERIFY(window.lambdaEdit->isEnabled());
    enter(window.lambdaEdit, "0.01");
    QTRY_VERIFY(window.summary->text().contains("λ = 0.01 "));
    waitForResultOfSettings(f);

    enter(window.shapeEdit, "1.5");
    QCOMPARE(window.settings()->options.shape, 1.5);
    waitForResultOfSettings(f);

    chooseFromList(window.basisBox, "C2 Matérn");
    QCOMPARE(window.settings()->options.basis, drt::DrtBasis::Matern2);
    waitForResultOfSettings(f);

    chooseFromList(window.partBox, "imaginary");
    QCOMPARE(window.settings()->options.part, drt::DrtPart::Imaginary);
    QTest::mouseClick(window.signedBox, Qt::LeftButton);
    QVERIFY(window.settings()->options.isSigned);
    waitForResultOfSettings(f);

    // The band is drawn when asked for: its two edges, from the draws of a given lambda.
    QCOMPARE(window.gammaChart->graph(0)->dataCount(), 0);
    QTest::mouseClick(window.bandBox, Qt::LeftButton);
    QVERIFY(window.settings()->band);
    const drt::DrtAnalysis banded = expectedFor(f);
    QTRY_COMPARE_WITH_TIMEOUT(window.gammaChart->graph(0)->dataCount(),
                              static_cast<int>(banded.curve.tau.size()), 30000);
    QCOMPARE(window.gammaChart->graph(1)->data()->begin()->value, banded.curve.gammaLo.front());
    QTest::mouseClick(window.bandBox, Qt::LeftButton);

    chooseFromList(window.lambdaBox, "automatic: L-curve");
    QVERIFY(!window.lambdaEdit->isEnabled());
    QCOMPARE(window.settings()->method, drt::LambdaMethod::LCurve);
    waitForResultOfSettings(f);
    QVERIFY(f.prompts->messages.isEmpty());
}

void DrtWindowTest::aValueTheAnalysisCannotTakeIsNamed() {
    EditFixture f;
    f.openDataFile(measuredFile());
    DrtWindow& window = openDrtWindow(f);
    const QString before = window.summary->text();
    enter(window.shapeEdit, "0");
    QCOMPARE(f.prompts->messages, QStringList{"The shape factor c must be a number above 0"});
    QCOMPARE(window.summary->text(), before);

    // A spectrum of four points is refused by the analysis itself, and the window says so.
    f.prompts->messages.clear();
    enter(window.shapeEdit, "0.5");
    waitForResultOfSettings(f);
    f.open(randles(4), "four.txt");
    QTest::mouseClick(window.bandBox, Qt::LeftButton);
    QTRY_COMPARE(f.prompts->messages,
                 QStringList{"The DRT needs at least 5 points; the spectrum has 4"});
    QCOMPARE(window.peaks->rowCount(), 0);
    QCOMPARE(window.summary->text(), QString());
}

void DrtWindowTest::theAxisSwitchesToFrequency() {
    FormFixture f;
    f.openDataFile(measuredFile());
    DrtWindow& window = openDrtWindow(f);
    const drt::DrtAnalysis expected = expectedFor(f);
    QCPGraph* gamma = window.gammaChart->graph(2);
    QCOMPARE(gamma->data()->begin()->key, expected.curve.tau.front());
    QTest::mouseClick(window.againstFrequency, Qt::LeftButton);
    QCOMPARE(window.gammaChart->xAxis->label(), QString("Frequency, Hz"));
    // Sorted by frequency, the first point is the largest tau.
    const double lowest = 1.0 / (2.0 * std::numbers::pi * expected.curve.tau.back());
    QCOMPARE(gamma->data()->begin()->key, lowest);
    QCOMPARE(gamma->data()->begin()->value, expected.curve.gamma.back());
}

void DrtWindowTest::theRunnerStopsAndTheLastRunWins() {
    FormFixture f;
    f.openDataFile(measuredFile());
    const Spectrum& spectrum = f.ws().ExperimentalSpectrum;
    DrtRunner runner;
    std::vector<Outcome<drt::DrtAnalysis>> finished;
    QObject::connect(&runner, &DrtRunner::finished,
                     [&](const Outcome<drt::DrtAnalysis>& result) { finished.push_back(result); });
    QSignalSpy stopped(&runner, &DrtRunner::stopped);

    // Stopped before its end is handed back: no result, whatever the thread had done by then.
    runner.run(spectrum, {});
    runner.stop();
    QTRY_COMPARE(stopped.count(), 1);
    QVERIFY(finished.empty());
    QVERIFY(!runner.running());

    // Three runs asked for at once: one result, that of the last settings.
    drt::DrtSettings last;
    last.lambda = 0.05;
    runner.run(spectrum, {});
    drt::DrtSettings middle;
    middle.options.order = 2;
    runner.run(spectrum, middle);
    runner.run(spectrum, last);
    QTRY_COMPARE(finished.size(), 1u);
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1u);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(finished[0]->solution.lambda, 0.05);
}

} // namespace ferinax::ui
