#include "SpectrumEditWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <cmath>
#include <complex>
#include <fstream>
#include <functional>
#include <numbers>
#include <qcustomplot.h>

#include "FormFixture.h"
#include "analysis/CircuitSubtraction.h"
#include "analysis/DialogNumber.h"
#include "analysis/SubtractionEl.h"
#include "data/DataFile.h"
#include "ui/ChartCurve.h"
#include "ui/MultiplyDialog.h"
#include "ui/SubtractionDialog.h"

namespace ferinax::ui {

using namespace TableColumn;

namespace {

struct Points {
    std::vector<double> hertz, re, negIm;
};

// R0 = 100 in series with R1 = 1000 parallel to C1 = 1e-5, at `count` angular frequencies from
// 1 to 1e5 rad/s.
Points randles(int count) {
    Points p;
    for (int k = 0; k < count; ++k) {
        const double omega = std::pow(10.0, 5.0 * k / (count - 1));
        const std::complex<double> z =
            100.0 + 1000.0 / (1.0 + std::complex<double>(0, omega * 1000 * 1e-5));
        p.hertz.push_back(omega / (2 * std::numbers::pi));
        p.re.push_back(z.real());
        p.negIm.push_back(-z.imag());
    }
    return p;
}

struct EditFixture : FormFixture {
    QTemporaryDir dir;

    void open(const Points& p, const QString& name = "spectrum.txt") {
        const QString path = dir.filePath(name);
        {
            std::ofstream out(path.toStdString(), std::ios::binary);
            writePlainLayout(out, p.re, p.negIm, p.hertz);
        }
        openDataFile(path);
    }

