/*
 * Moves circuits between the board and their text or model file forms, and saves fit results as
 * JSON. Typed text and opened model files both become a CircuitReading, which showReading replays
 * on the board before it fills the parameter table. In the other direction the core produces the
 * text or file from the workspace. Failures arrive as results carrying a message and are shown as
 * prompts. A cancelled dialog ends the command without a message.
 */
#include "ui/controllers/CircuitTextController.h"

#include <QApplication>
#include <QClipboard>

#include "core/CircuitTextCommands.h"
#include "core/FitResultJson.h"
#include "data/ImpedancePyModelFile.h"
#include "model/notation/ModelFileConversion.h"
#include "model/notation/TextFault.h"
#include "ui/ImpForm.h"
#include "ui/Prompts.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {
namespace {

// Qt separates filters with two semicolons and takes the patterns from the parentheses. Opening
// and saving model files share this one.
const QString ModelFileFilter = "impedance.py model files (*.json);;All files (*)";
const QString JsonFilter = "JSON files (*.json)";

// fromStdString reads the bytes as UTF-8, matching the toStdString calls that hand text and paths
// to the core.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The reason, then the text with a caret under the offending character, in a fixed-width font
// so that the caret lines up.
QString faultMessage(const std::string& reason, const std::string& text, std::size_t offset) {
    // Both parts are escaped because the message is HTML and a typed < would otherwise be taken as
    // markup. The pre element keeps the spaces that position the caret.
    return "<p>" + qt(reason).toHtmlEscaped() + "</p><pre>" +
           qt(notation::pointAt(text, offset)).toHtmlEscaped() + "</pre>";
}

} // namespace

CircuitTextController::CircuitTextController(TImpForm& window) : m_window(window) {
    TImpForm& w = m_window;
    connect(w.EnterCircuitText1, &QAction::triggered, this,
            &CircuitTextController::EnterCircuitText1Click);
    // A lambda supplies the notation, which the action's signal cannot carry. Passing this as
    // context drops the connection when the controller is destroyed.
    connect(w.CopyCircuitCode1, &QAction::triggered, this,
            [this] { copyCircuitText(notation::CircuitNotation::Code); });
    connect(w.CopyCircuitImpedancePy1, &QAction::triggered, this,
            [this] { copyCircuitText(notation::CircuitNotation::ImpedancePy); });
    connect(w.CopyCircuitCdc1, &QAction::triggered, this,
            [this] { copyCircuitText(notation::CircuitNotation::Cdc); });
    connect(w.OpenModelFile1, &QAction::triggered, this,
            &CircuitTextController::OpenModelFile1Click);
    connect(w.SaveModelFile1, &QAction::triggered, this,
            &CircuitTextController::SaveModelFile1Click);
    connect(w.SaveFitJson1, &QAction::triggered, this, &CircuitTextController::SaveFitJson1Click);
}

void CircuitTextController::showReading(const notation::CircuitReading& reading) {
    core::Workspace& ws = m_window.workspace();
    // The circuit goes first because the settings belong to the parameters of the new circuit. If
    // the replay fails, its message is shown and the table settings are not applied.
    if (auto replayed = m_window.board().replayCircuitCode(reading.code); !replayed) {
        m_window.prompts().message(qt(replayed.message()));
        return;
    }
    // Changes only the workspace's table, so the visible one has to be refreshed afterwards.
    core::applyParameterSettings(ws.table, ws.fittingMode(), reading.settings);
    m_window.parameterTable().refreshTable();
}

// Asks until the text reads or the dialog is cancelled; a fault is shown with a caret under it
// and the same text offered again to mend.
void CircuitTextController::EnterCircuitText1Click() {
    core::Workspace& ws = m_window.workspace();
    while (const auto text = m_window.prompts().askText(
               "Enter Circuit as Text",
               "A circuit in impedance.py's notation (R0-p(R1,C1)), Boukamp's code "
               "([R(RC)], values in braces) or the program's circuit code:",
               m_lastText)) {
        // Stored before reading and untrimmed, so a faulty entry comes back exactly as typed, both
        // in the next pass and the next time the command is used.
        m_lastText = *text;
        // Starts at 0 in each pass, so the caret never uses a position from an earlier attempt.
        std::size_t offset = 0;
        // The offset counts within this trimmed text, so the fault message must show the same
        // string. After two leading blanks, offset 0 is the third character of the entry.
        const std::string typed = text->trimmed().toStdString();
        const auto reading = notation::readCircuitText(typed, ws.UParamCount, &offset);
        if (reading) {
            showReading(*reading);
            // The dialog closes once the text has been read, even if the board then refuses the
            // circuit. The entry is still offered next time.
            return;
        }
        m_window.prompts().message(faultMessage(reading.message(), typed, offset));
    }
}

void CircuitTextController::copyCircuitText(notation::CircuitNotation notation) {
    const auto text = core::circuitText(m_window.workspace(), notation);
    // If the circuit cannot be written in this notation, the reason is shown and the clipboard
    // keeps its content.
    if (!text) {
        m_window.prompts().message(qt(text.message()));
        return;
    }
    QApplication::clipboard()->setText(qt(*text));
}

void CircuitTextController::OpenModelFile1Click() {
    const auto path = m_window.prompts().openFile(QString(), ModelFileFilter);
    if (!path) return;
    core::Workspace& ws = m_window.workspace();
    // Reading the file and turning it into a circuit fail separately, each with its own message.
    // Both come before showReading, so a bad file leaves board and table unchanged.
    const auto file = readImpedancePyModel(path->toStdString());
    if (!file) {
        m_window.prompts().message(qt(file.message()));
        return;
    }
    const auto reading = notation::circuitOfModelFile(*file, ws.UParamCount);
    if (!reading) {
        m_window.prompts().message(qt(reading.message()));
        return;
    }
    showReading(*reading);
}

void CircuitTextController::SaveModelFile1Click() {
    const auto path = m_window.prompts().saveFile(QString(), "model.json", ModelFileFilter);
    if (!path) return;
    // Only a failure is reported; a successful save shows nothing.
    if (auto saved = core::saveModelFile(m_window.workspace(), path->toStdString()); !saved)
        m_window.prompts().message(qt(saved.message()));
}

void CircuitTextController::SaveFitJson1Click() {
    const auto path = m_window.prompts().saveFile(QString(), "fit.json", JsonFilter);
    if (!path) return;
    if (auto saved = core::saveFitResultJson(m_window.workspace(), path->toStdString()); !saved)
        m_window.prompts().message(qt(saved.message()));
}

} // namespace ferinax::ui
