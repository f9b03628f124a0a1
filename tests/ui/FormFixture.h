#pragma once
// A fresh main window with scripted prompts and its secondary windows, for one test.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTableView>
#include <QTest>
#include <memory>

#include "ScriptedPrompts.h"
#include "TestPaths.h"
#include "ui/CircuitBoard.h"
#include "ui/ImpForm.h"
#include "ui/SecondaryWindows.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

struct FormFixture {
    FormFixture() {
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        form = std::make_unique<TImpForm>(std::move(scripted), '.');
        form->setSecondaryWindows(createSecondaryWindows(form.get(), form->prompts()));
        form->show();
    }

    // A menu item or pop-up item by its control name.
    QAction* action(const char* name) const {
        if (auto* a = form->findChild<QAction*>(name)) return a;
        if (auto* m = form->findChild<QMenu*>(name)) return m->menuAction();
        return nullptr;
    }

    core::Workspace& ws() const { return form->workspace(); }

    // Opens a data file through "Open Data File" with the dialog answering `path`.
    void openDataFile(const QString& path) const {
        prompts->fileAnswers.push_back(path);
        form->ImportData1->trigger();
    }

    // Fits run on the fit thread: a test waits until the fit command has ended.
    void waitForFit() const { QTRY_VERIFY_WITH_TIMEOUT(!form->fitting().fitActive(), 120000); }
    // "Fit Model" by its tool button, to the fit's end.
    void clickFit() const {
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        waitForFit();
    }

    // R1 with C1 in parallel, assembled on the board by mouse.
    void placeParallelRC() const;

    ScriptedPrompts* prompts = nullptr;
    std::unique_ptr<TImpForm> form;
};

// A right click as the window system delivers it: the press and release, then the context-menu
// event that a real window derives from them (direct mouse events skip that step).
inline void rightClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// Clicks the item with this caption in an open menu.
inline void chooseMenuItem(QMenu* menu, const QString& caption) {
    QTRY_VERIFY(menu->isVisible());
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == caption) item = a;
    QVERIFY2(item, qPrintable(caption));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

// The middle of an element's label on the board.
inline QPoint labelCentre(const FormFixture& f, int creationIndex) {
    const core::BoardRect& r = f.form->Board->layout().pieces().labels.at(creationIndex).rect;
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// One addition by mouse: a click on the start line (anchor -1) or on an element's label, the
// connection from the element's action menu ("Series", "Parallel"; none from the start line) and
// the kind from the element menu.
struct BoardStep {
    int anchor;
    QString connection;
    QString kind;
};

inline void assembleByMouse(const FormFixture& f, const QList<BoardStep>& steps) {
    TImpForm& form = *f.form;
    for (const BoardStep& step : steps) {
        const QPoint at = step.anchor < 0 ? QPoint(10, 53) : labelCentre(f, step.anchor);
        QTest::mouseClick(form.Board, Qt::LeftButton, {}, at);
        if (!step.connection.isEmpty()) chooseMenuItem(form.PopupMenu1, step.connection);
        chooseMenuItem(form.PopupMenu2, step.kind);
    }
}

inline void FormFixture::placeParallelRC() const {
    assembleByMouse(*this, {{-1, "", "R - Resistor"}, {0, "Parallel", "C - Capasitor"}});
}

inline std::string cell(const FormFixture& f, int column, int tableRow) {
    return f.ws().table.cell(column, tableRow);
}

inline QModelIndex gridIndex(const FormFixture& f, int column, int tableRow) {
    return f.form->StringGrid1->model()->index(tableRow - 1, column);
}

// Opens the grid's editor on a cell with its text selected, as a double click does.
inline QLineEdit* startEditing(const FormFixture& f, int column, int tableRow) {
    QTableView* grid = f.form->StringGrid1;
    const QModelIndex index = gridIndex(f, column, tableRow);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (editor) editor->selectAll();
    return editor;
}

inline void clickFix(const FormFixture& f, int tableRow) {
    QTableView* grid = f.form->StringGrid1;
    const QRect box = grid->visualRect(gridIndex(f, TableColumn::Fix, tableRow));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}

// Types a whole value into a cell and commits it with Return.
inline void typeIntoCell(const FormFixture& f, int column, int tableRow, const QString& text) {
    QLineEdit* editor = startEditing(f, column, tableRow);
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid commits and closes the editor once the events queued by Return have run, as they
    // do before a user's next click.
    QApplication::processEvents();
}

// Replaces the text of an edit box as a user does: select all, type.
inline void retype(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// A new text confirmed with Return, as a user ends an entry.
inline void enter(QLineEdit* edit, const QString& text) {
    retype(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Opens a combo box's list with a click on its arrow and clicks the item.
inline void chooseFromList(QComboBox* box, const QString& item) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex index = list->model()->index(box->findText(item), 0);
    QVERIFY(index.isValid());
    // The pointer moves onto the item; the list takes a release only after the time in which it
    // could still belong to the click that opened it.
    // The middle of the item's row (its rectangle may be wider than the list that shows it).
    const QPoint centre(list->viewport()->width() / 2, list->visualRect(index).center().y());
    // Two moves: a move to where the pointer already is would not reach the list.
    QTest::mouseMove(list->viewport(), QPoint(1, 1));
    QTest::mouseMove(list->viewport(), centre);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!list->isVisible());
}

inline QString measuredFile() {
    return QStringLiteral(FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_66pt.txt");
}

} // namespace ferinax::ui
