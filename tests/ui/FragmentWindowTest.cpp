/*
 * Drives the main window through fragment analysis and the clearing of curves, then compares
 * widget states, plotted point counts and workspace data. Each test builds its own EditFixture, so
 * no window or data carries over between tests. SpeedButton3 starts the analysis, ScrollBar1 and
 * ScrollBar2 set the first and last point, and Button5 ends it and brings back the whole spectrum.
 * Bounds count from 1 and include both ends, while the spectrum vectors count from 0. Answers for
 * a confirmation must be queued before the menu item that asks for it.
 */
#include "FragmentWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoStack>

#include "EditWindowFixture.h"

namespace ferinax::ui {

using namespace TableColumn;

// Follows one analysis from start to end without a fit: what it locks, how the bounds cut the
// data, how they limit each other, and what returns afterwards.
void FragmentWindowTest::fragmentOfASixtyPointSpectrum() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open(randles(60));
    // An edit made beforehand leaves Undo1 enabled, so finding it disabled during the analysis
    // shows that the analysis itself blocks it. The reference copy is taken after the edit,
    // because that is the state the end must restore.
    multiply(f, "1");
    const Spectrum whole = f.measured();
    QVERIFY(form.Undo1->isEnabled());
    QVERIFY(form.SpeedButton3->isEnabled());
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

    // The list type is spelled out because the pointers have different widget classes, from which
    // a braced list cannot deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{form.ScrollBar1, form.ScrollBar2,
                                                      form.Label11, form.Label12, form.Button5})
        QVERIFY(w->isVisible());
    for (QAction* a : {form.Partialanalysis1, form.LogKKCheck1, form.Subtraction1,
                       form.Subtractequivalentcircuit1, form.NormalizebyZmax1,
                       form.Normalizebysurfacearea1, form.Maximize2, form.Undo1})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QToolButton* b : {form.SpeedButton3, form.SpeedButton7, form.SpeedButton8})
        QVERIFY(!b->isEnabled());
    // With no bound moved yet, the markers sit on points 1 and 60, so the fragment starts as the
    // whole range.
    QCOMPARE(form.ScrollBar2->maximum(), 60);
    QVERIFY(markerOn(form.Series4, form.Series1, 1));
    QVERIFY(markerOn(form.Series5, form.Series1, 60));

    stepTo(form.ScrollBar1, 5);
    stepTo(form.ScrollBar2, 40);
    // Bounds 5 and 40 keep 40 - 5 + 1 = 36 points. Point 5 is index 4 of the whole spectrum and
    // point 40 is index 39.
    QCOMPARE(f.measured().size(), std::size_t(36));
    QCOMPARE(f.measured().frequency.front(), whole.frequency[4]);
    QCOMPARE(f.measured().re.front(), whole.re[4]);
    QCOMPARE(f.measured().negIm.back(), whole.negIm[39]);
    // The plot still holds all 60 points although the measured data now has 36, so the markers are
    // checked against positions in the whole curve.
    QCOMPARE(form.Series1->pointCount(), 60);
    QVERIFY(markerOn(form.Series4, form.Series1, 5));
    QVERIFY(markerOn(form.Series5, form.Series1, 40));

    // The markers follow the bounds in each view.
    for (QAction* view : {form.ZFreq1, form.ThetaFreq1, form.ImZReZ1}) {
        view->trigger();
        QCOMPARE(form.Series1->pointCount(), 60);
        QVERIFY(markerOn(form.Series4, form.Series1, 5));
        QVERIFY(markerOn(form.Series5, form.Series1, 40));
    }
    QVERIFY(!form.LogKKCheck1->isEnabled());

    // Dragged onto the upper bound, the lower one stops one point below it.
    dragHandleToTheEnd(form.ScrollBar1);
    // The upper bound is still 40, so the lower one stops at 39 and two points remain, the first
    // of them at index 38.
    QCOMPARE(form.ScrollBar1->value(), 39);
    QCOMPARE(f.measured().size(), std::size_t(2));
    QCOMPARE(f.measured().re.front(), whole.re[38]);
    QVERIFY(markerOn(form.Series4, form.Series1, 39));
    // And the upper one, pushed down onto the lower, stops one point above it.
    stepTo(form.ScrollBar2, 39);
    QCOMPARE(form.ScrollBar2->value(), 40);
    QVERIFY(f.prompts->messages.isEmpty());

    // Undo waits until the whole spectrum is back.
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    // Compares the complete spectrum, not just its size, so values changed on the way through the
    // fragment would show up too.
    QVERIFY(f.measured() == whole);
    QVERIFY(form.Undo1->isEnabled());
}

