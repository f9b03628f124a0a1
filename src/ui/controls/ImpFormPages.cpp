// The main window's controls: the settings pages "Fitting", "Simulation" and "U-element".
#include "ui/controls/ImpFormControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "ui/WaitIndicator.h"

namespace ferinax::ui {

namespace {

QLabel* label(QWidget* parent, const QString& text, QRect geometry, bool wrap = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setWordWrap(wrap);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& text, QRect geometry) {
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(geometry);
    return e;
}

} // namespace

void ImpFormControls::buildSettingsPages(QWidget* client) {
    PageControl1 = new QTabWidget(client);
    PageControl1->setGeometry(457, 232, 323, 289);
    PageControl1->setStyleSheet("QTabBar::tab { padding: 3px 0px; }");
    PageControl1->tabBar()->setExpanding(false);
    TabSheet1 = new QWidget;
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet1, "      Fitting       ");
    PageControl1->addTab(TabSheet3, "     Simulation     ");
    PageControl1->addTab(TabSheet4, "     U-element    ");
    buildFittingPage();
    buildSimulationPage();
    buildUElementPage();
}

void ImpFormControls::buildFittingPage() {
    GroupBox5 = new QGroupBox("Algorithm", TabSheet1);
    GroupBox5->setGeometry(8, 6, 146, 50);
    // The box shows any name a project sets ("PAM", "LBFG"); the user only picks from the list.
    ComboBox2 = new QComboBox(GroupBox5);
    ComboBox2->setEditable(true);
    ComboBox2->lineEdit()->setReadOnly(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems({"NM Simp", "Powell", "LevMarq", "Newton"});
    ComboBox2->setCurrentIndex(ComboBox2->findText("LevMarq"));
    ComboBox2->setGeometry(8, 20, 130, 22);

    GroupBox3 = new QGroupBox("Max. iterations", TabSheet1);
    GroupBox3->setGeometry(162, 6, 146, 50);
    Edit3 = edit(GroupBox3, "10000", {8, 20, 130, 22});
    Edit6 = edit(GroupBox3, "300", {8, 20, 130, 22});
    Edit6->hide();

    GroupBox1 = new QGroupBox("Function", TabSheet1);
    GroupBox1->setGeometry(8, 60, 300, 44);
    RadioButton1 = new QRadioButton("Unweighted", GroupBox1);
    RadioButton2 = new QRadioButton("Amplitude", GroupBox1);
    RadioButton3 = new QRadioButton("Parametric", GroupBox1);
    RadioButton1->setGeometry(8, 19, 96, 18);
    RadioButton2->setGeometry(106, 19, 90, 18);
    RadioButton3->setGeometry(200, 19, 94, 18);
    RadioButton2->setChecked(true);
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
        b->setCursor(Qt::PointingHandCursor);

    Memo1 = new QPlainTextEdit(TabSheet1);
    Memo1->setGeometry(8, 110, 300, 102);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    Label37 = label(TabSheet1, "Warning:", {8, 218, 56, 14});
    Label36 = label(TabSheet1,
                    "The relative deviation of the calculated spectrum from the measured data "
                    "exceeds 2%",
                    {64, 216, 244, 44}, true);
    for (QLabel* l : {Label36, Label37}) {
        l->setStyleSheet("color: #b00000;");
        l->hide();
    }

    StopButton = new QPushButton("Stop", TabSheet1);
    StopButton->setGeometry(8, 232, 60, 24);
    StopButton->hide();
    Waitimage = new WaitIndicator(TabSheet1);
    Waitimage->setGeometry(76, 234, 20, 20);
    Waitimage->hide();
    ProgressBar1 = new QProgressBar(TabSheet1);
    ProgressBar1->setGeometry(104, 236, 204, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
}

void ImpFormControls::buildSimulationPage() {
    auto* range = new QGroupBox("Frequency range, Hz", TabSheet3);
    range->setGeometry(8, 6, 300, 78);
    label(range, "Min.", {10, 22, 40, 20});
    DEdit1 = edit(range, "0.001", {52, 22, 110, 22});
    label(range, "Max.", {10, 48, 40, 20});
    UEdit2 = edit(range, "100000", {52, 48, 110, 22});

    auto* points = new QGroupBox("Number of points", TabSheet3);
    points->setGeometry(8, 92, 300, 52);
    Edit7 = edit(points, "101", {10, 20, 110, 22});
}

void ImpFormControls::buildUElementPage() {
    label(TabSheet4, "ReZ  -   Expression for real part of impedance f(w,P1...P5)", {8, 8, 300, 30},
          true);
    Edit1 = edit(TabSheet4, "P1", {8, 40, 300, 22});
    label(TabSheet4, "-ImZ  -  Expression for imaginary part of impedance -f(w,P1...P5)",
          {8, 72, 300, 30}, true);
    Edit2 = edit(TabSheet4, "0", {8, 104, 300, 22});
    label(TabSheet4, "Number of parameters P1.....P5:", {8, 142, 200, 22});
    ComboBox1 = new QComboBox(TabSheet4);
    ComboBox1->addItems({"1", "2", "3", "4", "5"});
    ComboBox1->setGeometry(210, 142, 60, 22);
}

} // namespace ferinax::ui