    const Spectrum& measured() const { return ws().ExperimentalSpectrum; }
};

// Clicks a menu's title in the menu bar and then its item. `answer`, when given, runs once the
// modal dialog that the item opens is showing.
void chooseFromMenuBar(const FormFixture& f, QMenu* menu, const QString& caption,
                       QDialog* dialog = nullptr, std::function<void()> answer = {}) {
    QMenuBar* bar = f.form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    if (dialog) {
        QTimer::singleShot(0, dialog, [dialog, answer] {
            QTRY_VERIFY(dialog->isVisible());
            answer();
        });
    }
    chooseMenuItem(menu, caption);
    if (dialog) QVERIFY(!dialog->isVisible());
}

void openGraphMenuItem(const FormFixture& f, const QString& caption) {
    QTest::mouseDClick(f.form->Chart1, Qt::LeftButton, {}, QPoint(30, 30));
    chooseMenuItem(f.form->PopupMenu4, caption);
}

void multiply(const FormFixture& f, const QString& factor) {
    TOKBottomDlg* dialog = f.form->windows().TOKBottomDlg;
    chooseFromMenuBar(f, f.form->Modify1, "Multiply by Constant", dialog, [dialog, factor] {
        retype(dialog->Edit1, factor);
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
}

// Chooses the kind in the dialog, types the values into its shown boxes and presses OK.
void subtract(const FormFixture& f, const QString& kind, const QStringList& values) {
    Tsubtraction* dialog = f.form->windows().Tsubtraction;
    chooseFromMenuBar(f, f.form->Modify1, "Subtract Element", dialog, [dialog, kind, values] {
        if (dialog->ComboBox2->currentText() != kind) chooseFromList(dialog->ComboBox2, kind);
        const auto boxes = valueBoxes(*subtractionKindNamed(kind.toStdString()));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            retype(dialog->findChild<QLineEdit*>(boxes[i].name), values.value(int(i)));
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
}

QPoint pixelOf(QCustomPlot* plot, double x, double y) {
    return {qRound(plot->xAxis->coordToPixel(x)), qRound(plot->yAxis->coordToPixel(y))};
}

// The chart's pixel of point `i` of a curve.
QPoint pixelOfPoint(const FormFixture& f, const ChartCurve* curve, std::size_t i) {
    const core::CurvePoints points = curve->points();
    return pixelOf(f.form->Chart1, points.x.at(i), points.y.at(i));
}

// Equal to rounding: normalising goes through the angle and back.
bool near(const std::vector<double>& actual, const std::vector<double>& expected) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (std::abs(actual[i] - expected[i]) > 1e-14) return false;
    return true;
}

bool markerOn(const ChartCurve* marker, const ChartCurve* curve, int position) {
    const core::CurvePoints m = marker->points(), c = curve->points();
    const auto i = static_cast<std::size_t>(position - 1);
    return m.size() == 1 && i < c.size() && m.x[0] == c.x[i] && m.y[0] == c.y[i];
}

// Where a part of a scroll bar is drawn.
QRect partOf(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Moves a scroll bar to `position` with clicks on its arrows, one step at a time.
void stepTo(QScrollBar* bar, int position) {
    while (bar->value() != position) {
        const int before = bar->value();
        const auto arrow =
            before < position ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
        QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, arrow).center());
        if (bar->value() == before) return; // held back by the bound rules
    }
}

// Drags a horizontal scroll bar's handle to its right end.
void dragHandleToTheEnd(QScrollBar* bar) {
    const QRect handle = partOf(bar, QStyle::SC_ScrollBarSlider);
    const QPoint end(bar->width() + 40, handle.center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
}

} // namespace

void SpectrumEditWindowTest::multipliesAndNormalises() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open({{1, 10, 100}, {3, -3, 6}, {4, 4, 8}});
    QVERIFY(form.Normalizebysurfacearea1->isEnabled());
    form.ZFreq1->trigger();

    multiply(f, "2");
    QCOMPARE(f.measured().re, (std::vector<double>{6, -6, 12}));
    QCOMPARE(f.measured().negIm, (std::vector<double>{8, 8, 16}));
    QVERIFY(form.PlotView() == core::PlotView::Nyquist);
    QCOMPARE(form.Series1->points().x, f.measured().re);
    QCOMPARE(form.windows().TOKBottomDlg->windowTitle(), QString("Normalize by surface area"));

    // The largest modulus is 20; the point with ReZ < 0 comes back with both signs reversed.
    chooseFromMenuBar(f, form.Modify1, "Normalise by |Z| max");
    QVERIFY(near(f.measured().re, {6.0 / 20, 6.0 / 20, 12.0 / 20}));
    QVERIFY(near(f.measured().negIm, {8.0 / 20, -8.0 / 20, 16.0 / 20}));
    QVERIFY(f.prompts->messages.isEmpty());
}

void SpectrumEditWindowTest::refusals_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    const QString invalid = InvalidNumericInput;
    QTest::newRow("multiply by 2,5") << "multiply"
                                     << "" << QStringList{"2,5"} << invalid;
    QTest::newRow("multiply by empty text") << "multiply"
                                            << "" << QStringList{""} << invalid;
    QTest::newRow("R of 2,5") << "subtract"
                              << "R" << QStringList{"2,5"} << invalid;
    QTest::newRow("CPE with n as text") << "subtract"
                                        << "CPE" << QStringList{"1e-5", "n"} << invalid;
    // Dividing by zero is refused with a message of its own.
    QTest::newRow("C of 0") << "subtract"
                            << "C" << QStringList{"0"} << "";
    QTest::newRow("CPE with P = 0") << "subtract"
                                    << "CPE" << QStringList{"0", "0.8"} << "";
}

// A refused edit shows its message, closes its dialog and leaves every bit of the spectrum.
void SpectrumEditWindowTest::refusals() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    EditFixture f;
    f.open(randles(10));
    const Spectrum before = f.measured();
    if (command == "multiply")
        multiply(f, values.value(0));
    else
        subtract(f, kind, values);
    QCOMPARE(f.prompts->messages.size(), 1);
    if (!message.isEmpty()) QCOMPARE(f.prompts->messages.front(), message);
    QVERIFY(f.measured() == before);
    QVERIFY(!f.form->Undo1->isEnabled());
}

void SpectrumEditWindowTest::subtractionDialogShowsTheBoxesOfEachKind() {
    EditFixture f;
    f.open(randles(10));
    Tsubtraction* dialog = f.form->windows().Tsubtraction;
    QStringList shown;
    chooseFromMenuBar(f, f.form->Modify1, "Subtract Element", dialog, [dialog, &shown] {
        QCOMPARE(dialog->windowTitle(), QString("Subtract element"));
        QCOMPARE(dialog->ComboBox2->currentText(), QString("R"));
        for (int k = 0; k < dialog->ComboBox2->count(); ++k) {
            chooseFromList(dialog->ComboBox2, dialog->ComboBox2->itemText(k));
            QStringList boxes;
            for (int n = 1; n <= 12; ++n)
                if (dialog->valueBox(n)->isVisible())
                    boxes << dialog->valueBox(n)->objectName() + " " + dialog->valueBox(n)->text();
            shown << dialog->ComboBox2->currentText() + ": " + boxes.join(", ");
        }
        QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
    QCOMPARE(shown, (QStringList{"R: Edit1 R,Ohm", "C: Edit2 C,F", "L: Edit3 L,H", "W: Edit4 Aw",
                                 "CPE: Edit5 P, Edit6 n", "Ws: Edit7 Wsr, Edit8 Wsc",
                                 "Wo: Edit9 Woc, Edit10 Wor", "G: Edit11 Yg, Edit12 Kg"}));
    QVERIFY(f.prompts->messages.isEmpty());
}

void SpectrumEditWindowTest::subtractsTheEquivalentCircuit() {
    EditFixture f;
    TImpForm& form = *f.form;
    const Points data = randles(12);
    f.open(data);
    f.placeParallelRC();
    QVERIFY(form.Subtractequivalentcircuit1->isEnabled());
    const Spectrum before = f.measured();

    // Cancel changes nothing; a value that does not convert is "Parameters error".
    f.prompts->confirmAnswers = {false, true};
    chooseFromMenuBar(f, form.Modify1, "Subtract Equivalent Circuit");
    QCOMPARE(f.prompts->messages, QStringList{SubtractCircuitQuestion});
    typeIntoCell(f, Result, 1, "1e-5x");
    chooseFromMenuBar(f, form.Modify1, "Subtract Equivalent Circuit");
    QCOMPARE(f.prompts->messages.last(), QString(ParametersError));
    QVERIFY(f.measured() == before);

    // C1 = 1e-5 parallel to R1 = 1000 leaves the series R0 = 100 and nothing else.
    typeIntoCell(f, Result, 1, "1e-5");
    typeIntoCell(f, Result, 2, "1000");
    f.prompts->confirmAnswers = {true};
    chooseFromMenuBar(f, form.Modify1, "Subtract Equivalent Circuit");
    for (std::size_t i = 0; i < f.measured().size(); ++i) {
        QVERIFY(std::abs(f.measured().re[i] - 100) < 1e-9);
        QVERIFY(std::abs(f.measured().negIm[i]) < 1e-9);
    }
    QVERIFY(form.PlotView() == core::PlotView::Nyquist);
}

void SpectrumEditWindowTest::undoAndRedoOfASubtraction() {
    EditFixture f;
    TImpForm& form = *f.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    f.open(randles(15));
    const Spectrum original = f.measured();
    QVERIFY(!form.Undo1->isEnabled());

    subtract(f, "CPE", {"2e-5", "0.8"});
    const Spectrum subtracted = f.measured();
    QVERIFY(subtracted != original);
    QVERIFY(form.Undo1->isEnabled());
    QVERIFY(!form.Redo1->isEnabled());

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.measured() == original);
    QCOMPARE(form.Series1->points().x, original.re);
    QVERIFY(form.Redo1->isEnabled());
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.measured() == subtracted);

    // The Edit menu's own items do the same; a newly opened file forgets the history.
    chooseFromMenuBar(f, form.Modify1, "Undo");
    QVERIFY(f.measured() == original);
    chooseFromMenuBar(f, form.Modify1, "Redo");
    QVERIFY(f.measured() == subtracted);
    QCOMPARE(form.Modify1->actions().at(0)->text(), QString("Undo"));
    QCOMPARE(form.Modify1->actions().at(1)->text(), QString("Redo"));
    f.open(randles(15), "again.txt");
    QVERIFY(!form.Undo1->isEnabled());
    QCOMPARE(form.editHistory()->count(), 0);
}

void SpectrumEditWindowTest::fragmentOfASixtyPointSpectrum() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open(randles(60));
    multiply(f, "1");
    const Spectrum whole = f.measured();
    QVERIFY(form.Undo1->isEnabled());
    QVERIFY(form.SpeedButton3->isEnabled());
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

