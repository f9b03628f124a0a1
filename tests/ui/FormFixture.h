#pragma once
// A fresh main window with scripted prompts and its secondary windows, for one test.

#include <QAction>
#include <QMenu>
#include <QString>
#include <memory>

#include "ScriptedPrompts.h"
#include "TestPaths.h"
#include "ui/ImpForm.h"
#include "ui/SecondaryWindows.h"

namespace ferinax::ui {

struct FormFixture {
    FormFixture() {
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        form = std::make_unique<TImpForm>(std::move(scripted), '.');
        form->setSecondaryWindows(createSecondaryWindows(form.get(), form->prompts()));
        form->show();
    }

    // A menu item or pop-up item by its control name.
    QAction* action(const char* name) const {
        if (auto* a = form->findChild<QAction*>(name)) return a;
        if (auto* m = form->findChild<QMenu*>(name)) return m->menuAction();
        return nullptr;
    }

    core::Workspace& ws() const { return form->workspace(); }

    // Opens a data file through "Open Data File" with the dialog answering `path`.
    void openDataFile(const QString& path) const {
        prompts->fileAnswers.push_back(path);
        form->ImportData1->trigger();
    }

    // R1 with C1 in parallel, placed through the circuit's assembly model as the board does.
    void placeParallelRC() const {
        ws().circuit.clickStartLine();
        (void)form->addElement(ElementKind::R);
        ws().circuit.clickElement(0);
        ws().circuit.setConnectionKind(Connection::Parallel);
        (void)form->addElement(ElementKind::C);
    }

    ScriptedPrompts* prompts = nullptr;
    std::unique_ptr<TImpForm> form;
};

inline QString measuredFile() {
    return QStringLiteral(FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_66pt.txt");
}

} // namespace ferinax::ui
