// guide_screenshots EXAMPLES_DIR OUTPUT_DIR: pictures of the real window for the user guide,
// taken off screen in the states the guide describes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

#include "ui/DrtWindow.h"
#include "ui/ImpForm.h"
#include "ui/LinearKKWindow.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/Prompts.h"
#include "ui/SecondaryWindows.h"
#include "ui/SuggestWindow.h"

namespace {

using ferinax::ui::TImpForm;

// No dialog is shown: every question is declined and every message dropped.
class SilentPrompts final : public ferinax::ui::Prompts {
  public:
    // Nothing here waits for an answer, so no question put through Prompts can hold up an
    // unattended run; an empty optional reads as a cancelled dialog.
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return false; }
    std::optional<QString> openFile(const QString&, const QString&) override { return {}; }
    std::optional<QStringList> openFiles(const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> saveFileWith(const QString&,
                                        const ferinax::ui::SaveDialogSettings&) override {
        return {};
    }
    void openAddress(const QUrl&) override {}
    std::optional<QColor> chooseColour(const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }
    std::optional<int> askInteger(const QString&, const QString&, int, int, int) override {
        return {};
    }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override {
        return {};
    }
};

// One picture: the file to open and an optional pose that drives the form and returns the widget
// to grab. An empty pose means the main window itself, while a pose returning null makes the shot
// fail. The name, with .png added, becomes the output file name.
struct Shot {
    const char* name;
    const char* file; // opened first, from the examples
    std::function<QWidget*(TImpForm&)> pose;
};

// Each shot builds its own form, so a pose starts from a newly opened file and inherits nothing
// from the shot before it. The widget the pose returns is grabbed before the form goes out of
// scope.
bool take(const Shot& shot, const QDir& examples, const QDir& output) {
    TImpForm form(std::make_unique<SilentPrompts>(), '.');
    form.setSecondaryWindows(ferinax::ui::createSecondaryWindows(&form, form.prompts()));
    form.show();
    form.openFromCommandLine(examples.filePath(shot.file));
    // Pending show, layout and paint events are handled before the pose acts on the form, and
    // again after it, so that the picture shows the state the pose left.
    QApplication::processEvents();
    QWidget* shown = shot.pose ? shot.pose(form) : &form;
    QApplication::processEvents();
    // A null widget is tested before grab is called. The image format follows from the .png
    // suffix, and a file that cannot be written gives false.
    return shown && shown->grab().save(output.filePath(QString(shot.name) + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ferinax guide screenshots");
    // Only the point size changes; the family stays the default one. It is set before the first
    // form is built, so all pictures share it.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    // QApplication has already removed the options it recognises from argc and argv, so this
    // counts only what is left: the program name and two directories.
    if (argc != 3) {
        std::fprintf(stderr, "usage: guide_screenshots EXAMPLES_DIR OUTPUT_DIR\n");
        return 2;
    }
    const QDir examples(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(output.path())) return 1;

    const char* project = "battery-57pt-randles.eis";
    const char* data = "impedancepy_exampleData_57pt_negImZ.txt";
    const Shot shots[] = {
        {"main-window", project, nullptr},
        {"data-file", data, nullptr},
        {"simulated", project,
         [](TImpForm& w) -> QWidget* {
             w.RadioButton5->click();
             w.SimulateModel1->trigger();
             return &w;
         }},
        {"fragment", project,
         [](TImpForm& w) -> QWidget* {
             w.Partialanalysis1->trigger();
             return &w;
         }},
        {"linear-kk", data,
         [](TImpForm& w) -> QWidget* {
             // The picture is of the secondary window the action fills, so that window is returned
             // and not the form.
             w.LinearKKCheck1->trigger();
             return w.windows().LinearKK;
         }},
        {"drt", "impedancepy_exampleData_66pt.txt",
         [](TImpForm& w) -> QWidget* {
             w.Drt1->trigger();
             ferinax::ui::DrtWindow* window = w.windows().Drt;
             // click() also emits clicked, which setChecked would not, so the box behaves as under
             // a user's hand.
             window->inductanceBox->click();
             // The analysis runs off the window's thread: wait for its result.
             QElapsedTimer clock;
             clock.start();
             // The summary text is the sign that the result has arrived. Events must be processed
             // inside the loop for the window to receive it, and the short sleep keeps the loop
             // from spinning. After 20 seconds the window is returned as it stands.
             while (!window->summary->text().contains("L = ") && clock.elapsed() < 20000) {
                 QThread::msleep(10);
                 QApplication::processEvents();
             }
             return window;
         }},
        {"suggest", data,
         [](TImpForm& w) -> QWidget* {
             w.SuggestCircuit1->trigger();
             // This window is looked up by type among the form's descendants, not through
             // windows() as in the other poses.
             auto* window = w.findChild<ferinax::ui::SuggestWindow*>();
             // R, C and CPE up to four elements: a search of seconds.
             for (const auto& [kind, box] : window->kindBoxes)
                 box->setChecked(kind == ferinax::ElementKind::R ||
                                 kind == ferinax::ElementKind::C ||
                                 kind == ferinax::ElementKind::P);
             window->largestBox->setValue(4);
             window->searchButton->click();
             QElapsedTimer clock;
             clock.start();
             // The wait relies on the search button being disabled while a search runs and enabled
             // again at its end. It lasts at most 120 seconds, after which the window is pictured
             // in whatever state it has.
             while (!window->searchButton->isEnabled() && clock.elapsed() < 120000) {
                 QThread::msleep(10);
                 QApplication::processEvents();
             }
             return window;
         }},
        {"model-library", project,
         [](TImpForm& w) -> QWidget* {
             // "Library of Models" opens it modally; the picture needs it shown and returned.
             QWidget* library = w.windows().ModelLibrary;
             library->show();
             return library;
         }},
    };
    // The first failure ends the run with exit code 1; pictures already saved stay in the output
    // directory.
    for (const Shot& shot : shots) {
        if (!take(shot, examples, output)) {
            std::fprintf(stderr, "guide_screenshots: no picture of %s\n", shot.name);
            return 1;
        }
    }
    return 0;
}
