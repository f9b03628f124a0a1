#include "ui/Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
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

std::optional<QString> QtPrompts::saveFile(const QString& folder, const QString& proposedName,
                                           const QString& filter) {
    const QString start = proposedName.isEmpty() ? folder : QDir(folder).filePath(proposedName);
    const QString name = QFileDialog::getSaveFileName(m_owner, QString(), start, filter);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void QtPrompts::openAddress(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

} // namespace ferinax::ui