// Fits twice, first on all 60 points and then on points 5 to 40, because whether the fitted curve
// survives the end of the analysis depends on its count matching the measured one.
void FragmentWindowTest::fitOnAFragmentAndLeavingIt() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open(randles(60));
    QVERIFY(form.replayCircuitCode("R*0-C-1-1*1-R-2-2*").ok());
    const QStringList upper{"0.0001", "1000", "10000"}, lower{"0.000001", "10", "100"},
        initial{"0.00003", "40", "2500"};
    // Table rows count from 1 and the lists from 0. Each start lies inside its limits, as in row 2
    // with 10 < 40 < 1000.
    for (int row = 1; row <= 3; ++row) {
        typeIntoCell(f, Upper, row, upper[row - 1]);
        typeIntoCell(f, Lower, row, lower[row - 1]);
        typeIntoCell(f, Result, row, initial[row - 1]);
    }

    // A fit on the whole range keeps its curve when the analysis ends: the counts agree.
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    // clickFit returns only once the fit has ended, so the counts below can be read at once.
    f.clickFit();
    QCOMPARE(form.Series2->pointCount(), 60);
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    QCOMPARE(form.Series2->pointCount(), 60);
    // The curve stays, yet its residuals are no longer offered once the analysis has ended.
    QVERIFY(!form.ShowResiduals1->isEnabled());

    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    stepTo(form.ScrollBar1, 5);
    stepTo(form.ScrollBar2, 40);
    f.clickFit();
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('|')));
    QCOMPARE(form.Series2->pointCount(), 36);
    QCOMPARE(f.ws().FittedSpectrum.size(), std::size_t(36));
    // The workspace records the bounds the fit was made with, counted like the scroll bars.
    QCOMPARE(f.ws().FitFragmentBounds, (std::pair{5, 40}));
    QVERIFY(form.ShowResiduals1->isEnabled());
    for (QToolButton* b : {form.SpeedButton3, form.SpeedButton7, form.SpeedButton8})
        QVERIFY(!b->isEnabled());

    // A moved bound puts the residuals out of date, also when a view redraws the fitted curve.
    stepTo(form.ScrollBar2, 39);
    // The fragment now has 35 points against 36 fitted ones.
    QVERIFY(!form.ShowResiduals1->isEnabled());
    form.ZFreq1->trigger();
    QVERIFY(!form.ShowResiduals1->isEnabled());

    QTest::mouseClick(form.Button5, Qt::LeftButton);
    for (QWidget* w : std::initializer_list<QWidget*>{form.ScrollBar1, form.ScrollBar2,
                                                      form.Label11, form.Label12, form.Button5})
        QVERIFY(!w->isVisible());
    QCOMPARE(form.Series2->pointCount(), 0); // 36 fitted points, 60 measured ones
    QCOMPARE(form.Series4->pointCount(), 0);
    QCOMPARE(form.Series5->pointCount(), 0);
    QCOMPARE(f.measured().size(), std::size_t(60));
    // A pair of zeros stands for no fragment, which cannot be mistaken for real bounds since those
    // start at 1.
    QCOMPARE(f.ws().FitFragmentBounds, (std::pair{0, 0}));
    QVERIFY(!form.Savefittedspectrum1->isEnabled());
    // Undo1 is missing from this list, unlike in the test above, because no edit of the spectrum
    // came before the analysis here.
    for (QAction* a : {form.Partialanalysis1, form.LogKKCheck1, form.Subtraction1,
                       form.Subtractequivalentcircuit1, form.NormalizebyZmax1,
                       form.Normalizebysurfacearea1, form.Maximize2})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    for (QToolButton* b : {form.SpeedButton3, form.SpeedButton7, form.SpeedButton8})
        QVERIFY(b->isEnabled());
}

