#include "ui/ResidualsWindow.h"

#include <QLabel>
#include <qcustomplot.h>

namespace ferinax::ui {

namespace {

void colourAxis(QCPAxis* axis, const QString& title, const QColor& colour) {
    axis->setLabel(title);
    axis->setLabelColor(colour);
    axis->setTickLabelColor(colour);
}

} // namespace

TForm1::TForm1(QWidget* owner, Prompts& prompts) : BarChartWindow(owner, prompts, "Residuals", "") {
    heading()->hide();
    chart()->setObjectName("Chart1");
    chart()->xAxis->setLabel("Freq / Hz");
    chart()->yAxis2->setVisible(true);
    Series1 = addBars(chart()->yAxis, Qt::red);
    Series2 = addBars(chart()->yAxis2, QColor(0, 160, 0));
    Series3 = addBars(chart()->yAxis, Qt::blue);
    setAxes({});
    setSaveData({"Save Residuals", "Residuals", SaveDataFilter},
                [this](std::ostream& out) { writeResidualsData(out, m_result); });
}

void TForm1::setAxes(const ResidualsResult& result) {
    QCustomPlot* plot = chart();
    if (!result.bode) {
        colourAxis(plot->yAxis, "Residuals (ImZ), %", Qt::red);
        colourAxis(plot->yAxis2, "Residuals (ReZ), %", QColor(0, 160, 0));
        return;
    }
    colourAxis(plot->yAxis, result.phase ? "Residuals (theta), %" : "Residuals (|Z|), %", Qt::blue);
    plot->yAxis2->setLabel("");
}

void TForm1::clearBars() {
    m_result = {};
    for (QCPBars* series : {Series1, Series2, Series3}) setBars(series, {});
    chart()->replot();
}

void TForm1::showResult(const ResidualsResult& result) {
    m_result = result;
    setAxes(result);
    setBars(Series1, result.Series1);
    setBars(Series2, result.Series2);
    setBars(Series3, result.Series3);
    showWindow();
}

} // namespace ferinax::ui