    for (QWidget* w : std::initializer_list<QWidget*>{form.ScrollBar1, form.ScrollBar2,
                                                      form.Label11, form.Label12, form.Button5})
        QVERIFY(w->isVisible());
    for (QAction* a : {form.Partialanalysis1, form.LogKKCheck1, form.Subtraction1,
                       form.Subtractequivalentcircuit1, form.NormalizebyZmax1,
                       form.Normalizebysurfacearea1, form.Maximize2, form.Undo1})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QToolButton* b : {form.SpeedButton3, form.SpeedButton7, form.SpeedButton8})
        QVERIFY(!b->isEnabled());
    QCOMPARE(form.ScrollBar2->maximum(), 60);
    QVERIFY(markerOn(form.Series4, form.Series1, 1));
    QVERIFY(markerOn(form.Series5, form.Series1, 60));

    stepTo(form.ScrollBar1, 5);
    stepTo(form.ScrollBar2, 40);
    QCOMPARE(f.measured().size(), std::size_t(36));
    QCOMPARE(f.measured().frequency.front(), whole.frequency[4]);
    QCOMPARE(f.measured().re.front(), whole.re[4]);
    QCOMPARE(f.measured().negIm.back(), whole.negIm[39]);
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
    QVERIFY(f.measured() == whole);
    QVERIFY(form.Undo1->isEnabled());
}

