/*
 * Finds the guide's folder and shows its pages in a text browser with navigation and search. The
 * browser keeps the history and enables Back and Forward through its signals; showPage adds to
 * that history by setting a new source. The search works on the loaded page alone, moving the
 * browser's cursor from match to match.
 */
#include "ui/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/WindowPlacement.h"

namespace ferinax::ui {

// The first folder holding index.html wins, so an installed guide comes before the build's.
// canonicalPath removes the ".." from the result.
QString guideFolder() {
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + "/../share/ferinax/guide",
        QStringLiteral(FERINAX_GUIDE_BUILD_DIR),
    };
    for (const QString& folder : candidates)
        if (QFileInfo::exists(folder + "/index.html")) return QDir(folder).canonicalPath();
    return {};
}

HelpWindow::HelpWindow(const QString& folder, QWidget* owner)
    : QWidget(owner, Qt::Window), m_folder(folder), m_browser(new QTextBrowser(this)),
      m_back(new QToolButton(this)), m_forward(new QToolButton(this)),
      m_contents(new QToolButton(this)), m_search(new QLineEdit(this)),
      m_status(new QLabel(this)) {
    setObjectName("HelpWindow");
    setWindowTitle("Ferinax User Guide");
    resize(880, 660); // the pictures of the main window fit across

    m_back->setText("Back");
    m_forward->setText("Forward");
    m_contents->setText("Contents");
    m_back->setObjectName("HelpBack");
    m_forward->setObjectName("HelpForward");
    m_contents->setObjectName("HelpContents");
    m_search->setObjectName("HelpSearch");
    m_status->setObjectName("HelpStatus");
    m_search->setPlaceholderText("Search this page");
    m_search->setClearButtonEnabled(true);
    // No history exists yet; the browser's availability signals take over from here.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_browser->setSearchPaths({folder});
    m_browser->setOpenExternalLinks(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_contents);
    bar->addStretch();
    bar->addWidget(m_status);
    bar->addWidget(m_search);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QToolButton::clicked, this, [this] { showPage("index.html"); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    // A "Not found" belongs to the old text, so it goes as soon as the text changes.
    connect(m_search, &QLineEdit::textChanged, m_status, &QLabel::clear);
    WindowPlacement::manage(this);
}

void HelpWindow::showPage(const QString& page) {
    m_browser->setSource(QUrl::fromLocalFile(m_folder + "/" + page));
    show();
    raise();
    activateWindow();
}

// A match moves the cursor, so pressing Return again goes on from there. On a miss the search
// restarts once from the top; if that fails too, the cursor stays at the top.
void HelpWindow::findNext() {
    const QString text = m_search->text();
    if (text.isEmpty()) return;
    m_status->clear();
    if (m_browser->find(text)) return;
    QTextCursor top = m_browser->textCursor();
    top.movePosition(QTextCursor::Start);
    m_browser->setTextCursor(top);
    if (!m_browser->find(text)) m_status->setText("Not found");
}

} // namespace ferinax::ui
