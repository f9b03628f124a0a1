#include "ui/CreateReportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferinax::ui {

TCreateReport::TCreateReport(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle("Create Report");
    setObjectName("TCreateReport");
    auto* column = new QVBoxLayout(this);
    auto box = [this, column](const char* name, const char* caption) {
        auto* check = new QCheckBox(caption, this);
        check->setObjectName(name);
        check->setChecked(true);
        column->addWidget(check);
        return check;
    };
    CheckBox1 = box("CheckBox1", "File Name");
    CheckBox2 = box("CheckBox2", "Equivalent Circuit");
    CheckBox3 = box("CheckBox3", "Impedance Spectrum");
    CheckBox4 = box("CheckBox4", "Parameters");
    CheckBox5 = box("CheckBox5", "Statistics of the Model");
    CheckBox6 = box("CheckBox6", "Algorithm");
    CheckBox7 = box("CheckBox7", "Number of Iterations");
    CheckBox8 = box("CheckBox8", "Optimisation Function");
    column->addSpacing(8);
    Button1 = new QPushButton("Create HTML Report", this);
    Button1->setObjectName("Button1");
    column->addWidget(Button1);
    Label1 = new QLabel("NOTE. A separate folder will be created for graphical files", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    column->addWidget(Label1);
    connect(Button1, &QPushButton::clicked, this, &TCreateReport::Button1Click);
    resize(300, 300);
    hide();
}

ReportSections TCreateReport::sections() const {
    ReportSections chosen;
    chosen.FileName = CheckBox1->isChecked();
    chosen.EquivalentCircuit = CheckBox2->isChecked();
    chosen.ImpedanceSpectrum = CheckBox3->isChecked();
    chosen.Parameters = CheckBox4->isChecked();
    chosen.Statistics = CheckBox5->isChecked();
    chosen.Algorithm = CheckBox6->isChecked();
    chosen.Iterations = CheckBox7->isChecked();
    chosen.OptimisationFunction = CheckBox8->isChecked();
    return chosen;
}

// The window closes and the main window repaints before the pictures are taken.
void TCreateReport::Button1Click() {
    close();
    QApplication::processEvents();
    emit createRequested(sections());
}

} // namespace ferinax::ui