void SpectrumEditWindowTest::fitOnAFragmentAndLeavingIt() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open(randles(60));
    QVERIFY(form.replayCircuitCode("R*0-C-1-1*1-R-2-2*").ok());
    const QStringList upper{"0.0001", "1000", "10000"}, lower{"0.000001", "10", "100"},
        initial{"0.00003", "40", "2500"};
    for (int row = 1; row <= 3; ++row) {
        typeIntoCell(f, Upper, row, upper[row - 1]);
        typeIntoCell(f, Lower, row, lower[row - 1]);
        typeIntoCell(f, Result, row, initial[row - 1]);
    }

    // A fit on the whole range keeps its curve when the analysis ends: the counts agree.
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QCOMPARE(form.Series2->pointCount(), 60);
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    QCOMPARE(form.Series2->pointCount(), 60);
    QVERIFY(!form.ShowResiduals1->isEnabled());

    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    stepTo(form.ScrollBar1, 5);
    stepTo(form.ScrollBar2, 40);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('|')));
    QCOMPARE(form.Series2->pointCount(), 36);
    QCOMPARE(f.ws().FittedSpectrum.size(), std::size_t(36));
    QCOMPARE(f.ws().FitFragmentBounds, (std::pair{5, 40}));
    QVERIFY(form.ShowResiduals1->isEnabled());
    for (QToolButton* b : {form.SpeedButton3, form.SpeedButton7, form.SpeedButton8})
        QVERIFY(!b->isEnabled());

    // A moved bound puts the residuals out of date, also when a view redraws the fitted curve.
    stepTo(form.ScrollBar2, 39);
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
    QCOMPARE(f.ws().FitFragmentBounds, (std::pair{0, 0}));
    QVERIFY(!form.Savefittedspectrum1->isEnabled());
    for (QAction* a : {form.Partialanalysis1, form.LogKKCheck1, form.Subtraction1,
                       form.Subtractequivalentcircuit1, form.NormalizebyZmax1,
                       form.Normalizebysurfacearea1, form.Maximize2})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    for (QToolButton* b : {form.SpeedButton3, form.SpeedButton7, form.SpeedButton8})
        QVERIFY(b->isEnabled());
}

