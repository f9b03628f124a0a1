/*
 * Drives the export commands of a real window through ProjectFixture and checks what lands on
 * disk. Each test queues a path in `prompts->fileAnswers` before the click or menu action that
 * asks for a file name, then reads the file back and compares the messages and dialogs that
 * `prompts` recorded. Those records build up over a test, so message counts and indexes include
 * the earlier steps. The report test runs once per data row, each row naming the ticked boxes and
 * the pictures expected from them.
 */
#include "ExportWindowTest.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include "ProjectFixture.h"
#include "ui/CreateReportDialog.h"

namespace ferinax::ui {

using namespace TableColumn;

void ExportWindowTest::exportsFromTheMenus() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    f.openDataFile(writeRandlesSpectrum(f.dir, 20));
    // Builds R + (C || R): the second element goes in series with element 0, the third in parallel
    // with element 1.
    assembleByMouse(f, {{-1, "", "R - Resistor"},
                        {0, "Series", "C - Capasitor"},
                        {1, "Parallel", "R - Resistor"}});
    f.typeRandlesLimits();
    // The fit has to precede the exports: the fitted spectrum and the parameter errors in the
    // results line come from it.
    f.clickFit();
    QCOMPARE(f.prompts->messages, QStringList());
    QTest::mouseClick(form.RadioButton5, Qt::LeftButton);
    retype(form.Edit7, "11");
    QTest::mouseClick(form.SpeedButton5, Qt::LeftButton);

    // A known start folder, so that the dialog's opening folder can be checked here and its change
    // to the saved file's folder afterwards.
    f.ws().DataFolder = "/start";
    const QString measured = f.path("sub/measured.txt");
    // The subfolder must exist first, because a save into a missing folder fails.
    QVERIFY(QDir(f.dir.path()).mkpath("sub"));
    f.prompts->fileAnswers.push_back(measured);
    form.SaveSpectrum1->trigger();
    QCOMPARE(f.prompts->dialogFolders.back(), QString("/start"));
    QCOMPARE(f.prompts->saveDialogs.back().title, QString("Save"));
    QCOMPARE(f.prompts->saveDialogs.back().proposedName, QString("Data1.txt"));
    // One line for the point count, then one per point: 1 + 20 = 21.
    QCOMPARE(fileLines(measured).size(), 21);
    QCOMPARE(fileLines(measured).at(0), QString("20"));
    QCOMPARE(f.ws().DataFolder, QFileInfo(measured).absolutePath().toStdString());

    const QString fitted = f.path("fitted.txt");
    f.prompts->fileAnswers.push_back(fitted);
    // `trigger()` does nothing on a disabled action, so the file also shows that the fit enabled
    // this item.
    form.Savefittedspectrum1->trigger();
    QCOMPARE(fileLines(fitted).size(), 21);

    const QString simulated = f.path("simulated.txt");
    f.prompts->fileAnswers.push_back(simulated);
    form.Savesimulatedspectrum1->trigger();
    const QStringList simulatedLines = fileLines(simulated);
    // The count line plus the 11 points typed into Edit7, which makes index 1 the first point and
    // index 11 the last.
    QCOMPARE(simulatedLines.size(), 12);
    // From the last point to the first: the highest frequency comes first.
    QVERIFY(simulatedLines.at(1).split(' ', Qt::SkipEmptyParts).at(2).toDouble() >
            simulatedLines.at(11).split(' ', Qt::SkipEmptyParts).at(2).toDouble());

    const QString results = f.path("results.txt");
    f.prompts->fileAnswers.push_back(results);
    // Results are added to an existing file and never create one: this first attempt is refused
    // and uses up its queued answer, so the path is queued again below.
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QCOMPARE(f.prompts->messages, QStringList{"File not found"});
    QVERIFY(!QFile::exists(results));
    writeContents(results, "earlier line\r\n");
    f.prompts->fileAnswers.push_back(results);
    form.Saveresultstofile1->trigger();
    const QStringList resultLines = fileLines(results);
    QCOMPARE(resultLines.size(), 2);
    QCOMPARE(resultLines.at(0), QString("earlier line"));
    // Three parameters with value and error, then the statistic of the weighting.
    QCOMPARE(resultLines.at(1).split(' ', Qt::SkipEmptyParts).size(), 7);

    const QString table = f.path("table.txt");
    f.prompts->fileAnswers.push_back(table);
    rightClick(form.StringGrid1->viewport(), QPoint(40, 30));
    chooseMenuItem(form.PopupMenu6, "Save data in *.txt");
    QCOMPARE(f.prompts->saveDialogs.back().title, QString("Save as *.txt"));
    const QStringList tableLines = fileLines(table);
    QCOMPARE(tableLines.size(), 3); // Simulation layout: no header, three rows
    // Row 0 of the table holds the headings, so the first line of the file matches row 1.
    QVERIFY(tableLines.at(0).startsWith(QString::fromStdString(cell(f, Name, 1))));
    // Still the one refusal from the results step: the exports after it reported nothing.
    QCOMPARE(f.prompts->messages, QStringList{"File not found"});
}

