// TImpForm: the text exports of the File menu and of the table's pop-up menu: the three spectra,
// the results line and the table. The core writes each file whole or not at all; a failure is
// shown with the file's name and its cause.
#include "ui/ImpForm.h"

#include "core/ExportCommands.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

namespace {

// SaveDialog1 of the main window, shared by the spectrum savers and "Add Results To File".
const SaveDialogSettings SaveDialog1{"Save", "Data1.txt", "Text File (*.txt)", "txt"};
// SaveDialog3, of "Save data in *.txt".
const SaveDialogSettings SaveDialog3{"Save as *.txt", "TextFile1", "Text files (*.txt)", "txt"};

} // namespace

void TImpForm::SaveSpectrum1Click() {
    const auto chosen =
        m_prompts->saveFileWith(QString::fromStdString(m_ws.DataFolder), SaveDialog1);
    if (!chosen) return;
    if (auto saved = core::saveSpectrum(m_ws, chosen->toStdString()); !saved)
        showSaveFailure(saved);
}

void TImpForm::Savefittedspectrum1Click() {
    const auto chosen =
        m_prompts->saveFileWith(QString::fromStdString(m_ws.DataFolder), SaveDialog1);
    if (!chosen) return;
    if (auto saved = core::saveFittedSpectrum(m_ws, chosen->toStdString()); !saved)
        showSaveFailure(saved);
}

void TImpForm::Savesimulatedspectrum1Click() {
    const auto chosen =
        m_prompts->saveFileWith(QString::fromStdString(m_ws.DataFolder), SaveDialog1);
    if (!chosen) return;
    if (auto saved = core::saveSimulatedSpectrum(m_ws, chosen->toStdString()); !saved)
        showSaveFailure(fail(saved.message()));
}

// The line is appended to a file the user already has; the dialog starts where it likes.
void TImpForm::Saveresultstofile1Click() {
    const auto chosen = m_prompts->saveFileWith(QString(), SaveDialog1);
    if (!chosen) return;
    if (auto added = core::addResultsToFile(m_ws, chosen->toStdString()); !added)
        showSaveFailure(added);
}

void TImpForm::ExporttoASCII1Click() {
    const auto chosen = m_prompts->saveFileWith(QString(), SaveDialog3);
    if (!chosen) return;
    if (auto saved = core::saveTableText(m_ws, chosen->toStdString()); !saved)
        showSaveFailure(saved);
}

} // namespace ferinax::ui
