#pragma once
// A window with a circuit in Fitting mode and a series of three measured spectra opened through
// "Open Series...", and the batch fit the command line would run with the same template.

#include <QCheckBox>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <fstream>

#include "EditWindowFixture.h"
#include "FormFixture.h"
#include "core/BatchFitting.h"
#include "core/ControlSettings.h"
#include "ui/SeriesFitRunner.h"
#include "ui/SeriesPanel.h"
#include "ui/controllers/SeriesController.h"

namespace ferinax::ui {

inline QStringList seriesDataFiles() {
    const QString folder = FERINAX_TEST_DATA_DIR;
    return {folder + "/impedancepy_exampleData_57pt_negImZ.txt",
            folder + "/impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt",
            folder + "/impedancepy_exampleData_66pt.txt"};
}

struct SeriesFixture : FormFixture {
    QTemporaryDir dir;

    SeriesPanel& panel() const { return form->series().panel(); }
    QTableWidget* table() const { return panel().table(); }

    // The first spectrum opened (Fitting mode), R0 + (R1 || CPE1) + R2-W1 on the board and the
    // starting values typed into the table.
    void placeCircuit() const {
        openDataFile(seriesDataFiles()[0]);
        QVERIFY(form->replayCircuitCode("R*0-P-1-1*1-R-2-2*2-W-1-3*").ok());
        const QStringList starts = {"0.015", "0.01", "0.002", "1.0", "0.8"};
        for (int row = 1; row <= starts.size(); ++row)
            typeIntoCell(*this, TableColumn::Result, row, starts[row - 1]);
        QVERIFY(ws().fittingMode());
    }

    void openSeries(const QStringList& files) const {
        prompts->filesAnswers.push_back(files);
        chooseFromMenuBar(*this, form->File1, "Open Series...");
    }

    // Ticks or unticks "Chained" by a click, then "Fit Series" in the panel, to the fit's end.
    void fitSeries(bool chained) const {
        if (panel().chainBox()->isChecked() != chained)
            QTest::mouseClick(panel().chainBox(), Qt::LeftButton, {},
                              QPoint(6, panel().chainBox()->height() / 2));
        QCOMPARE(panel().chained(), chained);
        QTest::mouseClick(panel().fitButton(), Qt::LeftButton);
        waitForSeriesFit();
    }
    void waitForSeriesFit() const {
        QTRY_VERIFY_WITH_TIMEOUT(!form->series().fitRunning(), 120000);
        QTRY_VERIFY(form->FitSeries1->isEnabled());
    }

    void clickRow(int row) const {
        QTableWidgetItem* item = table()->item(row, SeriesPanel::File);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualItemRect(item).center());
    }
    QString status(int row) const { return table()->item(row, SeriesPanel::Status)->text(); }

    // The template as ferinax-cli makes it of a workspace.
    core::FitTemplate cliTemplate() const {
        core::FitTemplate t;
        t.form = ws().form;
        t.table = ws().table;
        t.settings = core::fitSettingsOf(ws().controls, ws());
        t.settings.fragment.reset();
        t.formulaSeparator = ws().decimalSeparator();
        return t;
    }
    std::vector<core::BatchRow> batchRows(bool chained) const {
        core::BatchOptions options;
        options.chain = chained;
        return core::fitFiles(cliTemplate(), ws().series.files(), options);
    }

    // A copy of the three spectra with a broken file in the middle.
    QStringList filesWithABrokenOne() const {
        const QStringList good = seriesDataFiles();
        const QString broken = dir.filePath("broken.txt");
        std::ofstream(broken.toStdString()) << "3\n1 2\nnot a number\n";
        return {good[0], broken, good[2]};
    }
};

} // namespace ferinax::ui
