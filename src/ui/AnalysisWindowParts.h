#pragma once
// What the analysis windows with a settings row share (the DRT and Z-HIT windows): the bold
// summary line above the chart, the small chart of ReZ and ImZ residual bars below it, edit
// boxes that run the analysis again once their text has changed, their numbers' text, and how
// they come up beside the main window.

#include <QColor>
#include <functional>
#include <vector>

#include "analysis/Bar.h"

class QBoxLayout;
class QCPBars;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace ferinax::ui {

template <class Control> Control* named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// Bold and selectable, so that its numbers can be copied.
QLabel* makeSummaryLine(QWidget* parent);

// ReZ residuals in green on the right axis, ImZ residuals in red on the left, over a logarithmic
// frequency axis, as "Linear KK (automatic)" shows them.
struct ResidualChart {
    QCustomPlot* chart;
    QCPBars* re;
    QCPBars* im;
};
ResidualChart makeResidualChart(QWidget* parent);
void showResiduals(const ResidualChart& residuals, const std::vector<Bar>& re,
                   const std::vector<Bar>& im);

// A control of a settings row after its caption; the caption's label, to be shown and hidden
// with the control.
QLabel* addLabelled(QBoxLayout* row, const QString& caption, QWidget* control);

// Runs `changed` when the user leaves or confirms the box with a text other than before.
void onEdited(QLineEdit* edit, const std::function<void()>& changed);

// A result's number as the summary lines and tables show it (shortNumber).
QString shortNumberText(double value);

// Shows and raises the window without taking the focus from the main window, where the user
// goes on working.
void showWithoutActivating(QWidget* window);

} // namespace ferinax::ui
