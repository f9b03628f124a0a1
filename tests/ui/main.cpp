// The window tests: the real main window, driven offscreen with scripted prompts.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ShellTest.h"
#include "SpectrumCommandsTest.h"
#include "TableAndModesTest.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ferinax");
    QApplication::setOrganizationName("Tarnovel");
    // The settings of the tests live in a folder of their own, never in the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    int failed = 0;
    {
        ferinax::ui::ShellTest shell(settings.path());
        failed += QTest::qExec(&shell, argc, argv);
    }
    {
        ferinax::ui::SpectrumCommandsTest spectra;
        failed += QTest::qExec(&spectra, argc, argv);
    }
    {
        ferinax::ui::TableAndModesTest table;
        failed += QTest::qExec(&table, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
