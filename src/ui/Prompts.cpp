#include "ui/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace ferinax::ui {

void QtPrompts::message(const QString& text) {
    QMessageBox::information(m_owner, QApplication::applicationDisplayName(), text);
}

bool QtPrompts::confirm(const QString& caption, const QString& question) {
    return QMessageBox::question(m_owner, caption, question,
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::openFile(const QString& folder, const QString& filter) {
    const QString name = QFileDialog::getOpenFileName(m_owner, QString(), folder, filter);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QStringList> QtPrompts::openFiles(const QString& folder, const QString& filter) {
    const QStringList names = QFileDialog::getOpenFileNames(m_owner, QString(), folder, filter);
    if (names.isEmpty()) return std::nullopt;
    return names;
}

std::optional<QString> QtPrompts::saveFile(const QString& folder, const QString& proposedName,
                                           const QString& filter) {
    const QString start = proposedName.isEmpty() ? folder : QDir(folder).filePath(proposedName);
    const QString name = QFileDialog::getSaveFileName(m_owner, QString(), start, filter);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> QtPrompts::saveFileWith(const QString& folder,
                                               const SaveDialogSettings& settings) {
    QFileDialog dialog(m_owner, settings.title, folder, settings.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    dialog.selectFile(settings.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void QtPrompts::openAddress(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

std::optional<QColor> QtPrompts::chooseColour(const QColor& initial) {
    // The dialog's custom colours A and B, as the program's colour values 456789 and 808022
    // (blue, green, red from the high byte down).
    QColorDialog::setCustomColor(0, QColor(0x89, 0x67, 0x45));
    QColorDialog::setCustomColor(1, QColor(0x22, 0x80, 0x80));
    const QColor chosen = QColorDialog::getColor(initial, m_owner);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, m_owner);
    if (!chosen) return std::nullopt;
    return font;
}

std::optional<int> QtPrompts::askInteger(const QString& caption, const QString& label, int value,
                                         int minimum, int maximum) {
    bool chosen = false;
    const int number =
        QInputDialog::getInt(m_owner, caption, label, value, minimum, maximum, 1, &chosen);
    if (!chosen) return std::nullopt;
    return number;
}

std::optional<QString> QtPrompts::askText(const QString& caption, const QString& label,
                                          const QString& text) {
    bool chosen = false;
    const QString answer = QInputDialog::getMultiLineText(m_owner, caption, label, text, &chosen);
    if (!chosen) return std::nullopt;
    return answer;
}

} // namespace ferinax::ui
