#pragma once
// What a user can do to the main window, as random actions: each is a kind and a seed, and the
// seed draws everything else (which item, which cell, what text) from the window as it is when
// the action runs. An action list is therefore a few words per line, replayable and shrinkable.
// Every action reaches the window as mouse clicks and key presses.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace ferinax::ui {
class TImpForm;
}

namespace ferinax::ui::monkey {

enum class ActionKind {
    MenuBar,       // a menu of the menu bar and one of its items (submenus followed)
    ToolButton,    // one of the tool buttons
    Board,         // a click on the board and the items of the menus it opens
    Cell,          // a double click on a table cell and a text typed into it
    FixBox,        // a click on a Fix box
    TableMenu,     // the table's pop-up menu
    EditBox,       // a text typed into a settings box
    Tab,           // a tab of the settings pages
    RadioButton,   // a mode or weighting button
    ComboBox,      // a key press on a list box
    ChartDrag,     // a drag across the chart
    ChartMenu,     // the chart's double-click menu
    ChartContext,  // the chart's right-click menu
    FragmentBar,   // the fragment's scroll bars and "(x)"
    OtherWindow,   // a control of an analysis window, or closing it
    Key,           // a shortcut key
    Command,       // one of the commands that lead somewhere (open, fit, undo...) by its menu
    Count
};

struct MonkeyAction {
    ActionKind kind;
    std::uint64_t seed;

    // "kind seed", one line of an action list.
    QString text() const;
    static std::optional<MonkeyAction> parse(const QString& line);
};

// A random action: the kinds weighted as a user's session mixes them.
MonkeyAction randomAction(std::mt19937_64& random);

std::vector<MonkeyAction> parseActionList(const QString& text);
QString actionListText(const std::vector<MonkeyAction>& actions);

// Performs the action on the window with mouse clicks and key presses. Menus it leaves open are
// closed with Escape. Returns a short description of what was done, for the failure report.
QString perform(const MonkeyAction& action, TImpForm& window, std::mt19937_64& random);

// Text a user might type into a number cell: numbers of every size, letters, nothing.
QString typedText(std::mt19937_64& random);

// Waits, letting the window work, until `done` holds or `milliseconds` have passed.
bool waitUntil(const std::function<bool()>& done, int milliseconds);

} // namespace ferinax::ui::monkey
