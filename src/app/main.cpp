// ferinax: the desktop program.
//
//   ferinax [FILE]   FILE, a project (.eis) or a data file, is opened in the window.
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <memory>

#include "ui/ImpForm.h"
#include "ui/Prompts.h"
#include "ui/SecondaryWindows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ferinax");
    QApplication::setApplicationDisplayName("Ferinax");
    QApplication::setOrganizationName("Tarnovel");
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);

    const char separator = QLocale::system().decimalPoint().at(0).toLatin1();
    auto prompts = std::make_unique<ferinax::ui::QtPrompts>();
    ferinax::ui::QtPrompts* dialogs = prompts.get();
    ferinax::ui::TImpForm form(std::move(prompts), separator ? separator : '.');
    dialogs->setOwner(&form);
    form.setSecondaryWindows(ferinax::ui::createSecondaryWindows(&form, form.prompts()));

    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) form.openFromCommandLine(arguments.at(1));
    return QApplication::exec();
}
