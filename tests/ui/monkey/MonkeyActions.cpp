#include "monkey/MonkeyActions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <array>
#include <cmath>
#include <qcustomplot.h>

#include "model/ParameterTable.h"
#include "ui/CircuitBoard.h"
#include "ui/ImpForm.h"

namespace ferinax::ui::monkey {

namespace {

constexpr std::array<const char*, static_cast<int>(ActionKind::Count)> KindNames = {
    "menu", "tool", "board", "cell", "fix", "table-menu", "edit", "tab", "radio", "combo",
    "chart-drag", "chart-menu", "chart-context", "fragment", "other-window", "key", "command"};

// How often each kind comes up in a session, in the order of ActionKind.
constexpr std::array<double, static_cast<int>(ActionKind::Count)> KindWeights = {
    20, 10, 14, 10, 3, 2, 8, 3, 5, 4, 3, 4, 2, 4, 8, 4, 20};

using Random = std::mt19937_64;

int below(Random& random, std::size_t count) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(count));
}

template <class T> T* pickFrom(Random& random, const QList<T*>& list) {
    return list.isEmpty() ? nullptr : list.at(below(random, list.size()));
}

QPoint randomPoint(Random& random, const QWidget* widget) {
    return {below(random, std::max(1, widget->width())), below(random, std::max(1, widget->height()))};
}

bool usable(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

// The window's own controls of a type that a user can reach now.
template <class T> QList<T*> reachable(TImpForm& window) {
    QList<T*> found;
    for (T* control : window.findChildren<T*>())
        if (usable(control) && control->window() == &window) found.append(control);
    return found;
}

QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString(object->metaObject()->className())
                                          : object->objectName();
}

// Clicks random enabled items of an open menu, following submenus; Escape when none is left.
QString chooseInMenu(QMenu* menu, Random& random, TImpForm& window) {
    QList<QAction*> items;
    for (QAction* item : menu->actions())
        if (item->isVisible() && item->isEnabled() && !item->isSeparator() && item != window.Quit1)
            items.append(item);
    if (items.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return "(nothing)";
    }
    QAction* item = pickFrom(random, items);
    const QString caption = item->text().trimmed();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (QMenu* sub = item->menu()) {
        if (!waitUntil([sub] { return sub->isVisible(); }, 2000)) return caption + " (no submenu)";
        return caption + " > " + chooseInMenu(sub, random, window);
    }
    return caption;
}

// Whatever pop-up menu an action left open is chosen from (a board click opens one after the
// other) or closed.
QString followPopups(Random& random, TImpForm& window, int depth = 3) {
    QString chosen;
    for (int i = 0; i < depth; ++i) {
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) break;
        chosen += " > " + chooseInMenu(menu, random, window);
    }
    return chosen;
}

QString menuBarAction(TImpForm& window, Random& random) {
    QList<QMenu*> menus;
    for (QMenu* menu : {window.File1, window.Modify1, window.Model1, window.Analisis1,
                        window.Graph1, window.Help1})
        if (menu->menuAction()->isEnabled()) menus.append(menu);
    QMenu* menu = pickFrom(random, menus);
    if (!menu) return "no menu";
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!waitUntil([menu] { return menu->isVisible(); }, 2000)) return "menu did not open";
    return nameOf(menu) + " > " + chooseInMenu(menu, random, window);
}

QString toolButton(TImpForm& window, Random& random) {
    QToolButton* button = pickFrom(random, reachable<QToolButton>(window));
    if (!button) return "no tool button";
    QTest::mouseClick(button, Qt::LeftButton);
    return nameOf(button);
}

QString boardClick(TImpForm& window, Random& random) {
    CircuitBoard* board = window.Board;
    if (!usable(board)) return "board unusable";
    const auto& labels = board->layout().pieces().labels;
    QPoint at;
    const int where = below(random, 10);
    if (where < 3 || labels.empty()) {
        at = QPoint(10, 53); // the start line
    } else if (where < 9) {
        const core::BoardRect& r = labels.at(below(random, labels.size())).rect;
        at = {r.left + r.width / 2, r.top + r.height / 2};
    } else {
        at = randomPoint(random, board);
    }
    const bool right = below(random, 8) == 0;
    QTest::mouseClick(board, right ? Qt::RightButton : Qt::LeftButton, {}, at);
    return QString("board %1 (%2,%3)").arg(right ? "right" : "left").arg(at.x()).arg(at.y()) +
           followPopups(random, window);
}

