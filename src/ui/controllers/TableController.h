#pragma once
// The window side of the parameter table and the two modes: the grid and its model, the Fix
// boxes, the U parameter count, the table's menu, and "Fitting" / "Simulation" with what each
// mode shows (the table's title and columns, the fit settings' look, the settings page).

#include <QObject>

#include "core/Workspace.h"

namespace ferinax::ui {

class ParameterGridModel;
class TImpForm;

class TableController final : public QObject {
    Q_OBJECT
  public:
    explicit TableController(TImpForm& window);

    ParameterGridModel& model() { return *m_model; }
    // The grid shows the workspace's table again.
    void refreshTable();
    // Checks a mode, running its switch when it changes, and shows it.
    void selectMode(core::Mode mode);
    // The radio buttons and the look of the mode follow the Workspace's mode when it changed.
    void showMode();
    // The table's "?" badge beside whichever of its two titles is shown.
    void placeTableBadge();
    // The fit settings turn grey in Simulation mode and black, with navy titles, in Fitting mode.
    void setFitSettingsLook(bool active);

  public slots:
    void RadioButton4Click();
    void RadioButton5Click();
    void CheckBox1Click(int row);
    void ComboBox1Change();
    void Maximize3Click();
    void Minimize3Click();

  protected:
    // The pointing hand over a Fix box.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutTableColumns();
    void showModeLook();

    TImpForm& m_window;
    ParameterGridModel* m_model;
    core::Mode m_shownMode = core::Mode::Simulation;
};

} // namespace ferinax::ui
