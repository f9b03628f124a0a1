#include "CircuitTextWindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include "EditWindowFixture.h"
#include "FormFixture.h"
#include "common/NumberText.h"

namespace ferinax::ui {

namespace {

void enterCircuitText(const FormFixture& f, const QString& text) {
    f.prompts->textAnswers.push_back(text);
    chooseFromMenuBar(f, f.form->Model1, "Enter Circuit as Text...");
}

// The "Copy Circuit as Text" submenu's item, clicked through the menu bar; the clipboard then
// holds the text.
void copyCircuitText(const FormFixture& f, const QString& notation) {
    QApplication::clipboard()->clear();
    QMenuBar* bar = f.form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(f.form->Model1->menuAction()).center());
    QTRY_VERIFY2_WITH_TIMEOUT(f.form->Model1->isVisible(), "Model menu", 5000);
    QMenu* copy = f.form->CopyCircuitText1;
    QTest::mouseClick(f.form->Model1, Qt::LeftButton, {},
                      f.form->Model1->actionGeometry(copy->menuAction()).center());
    chooseMenuItem(copy, notation);
    if (f.form->Model1->isVisible()) f.form->Model1->close();
}

// "Result/In.Val." in Fitting mode, "Values" in Simulation mode.
std::vector<double> valueColumn(const FormFixture& f) {
    std::vector<double> values;
    const ParameterTable& table = f.ws().table;
    const int column = f.ws().fittingMode() ? TableColumn::Result : TableColumn::Upper;
    for (int row = 1; row <= table.parameterRows(); ++row)
        values.push_back(parseReal(table.cell(column, row)).value_or(-1));
    return values;
}

} // namespace

void CircuitTextWindowTest::anExtendedCdcReplacesTheBoardAndFillsTheTable() {
    FormFixture f;
    QVERIFY(f.form->EnterCircuitText1->isEnabled());
    QVERIFY(!f.form->CopyCircuitText1->menuAction()->isEnabled()); // no circuit yet
    enterCircuitText(f, "[R{R=100}(R{R=200}C{C=8e-7})]");
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
    QCOMPARE(f.ws().circuit.elementCount(), 3);
    QCOMPARE(QString::fromStdString(f.ws().circuit.CircuitExpression()), QString("(R1*(R2^C1))"));
    // Table order: C1, R1, R2.
    QCOMPARE(valueColumn(f), (std::vector<double>{8e-7, 100, 200}));
    QVERIFY(f.form->CopyCircuitText1->menuAction()->isEnabled());
}

void CircuitTextWindowTest::aCopiedTextEntersTheSameCircuitAgain() {
    FormFixture f;
    enterCircuitText(f, "R0-p(R1,C1)-p(R2-Wo1,C2)");
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
    const std::string expression = f.ws().circuit.CircuitExpression();
    QCOMPARE(f.ws().circuit.elementCount(), 6);
    for (const QString notation : {"impedance.py", "Boukamp's Code (CDC)", "Circuit Code"}) {
        copyCircuitText(f, notation);
        const QString text = QApplication::clipboard()->text();
        QVERIFY2(!text.isEmpty(), qPrintable(notation));
        chooseFromMenuBar(f, f.form->Model1, "Clear Model");
        QCOMPARE(f.ws().circuit.elementCount(), 0);
        enterCircuitText(f, text);
        QCOMPARE(f.ws().circuit.CircuitExpression(), expression);
    }
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
}

void CircuitTextWindowTest::aBadTextIsShownWithACaretAndOfferedAgain() {
    FormFixture f;
    enterCircuitText(f, "R0-p(R1,X1)"); // the second ask is cancelled: no answer left
    QCOMPARE(f.prompts->messages.size(), 1);
    // The reason, then the text and a caret under X in a fixed-width block.
    const QString message = f.prompts->messages.first();
    QVERIFY2(message.contains("X1") && message.contains("position 9"), qPrintable(message));
    QVERIFY2(message.endsWith("<pre>R0-p(R1,X1)\n" + QString(8, ' ') + "^</pre>"),
             qPrintable(message));
    QCOMPARE(f.prompts->offeredTexts, (QStringList{"", "R0-p(R1,X1)"}));
    QCOMPARE(f.ws().circuit.elementCount(), 0);
}

void CircuitTextWindowTest::aModelFileOpensAndSavesTheCircuit() {
    FormFixture f;
    f.prompts->fileAnswers.push_back(FERINAX_TEST_DATA_DIR "/impedancepy-model-fitted.json");
    chooseFromMenuBar(f, f.form->Model1, "Open Model File...");
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
    QVERIFY(f.ws().circuit.elementCount() >= 2);
    const std::string expression = f.ws().circuit.CircuitExpression();
    const std::vector<double> values = valueColumn(f);

    QTemporaryDir dir;
    const QString saved = dir.filePath("model.json");
    f.prompts->fileAnswers.push_back(saved);
    chooseFromMenuBar(f, f.form->Model1, "Save Model File...");
    QVERIFY(QFile::exists(saved));

    chooseFromMenuBar(f, f.form->Model1, "Clear Model");
    f.prompts->fileAnswers.push_back(saved);
    chooseFromMenuBar(f, f.form->Model1, "Open Model File...");
    QCOMPARE(f.ws().circuit.CircuitExpression(), expression);
    QCOMPARE(valueColumn(f), values);
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
}

} // namespace ferinax::ui