// Clears the measured data while a fragment is open and a simulation is present, so the analysis
// must end without taking the simulated curve along.
void FragmentWindowTest::clearingTheExperimentalCurveKeepsTheSimulation() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.placeParallelRC();
    form.SimulateModel1->trigger();
    QCOMPARE(form.Series3->pointCount(), 101);
    f.open(randles(10));
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

    // A refused confirmation must leave the 10 points in place. The message list is compared as a
    // whole, so this is also the first prompt of the test.
    f.prompts->confirmAnswers = {false};
    openGraphMenuItem(f, "Clear Experimental Curve");
    QCOMPARE(f.prompts->messages, QStringList{"Delete experimental curve?"});
    QCOMPARE(form.Series1->pointCount(), 10);

    f.prompts->confirmAnswers = {true};
    openGraphMenuItem(f, "Clear Experimental Curve");
    QCOMPARE(form.Series1->pointCount(), 0);
    QVERIFY(f.ws().ExperimentalSpectrum.empty());
    // Clearing also closes the open fragment, without a click on Button5.
    QVERIFY(!form.Button5->isVisible());
    QCOMPARE(form.Series3->pointCount(), 101);
    QCOMPARE(f.ws().SimulatedSpectrum.size(), std::size_t(101));
    QVERIFY(form.Savesimulatedspectrum1->isEnabled());
    // SpeedButton8 stays usable because the simulated curve is still there, while SpeedButton7
    // goes with the measured data.
    QVERIFY(form.SpeedButton8->isEnabled());
    QVERIFY(!form.SpeedButton7->isEnabled());
    QVERIFY(!form.RadioButton4->isEnabled());
    QVERIFY(form.RadioButton5->isChecked());
    for (QAction* a : {form.Partialanalysis1, form.ShowResiduals1, form.FitModel1,
                       form.SaveSpectrum1, form.Savefittedspectrum1})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!form.SpeedButton3->isEnabled());

    // Without either curve the coordinates tool goes too.
    QTest::mouseClick(form.SpeedButton8, Qt::LeftButton);
    f.prompts->confirmAnswers = {true};
    openGraphMenuItem(f, "Clear Simulated Curve");
    QCOMPARE(form.Series3->pointCount(), 0);
    QVERIFY(!form.SpeedButton8->isChecked());
    QVERIFY(!form.SpeedButton8->isEnabled());
    QVERIFY(!form.Savesimulatedspectrum1->isEnabled());
}

// Checks that a cleared fit is gone from the data behind the plot and not just from the current
// drawing, since a redraw could otherwise bring it back.
void FragmentWindowTest::clearedCurvesStayClearedInEveryView() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open(randles(20));
    QVERIFY(form.replayCircuitCode("R*0-C-1-1*1-R-2-2*").ok());
    f.clickFit();
    QCOMPARE(form.Series2->pointCount(), 20);

    f.prompts->confirmAnswers = {true};
    openGraphMenuItem(f, "Clear Fitted Curve");
    QCOMPARE(f.prompts->messages.last(), QString("Delete fitted curve?"));
    QCOMPARE(form.Series2->pointCount(), 0);
    for (QAction* a : {form.ShowResiduals1, form.Savefittedspectrum1, form.ClearFittedCurve1})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QAction* view : {form.ZFreq1, form.ThetaFreq1, form.ImZReZ1}) {
        // Each view must draw the 20 measured points again and still leave the fitted series
        // empty.
        view->trigger();
        QCOMPARE(form.Series1->pointCount(), 20);
        QCOMPARE(form.Series2->pointCount(), 0);
    }
}

} // namespace ferinax::ui
