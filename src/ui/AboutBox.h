#pragma once
// TAboutBox: the product name, its release label and a link to the maker's home page.

#include <QDialog>

namespace ferinax::ui {

class Prompts;

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    TAboutBox(QWidget* owner, Prompts& prompts);

  private:
    Prompts& m_prompts;
};

} // namespace ferinax::ui
