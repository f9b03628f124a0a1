#pragma once
// "Suggest Circuit...": the search's settings (element kinds, largest size, criterion, time for
// larger circuits, weighting), Search and Stop with the number of candidates fitted, the Lin-KK
// warning, the ranked candidates, the selected one's fit over the data in a small Nyquist chart,
// and "Use This Circuit". The chart's right-click menu copies or saves its picture and saves the
// ranked list.

#include <QWidget>
#include <utility>
#include <vector>

#include "core/suggest/CircuitSearch.h"

class QCheckBox;
class QComboBox;
class QCPCurve;
class QCustomPlot;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ferinax::ui {

class ChartMenu;
class Prompts;

class SuggestWindow final : public QWidget {
    Q_OBJECT
  public:
    SuggestWindow(QWidget* owner, Prompts& prompts);

    // The settings as chosen.
    core::suggest::SuggestOptions options() const;

    // A search began over `measured` (angular frequencies): the list is emptied.
    void showSearching(const Spectrum& measured);
    void setProgress(int fitted, int total);
    // The search ended: its ranked list, or why it was refused.
    void showResult(const Outcome<core::suggest::SuggestResult>& result);

    // The suggestion of the selected row, or none.
    const core::suggest::Suggestion* selected() const;
    const core::suggest::SuggestResult& result() const { return m_result; }

    std::vector<std::pair<ElementKind, QCheckBox*>> kindBoxes;
    QSpinBox* largestBox = nullptr;
    QComboBox* criterionBox = nullptr;
    QSpinBox* secondsBox = nullptr;
    QComboBox* weightingBox = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* stopButton = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;
    QLabel* warning = nullptr; // the Lin-KK check's, shown only when it failed
    QTableWidget* table = nullptr;
    QCustomPlot* chart = nullptr;
    ChartMenu* popupMenu = nullptr; // of the chart: copy, "Save Picture..."
    QPushButton* useButton = nullptr;

  signals:
    void searchRequested();
    void stopRequested();
    void useRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* makeSettings();
    QLayout* makeSearchRow();
    QWidget* makeChart(Prompts& prompts);
    void listResult();
    void showSelected();
    void setSearching(bool searching);

    core::suggest::SuggestResult m_result;
    Spectrum m_measured;
    QCPCurve* m_measuredCurve = nullptr;
    QCPCurve* m_fittedCurve = nullptr;
};

} // namespace ferinax::ui
