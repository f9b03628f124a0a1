// TImpForm: the short-help badges, the Help menu, the data folder and the secondary windows.
#include "ui/ImpForm.h"

#include <QDialog>
#include <QScopedValueRollback>
#include <QStringList>

#include "ui/AboutBox.h"
#include "ui/Addresses.h"
#include "ui/CreateReportDialog.h"
#include "ui/DataFolderStore.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

// Answers the help badges, the Help menu and the commands that open secondary windows. Each badge
// handler gives its lines to showHelp, which joins them into a single message for m_prompts; the
// online pages go through the same object. The report window is shown without waiting, while the
// about box and the model library run with exec and hold their handlers until they close.
void TImpForm::showHelp(const QStringList& lines) {
    m_prompts->message(lines.join("\r\n"));
}

void TImpForm::Label40Click() {
    // Each string is one line of the message and an empty string makes a blank line, so the
    // wrapping of the text is decided here.
    showHelp({"\"CIRCUIT PARAMETERS. CONSTRAINTS AND RESULTS\" table is ",
              "for setting constraints, initial values of circuit parameters,",
              "and for collecting the output of fitting procedures.", "",
              "CIRCUIT PARAMETERS:", "C - capacitance (F);", "R - resistance (Ohm);",
              "L - inductance (H);", "W - Warburg coefficient (Ohm s-0.5);",
              "P - parameter of constant phase element, preexponential factor;",
              "n - parameter of constant phase element, exponent;",
              "Wsr, Wsc - parameters of the \"Warburg Short\" element.",
              "Wor, Woc - parameters of the \"Warburg Open\" element.",
              "Yg, Kg - parameters of the Gerischer element.",
              "UP - parameters of the User Defined element"});
}

void TImpForm::Label43Click() {
    showHelp({"EQUIVALENT CIRCUIT panel is for assembling of equivalent",
              "circuits (EEC). An EEC must contain at least two elements.",
              "-----------------------------------------",
              "How to assemble an EEC:", "-----------------------------------------",
              "1. Click the blue line in the EEC panel.",
              "2. Select an element from the pop-up menu.",
              "3. Add more elements by clicking the existing element and choosing",
              "    either SERIES or PARALLEL connection of a new element.",
              "4. Set parameter values (for simulation) or constraints (for fitting)",
              "    in the table and start simulation/fitting.", "",
              "See online Help for more information."});
}

void TImpForm::Label46Click() {
    showHelp({"IMPEDANCE SPECTRA panel is for plotting experimental, fitted",
              "and/or simulated impedance spectra as Nyquist or Bode plots.", "",
              "A spectrum can be loaded from a file or obtained by simulation/fitting.", "",
              "See online Help for more information."});
}

void TImpForm::Label47Click() {
    showHelp(
        {"FITTING, SIMULATION AND USER-DEFINED ELEMENT SETTINGS", "",
         "In this panel you may set algorithm and minimisation function for fitting impedance",
         "data to an equivalent circuit, set frequency range for spectrum simulation and define",
         "a user-defined element."});
}

void TImpForm::OpenHelpFile1Click() {
    m_prompts->openAddress(OnlineHelpAddress);
}

void TImpForm::aboutQuillon1Click() {
    m_prompts->openAddress(HomePageAddress);
}

void TImpForm::About1Click() {
    // Without an about box the command does nothing; the report command below treats its window
    // the same way.
    if (m_windows.AboutBox) m_windows.AboutBox->exec();
}

void TImpForm::SavePath1Click() {
    const QString folder = QString::fromStdString(m_ws.DataFolder);
    // FormCreate reads this folder back through loadDataFolder at the next start. The workspace's
    // own DataFolder is left as it is.
    saveDataFolder(folder);
    m_prompts->message("New path is " + folder);
}

void TImpForm::CreateReport1Click() {
    if (!m_windows.TCreateReport) return;
    // Shown over the middle of the main window, wherever it was left before.
    QWidget* report = m_windows.TCreateReport;
    // The centre of the report's own rectangle is half its size, so subtracting it turns a centre
    // into a top left corner. With the main window centred on (500, 400) and a report of 300 by
    // 200, the corner goes to (500 - 149, 400 - 99) = (351, 301).
    report->move(geometry().center() - report->rect().center());
    report->show();
    report->raise();
}

void TImpForm::Library1Click() {
    // Board clicks made while the library is open never open menus.
    QScopedValueRollback replaying(m_replayMode, true);
    // exec runs its own event loop and returns when the library closes; m_replayMode then gets
    // back the value it had before, not simply false.
    m_windows.ModelLibrary->exec();
}

} // namespace ferinax::ui
