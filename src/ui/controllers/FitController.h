#pragma once
// The window side of fitting: "Fit Model", "Fit from Many Starts...", Stop, "Restore Previous
// Parameter Values" and the algorithm box. Every fit runs as a core FitJob on the fit thread; the
// window stays responsive and shows the fitting state until the job has ended.

#include <QObject>
#include <memory>
#include <optional>

#include "core/FitJob.h"
#include "fit/FitCommand.h"
#include "ui/FitThread.h"

class QEvent;

namespace ferinax::ui {

class InputLock;
class TImpForm;

class FitController final : public QObject {
    Q_OBJECT
  public:
    explicit FitController(TImpForm& window);
    ~FitController() override;

    // The texts of the fit's controls.
    FitSettings fitSettings() const;
    // The name shown in the algorithm box; setting it by program does not run the change.
    void setAlgorithmText(const QString& name);
    bool filterAlgorithmBox(QObject* watched, QEvent* event);

    // A fit command runs: from its checks until its results are shown.
    bool fitActive() const { return m_active; }
    // The fit's thread runs (its vectors change in place).
    bool fitRunning() const { return m_thread.running(); }
    // The window is asked to close: true while a fit holds it open. The fit is stopped and the
    // window closes once it has ended.
    bool holdClose();
    // The window is going: a running fit is stopped and waited for, its end not shown.
    void abandonFit();
    // The statistics box and the fitted curve show whether they belong to the spectrum as it is
    // now: after an edit of the spectrum they are greyed and dashed, with a note, until a fit
    // or an undo makes them current again.
    void showWhetherFitIsCurrent();
    // Runs on the fit's thread at each of the minimiser's checkpoints (for tests).
    void setCheckpointHook(std::function<void()> hook) { m_thread.checkpointHook = std::move(hook); }

  public slots:
    void Button3Click();
    void FitManyStarts1Click();
    void StopButtonClick();
    void SpeedButton12Click();
    void ComboBox2Change();
    void ComboBox2Enter();
    void ComboBox2KeyDown();
    void ComboBox2KeyPress();
    void ComboBox2KeyUp();

  signals:
    // A fit command has ended, shown or refused; for whoever waits on it.
    void fitEnded();

  private:
    bool m_staleShown = false;
    void startFit(std::optional<ManyStartsOptions> manyStarts);
    void jobEnded();
    void showFitResults(const FitResult& result);
    void finishFit();
    void applyFitState(bool fitting);
    // The normal state after a fit that gave no result, as Stop leaves it.
    void returnToNormalState();
    // Selects the first cell of column 3 that is not a number, if there is one.
    void selectInvalidInitialValue();
    bool stopRequested() const;

    TImpForm& m_window;
    FitThread m_thread;
    std::optional<core::FitJob> m_job;
    std::unique_ptr<ManyStartsControl> m_control;
    std::unique_ptr<InputLock> m_inputLock;
    bool m_active = false;
    bool m_closeAfterFit = false;
    int m_manyStarts = 20; // what "Fit from Many Starts..." offers
};

} // namespace ferinax::ui
