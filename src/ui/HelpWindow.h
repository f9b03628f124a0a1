#pragma once
// The user guide inside the program: its HTML pages in a browser with back, forward, contents
// and a search field. The guide is built with the program and installed beside it.

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace ferinax::ui {

// The folder of the guide's pages: beside an installed program (share/ferinax/guide), else the
// build's; empty when neither holds the guide.
QString guideFolder();

class HelpWindow final : public QWidget {
    Q_OBJECT
  public:
    HelpWindow(const QString& folder, QWidget* owner);

    // Shows a page of the guide ("03-fitting.html"), the window raised.
    void showPage(const QString& page);
    QTextBrowser* browser() const { return m_browser; }

  public slots:
    // The next place the search text occurs, from the cursor on and then from the top; the
    // status says when it occurs nowhere.
    void findNext();

  private:
    QString m_folder;
    QTextBrowser* m_browser;
    QToolButton *m_back, *m_forward, *m_contents;
    QLineEdit* m_search;
    QLabel* m_status;
};

} // namespace ferinax::ui
