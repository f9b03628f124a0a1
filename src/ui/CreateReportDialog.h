#pragma once
// TCreateReport, the "Create Report" window: eight check boxes choose the report's sections and
// "Create HTML Report" hands them to the main window, which writes the page and its pictures.

#include <QWidget>

#include "data/HtmlReport.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ferinax::ui {

class TCreateReport : public QWidget {
    Q_OBJECT
  public:
    explicit TCreateReport(QWidget* owner);

    // The sections as the boxes are ticked.
    ReportSections sections() const;

    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7,
        *CheckBox8;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;

  signals:
    void createRequested(const ferinax::ReportSections& sections);

  public slots:
    void Button1Click();
};

} // namespace ferinax::ui
