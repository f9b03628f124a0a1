#pragma once
// Every message box, confirmation, file dialog and browser call of the window goes through this
// interface: the program shows Qt's dialogs, the tests answer from a script.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;

namespace ferinax::ui {

// A save dialog's settings: its title, the name it proposes, its filter and the extension it
// adds to a name typed without one.
struct SaveDialogSettings {
    QString title;
    QString proposedName;
    QString filter;
    QString defaultSuffix;
};

class Prompts {
  public:
    virtual ~Prompts() = default;

    // A modal message box with the program's text.
    virtual void message(const QString& text) = 0;
    // An OK/Cancel box; true for OK.
    virtual bool confirm(const QString& caption, const QString& question) = 0;
    // An open dialog starting in `folder`; nullopt when cancelled. An empty filter shows all files.
    virtual std::optional<QString> openFile(const QString& folder, const QString& filter) = 0;
    // An open dialog for several files at once; nullopt when cancelled.
    virtual std::optional<QStringList> openFiles(const QString& folder, const QString& filter) = 0;
    // A save dialog starting in `folder` with a proposed name.
    virtual std::optional<QString> saveFile(const QString& folder, const QString& proposedName,
                                            const QString& filter) = 0;
    // A save dialog with a title and a default extension, starting in `folder` (its own default
    // folder when empty).
    virtual std::optional<QString> saveFileWith(const QString& folder,
                                                const SaveDialogSettings& settings) = 0;
    // Opens a web address in the system's browser.
    virtual void openAddress(const QUrl& address) = 0;
    // The colour and font dialogs; nullopt when cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    // A whole number between the bounds, offered as `value`; nullopt when cancelled.
    virtual std::optional<int> askInteger(const QString& caption, const QString& label, int value,
                                          int minimum, int maximum) = 0;
    // A text of one or more lines, offered as `text`; nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& label,
                                           const QString& text) = 0;
};

// The program's prompts: Qt's dialogs over the given window.
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void message(const QString& text) override;
    bool confirm(const QString& caption, const QString& question) override;
    std::optional<QString> openFile(const QString& folder, const QString& filter) override;
    std::optional<QStringList> openFiles(const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& folder, const QString& proposedName,
                                    const QString& filter) override;
    std::optional<QString> saveFileWith(const QString& folder,
                                        const SaveDialogSettings& settings) override;
    void openAddress(const QUrl& address) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    std::optional<int> askInteger(const QString& caption, const QString& label, int value,
                                  int minimum, int maximum) override;
    std::optional<QString> askText(const QString& caption, const QString& label,
                                   const QString& text) override;

  private:
    QWidget* m_owner;
};

} // namespace ferinax::ui
