#pragma once
// Tsubtraction, "Subtract element": the kind of element in ComboBox2 and the edit boxes of its
// values (Edit1 ... Edit12, only those of the chosen kind shown). The window subtracts; the dialog
// closes after OK whether the values were accepted or refused.

#include <QDialog>
#include <QStringList>
#include <array>

#include "analysis/SubtractionEl.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ferinax::ui {

class Tsubtraction : public QDialog {
    Q_OBJECT
  public:
    explicit Tsubtraction(QWidget* owner);

    // The kind chosen in ComboBox2.
    SubtractionKind kind() const;
    // Edit1 ... Edit12 by number.
    QLineEdit* valueBox(int number) const { return m_boxes.at(number - 1); }
    // The texts of the chosen kind's boxes, in the order its values are read.
    QStringList valueTexts() const;

    QComboBox* ComboBox2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

  signals:
    // OK with the chosen kind and its texts, before the dialog closes.
    void subtractRequested(ferinax::SubtractionKind kind, const QStringList& texts);

  public slots:
    // Shows exactly the boxes of the chosen kind.
    void ComboBox2Change();

  private:
    void buildValueBoxes();
    QLineEdit* boxNamed(const char* name) const;
    void OKBtnClick();

    std::array<QLineEdit*, 12> m_boxes{};
};

} // namespace ferinax::ui
