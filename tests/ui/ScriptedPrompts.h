#pragma once
// Prompts for tests: messages and browser calls are recorded, dialogs answer from a script.

#include <QList>
#include <QStringList>
#include <deque>

#include "ui/Prompts.h"

namespace ferinax::ui {

class ScriptedPrompts : public Prompts {
  public:
    QStringList messages;
    QList<QUrl> addresses;
    QStringList dialogFolders;             // where each file dialog started
    QStringList dialogFilters;             // the filters each open dialog offered
    QList<SaveDialogSettings> saveDialogs; // the settings of each titled save dialog
    std::deque<QString> fileAnswers;       // an empty answer cancels the dialog
    std::deque<bool> confirmAnswers;
    std::deque<QColor> colourAnswers; // none left: the dialog is cancelled
    std::deque<QFont> fontAnswers;
    std::deque<int> integerAnswers; // none left: the dialog is cancelled
    QList<int> offeredIntegers;     // the value each number dialog offered
    std::deque<QString> textAnswers; // none left: the dialog is cancelled
    QStringList offeredTexts;        // the text each text dialog offered

    void message(const QString& text) override { messages.append(text); }
    bool confirm(const QString&, const QString& question) override {
        messages.append(question);
        if (confirmAnswers.empty()) return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    std::optional<QString> openFile(const QString& folder, const QString& filter) override {
        dialogFilters.append(filter);
        return nextFile(folder);
    }
    // Each answer is one dialog's files; an empty list cancels it.
    std::deque<QStringList> filesAnswers;
    std::optional<QStringList> openFiles(const QString& folder, const QString& filter) override {
        dialogFolders.append(folder);
        dialogFilters.append(filter);
        if (filesAnswers.empty()) return std::nullopt;
        const QStringList answer = filesAnswers.front();
        filesAnswers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
    std::optional<QString> saveFile(const QString& folder, const QString&,
                                    const QString&) override {
        return nextFile(folder);
    }
    std::optional<QString> saveFileWith(const QString& folder,
                                        const SaveDialogSettings& settings) override {
        saveDialogs.append(settings);
        return nextFile(folder);
    }
    void openAddress(const QUrl& address) override { addresses.append(address); }
    std::optional<QColor> chooseColour(const QColor&) override { return next(colourAnswers); }
    std::optional<QFont> chooseFont(const QFont&) override { return next(fontAnswers); }
    std::optional<int> askInteger(const QString&, const QString&, int value, int, int) override {
        offeredIntegers.append(value);
        return next(integerAnswers);
    }
    std::optional<QString> askText(const QString&, const QString&, const QString& text) override {
        offeredTexts.append(text);
        return next(textAnswers);
    }

  private:
    template <class T> static std::optional<T> next(std::deque<T>& answers) {
        if (answers.empty()) return std::nullopt;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> nextFile(const QString& folder) {
        dialogFolders.append(folder);
        if (fileAnswers.empty()) return std::nullopt;
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
};

} // namespace ferinax::ui
