// TImpForm: the commands beyond the classic ones: "Fit from Many Starts...", "Fit Details" and
// "Linear KK (automatic)". Each follows the enabled state of the command it stands beside; the
// fitting controller runs the first.
#include <QAction>

#include "ui/AutoLinearKKWindow.h"
#include "ui/FitDetailsWindow.h"
#include "ui/ImpForm.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

namespace {

void follow(QAction* follower, QAction* leader) {
    follower->setEnabled(leader->isEnabled());
    QObject::connect(leader, &QAction::enabledChanged, follower, &QAction::setEnabled);
}

} // namespace

void TImpForm::connectFitExtras() {
    follow(FitManyStarts1, FitModel1);
    follow(FitDetails1, ShowResiduals1);
    follow(AutoLinearKK1, LinearKKCheck1);
    connect(FitDetails1, &QAction::triggered, this, &TImpForm::FitDetails1Click);
    connect(AutoLinearKK1, &QAction::triggered, this, &TImpForm::AutoLinearKK1Click);
    connect(m_windows.AutoLinearKK, &AutoLinearKKWindow::checkRequested, this, [this] {
        if (m_ws.ExperimentalSpectrum.empty()) return m_prompts->message("No data");
        AutoLinearKK1Click();
    });
}

void TImpForm::AutoLinearKK1Click() {
    AutoLinearKKWindow& window = *m_windows.AutoLinearKK;
    const auto options = window.options();
    if (!options) return m_prompts->message(QString::fromStdString(options.message()));
    window.clearBars();
    const auto result = autoLinearKKTest(m_ws.ExperimentalSpectrum, *options);
    if (!result) return m_prompts->message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

void TImpForm::FitDetails1Click() {
    if (m_ws.lastFit.empty()) return m_prompts->message("No fit yet");
    m_windows.FitDetails->showDetails(m_ws.lastFit);
}

} // namespace ferinax::ui
