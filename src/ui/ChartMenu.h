#pragma once
// The menu of an analysis window's chart, popped up by a right click on it: "Copy To Clipboard",
// "Save Data" and "Save Picture...".

#include <QMenu>
#include <functional>
#include <iosfwd>

class QCustomPlot;

namespace ferinax::ui {

class Prompts;

struct SaveDataDialog {
    QString title;
    QString proposedName;
    QString filter;
};

// The filter of every "Save Data" dialog: the analyses write text tables.
inline constexpr const char* SaveDataFilter = "Text file (*.txt);;Data file (*.dat)";

class ChartMenu final : public QMenu {
    Q_OBJECT
  public:
    // `pictureName`: the name "Save Picture..." proposes.
    ChartMenu(QCustomPlot* chart, Prompts& prompts, const QString& pictureName);

    // "Save Data": the dialog's texts and what the file holds (nothing without results). The
    // file goes where the user chooses; the data folder is neither used nor changed.
    void setSaveData(const SaveDataDialog& dialog, std::function<void(std::ostream&)> write);
    void SaveData1Click();

  private:
    QCustomPlot* m_chart;
    Prompts& m_prompts;
    SaveDataDialog m_saveDialog;
    std::function<void(std::ostream&)> m_write;
};

} // namespace ferinax::ui