void SpectrumEditWindowTest::pointToolsAndDeletingDownToTwoPoints() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open({{1, 10, 100}, {30, 20, 60}, {40, 20, 80}});

    QTest::mouseClick(form.SpeedButton8, Qt::LeftButton);
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, pixelOfPoint(f, form.Series1, 1));
    QCOMPARE(form.Label34->text(), QString("X = 20"));
    QCOMPARE(form.Label51->text(), QString("Freq = 10"));
    // The delete tool turns the coordinates off and empties the read-out.
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    QVERIFY(form.SpeedButton7->isChecked());
    QVERIFY(!form.SpeedButton8->isChecked());
    QCOMPARE(form.Label34->text(), QString());
    QCOMPARE(form.Label34->width(), 0);
    QCOMPARE(form.Chart1->cursor().shape(), Qt::CrossCursor);

    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, pixelOfPoint(f, form.Series1, 1));
    QCOMPARE(f.measured().re, (std::vector<double>{30, 60}));
    QCOMPARE(f.measured().frequency.back(), 2 * std::numbers::pi * 100);
    QCOMPARE(form.Series1->pointCount(), 2);
    // Two points stay: a further click does nothing.
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, pixelOfPoint(f, form.Series1, 0));
    QCOMPARE(f.measured().re, (std::vector<double>{30, 60}));
    QVERIFY(f.prompts->messages.isEmpty());

    chooseFromMenuBar(f, form.Modify1, "Undo");
    QCOMPARE(f.measured().re, (std::vector<double>{30, 20, 60}));
    QCOMPARE(form.Series1->pointCount(), 3);
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    QVERIFY(!form.SpeedButton7->isChecked());
    QCOMPARE(form.Chart1->cursor().shape(), Qt::ArrowCursor);
}

void SpectrumEditWindowTest::clearingTheExperimentalCurveKeepsTheSimulation() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.placeParallelRC();
    form.SimulateModel1->trigger();
    QCOMPARE(form.Series3->pointCount(), 101);
    f.open(randles(10));
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

    f.prompts->confirmAnswers = {false};
    openGraphMenuItem(f, "Clear Experimental Curve");
    QCOMPARE(f.prompts->messages, QStringList{"Delete experimental curve?"});
    QCOMPARE(form.Series1->pointCount(), 10);

    f.prompts->confirmAnswers = {true};
    openGraphMenuItem(f, "Clear Experimental Curve");
    QCOMPARE(form.Series1->pointCount(), 0);
    QVERIFY(f.ws().ExperimentalSpectrum.empty());
    QVERIFY(!form.Button5->isVisible());
    QCOMPARE(form.Series3->pointCount(), 101);
    QCOMPARE(f.ws().SimulatedSpectrum.size(), std::size_t(101));
    QVERIFY(form.Savesimulatedspectrum1->isEnabled());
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

void SpectrumEditWindowTest::clearedCurvesStayClearedInEveryView() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open(randles(20));
    QVERIFY(form.replayCircuitCode("R*0-C-1-1*1-R-2-2*").ok());
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QCOMPARE(form.Series2->pointCount(), 20);

    f.prompts->confirmAnswers = {true};
    openGraphMenuItem(f, "Clear Fitted Curve");
    QCOMPARE(f.prompts->messages.last(), QString("Delete fitted curve?"));
    QCOMPARE(form.Series2->pointCount(), 0);
    for (QAction* a : {form.ShowResiduals1, form.Savefittedspectrum1, form.ClearFittedCurve1})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QAction* view : {form.ZFreq1, form.ThetaFreq1, form.ImZReZ1}) {
        view->trigger();
        QCOMPARE(form.Series1->pointCount(), 20);
        QCOMPARE(form.Series2->pointCount(), 0);
    }
}

} // namespace ferinax::ui
