#pragma once
// The series of spectra: "Open Series..." (data files, a folder or a series file), "Save
// Series", "Fit Series" with Stop, "Parameters over the Series" and "DRT over the Series", and
// the series panel. The series lives in the Workspace; a chosen row is opened as "Open Data File"
// opens a file, with the series' fitted curve. The fit runs on SeriesFitRunner's thread with
// core::fitFiles and touches nothing of the window's own work.

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "core/BatchFitting.h"
#include "core/SeriesTemplate.h"

namespace ferinax::ui {

class TImpForm;
class SeriesPanel;
class SeriesFitRunner;
class SeriesParametersWindow;
class SeriesDrtWindow;

class SeriesController final : public QObject {
    Q_OBJECT
  public:
    explicit SeriesController(TImpForm& window);
    ~SeriesController() override;

    SeriesPanel& panel() { return *m_panel; }
    SeriesFitRunner& runner() { return *m_runner; }
    bool fitRunning() const;
    // The series' windows once opened.
    SeriesParametersWindow* parametersWindow() const;
    SeriesDrtWindow* drtWindow() const;

  public slots:
    void OpenSeries1Click();
    void SaveSeries1Click();
    void FitSeries1Click();
    void StopSeries1Click();
    void SeriesParameters1Click();
    void SeriesDrt1Click();

  signals:
    void fitEnded();

  private:
    void openChosen(const QStringList& paths);
    void showSeries();
    void showEntry(int row);
    void editValue(int row, const QString& text);
    void editVariable(const QString& name);
    void moveEntry(int from, int to);
    void useMeasurementTimes();
    void fitFinished(const std::vector<core::BatchRow>& rows);

    TImpForm& m_window;
    SeriesPanel* m_panel = nullptr;
    SeriesFitRunner* m_runner = nullptr;
    std::optional<core::SeriesTemplate> m_running; // the running fit's template
    QPointer<SeriesParametersWindow> m_parameters;
    QPointer<SeriesDrtWindow> m_drt;
};

} // namespace ferinax::ui
