// TImpForm: the settings controls as one record (read into it, shown from it, every change
// copied into the Workspace), the statistics box, and the window's pause between a command's
// steps.
#include "ui/ImpForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <array>

#include "ui/controllers/FitController.h"

namespace ferinax::ui {

// Every change of a settings control is copied into the Workspace first.
void TImpForm::connectSettingsControls() {
    for (QLineEdit* edit : {Edit4, Edit5, Edit3, Edit6, DEdit1, UEdit2, Edit7, Edit1, Edit2})
        connect(edit, &QLineEdit::textChanged, this, &TImpForm::controlsEdited);
    for (QComboBox* box : {ComboBox2, ComboBox1})
        connect(box, &QComboBox::currentTextChanged, this, &TImpForm::controlsEdited);
    for (QRadioButton* weighting : {RadioButton1, RadioButton2, RadioButton3})
        connect(weighting, &QRadioButton::toggled, this, &TImpForm::controlsEdited);
    m_ws.controls = readControls();
}

void TImpForm::processPendingEvents() {
    QApplication::processEvents();
}

void TImpForm::showStatistics() {
    QStringList lines;
    for (const std::string& line : m_ws.statistics) lines.append(QString::fromStdString(line));
    // Seven empty lines are an empty box, as the box is at start.
    if (lines.join(QString()).isEmpty())
        Memo1->clear();
    else
        Memo1->setPlainText(lines.join('\n'));
}

int TImpForm::checkedWeighting() const {
    if (RadioButton1->isChecked()) return 1;
    if (RadioButton3->isChecked()) return 3;
    return 2;
}

ProjectSettings TImpForm::readControls() const {
    ProjectSettings controls;
    controls.FitAlgorithm = ComboBox2->currentText().toStdString();
    controls.plusPoints = Edit4->text().toStdString();
    controls.triesLimit = Edit5->text().toStdString();
    controls.iterations = Edit3->text().toStdString();
    controls.powellIterations = Edit6->text().toStdString();
    controls.from = DEdit1->text().toStdString();
    controls.to = UEdit2->text().toStdString();
    controls.points = Edit7->text().toStdString();
    controls.UParamCount = ComboBox1->currentText().toStdString();
    controls.ReFormula = Edit1->text().toStdString();
    controls.ImFormula = Edit2->text().toStdString();
    controls.FitFunction = checkedWeighting();
    return controls;
}

// The texts only: the U parameter count keeps its change reaction quiet (the core has taken
// the count).
void TImpForm::showControls() {
    const ProjectSettings& settings = m_ws.controls;
    const QScopedValueRollback showing(m_showingControls, true);
    m_fit->setAlgorithmText(QString::fromStdString(settings.FitAlgorithm));
    auto text = [](QLineEdit* edit, const std::string& value) {
        edit->setText(QString::fromStdString(value));
    };
    text(Edit4, settings.plusPoints);
    text(Edit5, settings.triesLimit);
    text(Edit3, settings.iterations);
    text(Edit6, settings.powellIterations);
    text(DEdit1, settings.from);
    text(UEdit2, settings.to);
    text(Edit7, settings.points);
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentText(QString::fromStdString(settings.UParamCount));
    }
    text(Edit1, settings.ReFormula);
    text(Edit2, settings.ImFormula);
    const std::array<QRadioButton*, 3> weightings = {RadioButton1, RadioButton2, RadioButton3};
    if (settings.FitFunction >= 1 && settings.FitFunction <= 3)
        weightings[static_cast<std::size_t>(settings.FitFunction - 1)]->setChecked(true);
}

void TImpForm::controlsEdited() {
    if (!m_showingControls) m_ws.controls = readControls();
}

} // namespace ferinax::ui
