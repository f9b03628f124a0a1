#pragma once
// TOKBottomDlg, "Normalize by surface area": the factor that "Multiply by Constant" applies to
// ReZ and -ImZ of every point. The window does the multiplication; the dialog closes after OK
// whether the factor was accepted or refused.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ferinax::ui {

class TOKBottomDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TOKBottomDlg(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the factor, "1" at start; kept between openings
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

  signals:
    // OK with the typed text, before the dialog closes.
    void multiplyRequested(const QString& factor);

  private:
    void OKBtnClick();
    void CancelBtnClick();
};

} // namespace ferinax::ui
