#pragma once
// The window side of help: the short help behind the "?" badges (each badge's label is named after
// its handler) and the Help menu.

#include <QObject>
#include <QStringList>

namespace ferinax::ui {

class TImpForm;

class HelpController final : public QObject {
    Q_OBJECT
  public:
    explicit HelpController(TImpForm& window);

  public slots:
    void Label40Click();
    void Label43Click();
    void Label46Click();
    void Label47Click();
    void OpenHelpFile1Click();
    void aboutQuillon1Click();
    void About1Click();

  private:
    void showHelp(const QStringList& lines);

    TImpForm& m_window;
};

} // namespace ferinax::ui
