#include "BoardWindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "FormFixture.h"
#include "core/LibraryModels.h"
#include "model/LibraryCodes.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/ModelPicture.h"

namespace ferinax::ui {

using namespace TableColumn;

namespace {

const QStringList KindCaptions = {"C - Capasitor",        "R - Resistor",  "W - Warburg",
                                  "CPE - Constant Phase", "L - Inductor",  "Ws - Warburg Short",
                                  "Wo - Warburg Open",    "G - Gerischer", "U - User Defined"};

// The mouse steps that assemble a circuit code: its first letter from the start line, then for
// each item "anchor-letter-connection-index" a click on the anchor's label.
QList<BoardStep> stepsOf(const QString& code) {
    const QString letters = "CRWPLDAGU";
    auto caption = [&](QChar letter) { return KindCaptions[letters.indexOf(letter)]; };
    const QStringList items = code.split('*', Qt::SkipEmptyParts);
    QList<BoardStep> steps{{-1, "", caption(items[0][0])}};
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QStringList fields = items[i].split('-');
        steps.append(
            {fields[0].toInt(), fields[2] == "1" ? "Series" : "Parallel", caption(fields[1][0])});
    }
    return steps;
}

QStringList captions(const FormFixture& f) {
    QStringList texts;
    for (const core::ElementLabel& label : f.form->Board->layout().pieces().labels)
        texts << QString::fromStdString(label.caption);
    return texts;
}

QString code(const FormFixture& f) {
    return QString::fromStdString(f.ws().circuit.CircuitCode());
}

// Runs `answer` once the library dialog is showing, then opens it from its tool button.
void openLibrary(const FormFixture& f, std::function<void(TModelLibrary&)> answer) {
    TModelLibrary& library = *f.form->windows().ModelLibrary;
    QTimer::singleShot(0, &library, [&library, answer] {
        QTRY_VERIFY(library.isVisible());
        answer(library);
    });
    QTest::mouseClick(f.form->SpeedButton11, Qt::LeftButton);
    QVERIFY(!library.isVisible());
}

void sendModel(const FormFixture& f, int model) {
    openLibrary(f, [model](TModelLibrary& library) {
        QTest::mouseClick(library.radioButton(model), Qt::LeftButton);
        QTest::mouseClick(library.BitBtn1, Qt::LeftButton);
    });
}

} // namespace

void BoardWindowTest::assemblesByMouse() {
    FormFixture f;
    TImpForm& form = *f.form;
    assembleByMouse(f, {{-1, "", "R - Resistor"},
                        {0, "Series", "CPE - Constant Phase"},
                        {1, "Parallel", "R - Resistor"},
                        {2, "Series", "Ws - Warburg Short"}});
    QCOMPARE(code(f), QString("R*0-P-1-1*1-R-2-2*2-D-1-3*"));
    QCOMPARE(f.ws().circuit.CircuitExpression(), std::string("(R1*(P1^(R2*D1)))"));
    QCOMPARE(captions(f), (QStringList{"R1", "CPE1", "R2", "Ws1"}));
    // Simulation mode: parameters R1, R2, P1, n1, Wsr1, Wsc1 in kind order.
    QCOMPARE(f.ws().table.rowCount(), 7);
    QCOMPARE(cell(f, Name, 1), std::string("   R1"));
    QVERIFY(form.SimulateModel1->isEnabled());
    QVERIFY(form.RadioButton5->isEnabled());
    QVERIFY(form.EditElement1->isEnabled());
    QVERIFY(form.ClearModel1->isEnabled());
    QVERIFY(!form.Board->layout().hintsVisible());
    // The start line no longer reacts.
    QTest::mouseClick(form.Board, Qt::LeftButton, {}, QPoint(10, 53));
    QVERIFY(!form.PopupMenu2->isVisible());
    QVERIFY(!form.PopupMenu1->isVisible());

    // Drawn piece for piece as the same circuit replayed.
    FormFixture replayed;
    QVERIFY(replayed.form->replayCircuitCode(code(f).toStdString()).ok());
    QCOMPARE(replayed.form->Board->layout().pieces(), form.Board->layout().pieces());
}

