#include "ui/ChartMenu.h"

#include <qcustomplot.h>
#include <sstream>

#include "data/TextExports.h"
#include "ui/ChartLook.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

ChartMenu::ChartMenu(QCustomPlot* chart, Prompts& prompts, const QString& pictureName)
    : QMenu(chart), m_chart(chart), m_prompts(prompts) {
    auto* copy = addAction("Copy To Clipboard");
    auto* save = addAction("Save Data");
    auto* picture = addAction("Save Picture...");
    connect(copy, &QAction::triggered, this, [this] { copyChartToClipboard(m_chart); });
    connect(save, &QAction::triggered, this, &ChartMenu::SaveData1Click);
    connect(picture, &QAction::triggered, this, [this, pictureName] {
        if (auto path = m_prompts.saveFile(QString(), pictureName, ChartPictureFilter))
            if (auto saved = saveChartPicture(m_chart, *path); !saved)
                m_prompts.message(QString::fromStdString(saved.message()));
    });
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup(m_chart->mapToGlobal(at)); });
}

void ChartMenu::setSaveData(const SaveDataDialog& dialog,
                            std::function<void(std::ostream&)> write) {
    m_saveDialog = dialog;
    m_write = std::move(write);
}

void ChartMenu::SaveData1Click() {
    const auto path = m_prompts.saveFile(QString(), m_saveDialog.proposedName, m_saveDialog.filter);
    if (!path) return;
    std::ostringstream text;
    if (m_write) m_write(text);
    if (auto saved = saveTextFile(path->toStdString(), text.str()); !saved)
        m_prompts.message(QString::fromStdString(saved.message()));
}

} // namespace ferinax::ui
