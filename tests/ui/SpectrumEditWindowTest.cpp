#include "SpectrumEditWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QUndoStack>

#include "EditWindowFixture.h"
#include "analysis/CircuitSubtraction.h"
#include "analysis/DialogNumber.h"
#include "ui/controllers/ChartController.h"

namespace ferinax::ui {

using namespace TableColumn;

void SpectrumEditWindowTest::multipliesAndNormalises() {
    EditFixture f;
    TImpForm& form = *f.form;
    f.open({{1, 10, 100}, {3, -3, 6}, {4, 4, 8}});
    QVERIFY(form.Normalizebysurfacearea1->isEnabled());
    form.ZFreq1->trigger();

    multiply(f, "2");
    QCOMPARE(f.measured().re, (std::vector<double>{6, -6, 12}));
    QCOMPARE(f.measured().negIm, (std::vector<double>{8, 8, 16}));
    QVERIFY(form.charts().PlotView() == core::PlotView::Nyquist);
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
    QVERIFY(form.charts().PlotView() == core::PlotView::Nyquist);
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

// The statistics box and the fitted curve belong to the spectrum that was fitted: an edit greys
// the box, dashes the curve and says so; undoing the edit or fitting again makes them current.
void SpectrumEditWindowTest::anEditLeavesTheFitMarkedStaleUntilUndoneOrFittedAgain() {
    EditFixture f;
    TImpForm& form = *f.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    f.open(randles(15));
    f.placeParallelRC();
    f.clickFit();
    QVERIFY(f.ws().present.fitted);
    const Spectrum fitted = f.measured();
    const QString statistics = form.Memo1->toPlainText();
    QVERIFY(!statistics.isEmpty());
    auto stale = [&form] {
        return form.Memo1->styleSheet().contains("gray") && !form.Memo1->toolTip().isEmpty() &&
               form.Series2->graphable()->pen().style() == Qt::DashLine;
    };
    QVERIFY(!stale());

    multiply(f, "2");
    QVERIFY(stale());
    QCOMPARE(form.Memo1->toPlainText(), statistics); // kept, marked
    QVERIFY(form.StatusBar1->currentMessage().startsWith("The fitted curve and the statistics"));

    form.activateWindow(); // the multiply dialog had the keys
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.measured() == fitted);
    QVERIFY(!stale());
    QVERIFY(form.StatusBar1->currentMessage().isEmpty());
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(stale());
    f.clickFit();
    QVERIFY(!stale());
    QVERIFY(form.Memo1->toPlainText() != statistics);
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

} // namespace ferinax::ui
