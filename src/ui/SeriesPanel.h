#pragma once
// The series panel: the files of a series in their order with their points, frequency range,
// series value (editable) and status; the series variable's name; moving a file up or down; the
// choice between independent and chained fits; "Fit Series" and Stop (the menu's actions) and
// the progress in total. It floats beside the main window, whose layout is fixed, and draws and
// forwards only: the series controller changes the series.

#include <QDockWidget>
#include <QString>

#include "core/Series.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class QAction;

namespace ferinax::ui {

class SeriesPanel final : public QDockWidget {
    Q_OBJECT
  public:
    enum Column { File, Points, Frequencies, Value, Status, ColumnCount };

    SeriesPanel(QWidget* parent, QAction* fit, QAction* stop);
    ~SeriesPanel() override;

    void showSeries(const core::Series& series);
    // While a fit runs: every file waits, the order cannot change.
    void showFitStarted(int files);
    void showFileProgress(int row, int position);
    void showTotalProgress(int finished, int total);
    void showFitEnded();

    bool chained() const;
    int selectedRow() const;

    QTableWidget* table() const { return m_table; }
    QLineEdit* variableEdit() const { return m_variable; }
    QCheckBox* chainBox() const { return m_chained; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QPushButton* timesButton() const { return m_times; }
    QToolButton* fitButton() const { return m_fit; }
    QToolButton* stopButton() const { return m_stop; }
    QProgressBar* progressBar() const { return m_progress; }

  signals:
    void rowChosen(int row);
    void valueEdited(int row, const QString& text);
    void variableEdited(const QString& name);
    void moveRequested(int from, int to);
    void timesRequested();

  private:
    void buildControls(QAction* fit, QAction* stop);
    void connectControls();
    void setText(int row, int column, const QString& text);
    void requestMove(int step);

    QTableWidget* m_table = nullptr;
    QLineEdit* m_variable = nullptr;
    QCheckBox* m_chained = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_times = nullptr;
    QToolButton* m_fit = nullptr;
    QToolButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_showing = false; // set while the table is filled: its edits are not the user's
};

} // namespace ferinax::ui