QModelIndex randomCell(TImpForm& window, Random& random) {
    QAbstractItemModel* model = window.StringGrid1->model();
    if (model->rowCount() == 0) return {};
    // Mostly the four columns of numbers; now and then the name or the Fix column.
    const int column = below(random, 5) == 0 ? below(random, model->columnCount())
                                              : 1 + below(random, 4);
    return model->index(below(random, model->rowCount()), column);
}

QString typeIntoCell(TImpForm& window, Random& random) {
    QTableView* grid = window.StringGrid1;
    const QModelIndex index = randomCell(window, random);
    if (!index.isValid() || !usable(grid)) return "no cell";
    grid->scrollTo(index);
    // A double click, or a click and F2, opens the cell's editor.
    const QPoint at = grid->visualRect(index).center();
    if (below(random, 5) == 0) {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(grid, Qt::Key_F2);
    }
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    const QString text = typedText(random);
    const QString where = QString("cell %1,%2").arg(index.row() + 1).arg(index.column());
    if (!editor) return where + " (no editor)";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    const std::array endings = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape};
    QTest::keyClick(editor, endings[below(random, endings.size())]);
    return where + " '" + text + "'";
}

QString clickFixBox(TImpForm& window, Random& random) {
    QTableView* grid = window.StringGrid1;
    QAbstractItemModel* model = grid->model();
    if (model->rowCount() == 0 || !usable(grid)) return "no fix box";
    const QModelIndex index = model->index(below(random, model->rowCount()), TableColumn::Fix);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    return QString("fix %1").arg(index.row() + 1);
}

void rightClickAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

QString tableMenu(TImpForm& window, Random& random) {
    QWidget* viewport = window.StringGrid1->viewport();
    if (!usable(viewport)) return "table unusable";
    rightClickAt(viewport, randomPoint(random, viewport));
    return "table menu" + followPopups(random, window);
}

QString editBox(TImpForm& window, Random& random) {
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : reachable<QLineEdit>(window))
        if (!box->isReadOnly() && !window.StringGrid1->isAncestorOf(box)) boxes.append(box);
    QLineEdit* box = pickFrom(random, boxes);
    if (!box) return "no edit box";
    const QString text = typedText(random);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    QTest::keyClick(box, below(random, 2) == 0 ? Qt::Key_Return : Qt::Key_Tab);
    return nameOf(box) + " '" + text + "'";
}

QString tab(TImpForm& window, Random& random) {
    QTabBar* bar = window.PageControl1->tabBar();
    if (!usable(bar) || bar->count() == 0) return "no tab";
    const int i = below(random, bar->count());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    return "tab " + bar->tabText(i);
}

QString radioButton(TImpForm& window, Random& random) {
    QRadioButton* button = pickFrom(random, reachable<QRadioButton>(window));
    if (!button) return "no radio button";
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    return nameOf(button);
}

QString comboKey(QWidget* root, Random& random) {
    QList<QComboBox*> boxes;
    for (QComboBox* box : root->findChildren<QComboBox*>())
        if (usable(box)) boxes.append(box);
    QComboBox* box = pickFrom(random, boxes);
    if (!box) return "no list box";
    const std::array keys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home};
    QTest::keyClick(box, keys[below(random, keys.size())]);
    return nameOf(box) + " " + box->currentText();
}

QString drag(QWidget* widget, Random& random) {
    const QPoint from = randomPoint(random, widget), to = randomPoint(random, widget);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    return QString("drag (%1,%2)-(%3,%4)").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
}

QString chartMenu(TImpForm& window, Random& random) {
    if (!usable(window.Chart1)) return "chart unusable";
    QTest::mouseDClick(window.Chart1, Qt::LeftButton, {}, randomPoint(random, window.Chart1));
    return "chart menu" + followPopups(random, window);
}

QString chartContext(TImpForm& window, Random& random) {
    if (!usable(window.Chart1)) return "chart unusable";
    rightClickAt(window.Chart1, randomPoint(random, window.Chart1));
    return "chart context" + followPopups(random, window);
}

QString fragmentBar(TImpForm& window, Random& random) {
    QList<QWidget*> parts;
    for (QWidget* part : std::initializer_list<QWidget*>{window.ScrollBar1, window.ScrollBar2,
                                                          window.Button5})
        if (usable(part)) parts.append(part);
    QWidget* part = pickFrom(random, parts);
    if (!part) return "no fragment bar";
    if (part == window.Button5) {
        QTest::mouseClick(part, Qt::LeftButton);
        return "(x)";
    }
    auto* bar = static_cast<QScrollBar*>(part);
    // A page step or a line step, as a click on the bar or its arrows gives.
    const std::array keys = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right};
    QTest::mouseClick(bar, Qt::LeftButton, {}, randomPoint(random, bar));
    QTest::keyClick(bar, keys[below(random, keys.size())]);
    return nameOf(bar) + QString(" at %1").arg(bar->value());
}

