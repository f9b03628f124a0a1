#include "ui/BarChartWindow.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>
#include <sstream>

#include "data/TextExports.h"
#include "ui/ChartLook.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

namespace {

constexpr double BarWidth = 0.006; // of the axis rectangle's width

} // namespace

BarChartWindow::BarChartWindow(QWidget* owner, Prompts& prompts, const QString& caption,
                               const QString& heading)
    : QWidget(owner, Qt::Window), m_prompts(prompts), m_heading(new QLabel(heading, this)),
      m_chart(new QCustomPlot(this)), m_menu(new QMenu(this)), m_layout(new QVBoxLayout(this)) {
    setWindowTitle(caption);
    resize(620, 400);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_layout->addWidget(m_heading);
    m_layout->addWidget(m_chart, 1);

    applyChartLook(m_chart);
    setLogarithmic(m_chart->xAxis, true);
    m_chart->xAxis->setLabel("Frequency, Hz");

    auto* copy = m_menu->addAction("Copy To Clipboard");
    auto* save = m_menu->addAction("Save Data");
    auto* picture = m_menu->addAction("Save Picture...");
    connect(copy, &QAction::triggered, this, [this] { copyChartToClipboard(m_chart); });
    connect(save, &QAction::triggered, this, &BarChartWindow::SaveData1Click);
    connect(picture, &QAction::triggered, this, [this] {
        if (auto path = m_prompts.saveFile(QString(), "Residuals.png", ChartPictureFilter))
            if (auto saved = saveChartPicture(m_chart, *path); !saved)
                m_prompts.message(QString::fromStdString(saved.message()));
    });
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_chart->mapToGlobal(at)); });
}

QCPBars* BarChartWindow::addBars(QCPAxis* valueAxis, const QColor& colour) {
    auto* bars = new QCPBars(m_chart->xAxis, valueAxis);
    bars->setWidthType(QCPBars::wtAxisRectRatio);
    bars->setWidth(BarWidth);
    bars->setPen(QPen(colour.darker(130)));
    bars->setBrush(colour);
    return bars;
}

void BarChartWindow::setBars(QCPBars* series, const std::vector<Bar>& bars) {
    QVector<QCPBarsData> data;
    data.reserve(static_cast<int>(bars.size()));
    for (const Bar& bar : bars) data.append(QCPBarsData(bar.frequency, bar.value));
    series->data()->set(data);
}

int BarChartWindow::barCount(const QCPBars* series) {
    return series->data()->size();
}

void BarChartWindow::setSaveData(const SaveDataDialog& dialog,
                                 std::function<void(std::ostream&)> write) {
    m_saveDialog = dialog;
    m_write = std::move(write);
}

void BarChartWindow::SaveData1Click() {
    const auto path = m_prompts.saveFile(QString(), m_saveDialog.proposedName, m_saveDialog.filter);
    if (!path) return;
    std::ostringstream text;
    if (m_write) m_write(text);
    if (auto saved = saveTextFile(path->toStdString(), text.str()); !saved)
        m_prompts.message(QString::fromStdString(saved.message()));
}

void BarChartWindow::showWindow() {
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    fitAxes();
}

// Every bar in view, with room at both ends of the frequency axis.
void BarChartWindow::fitAxes() {
    m_chart->rescaleAxes();
    const QCPRange keys = m_chart->xAxis->range();
    if (keys.lower > 0) m_chart->xAxis->setRange(keys.lower / 1.5, keys.upper * 1.5);
    // Both value axes symmetric about zero, so that their zero lines coincide and bars on the
    // left and the right axis start from the same line.
    for (QCPAxis* axis : {m_chart->yAxis, m_chart->yAxis2}) {
        const QCPRange values = axis->range();
        const double reach = std::max({std::fabs(values.lower), std::fabs(values.upper), 1e-3});
        axis->setRange(-reach * 1.08, reach * 1.08);
    }
    m_chart->replot();
}

} // namespace ferinax::ui