void BoardWindowTest::menusOpenAtTheClickedPiece() {
    FormFixture f;
    TImpForm& form = *f.form;
    QVERIFY(form.Board->layout().hintsVisible());
    QTest::mouseClick(form.Board, Qt::LeftButton, {}, QPoint(10, 60));
    QTRY_VERIFY(form.PopupMenu2->isVisible());
    QCOMPARE(form.PopupMenu2->pos(), form.Board->mapToGlobal(QPoint(2, 52)));
    chooseMenuItem(form.PopupMenu2, "R - Resistor");

    // Any button on a label is a board click.
    const core::BoardRect label = form.Board->layout().pieces().labels[0].rect;
    QTest::mouseClick(form.Board, Qt::RightButton, {}, labelCentre(f, 0));
    QTRY_VERIFY(form.PopupMenu1->isVisible());
    QCOMPARE(form.PopupMenu1->pos(), form.Board->mapToGlobal(QPoint(label.left, label.top)));
    chooseMenuItem(form.PopupMenu1, "Series");
    QCOMPARE(form.PopupMenu2->pos(), form.Board->mapToGlobal(QPoint(label.left, label.top)));
    form.PopupMenu2->close();

    // Elsewhere the right button opens the board's own menu.
    QTest::mouseClick(form.Board, Qt::RightButton, {}, QPoint(200, 120));
    QTRY_VERIFY(form.PopupMenu3->isVisible());
    QVERIFY(!form.PopupMenu1->isVisible());
    form.PopupMenu3->close();
    QCOMPARE(code(f), QString("R*"));
}

void BoardWindowTest::oneUElementPerCircuit() {
    FormFixture f;
    TImpForm& form = *f.form;
    assembleByMouse(f, {{-1, "", "R - Resistor"}, {0, "Series", "U - User Defined"}});
    QVERIFY(!form.UUserDefined1->isEnabled());
    QVERIFY(!form.UUserDefined2->isEnabled());
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet4);
    QCOMPARE(form.ComboBox2->currentText(), QString("LevMarq"));
    for (QWidget* w : std::initializer_list<QWidget*>{form.Edit1, form.Edit2, form.ComboBox1})
        QVERIFY(w->isEnabled());

    QTest::mouseClick(form.Board, Qt::LeftButton, {}, labelCentre(f, 1));
    chooseMenuItem(form.PopupMenu1, "Clear Model");
    QVERIFY(form.UUserDefined1->isEnabled());
    QVERIFY(form.UUserDefined2->isEnabled());
    QVERIFY(!form.Edit1->isEnabled());
}

void BoardWindowTest::editElementReplacesAKind() {
    FormFixture f;
    TImpForm& form = *f.form;
    QVERIFY(form.replayCircuitCode("R*0-P-1-1*").ok());
    typeIntoCell(f, Upper, 1, "55"); // "Values" in Simulation mode
    QTest::mouseClick(form.Board, Qt::LeftButton, {}, labelCentre(f, 0));
    chooseMenuItem(form.PopupMenu1, "Edit Element");
    QCOMPARE(form.PopupMenu5->pos(), form.PopupMenu1->pos());
    chooseMenuItem(form.PopupMenu5, "C - Capasitor");

    QCOMPARE(code(f), QString("C*0-P-1-1*"));
    QCOMPARE(captions(f), (QStringList{"C1", "CPE1"}));
    QCOMPARE(f.ws().circuit.CircuitExpression(), std::string("(C1*P1)"));
    QCOMPARE(cell(f, Name, 1), std::string("   C1"));
    QVERIFY(cell(f, Upper, 1) != "55"); // the table is back at its defaults
    QVERIFY(f.prompts->messages.isEmpty());
}

void BoardWindowTest::clearModelFromTheBoard() {
    FormFixture f;
    TImpForm& form = *f.form;
    assembleByMouse(f, {{-1, "", "R - Resistor"},
                        {0, "Series", "C - Capasitor"},
                        {0, "Parallel", "L - Inductor"}});
    QVERIFY(form.Board->layout().verticalRange() > 140);
    QTest::mouseClick(form.Board, Qt::LeftButton, {}, labelCentre(f, 2));
    chooseMenuItem(form.PopupMenu1, "Clear Model");

    const core::BoardLayout& board = form.Board->layout();
    QCOMPARE(board.pieces(), core::BoardPieces{});
    QCOMPARE(board.horizontalRange(), 260);
    QCOMPARE(board.verticalRange(), 140);
    QVERIFY(!board.hintsVisible());
    QCOMPARE(code(f), QString());
    QCOMPARE(f.ws().table.rowCount(), 2);
    QVERIFY(!form.ClearModel1->isEnabled());
    QVERIFY(!form.EditElement1->isEnabled());
    // The start line starts a circuit again.
    assembleByMouse(f, {{-1, "", "G - Gerischer"}});
    QCOMPARE(code(f), QString("G*"));
}

