#include "ui/AutoLinearKKWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

#include "common/NumberText.h"

namespace ferinax::ui {

namespace {

std::vector<Bar> barsOf(const std::vector<double>& frequency, const std::vector<double>& values) {
    std::vector<Bar> bars;
    bars.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) bars.push_back({frequency[i], values[i]});
    return bars;
}

QLineEdit* shortEdit(QWidget* parent, const QString& text, const char* name) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(60);
    return edit;
}

} // namespace

AutoLinearKKWindow::AutoLinearKKWindow(QWidget* owner, Prompts& prompts)
    : BarChartWindow(owner, prompts, "Linear KK (automatic)",
                     "Residuals of the Lin-KK test with the number of RC elements chosen by mu") {
    QCustomPlot* plot = chart();
    plot->yAxis->setLabel("Residuals (ImZ), %");
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setLabel("Residuals (ReZ), %");
    reBars = addBars(plot->yAxis2, QColor(0, 160, 0));
    imBars = addBars(plot->yAxis, Qt::red);

    summary = new QLabel(this);
    summary->setObjectName("summary");
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout()->insertWidget(1, summary);

    const AutoLinearKKOptions defaults;
    cEdit = shortEdit(this, "0.85", "cEdit");
    maxMEdit = shortEdit(this, QString::number(defaults.maxM), "maxMEdit");
    capacitanceBox = new QCheckBox("Series capacitance", this);
    capacitanceBox->setObjectName("capacitanceBox");
    capacitanceBox->setToolTip("For data without a low-frequency intercept");
    checkButton = new QPushButton("Check", this);
    checkButton->setObjectName("checkButton");
    connect(checkButton, &QPushButton::clicked, this, &AutoLinearKKWindow::checkRequested);
    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel("c:", this));
    settings->addWidget(cEdit);
    settings->addWidget(new QLabel("Largest M:", this));
    settings->addWidget(maxMEdit);
    settings->addWidget(capacitanceBox);
    settings->addStretch();
    settings->addWidget(checkButton);
    layout()->addLayout(settings);

    setSaveData({"Save Residuals", "Residuals", SaveDataFilter}, [this](std::ostream& out) {
        if (!m_result.dRe.empty()) writeAutoLinearKKData(out, m_result);
    });
}

Outcome<AutoLinearKKOptions> AutoLinearKKWindow::options() const {
    return autoLinearKKOptions(cEdit->text().trimmed().toStdString(),
                               maxMEdit->text().trimmed().toStdString(),
                               capacitanceBox->isChecked());
}

void AutoLinearKKWindow::clearBars() {
    m_result = {};
    summary->clear();
    setBars(reBars, {});
    setBars(imBars, {});
    chart()->replot();
}

void AutoLinearKKWindow::showResult(const AutoLinearKKResult& result) {
    m_result = result;
    summary->setText(QString("M = %1    mu = %2    chi2 = %3")
                         .arg(result.M)
                         .arg(std::isfinite(result.mu)
                                  ? QString::fromStdString(shortNumber(result.mu))
                                  : QString("-infinity"))
                         .arg(QString::fromStdString(shortNumber(result.chiSquare))));
    setBars(reBars, barsOf(result.frequency, result.dRe));
    setBars(imBars, barsOf(result.frequency, result.dIm));
    showWindow();
}

} // namespace ferinax::ui
