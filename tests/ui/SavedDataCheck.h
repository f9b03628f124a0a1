#pragma once
// "Save Data" of an analysis window's chart against ferinax-cli: the file the window writes and
// what the command line prints for the same analysis must be the same bytes.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "FormFixture.h"

namespace ferinax::ui {

// Saves the chart's data through its pop-up menu and compares the file with the standard output
// of ferinax-cli `arguments`, which must begin with `head`.
inline void compareSavedDataWithCli(const FormFixture& f, QWidget* chart, QMenu* menu,
                                    const QStringList& arguments, const QByteArray& head) {
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.txt");
    f.prompts->fileAnswers.push_back(saved);
    rightClick(chart, QPoint(60, 60));
    chooseMenuItem(menu, "Save Data");
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));

    QProcess cli;
    cli.start(FERINAX_CLI_PATH, arguments);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QByteArray printed = cli.readAllStandardOutput();
    QVERIFY(printed.startsWith(head));
    QCOMPARE(file.readAll(), printed);
}

} // namespace ferinax::ui