void BoardWindowTest::copiesTheWholeBoard() {
    FormFixture f;
    TImpForm& form = *f.form;
    QList<BoardStep> steps{{-1, "", "R - Resistor"}};
    for (int k = 0; k < 6; ++k) steps.append({k, "Series", "R - Resistor"});
    steps.append({3, "Parallel", "CPE - Constant Phase"});
    assembleByMouse(f, steps);
    const core::BoardLayout& board = form.Board->layout();
    QVERIFY(board.horizontalRange() > form.ScrollBox1->viewport()->width());

    QApplication::clipboard()->clear();
    QTest::mouseClick(form.Board, Qt::RightButton, {}, QPoint(5, 150));
    chooseMenuItem(form.PopupMenu3, "Copy To Clipboard");
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(board.horizontalRange(), board.verticalRange()));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), form.Board->picture());
    // The last glyph, far right of the visible part, is in the picture.
    const core::BoardRect last = board.pieces().rightLeads[6];
    QCOMPARE(copied.pixelColor(last.left + 1, last.top), QColor(Qt::black));
}

void BoardWindowTest::maximisesAndRestores() {
    FormFixture f;
    TImpForm& form = *f.form;
    const QRect normal = form.ScrollBox1->geometry();
    QCOMPARE(normal, QRect(458, 27, 319, 176));
    QTest::mouseClick(form.Board, Qt::RightButton, {}, QPoint(200, 120));
    chooseMenuItem(form.PopupMenu3, "Maximize");
    QCOMPARE(form.ScrollBox1->geometry(), form.centralWidget()->rect());
    QVERIFY(!form.Maximize1->isVisible());
    QVERIFY(form.Minimize1->isVisible());
    QTest::mouseClick(form.Board, Qt::RightButton, {}, QPoint(200, 120));
    chooseMenuItem(form.PopupMenu3, "Minimize");
    QCOMPARE(form.ScrollBox1->geometry(), normal);
    QVERIFY(form.Maximize1->isVisible());
    QVERIFY(!form.Minimize1->isVisible());
}

void BoardWindowTest::libraryModelsEqualCircuitsAssembledByHand() {
    for (const core::LibraryModel& model : core::LibraryModels) {
        const QString expected = test::LibraryModels[model.number - 1].code;
        QCOMPARE(QString(model.CircuitCode), expected);

        FormFixture byHand;
        assembleByMouse(byHand, stepsOf(expected));
        QCOMPARE(code(byHand), expected);

        FormFixture sent;
        sendModel(sent, model.number);
        QCOMPARE(code(sent), expected);
        QCOMPARE(sent.ws().circuit.CircuitExpression(),
                 std::string(test::LibraryModels[model.number - 1].expression));
        QCOMPARE(sent.ws().table.rowCount(), byHand.ws().table.rowCount());
        QCOMPARE(sent.form->Board->layout().pieces(), byHand.form->Board->layout().pieces());
        QCOMPARE(sent.form->SimulateModel1->isEnabled(), byHand.form->SimulateModel1->isEnabled());
        // The library's picture is drawn from the same circuit.
        QCOMPARE(sent.form->windows().ModelLibrary->picture(model.number)->pieces(),
                 sent.form->Board->layout().pieces());
    }
}

void BoardWindowTest::librarySendReplacesAndCancelKeeps() {
    FormFixture f;
    TImpForm& form = *f.form;
    assembleByMouse(f, {{-1, "", "L - Inductor"}, {0, "Series", "L - Inductor"}});
    typeIntoCell(f, Upper, 1, "7");

    sendModel(f, 4);
    QCOMPARE(code(f), QString("R*0-P-1-1*1-R-2-2*"));
    QCOMPARE(captions(f), (QStringList{"R1", "CPE1", "R2"}));

    // Cancel leaves the board as it was; the choice is remembered.
    const core::BoardPieces before = form.Board->layout().pieces();
    openLibrary(f, [](TModelLibrary& library) {
        QVERIFY(library.radioButton(4)->isChecked());
        QTest::mouseClick(library.radioButton(9), Qt::LeftButton);
        QTest::mouseClick(library.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(code(f), QString("R*0-P-1-1*1-R-2-2*"));
    QCOMPARE(form.Board->layout().pieces(), before);

    // A click on a picture chooses its model; "Online EC collection" opens the browser.
    openLibrary(f, [](TModelLibrary& library) {
        QVERIFY(library.radioButton(9)->isChecked());
        QTest::mouseClick(library.picture(1), Qt::LeftButton);
        QVERIFY(library.radioButton(1)->isChecked());
        QTest::mouseClick(library.Button1, Qt::LeftButton);
        QTest::mouseClick(library.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(code(f), QString("P*0-R-2-1*"));
    QCOMPARE(f.prompts->addresses.size(), 1);
    QVERIFY(f.prompts->messages.isEmpty());
}

} // namespace ferinax::ui