void ExportWindowTest::failedWriteNamesTheFile() {
    ProjectFixture f;
    f.openDataFile(measuredFile());
    // The folder is never created, so the file cannot be opened for writing.
    const QString unwritable = f.path("missing-folder/data.txt");
    f.prompts->fileAnswers.push_back(unwritable);
    f.form->SaveSpectrum1->trigger();
    QCOMPARE(f.prompts->messages.size(), 1);
    QVERIFY2(f.prompts->messages.at(0).contains(unwritable), qPrintable(f.prompts->messages.at(0)));
    QVERIFY(!QFile::exists(unwritable));

    // A project too; that the previous file survives a failed save is the core's test.
    const QString project = f.path("missing-folder/kept.eis");
    f.saveProjectAs(project);
    QCOMPARE(f.prompts->messages.size(), 2);
    QVERIFY2(f.prompts->messages.at(1).contains(project), qPrintable(f.prompts->messages.at(1)));
    f.waitForTitle();
    // The failed save leaves the project marked as changed, and the title does not take up the new
    // name.
    QCOMPARE(f.form->windowTitle(), QString("*Ferinax"));
}

void ExportWindowTest::reportFromTheDialog_data() {
    QTest::addColumn<QList<bool>>("boxes");
    QTest::addColumn<bool>("circuitPicture");
    QTest::addColumn<bool>("spectrumPicture");
    const QList<bool> all(8, true);
    QList<bool> onlySpectrum(8, false);
    // Index k stands for CheckBox k+1, so this ticks CheckBox3.
    onlySpectrum[2] = true;
    QTest::newRow("all eight sections") << all << true << true;
    QTest::newRow("only the spectrum") << onlySpectrum << false << true;
    // With every box cleared a page is still written, but no picture folder.
    QTest::newRow("no section") << QList<bool>(8, false) << false << false;
}

void ExportWindowTest::reportFromTheDialog() {
    QFETCH(QList<bool>, boxes);
    QFETCH(bool, circuitPicture);
    QFETCH(bool, spectrumPicture);
    ProjectFixture f;
    TImpForm& form = *f.form;
    f.openDataFile(measuredFile());
    f.placeParallelRC();
    form.CreateReport1->trigger();
    TCreateReport* dialog = form.windows().TCreateReport;
    QVERIFY(dialog->isVisible());
    const QList<QCheckBox*> checks = {dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3,
                                      dialog->CheckBox4, dialog->CheckBox5, dialog->CheckBox6,
                                      dialog->CheckBox7, dialog->CheckBox8};
    for (int k = 0; k < 8; ++k) {
        QVERIFY(checks[k]->isChecked());
        // The boxes start ticked, so a click is needed just where the row wants one cleared. It
        // lands near the left edge, on the box itself, since the centre of a wide check box can
        // miss its clickable area.
        if (!boxes[k]) QTest::mouseClick(checks[k], Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(checks[k]->isChecked(), boxes[k]);
    }

    // The extra dot tests the folder name, which is the file name without its dots plus "Files":
    // "my.report.html" gives "myreporthtmlFiles".
    const QString page = f.path("my.report.html");
    f.prompts->fileAnswers.push_back(page);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    QCOMPARE(f.prompts->messages, QStringList());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.prompts->saveDialogs.back().title, QString("Save HTML Report"));
    QCOMPARE(form.StatusBar1->currentMessage(), QString("HTML REPORT CREATED"));

    const QString text = QString::fromLatin1(contents(page));
    QVERIFY(text.startsWith("<!DOCTYPE html"));
    // The first section adds the data file's path and the underline to the heading; without it the
    // plain heading remains.
    const QString heading =
        boxes[0] ? "<center><b><u>Ferinax Report  " + measuredFile() + " </u></b></center>"
                 : "<center><b>Ferinax Report</b></center>";
    QVERIFY2(text.contains(heading + "\r\n"), qPrintable(text.left(800)));
    const QDir folder(f.path("myreporthtmlFiles"));
    // One picture is enough to need the folder; with none it must not be left behind empty.
    QCOMPARE(folder.exists(), circuitPicture || spectrumPicture);
    const std::pair<bool, QString> pictures[] = {{circuitPicture, "eec.jpg"},
                                                 {spectrumPicture, "spectrum.jpg"}};
    for (const auto& [wanted, name] : pictures) {
        const QString file = folder.filePath(name);
        QCOMPARE(QFile::exists(file), wanted);
        // An unwanted picture has been checked for absence and has no size to read.
        if (!wanted) continue;
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The size comes from the saved file, so the tag below must state the picture's real
        // dimensions: 640 by 480 would need width="640 " and height="480", with the space after
        // the width.
        const QSize size = reader.size();
        QVERIFY(size.width() > 100 && size.height() > 50);
        const QString image = QString("<center><img src=\"myreporthtmlFiles\\%1\" width=\"%2 \" "
                                      "height=\"%3\" border=\"0\"></center>")
                                  .arg(name)
                                  .arg(size.width())
                                  .arg(size.height());
        QVERIFY2(text.contains(image), qPrintable(image));
    }
}

// A file where the picture folder should go: the folder is reported, then the report fails and
// nothing is put in place.
void ExportWindowTest::reportFolderThatCannotBeMade() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    f.openDataFile(measuredFile());
    // "blocked.html" needs the folder "blockedhtmlFiles"; a plain file of that name keeps it from
    // being created.
    writeContents(f.path("blockedhtmlFiles"), "in the way");
    form.CreateReport1->trigger();
    // Queued after the window opens, because the file name is asked for by Button1 and not by the
    // menu item.
    f.prompts->fileAnswers.push_back(f.path("blocked.html"));
    QTest::mouseClick(form.windows().TCreateReport->Button1, Qt::LeftButton);
    QCOMPARE(f.prompts->messages,
             (QStringList{"Could not create a new directory", "Could not create HTML report"}));
    QVERIFY(!QFile::exists(f.path("blocked.html")));
    // The success text must not appear after a failure.
    QCOMPARE(form.StatusBar1->currentMessage(), QString());
}

} // namespace ferinax::ui
