#include "ui/AnalysisWindowParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <qcustomplot.h>

#include "common/NumberText.h"
#include "ui/ChartLook.h"
#include "ui/ResidualBars.h"

namespace ferinax::ui {

QLabel* makeSummaryLine(QWidget* parent) {
    auto* line = named(new QLabel(parent), "summary");
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    return line;
}

ResidualChart makeResidualChart(QWidget* parent) {
    auto* chart = named(new QCustomPlot(parent), "residualChart");
    applyChartLook(chart);
    setLogarithmic(chart->xAxis, true);
    chart->xAxis->setLabel("Frequency, Hz");
    chart->yAxis->setLabel("ImZ, %");
    chart->yAxis2->setVisible(true);
    chart->yAxis2->setLabel("ReZ, %");
    return {chart, addResidualBars(chart, chart->yAxis2, QColor(0, 160, 0)),
            addResidualBars(chart, chart->yAxis, Qt::red)};
}

void showResiduals(const ResidualChart& residuals, const std::vector<Bar>& re,
                   const std::vector<Bar>& im) {
    setBars(residuals.re, re);
    setBars(residuals.im, im);
    if (re.empty() && im.empty())
        residuals.chart->replot();
    else
        fitResidualAxes(residuals.chart);
}

QLabel* addLabelled(QBoxLayout* row, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption, control->parentWidget());
    row->addWidget(label);
    row->addWidget(control);
    return label;
}

void onEdited(QLineEdit* edit, const std::function<void()>& changed) {
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, changed] {
        if (edit->isModified()) changed();
        edit->setModified(false);
    });
}

QString shortNumberText(double value) {
    return QString::fromStdString(shortNumber(value));
}

void showWithoutActivating(QWidget* window) {
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->raise();
}

} // namespace ferinax::ui