// The analysis windows: a button, a box, a drag on a chart, or closing the window.
QString otherWindow(TImpForm& window, Random& random) {
    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible() && !qobject_cast<QMenu*>(top)) windows.append(top);
    QWidget* other = pickFrom(random, windows);
    if (!other) return "no other window";
    const QString name = nameOf(other);
    const int what = below(random, 10);
    if (what == 0) {
        other->close();
        return name + " closed";
    }
    if (what < 5) {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : other->findChildren<QAbstractButton*>())
            if (usable(b)) buttons.append(b);
        QAbstractButton* button = pickFrom(random, buttons);
        if (!button) return name + " (no button)";
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        return name + " " + nameOf(button) + " '" + button->text() + "'" +
               followPopups(random, window);
    }
    if (what < 7) {
        QList<QLineEdit*> boxes;
        for (QLineEdit* b : other->findChildren<QLineEdit*>())
            if (usable(b) && !b->isReadOnly()) boxes.append(b);
        QLineEdit* box = pickFrom(random, boxes);
        if (!box) return name + " (no box)";
        const QString text = typedText(random);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        return name + " " + nameOf(box) + " '" + text + "'";
    }
    if (what < 8) return name + " " + comboKey(other, random);
    QList<QCustomPlot*> plots;
    for (QCustomPlot* p : other->findChildren<QCustomPlot*>())
        if (usable(p)) plots.append(p);
    QCustomPlot* plot = pickFrom(random, plots);
    return plot ? name + " " + drag(plot, random) : name + " (no chart)";
}

// The menus from the menu bar's down to the one that holds `item` (an item may sit in a pop-up
// menu as well); empty when the menu bar does not lead to it.
QList<QMenu*> menuPath(QAction* item, const QMenuBar* bar) {
    for (QObject* owner : item->associatedObjects()) {
        if (owner == bar) return {};
        auto* menu = qobject_cast<QMenu*>(owner);
        if (!menu) continue;
        if (menu->menuAction()->associatedObjects().contains(const_cast<QMenuBar*>(bar)))
            return {menu};
        QList<QMenu*> path = menuPath(menu->menuAction(), bar);
        if (!path.isEmpty()) return path << menu;
    }
    return {};
}

// Clicks the menu bar's menu and the items down to `item`.
QString clickThroughMenus(TImpForm& window, QAction* item) {
    QMenuBar* bar = window.menuBar();
    const QList<QMenu*> path = menuPath(item, bar);
    if (path.isEmpty()) return "no menu for " + nameOf(item);
    QMenu* top = path.front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top->menuAction()).center());
    for (int i = 0; i < path.size(); ++i) {
        QMenu* menu = path[i];
        if (!waitUntil([menu] { return menu->isVisible(); }, 2000))
            return nameOf(item) + ": " + nameOf(menu) + " did not open";
        QAction* next = i + 1 < path.size() ? path[i + 1]->menuAction() : item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
    }
    return nameOf(item);
}

QString command(TImpForm& window, Random& random) {
    struct Weighted {
        QAction* item;
        int weight;
    };
    const Weighted commands[] = {
        {window.ImportData1, 6},        {window.OpenProject1, 2},     {window.Library1, 3},
        {window.EnterCircuitText1, 3},  {window.FitModel1, 8},        {window.FitManyStarts1, 1},
        {window.SimulateModel1, 3},     {window.Undo1, 3},            {window.Redo1, 2},
        {window.Partialanalysis1, 2},   {window.ShowResiduals1, 1},   {window.LinearKKCheck1, 1},
        {window.LogKKCheck1, 1},        {window.AutoLinearKK1, 1},    {window.Drt1, 1},
        {window.Zhit1, 1},              {window.FitDetails1, 1},      {window.Subtraction1, 1},
        {window.NormalizebyZmax1, 1},   {window.Normalizebysurfacearea1, 1},
        {window.Subtractequivalentcircuit1, 1},                       {window.ClearModel1, 1},
        {window.SaveProject1, 1},       {window.CreateReport1, 1},    {window.OpenModelFile1, 1},
        {window.OpenSeries1, 3},        {window.FitSeries1, 2},       {window.StopSeries1, 1},
        {window.SaveSeries1, 1},        {window.SeriesParameters1, 1}, {window.SeriesDrt1, 1},
        {window.SuggestCircuit1, 1},
    };
    std::vector<double> weights;
    for (const Weighted& c : commands) weights.push_back(c.weight);
    QAction* item = commands[std::discrete_distribution<int>(weights.begin(), weights.end())(random)].item;
    // Fitting needs its mode: a user clicks "Fitting" first.
    if (item == window.FitModel1 && !item->isEnabled() && usable(window.RadioButton4))
        QTest::mouseClick(window.RadioButton4, Qt::LeftButton, {}, QPoint(6, 6));
    if (!item->isEnabled()) return nameOf(item) + " (off)";
    return clickThroughMenus(window, item) + followPopups(random, window);
}

