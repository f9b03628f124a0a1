#include "MonkeyTest.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include "TestPaths.h"
#include "monkey/MonkeySession.h"

namespace ferinax::ui {

using namespace monkey;

namespace {

const char* RegressionFolder = FERINAX_SOURCE_DIR "/tests/ui/monkey/regressions";

// Where a failing session leaves its action lists: FERINAX_MONKEY_OUT, or the temporary folder.
QString reportFolder() {
    const QString chosen = qEnvironmentVariable("FERINAX_MONKEY_OUT");
    return chosen.isEmpty() ? QDir::tempPath() : chosen;
}

QString saveActions(const QString& name, const std::vector<MonkeyAction>& actions) {
    const QString path = QDir(reportFolder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(actionListText(actions).toUtf8());
    return path;
}

} // namespace

void MonkeyTest::randomSessions_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actions");
    const QString seed = qEnvironmentVariable("FERINAX_MONKEY_SEED");
    const int actions = qEnvironmentVariableIntValue("FERINAX_MONKEY_ACTIONS");
    if (!seed.isEmpty() || actions > 0) {
        const quint64 chosen = seed.isEmpty() ? 1 : seed.toULongLong();
        QTest::addRow("seed %llu", chosen) << chosen << (actions > 0 ? actions : 1000);
        return;
    }
    for (quint64 fixed : {11u, 23u, 37u})
        QTest::addRow("seed %llu", fixed) << fixed << 100;
}

void MonkeyTest::randomSessions() {
    QFETCH(quint64, seed);
    QFETCH(int, actions);
    const std::vector<MonkeyAction> list = randomActions(seed, actions);
    // Kept before the session runs: a sanitizer's abort leaves no report of its own.
    if (!qEnvironmentVariable("FERINAX_MONKEY_OUT").isEmpty())
        saveActions(QString("monkey-%1.txt").arg(seed), list);
    std::optional<QString> fault;
    {
        // Closed before any shrinking: its windows must not be seen by the shorter sessions.
        MonkeySession session;
        fault = session.run(list);
        if (qEnvironmentVariableIntValue("FERINAX_MONKEY_LOG") != 0)
            qInfo().noquote() << session.log().join('\n');
    }
    if (!fault) return;
    QString report = QString("Seed %1, %2 actions.\n%3").arg(seed).arg(actions).arg(*fault);
    report += "\nActions saved to " + saveActions(QString("monkey-%1.txt").arg(seed), list);
    if (qEnvironmentVariableIntValue("FERINAX_MONKEY_SHRINK") != 0) {
        const auto shrunk = shrink(list);
        report += QString("\nShrunk to %1 actions: %2")
                      .arg(shrunk.size())
                      .arg(saveActions(QString("monkey-%1-shrunk.txt").arg(seed), shrunk));
    }
    QFAIL(qPrintable(report));
}

void MonkeyTest::formerFailures_data() {
    QTest::addColumn<QString>("path");
    const QDir folder(RegressionFolder);
    for (const QString& name : folder.entryList({"*.txt"}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
    // An action list of one's own, say one left by a session that a sanitizer stopped.
    const QString replay = qEnvironmentVariable("FERINAX_MONKEY_REPLAY");
    if (!replay.isEmpty()) QTest::newRow("FERINAX_MONKEY_REPLAY") << replay;
}

void MonkeyTest::formerFailures() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::vector<MonkeyAction> list = parseActionList(QString::fromUtf8(file.readAll()));
    QVERIFY(!list.empty());
    std::optional<QString> fault;
    {
        MonkeySession session;
        fault = session.run(list);
        if (qEnvironmentVariableIntValue("FERINAX_MONKEY_LOG") != 0)
            qInfo().noquote() << session.log().join('\n');
    }
    QVERIFY2(!fault, qPrintable(fault.value_or(QString())));
}

} // namespace ferinax::ui
