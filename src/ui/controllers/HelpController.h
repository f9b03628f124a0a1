#pragma once
// The window side of help: the short help behind the "?" badges (each badge's label is named after
// its handler) and the Help menu: the user guide (F1), opened at the chapter of the part of the
// window that has the focus, and "About...".

#include <QObject>
#include <QStringList>

namespace ferinax::ui {

class HelpWindow;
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
    void About1Click();

  private:
    void showHelp(const QStringList& lines);
    // The guide's chapter for the part of the window that holds the focus.
    QString chapterForFocus() const;

    TImpForm& m_window;
    HelpWindow* m_guide = nullptr;
};

} // namespace ferinax::ui