QString shortcutKey(TImpForm& window, Random& random) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    const std::array keys = {
        Key{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        Key{Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
        Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        Key{Qt::Key_F8, {}, "F8"},
        Key{Qt::Key_F9, {}, "F9"},
        Key{Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        Key{Qt::Key_O, Qt::ControlModifier, "Ctrl+O"},
        Key{Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+O"},
        Key{Qt::Key_Escape, {}, "Escape"},
        Key{Qt::Key_Delete, {}, "Delete"},
    };
    const Key& key = keys[below(random, keys.size())];
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &window) target = &window;
    QTest::keyClick(target, key.key, key.modifiers);
    return QString(key.name) + " on " + nameOf(target);
}

} // namespace

QString MonkeyAction::text() const {
    return QString("%1 %2").arg(KindNames[static_cast<int>(kind)]).arg(seed);
}

std::optional<MonkeyAction> MonkeyAction::parse(const QString& line) {
    const QStringList words = line.simplified().split(' ');
    if (words.size() != 2) return std::nullopt;
    bool ok = false;
    const std::uint64_t seed = words[1].toULongLong(&ok);
    for (int k = 0; k < static_cast<int>(ActionKind::Count); ++k)
        if (ok && words[0] == KindNames[k]) return MonkeyAction{static_cast<ActionKind>(k), seed};
    return std::nullopt;
}

MonkeyAction randomAction(std::mt19937_64& random) {
    std::discrete_distribution<int> kind(KindWeights.begin(), KindWeights.end());
    const auto k = static_cast<ActionKind>(kind(random));
    return {k, random()};
}

std::vector<MonkeyAction> parseActionList(const QString& text) {
    std::vector<MonkeyAction> actions;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#')) continue;
        if (auto action = MonkeyAction::parse(line)) actions.push_back(*action);
    }
    return actions;
}

QString actionListText(const std::vector<MonkeyAction>& actions) {
    QStringList lines;
    for (const MonkeyAction& a : actions) lines << a.text();
    return lines.join('\n') + '\n';
}

QString perform(const MonkeyAction& action, TImpForm& window, std::mt19937_64& random) {
    switch (action.kind) {
    case ActionKind::MenuBar: return menuBarAction(window, random);
    case ActionKind::ToolButton: return toolButton(window, random);
    case ActionKind::Board: return boardClick(window, random);
    case ActionKind::Cell: return typeIntoCell(window, random);
    case ActionKind::FixBox: return clickFixBox(window, random);
    case ActionKind::TableMenu: return tableMenu(window, random);
    case ActionKind::EditBox: return editBox(window, random);
    case ActionKind::Tab: return tab(window, random);
    case ActionKind::RadioButton: return radioButton(window, random);
    case ActionKind::ComboBox: return comboKey(&window, random);
    case ActionKind::ChartDrag:
        return usable(window.Chart1) ? "chart " + drag(window.Chart1, random) : "chart unusable";
    case ActionKind::ChartMenu: return chartMenu(window, random);
    case ActionKind::ChartContext: return chartContext(window, random);
    case ActionKind::FragmentBar: return fragmentBar(window, random);
    case ActionKind::OtherWindow: return otherWindow(window, random);
    case ActionKind::Key: return shortcutKey(window, random);
    case ActionKind::Command: return command(window, random);
    case ActionKind::Count: break;
    }
    return "unknown action";
}

QString typedText(std::mt19937_64& random) {
    static const QStringList texts = {
        "0", "1", "-1", "100", "1e-6", "2.5e-3", "1e308", "1e-320", "-0", "0.85", "1,5",
        "1e400", "12345678901234567890", ".", "-", "e5", "abc", "x", " ", "", "R1", "1/0",
    };
    if (below(random, 3) == 0) {
        // A number of any size, written as a user would.
        std::uniform_real_distribution<double> exponent(-12, 12);
        return QString::number(std::pow(10.0, exponent(random)), 'g', 1 + below(random, 6));
    }
    return texts.at(below(random, texts.size()));
}

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(5);
    }
    return true;
}

} // namespace ferinax::ui::monkey
