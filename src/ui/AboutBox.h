#pragma once
// TAboutBox: the product name, its release label and where its user guide is.

#include <QDialog>

namespace ferinax::ui {

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* owner);
};

} // namespace ferinax::ui
