#include "ZhitWindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <qcustomplot.h>

#include "EditWindowFixture.h"
#include "FormFixture.h"
#include "SavedDataCheck.h"
#include "analysis/zhit/ZhitEdit.h"
#include "ui/ResidualBars.h"
#include "ui/ZhitWindow.h"

namespace ferinax::ui {

namespace {

ZhitWindow& openZhitWindow(const FormFixture& f) {
    chooseFromMenuBar(f, f.form->Analisis1, "Z-HIT...");
    return *f.form->windows().Zhit;
}

// What the analysis gives for the window's spectrum and settings.
zhit::ZhitResult expectedFor(const FormFixture& f) {
    return *zhit::analyseZhit(f.ws().ExperimentalSpectrum, *f.form->windows().Zhit->settings());
}

} // namespace

void ZhitWindowTest::theMenuItemFollowsTheLogKKCheck() {
    FormFixture f;
    QVERIFY(!f.form->Zhit1->isEnabled());
    f.openDataFile(measuredFile());
    QCOMPARE(f.form->Zhit1->isEnabled(), f.form->LogKKCheck1->isEnabled());
    QVERIFY(f.form->Zhit1->isEnabled());
    ZhitWindow& window = openZhitWindow(f);
    QVERIFY(window.isVisible());
    const zhit::ZhitResult expected = expectedFor(f);
    QVERIFY(window.summary->text().startsWith("modified sinc + modified Akima      C = "));
    QCOMPARE(window.result().chiSquare, expected.chiSquare);
    const int points = static_cast<int>(f.ws().ExperimentalSpectrum.size());
    QCOMPARE(window.modulusChart->graph(0)->dataCount(), points);      // measured |Z|
    QCOMPARE(window.modulusChart->graph(1)->dataCount(), 10 * points); // rebuilt |Z|
    const auto* reBars = qobject_cast<QCPBars*>(window.residualChart->plottable(0));
    QCOMPARE(barCount(reBars), points);
    // The range below the window (1 Hz) is proposed for the edit.
    QVERIFY(window.toEdit->text().toDouble() < 1.0);
    QVERIFY(f.prompts->messages.isEmpty());
}

void ZhitWindowTest::savesTheTableTheCommandLineWrites() {
    FormFixture f;
    f.openDataFile(measuredFile());
    ZhitWindow& window = openZhitWindow(f);
    chooseFromList(window.smoothingBox, "Savitzky–Golay");
    enter(window.pointsEdit, "9");
    chooseFromList(window.interpolationBox, "PCHIP");
    enter(window.centreEdit, "1");
    enter(window.widthEdit, "2");
    QVERIFY(window.summary->text().startsWith("Savitzky–Golay + PCHIP"));

    compareSavedDataWithCli(f, window.modulusChart, window.popupMenu,
                            {"zhit", measuredFile(), "--smoothing", "savgol", "--points", "9",
                             "--interpolation", "pchip", "--window", "1:2"},
                            "smoothing = savgol\r\n");
}

// Each control of the row runs the analysis again with what it now says.
void ZhitWindowTest::theSettingsRowRunsAgainAtOnce() {
    FormFixture f;
    f.openDataFile(measuredFile());
    ZhitWindow& window = openZhitWindow(f);

    chooseFromList(window.smoothingBox, "LOWESS");
    QVERIFY(window.fractionEdit->isVisible());
    QVERIFY(!window.pointsEdit->isVisible());
    enter(window.fractionEdit, "0.2");
    QCOMPARE(window.result().settings.smoothing.fraction, 0.2);
    QCOMPARE(window.result().chiSquare, expectedFor(f).chiSquare);

    chooseFromList(window.smoothingBox, "Whittaker–Henderson");
    enter(window.lambdaEdit, "10");
    QCOMPARE(window.result().settings.smoothing.lambda, 10.0);

    QTest::mouseClick(window.hannBox, Qt::LeftButton);
    QCOMPARE(window.result().settings.window.shape, zhit::WindowShape::Hann);
    QTest::mouseClick(window.admittanceBox, Qt::LeftButton);
    QVERIFY(window.result().settings.admittance);
    QCOMPARE(window.result().chiSquare, expectedFor(f).chiSquare);

    // The automatic choice names the pair it used.
    QTest::mouseClick(window.automaticBox, Qt::LeftButton);
    const zhit::ZhitResult best = expectedFor(f);
    QCOMPARE(window.result().settings.smoothing.kind, best.settings.smoothing.kind);
    QCOMPARE(window.result().chiSquare, best.chiSquare);
    QVERIFY(!window.result().candidates.empty());

    // A window that holds no point is no error: all points set C, and the line says so.
    QTest::mouseClick(window.automaticBox, Qt::LeftButton);
    enter(window.centreEdit, "8");
    QVERIFY(window.result().wholeSpectrumWeighted);
    QVERIFY(window.summary->text().contains("no point in the window"));
    QVERIFY(f.prompts->messages.isEmpty());
}

void ZhitWindowTest::aSettingTheDataCannotSupportIsNamed() {
    FormFixture f;
    f.openDataFile(measuredFile());
    ZhitWindow& window = openZhitWindow(f);
    chooseFromList(window.smoothingBox, "Savitzky–Golay");
    enter(window.pointsEdit, "999");
    QCOMPARE(f.prompts->messages.size(), 1);
    zhit::ZhitSettings tooMany;
    tooMany.smoothing = zhit::defaultSmoothing(zhit::Smoothing::SavitzkyGolay);
    tooMany.smoothing.points = 999;
    QCOMPARE(f.prompts->messages.front().toStdString(),
             zhit::analyseZhit(f.ws().ExperimentalSpectrum, tooMany).message());
    QVERIFY(!window.hasResult());
    QCOMPARE(window.summary->text(), QString());

    f.prompts->messages.clear();
    enter(window.pointsEdit, "seven");
    QCOMPARE(f.prompts->messages, QStringList{"The points must be a whole number"});
}

// The points below the window take the rebuilt modulus and keep their phase; Undo gives the
// measured spectrum back.
void ZhitWindowTest::theReconstructedModulusIsOneUndoableEdit() {
    FormFixture f;
    f.openDataFile(measuredFile());
    const Spectrum measured = f.ws().ExperimentalSpectrum;
    ZhitWindow& window = openZhitWindow(f);
    const zhit::ZhitResult result = window.result();
    const double from = window.fromEdit->text().toDouble(), to = window.toEdit->text().toDouble();
    const auto expected = zhit::withRebuiltModulus(measured, result, from, to);
    QVERIFY(expected.ok());

    QTest::mouseClick(window.useButton, Qt::LeftButton);
    QVERIFY(f.prompts->messages.isEmpty());
    const Spectrum& edited = f.ws().ExperimentalSpectrum;
    QCOMPARE(edited.re, expected->re);
    QCOMPARE(edited.negIm, expected->negIm);
    QVERIFY(edited.re != measured.re);
    for (std::size_t i = 0; i < measured.size(); ++i)
        QVERIFY(std::abs(std::atan2(edited.negIm[i], edited.re[i]) -
                         std::atan2(measured.negIm[i], measured.re[i])) < 1e-12);
    // The window shows the analysis of the edited spectrum.
    QCOMPARE(window.result().chiSquare, expectedFor(f).chiSquare);

    QVERIFY(f.form->Undo1->isEnabled());
    f.form->Undo1->trigger();
    QCOMPARE(f.ws().ExperimentalSpectrum.re, measured.re);
    QCOMPARE(f.ws().ExperimentalSpectrum.negIm, measured.negIm);
}

// Multiply by Constant keeps the frequencies but not the values: the result the window made
// before it is refused, and the spectrum stays as multiplied.
void ZhitWindowTest::aResultOfTheSpectrumBeforeAnEditIsNotUsed() {
    FormFixture f;
    f.openDataFile(measuredFile());
    ZhitWindow& window = openZhitWindow(f);
    multiply(f, "2");
    const Spectrum multiplied = f.ws().ExperimentalSpectrum;
    QTest::mouseClick(window.useButton, Qt::LeftButton);
    QCOMPARE(f.prompts->messages,
             QStringList{"The Z-HIT result belongs to another spectrum: run the analysis again"});
    QCOMPARE(f.ws().ExperimentalSpectrum.re, multiplied.re);
    QCOMPARE(f.ws().ExperimentalSpectrum.negIm, multiplied.negIm);
}

} // namespace ferinax::ui
