/*
 * Compares what the main window shows with the state behind it and describes each mismatch as a
 * line of text. MonkeySession runs the state, layout and number checks after an action, once menus
 * are closed and queued events have run, and ends the session on a non-empty list. The first
 * fault's text also matters to shrink(), which keeps a shorter action list only if it yields that
 * same line again. The project text serves separately, for the unsaved mark and the save-and-open
 * round trip.
 */
#include "monkey/MonkeyChecks.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTableView>
#include <QWidget>
#include <cmath>
#include <qcustomplot.h>

#include "core/ProjectCommands.h"
#include "data/ProjectFile.h"
#include "ui/ImpForm.h"

namespace ferinax::ui::monkey {

namespace {

bool holdsInfOrNan(const QString& text) {
    // The word boundaries let "+Inf" or "(nan)" match while "info" and "nano" do not.
    static const QRegularExpression word(R"(\b(inf|infinity|nan)\b)",
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// A widget by its object name, or by its class and title where it has none.
QString labelOf(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) return widget->objectName();
    QString name = widget->metaObject()->className();
    if (!widget->windowTitle().isEmpty()) name += " '" + widget->windowTitle() + "'";
    return name;
}

// Reports at most one bad point per curve, the first, with its index counted from 0.
QStringList plotFaults(QCustomPlot* plot, const QString& where) {
    QStringList faults;
    for (int p = 0; p < plot->plottableCount(); ++p) {
        QCPPlottableInterface1D* data = plot->plottable(p)->interface1D();
        // Plottables without one-dimensional data, such as a colour map, return null here and are
        // not checked.
        if (!data) continue;
        for (int i = 0; i < data->dataCount(); ++i) {
            const double key = data->dataMainKey(i), value = data->dataMainValue(i);
            if (std::isfinite(key) && std::isfinite(value)) continue;
            faults << QString("%1: curve %2 point %3 is (%4, %5)")
                          .arg(where, plot->plottable(p)->name())
                          .arg(i)
                          .arg(key)
                          .arg(value);
            // One bad value often spoils a whole curve, so stopping here keeps the report short.
            break;
        }
    }
    return faults;
}

} // namespace

QStringList stateFaults(TImpForm& window) {
    QStringList faults;
    const core::CommandStates& states = window.workspace().commands;
    for (const CommandControls& c : window.commandControls()) {
        // The rule table's answer is the expected state for all the actions and widgets tied to
        // this command.
        const bool on = states.enabled(c.command);
        // A hidden action counts as disabled in Qt; its pair ("Minimize") stands in its place.
        for (const QAction* action : c.actions)
            if (action->isVisible() && action->isEnabled() != on)
                faults << QString("%1 shows %2, the rules say %3")
                              .arg(action->objectName(), action->isEnabled() ? "on" : "off",
                                   on ? "on" : "off");
        // The widget's own state: a parent that is off for a reason of its own does not count.
        for (const QWidget* widget : c.widgets)
            if (widget->testAttribute(Qt::WA_ForceDisabled) == on)
                faults << QString("%1 shows %2, the rules say %3")
                              .arg(widget->objectName(), on ? "off" : "on", on ? "on" : "off");
    }
    return faults;
}

QStringList layoutFaults(TImpForm& window) {
    // The fragment's controls are shown, whatever their state, only during fragmentary analysis.
    const bool fragment = window.workspace().fragmentMode;
    // isHidden() tells only whether the bar itself was hidden, so a hidden parent does not count.
    // The two agree when they differ: fragment on and hidden false, or the reverse.
    if (window.ScrollBar1->isHidden() != fragment) return {};
    return {fragment ? "the fragment bars are hidden during fragmentary analysis"
                     : "the fragment bars are shown outside fragmentary analysis"};
}

QStringList numberFaults(TImpForm& window) {
    QStringList faults;
    const QAbstractItemModel* table = window.StringGrid1->model();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            // The displayed text is searched, not the number behind it.
            const QString text = table->index(row, column).data().toString();
            if (holdsInfOrNan(text))
                faults << QString("table cell %1,%2 holds '%3'").arg(row + 1).arg(column).arg(text);
        }
    for (const std::string& line : window.workspace().statistics)
        if (holdsInfOrNan(QString::fromStdString(line)))
            faults << "statistics line '" + QString::fromStdString(line) + "'";
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QCustomPlot* plot : top->findChildren<QCustomPlot*>())
            faults << plotFaults(plot, labelOf(top) + "/" + labelOf(plot));
    }
    return faults;
}

std::string projectTextOf(TImpForm& window) {
    // Built afresh from the workspace on each call, so the result can be compared byte for byte
    // with a saved file.
    return projectText(core::makeProject(window.workspace()));
}

} // namespace ferinax::ui::monkey
