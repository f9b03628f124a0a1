// The window tests: the real main window, driven offscreen with scripted prompts.
//
//   ui_tests [CLASS [Qt Test arguments]]   runs one test class, or all of them without CLASS.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "BoardWindowTest.h"
#include "DrtWindowTest.h"
#include "ExportWindowTest.h"
#include "FitWindowTest.h"
#include "FragmentWindowTest.h"
#include "PlotsWindowTest.h"
#include "ProjectWindowTest.h"
#include "ShellTest.h"
#include "SpectrumCommandsTest.h"
#include "SpectrumEditWindowTest.h"
#include "TableAndModesTest.h"
#include "ZhitWindowTest.h"
#include "CircuitTextWindowTest.h"
#include "SuggestWindowTest.h"
#include "MonkeyTest.h"
#include "SeriesWindowTest.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ferinax");
    QApplication::setOrganizationName("Tarnovel");
    // The settings of the tests live in a folder of their own, never in the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    using namespace ferinax::ui;
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>> classes = {
        {"ShellTest", [&] { return std::make_unique<ShellTest>(settings.path()); }},
        {"SpectrumCommandsTest", [] { return std::make_unique<SpectrumCommandsTest>(); }},
        {"SpectrumEditWindowTest", [] { return std::make_unique<SpectrumEditWindowTest>(); }},
        {"TableAndModesTest", [] { return std::make_unique<TableAndModesTest>(); }},
        {"FitWindowTest", [] { return std::make_unique<FitWindowTest>(); }},
        {"FragmentWindowTest", [] { return std::make_unique<FragmentWindowTest>(); }},
        {"BoardWindowTest", [] { return std::make_unique<BoardWindowTest>(); }},
        {"PlotsWindowTest", [] { return std::make_unique<PlotsWindowTest>(); }},
        {"ProjectWindowTest", [] { return std::make_unique<ProjectWindowTest>(); }},
        {"ExportWindowTest", [] { return std::make_unique<ExportWindowTest>(); }},
        {"DrtWindowTest", [] { return std::make_unique<DrtWindowTest>(); }},
        {"ZhitWindowTest", [] { return std::make_unique<ZhitWindowTest>(); }},
        {"CircuitTextWindowTest", [] { return std::make_unique<CircuitTextWindowTest>(); }},
        {"SuggestWindowTest", [] { return std::make_unique<SuggestWindowTest>(); }},
        {"MonkeyTest", [] { return std::make_unique<MonkeyTest>(); }},
        {"SeriesWindowTest", [] { return std::make_unique<SeriesWindowTest>(); }},
    };

    // The class name, when given, is not an argument of Qt Test.
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char*> arguments(argv, argv + argc);
    if (only) arguments.erase(arguments.begin() + 1);

    int failed = 0, ran = 0;
    for (const auto& [name, create] : classes) {
        if (only && std::strcmp(only, name) != 0) continue;
        ++ran;
        const std::unique_ptr<QObject> test = create();
        failed += QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
    }
    if (ran == 0) qCritical("No test class named %s", only);
    return failed == 0 && ran > 0 ? 0 : 1;
}
