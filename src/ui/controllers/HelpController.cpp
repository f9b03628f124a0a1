/*
 * Answers the help badges and the Help menu. A badge's slot hands its lines to showHelp, which
 * puts them in a message prompt. The user guide takes a longer path: its folder is looked up, its
 * window is made on the first request, and chapterForFocus picks the page from the widget that
 * holds the focus.
 */
#include "ui/controllers/HelpController.h"

#include <QAction>
#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <qcustomplot.h>
#include <QDialog>
#include <QStringList>

#include "ui/AboutBox.h"
#include "ui/HelpBadge.h"
#include "ui/HelpWindow.h"
#include "ui/ImpForm.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

// The badges and actions are used here, so the window must have created them before it makes this
// controller. The window is also the QObject parent and deletes the controller with itself.
HelpController::HelpController(TImpForm& window) : QObject(&window), m_window(window) {
    connect(window.Panel5, &HelpBadge::clicked, this, &HelpController::Label40Click);
    connect(window.Panel7, &HelpBadge::clicked, this, &HelpController::Label43Click);
    connect(window.Panel9, &HelpBadge::clicked, this, &HelpController::Label46Click);
    connect(window.Panel10, &HelpBadge::clicked, this, &HelpController::Label47Click);
    connect(window.OpenHelpFile1, &QAction::triggered, this, &HelpController::OpenHelpFile1Click);
    connect(window.About1, &QAction::triggered, this, &HelpController::About1Click);
}

// The line break goes only between items: two lines give one CR LF, and nothing follows the last.
void HelpController::showHelp(const QStringList& lines) {
    m_window.prompts().message(lines.join("\r\n"));
}

void HelpController::Label40Click() {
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

void HelpController::Label43Click() {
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

void HelpController::Label46Click() {
    showHelp({"IMPEDANCE SPECTRA panel is for plotting experimental, fitted",
              "and/or simulated impedance spectra as Nyquist or Bode plots.", "",
              "A spectrum can be loaded from a file or obtained by simulation/fitting.", "",
              "See online Help for more information."});
}

void HelpController::Label47Click() {
    showHelp(
        {"FITTING, SIMULATION AND USER-DEFINED ELEMENT SETTINGS", "",
         "In this panel you may set algorithm and minimisation function for fitting impedance",
         "data to an equivalent circuit, set frequency range for spectrum simulation and define",
         "a user-defined element."});
}

// The folder is looked up on every request, so the message can appear even when a guide window
// exists from an earlier one.
void HelpController::OpenHelpFile1Click() {
    const QString folder = guideFolder();
    if (folder.isEmpty())
        return m_window.prompts().message("The user guide is not installed beside the program.");
    // The window is kept for later requests with the folder it was made with. m_guide is a plain
    // pointer that nothing here resets, so the guide window must not be deleted on its own, for
    // example by closing it.
    if (!m_guide) m_guide = new HelpWindow(folder, &m_window);
    m_guide->showPage(chapterForFocus());
}

// The tests run in order and the first match wins. With no focus widget none of them matches and
// the guide opens at its index.
QString HelpController::chapterForFocus() const {
    const TImpForm& w = m_window;
    // The part that last held the focus, also while the guide's own window is the active one.
    const QWidget* focus = w.focusWidget();
    // isAncestorOf is false for the widget itself, which is why Chart1, which can hold the focus
    // directly, is also compared by pointer below.
    auto within = [focus](const QWidget* part) { return focus && part->isAncestorOf(focus); };
    if (within(w.ScrollBox1)) return "02-building-a-circuit.html";
    if (within(w.Panel3) || within(w.PageControl1)) return "03-fitting.html";
    if (focus == w.Chart1 || within(w.Chart1)) return "01-opening-data.html";
    return "index.html";
}

// Without an About box the click does nothing; exec otherwise returns only once the dialog is
// closed.
void HelpController::About1Click() {
    if (m_window.windows().AboutBox) m_window.windows().AboutBox->exec();
}

} // namespace ferinax::ui
