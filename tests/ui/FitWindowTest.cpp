#include "FitWindowTest.h"

#include "ui/ParameterGridModel.h"

#include <QBrush>
#include <QClipboard>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <mutex>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <fstream>
#include <functional>
#include <numbers>
#include <qcustomplot.h>

#include "FormFixture.h"
#include "common/NumberText.h"
#include "core/FitDetails.h"
#include "data/DataFile.h"
#include "model/UFormulaCalc.h"
#include "ui/ChartCurve.h"
#include "ui/FitDetailsWindow.h"
#include "ui/WaitIndicator.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

using namespace TableColumn;

namespace {

// R1 + (C1 || R2); table rows C1, R1, R2.
constexpr const char* RandCR = "R*0-C-1-1*1-R-2-2*";
// R1 + U1; table rows R1, UP1, UP2 with two U parameters.
constexpr const char* RandU = "R*0-U-1-1*";
// C1 + C2, which "LevMarq" fits to a spectrum of zeros call after call.
constexpr const char* TwoCapacitors = "C*0-C-1-1*";

using Impedance = std::function<std::complex<double>(double omega)>;

std::complex<double> randlesCR(double omega) {
    const double C1 = 1e-5, R1 = 100, R2 = 1000;
    return R1 + R2 / (1.0 + std::complex<double>(0, omega * R2 * C1));
}

// Runs `tick` at every pass of the window thread's event loop, while a fit runs too.
class EveryPump {
  public:
    explicit EveryPump(std::function<void()> tick) {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
        m_timer.start(0);
    }

  private:
    QTimer m_timer;
};

// Holds the fit's thread at the first checkpoint where `reached` holds, runs `act` on the
// window's thread meanwhile, then lets the fit go on: a user's click landing between two
// iterations, at an exact one.
class FitPause {
  public:
    FitPause(TImpForm& form, std::function<bool()> reached, std::function<void()> act)
        : m_form(form), m_act(std::move(act)) {
        form.fitting().setCheckpointHook([this, reached = std::move(reached)] {
            std::unique_lock lock(m_mutex);
            if (m_state != State::Waiting || !reached()) return;
            m_state = State::Held;
            m_changed.wait(lock, [this] { return m_state == State::Released; });
        });
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            {
                std::lock_guard lock(m_mutex);
                if (m_state != State::Held) return;
            }
            m_act();
            {
                std::lock_guard lock(m_mutex);
                m_state = State::Released;
            }
            m_changed.notify_all();
        });
        m_timer.start(0);
    }
    ~FitPause() { m_form.fitting().setCheckpointHook(nullptr); }

  private:
    enum class State { Waiting, Held, Released };
    TImpForm& m_form;
    std::function<void()> m_act;
    QTimer m_timer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::Waiting;
};

// Holds the fit's thread inside its first checkpoint until released: a long fit whose end the
// test decides.
class FitHold {
  public:
    explicit FitHold(TImpForm& form) : m_form(form) {
        form.fitting().setCheckpointHook([this] {
            m_inside = true;
            while (!m_released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ~FitHold() {
        release();
        m_form.fitting().setCheckpointHook(nullptr);
    }
    bool inside() const { return m_inside; }
    void release() { m_released = true; }

  private:
    TImpForm& m_form;
    std::atomic<bool> m_inside = false, m_released = false;
};

struct FitFixture : FormFixture {
    QTemporaryDir dir;

    // The spectrum of `impedance` at `points` angular frequencies from 1 to 1e5 rad/s, opened
    // through "Open Data File".
    void openSpectrum(int points, const Impedance& impedance = randlesCR) {
        std::vector<double> re, negIm, hertz;
        for (int k = 0; k < points; ++k) {
            const double omega = std::pow(10.0, 5.0 * k / std::max(points - 1, 1));
            const std::complex<double> z = impedance(omega);
            re.push_back(z.real());
            negIm.push_back(-z.imag());
            hertz.push_back(omega / (2 * std::numbers::pi));
        }
        const QString path = dir.filePath(QString("spectrum%1.txt").arg(points));
        std::ofstream out(path.toStdString(), std::ios::binary);
        writePlainLayout(out, re, negIm, hertz);
        out.close();
        openDataFile(path);
    }

    void placeCircuit(const char* code) const { QVERIFY(form->replayCircuitCode(code).ok()); }

    // Upper limits, lower limits and starting values, row by row, typed into the grid.
    void typeTable(const QStringList& upper, const QStringList& lower,
                   const QStringList& initial) const {
        for (int row = 1; row <= upper.size(); ++row) {
            typeIntoCell(*this, Upper, row, upper[row - 1]);
            typeIntoCell(*this, Lower, row, lower[row - 1]);
            typeIntoCell(*this, Result, row, initial[row - 1]);
        }
    }
    void typeRCTable() const {
        typeTable({"0.0001", "1000", "10000"}, {"0.000001", "10", "100"},
                  {"0.00003", "40", "2500"});
    }

    void clickStop() const { QTest::mouseClick(form->StopButton, Qt::LeftButton); }
    QStringList memo() const { return form->Memo1->toPlainText().split('\n'); }
    QString text(int column, int row) const {
        return QString::fromStdString(cell(*this, column, row));
    }
    double value(int column, int row) const {
        return parseReal(cell(*this, column, row)).value_or(std::nan(""));
    }
};

// Each control that the fitting state hides or locks and that does not look as it should in
// the given state.
QStringList fitStateMismatches(const TImpForm& form, bool fitting) {
    QStringList wrong;
    auto expect = [&](bool actual, bool wanted, const QString& what) {
        if (actual != wanted) wrong << what;
    };
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.GroupBox1, form.GroupBox5, form.GroupBox3})
        expect(!w->isHidden(), !fitting, w->objectName() + " shown");
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.Waitimage, form.StopButton, form.ProgressBar1})
        expect(!w->isHidden(), fitting, w->objectName() + " shown");
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.ComboBox2, form.GroupBox2, form.Panel3, form.ScrollBox1, form.Edit1, form.Edit2,
             form.SpeedButton1, form.SpeedButton2, form.SpeedButton3, form.SpeedButton4,
             form.SpeedButton7, form.SpeedButton8, form.SpeedButton9, form.SpeedButton10,
             form.SpeedButton11, form.SpeedButton12})
        expect(w->isEnabled(), !fitting, w->objectName() + " enabled");
    for (QMenu* menu : {form.File1, form.Model1, form.Analisis1, form.Graph1, form.Modify1})
        expect(menu->menuAction()->isEnabled(), !fitting, menu->objectName() + " enabled");
    for (QAction* item :
         {form.ClearExperimentalCurve1, form.ClearFittedCurve1, form.Saveresultstofile1})
        expect(item->isEnabled(), !fitting, item->objectName() + " enabled");
    return wrong;
}

// The parts of the window a refused fit must leave as they were.
void checkNothingChanged(const FitFixture& f, const QStringList& column3) {
    const TImpForm& form = *f.form;
    QVERIFY(form.StopButton->isHidden());
    QVERIFY(!form.GroupBox1->isHidden());
    QVERIFY(form.SpeedButton1->isEnabled());
    QVERIFY(form.ComboBox2->isEnabled());
    QCOMPARE(form.Series2->pointCount(), 0);
    QCOMPARE(form.Memo1->toPlainText(), QString());
    QVERIFY(!form.SpeedButton12->isEnabled());
    for (int row = 1; row <= column3.size(); ++row) QCOMPARE(f.text(Result, row), column3[row - 1]);
}

QStringList column3(const FitFixture& f) {
    QStringList texts;
    for (int row = 1; row < f.ws().table.rowCount(); ++row) texts << f.text(Result, row);
    return texts;
}

} // namespace

void FitWindowTest::fitsWithEachAlgorithm_data() {
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<QString>("iterationLine"); // the start of Memo1's line 6
    QTest::addColumn<QList<int>>("progressStart");
    QTest::addColumn<int>("progressEnd"); // -1: wherever the minimiser stopped
    QTest::addColumn<double>("tolerance");
    QTest::newRow("NM Simp") << "NM Simp"
                             << "number of iterations = " << QList<int>{0} << -1 << 2e-3;
    QTest::newRow("Powell") << "Powell"
                            << "number of iterations = " << QList<int>{0, 10} << 100 << 2e-4;
    QTest::newRow("LevMarq") << "LevMarq"
                             << "number of iterations =" << QList<int>{0, 10, 95} << 95 << 2e-4;
    QTest::newRow("Newton") << "Newton"
                            << "number of iterations = " << QList<int>{0, 10} << 80 << 2e-4;
}

void FitWindowTest::fitsWithEachAlgorithm() {
    QFETCH(QString, algorithm);
    QFETCH(QString, iterationLine);
    QFETCH(QList<int>, progressStart);
    QFETCH(int, progressEnd);
    QFETCH(double, tolerance);
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    chooseFromList(form.ComboBox2, algorithm);
    if (algorithm == "NM Simp") retype(form.Edit3, "3000");

    QList<int> progress;
    QObject::connect(form.ProgressBar1, &QProgressBar::valueChanged,
                     [&progress](int position) { progress << position; });
    // The fitting state stands from the click until the fit thread has ended.
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QCOMPARE(fitStateMismatches(form, true), QStringList());
    QVERIFY(form.Waitimage->isVisible());
    f.waitForFit();

    QCOMPARE(f.prompts->messages, QStringList());
    QCOMPARE(fitStateMismatches(form, false), QStringList());

    const double truth[] = {1e-5, 100, 1000};
    for (int row = 1; row <= 3; ++row) {
        QVERIFY2(std::abs(f.value(Result, row) / truth[row - 1] - 1) < tolerance,
                 qPrintable(f.text(Result, row)));
        QVERIFY2(f.value(Error, row) > 0, qPrintable(f.text(Error, row)));
    }
    const QStringList memo = f.memo();
    QCOMPARE(memo.size(), 7);
    QCOMPARE(memo[0], QString("Statistics of the model:"));
    QVERIFY(memo[1].startsWith("r^2 (complex) = "));
    QVERIFY(memo[5].startsWith("r^2 (amplitude) = "));
    QVERIFY2(memo[6].startsWith(iterationLine), qPrintable(memo[6]));
    QVERIFY(form.Label36->isHidden()); // a noise-free spectrum fits within 2 %

    QCOMPARE(form.Series1->pointCount(), 20);
    QCOMPARE(form.Series2->pointCount(), 20);
    QCOMPARE(f.ws().FittedSpectrum.size(), 20u);
    for (const char* name : {"ShowResiduals1", "Savefittedspectrum1", "ClearFittedCurve1"})
        QVERIFY2(f.action(name)->isEnabled(), name);
    QVERIFY(form.SpeedButton12->isEnabled());
    QCOMPARE(form.Chart1->yAxis->label(), QString("-ImZ, Ohm"));
    QCOMPARE(form.PageControl1->currentIndex(), 0);

    QCOMPARE(progress.mid(0, progressStart.size()), progressStart);
    if (progressEnd >= 0) QCOMPARE(progress.last(), progressEnd);
    for (int k = 1; k < progress.size(); ++k) QVERIFY(progress[k] > progress[k - 1]);
}

void FitWindowTest::restoreWritesTheStartOncePerFit() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    // A start of 0 is fitted from 1e-8 and comes back as 1E-14.
    f.typeTable({"0.0001", "1000", "10000"}, {"0.000001", "0", "100"}, {"0.00003", "0", "2500"});
    f.clickFit();
    QVERIFY(form.SpeedButton12->isEnabled());
    QVERIFY(f.text(Result, 3) != "2500");

    QTest::mouseClick(form.SpeedButton12, Qt::LeftButton);
    QCOMPARE(column3(f), (QStringList{"0.00003", "1E-14", "2500"}));
    QVERIFY(!form.SpeedButton12->isEnabled());

    f.clickFit();
    QVERIFY(form.SpeedButton12->isEnabled());
    QTest::mouseClick(form.SpeedButton12, Qt::LeftButton);
    QCOMPARE(column3(f), (QStringList{"0.00003", "1E-14", "2500"}));
}

void FitWindowTest::stopDuringTheSimplexShowsThePointReached() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    chooseFromList(form.ComboBox2, "NM Simp");
    retype(form.Edit3, "1000000");

    int countAtStop = -1;
    QStringList atOnce;
    FitPause stopper(form, [&] { return f.ws().engine.IterationCount >= 20; }, [&] {
        countAtStop = f.ws().engine.IterationCount;
        f.clickStop();
        atOnce = fitStateMismatches(form, false);
        // The window looks normal at once, but holds the user's clicks until the fit has ended.
        QTest::mouseClick(form.SpeedButton4, Qt::LeftButton);
        QCOMPARE(form.Series2->pointCount(), 0);
    });
    f.clickFit();

    QCOMPARE(countAtStop, 20);
    QCOMPARE(atOnce, QStringList());
    QCOMPARE(f.prompts->dialogFolders.size(), 1); // "Open Data File" ran only for the data
    QCOMPARE(f.prompts->messages, QStringList{"Fitting is stopped by user"});
    const QStringList memo = f.memo();
    QVERIFY2(memo[6] == QString("number of iterations = %1").arg(countAtStop), qPrintable(memo[6]));
    QCOMPARE(form.Series2->pointCount(), 20);
    for (int row = 1; row <= 3; ++row) QVERIFY(f.value(Result, row) > 0);
    QCOMPARE(fitStateMismatches(form, false), QStringList());
}

void FitWindowTest::stopDuringLevMarqStartsNoFurtherCall() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(10, [](double) { return std::complex<double>(0, 0); });
    f.placeCircuit(TwoCapacitors);
    f.typeTable({"1e300", "1e300"}, {"0", "0"}, {"0.00001", "0.00002"});
    QTest::mouseClick(form.RadioButton1, Qt::LeftButton); // "Unweighted": the data hold zeros
    QList<int> progress;
    QObject::connect(form.ProgressBar1, &QProgressBar::valueChanged,
                     [&progress](int position) { progress << position; });
    int countAtStop = -1;
    FitPause stopper(form, [&] { return f.ws().engine.IterationCount >= 5; }, [&] {
        countAtStop = f.ws().engine.IterationCount;
        f.clickStop();
    });
    f.clickFit();

    // The iteration whose checkpoint saw Stop still ran; no further iteration and no second call.
    QCOMPARE(countAtStop, 5);
    QCOMPARE(f.memo()[6], QString("number of iterations =5"));
    QCOMPARE(progress, (QList<int>{0, 10, 95}));
    QCOMPARE(f.prompts->messages, QStringList());
    QCOMPARE(form.Series2->pointCount(), 10);
    QCOMPARE(fitStateMismatches(form, false), QStringList());
}

void FitWindowTest::closingDuringAFitStopsItFirst() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    chooseFromList(form.ComboBox2, "NM Simp");
    retype(form.Edit3, "1000000");
    bool closed = false;
    FitPause closer(form, [&] { return f.ws().engine.IterationCount >= 20; }, [&] {
        closed = true;
        form.close();
        QVERIFY(form.isVisible()); // not before the fit has ended
    });
    f.prompts->confirmAnswers.push_back(true); // lose the unsaved work
    f.clickFit();

    QVERIFY(closed);
    QCOMPARE(form.Series2->pointCount(), 20);
    QTRY_VERIFY(!form.isVisible());
    // The fit's own message, then the question every close asks about unsaved work.
    QCOMPARE(f.prompts->messages,
             (QStringList{"Fitting is stopped by user",
                          "The project has unsaved changes. Quit without saving them?"}));
}

// Ctrl+Q during a fit: the fit stops first, then the window asks and closes.
void FitWindowTest::ctrlQDuringAFitClosesWhenItHasEnded() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    FitHold hold(form);
    f.prompts->confirmAnswers.push_back(true);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(hold.inside());
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(form.isVisible());
    QVERIFY(f.ws().engine.StopRequested);
    hold.release();
    f.waitForFit();
    QTRY_VERIFY(!form.isVisible());
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

void FitWindowTest::theWindowKeepsPaintingDuringALongFit() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The minimiser is held inside an iteration for as long as the test likes: a long fit.
    FitHold hold(form);
    PaintCounter paints(form.Waitimage);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(hold.inside());

    // Meanwhile the window's thread turns the wait indicator and takes the user's Stop.
    const int before = paints.count;
    QTRY_VERIFY(paints.count >= before + 5);
    QVERIFY(form.fitting().fitRunning());
    f.clickStop();
    QCOMPARE(fitStateMismatches(form, false), QStringList());
    hold.release();
    f.waitForFit();
    QCOMPARE(f.prompts->messages, QStringList());
    QCOMPARE(form.Series2->pointCount(), 20);
}

// The fit thread reads the spectrum: while it runs, the keys of the locked menus do nothing.
void FitWindowTest::editKeysWaitForTheFit() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    form.NormalizebyZmax1->trigger();
    QVERIFY(form.Undo1->isEnabled());
    f.placeCircuit(RandCR);
    f.typeRCTable();
    const Spectrum edited = f.ws().ExperimentalSpectrum;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    FitHold hold(form);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(hold.inside());

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.ws().ExperimentalSpectrum.re, edited.re);
    QCOMPARE(f.prompts->dialogFolders.size(), 1); // only the data file's own "Open Data File"
    hold.release();
    f.waitForFit();

    // Afterwards the key undoes the edit again.
    QVERIFY(form.Undo1->isEnabled());
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.ws().ExperimentalSpectrum.re != edited.re);
}

void FitWindowTest::refusedSettingsChangeNothing_data() {
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<QString>("edit3");
    QTest::addColumn<QString>("edit6");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("zeroPoint");
    QTest::addColumn<QString>("message"); // empty: the fit runs
    const QString iterations = "Number of iterations error";
    QTest::newRow("simplex iterations") << "NM Simp"
                                        << "12x"
                                        << "300" << 20 << false << iterations;
    QTest::newRow("Powell iterations") << "Powell"
                                       << "10000"
                                       << "" << 20 << false << iterations;
    // "LevMarq" does not use the count but still reads it.
    QTest::newRow("LevMarq reads Edit3") << "LevMarq"
                                         << "1.5"
                                         << "300" << 20 << false << iterations;
    QTest::newRow("4 points, 3 parameters")
        << "LevMarq"
        << "10000"
        << "300" << 4 << false << "Number of data points must be > than number of parameters";
    QTest::newRow("5 points, 3 parameters") << "LevMarq"
                                            << "10000"
                                            << "300" << 5 << false << "";
    QTest::newRow("zero point under Amplitude")
        << "LevMarq"
        << "10000"
        << "300" << 20 << true
        << "The data hold a point with |Z| = 0 (point 1): it cannot be fitted with the Amplitude "
           "weighting";
}

void FitWindowTest::refusedSettingsChangeNothing() {
    QFETCH(QString, algorithm);
    QFETCH(QString, edit3);
    QFETCH(QString, edit6);
    QFETCH(int, points);
    QFETCH(bool, zeroPoint);
    QFETCH(QString, message);
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(points, [zeroPoint](double omega) {
        return zeroPoint && omega == 1 ? std::complex<double>(0, 0) : randlesCR(omega);
    });
    f.placeCircuit(RandCR);
    f.typeRCTable();
    // The iteration boxes are only open to typing under the algorithms that use them.
    chooseFromList(form.ComboBox2, "NM Simp");
    retype(form.Edit3, edit3);
    chooseFromList(form.ComboBox2, "Powell");
    retype(form.Edit6, edit6);
    chooseFromList(form.ComboBox2, algorithm);
    const QStringList before = column3(f);
    f.clickFit();

    if (message.isEmpty()) {
        QCOMPARE(f.prompts->messages, QStringList());
        QCOMPARE(form.Series2->pointCount(), points);
        return;
    }
    QCOMPARE(f.prompts->messages, QStringList{message});
    checkNothingChanged(f, before);
}

void FitWindowTest::limitsErrorLetsTheFitGoOn() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    typeIntoCell(f, Upper, 2, "abc");
    f.clickFit();
    // Shown when the limits are read, and again when they are read with the starting values.
    QCOMPARE(f.prompts->messages, (QStringList{"Limits error", "Limits error"}));
    QCOMPARE(form.Series2->pointCount(), 20);
    // Limits of 0 for R1 and R2: "LevMarq" starts them from 0, says so below the statistics,
    // and leaves a poor fit.
    QVERIFY(!form.Label36->isHidden());
    QVERIFY(!form.Label37->isHidden());
    QCOMPARE(f.memo().size(), 9);
    QVERIFY(f.memo().at(7).startsWith("R1: the starting value "));
    QVERIFY(f.memo().at(8).endsWith("LevMarq starts from 0"));
    QCOMPARE(fitStateMismatches(form, false), QStringList());
}

void FitWindowTest::invalidInitialValuesNameTheCellAndReturnToNormal() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    typeIntoCell(f, Result, 2, "4O");
    // Marked as soon as it is typed: red, with the reason as the cell's tooltip.
    const QModelIndex cell = form.parameterTable().model().index(1, Result);
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QString("'4O' is not a number"));
    // Any other cell's tooltip is its whole text, which a narrow column may cut.
    QCOMPARE(form.parameterTable().model().index(0, Upper).data(Qt::ToolTipRole).toString(), f.text(Upper, 1));
    QVERIFY(!form.parameterTable().model().index(0, Result).data(Qt::ForegroundRole).isValid());

    f.clickFit();
    QCOMPARE(f.prompts->messages,
             QStringList{"Invalid Initial Values\nR1: '4O' in the column \"Result/In.Val.\" "
                         "is not a number"});
    // Nothing left to stop: the window is back to normal, with the cell selected.
    QCOMPARE(fitStateMismatches(form, false), QStringList());
    QVERIFY(f.action("Partialanalysis1")->isEnabled());
    QCOMPARE(form.StringGrid1->currentIndex(), cell);
    QCOMPARE(form.Series2->pointCount(), 0);
    QCOMPARE(f.text(Result, 2), QString("4O"));

    typeIntoCell(f, Result, 2, "40");
    QVERIFY(!cell.data(Qt::ForegroundRole).isValid());
    f.clickFit();
    QCOMPARE(f.prompts->messages.size(), 1);
    QCOMPARE(form.Series2->pointCount(), 20);
}

// New data leave nothing of the fit to the data before on screen: no fitted curve, no statistics,
// no deviation warning.
void FitWindowTest::newDataClearTheResultsOfTheDataBefore() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    f.clickFit();
    QCOMPARE(form.Series2->pointCount(), 20);
    QVERIFY(f.memo().at(0).startsWith("Statistics of the model:"));

    f.openSpectrum(30);
    QCOMPARE(form.Series2->pointCount(), 0);
    QCOMPARE(form.Memo1->toPlainText(), QString());
    QVERIFY(form.Label36->isHidden());
    QVERIFY(std::all_of(f.ws().statistics.begin(), f.ws().statistics.end(),
                        [](const std::string& line) { return line.empty(); }));
}

// F9 with nothing to fit says why in the status line instead of doing nothing.
void FitWindowTest::theFitKeySaysWhyItCannotFit() {
    FitFixture f;
    TImpForm& form = *f.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F9);
    QCOMPARE(form.StatusBar1->currentMessage(),
             QString("Fit Model needs a measured spectrum: open a data file"));
    f.openSpectrum(20);
    QTest::keyClick(&form, Qt::Key_F9);
    QCOMPARE(form.StatusBar1->currentMessage(),
             QString("Fit Model needs a circuit of two elements or more on the board"));
    f.placeCircuit(RandCR);
    f.typeRCTable();
    QTest::keyClick(&form, Qt::Key_F9); // now it fits
    f.waitForFit();
    QCOMPARE(form.Series2->pointCount(), 20);
}

// "LevMarq" cannot leave a start outside the limits: the start is moved onto the limit, the
// move is said below the statistics, and the result lies inside.
void FitWindowTest::levMarqBringsAStartOutsideItsLimitsInside() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    typeIntoCell(f, Result, 3, "1000000"); // R2, whose upper limit is 10000
    f.clickFit();
    QCOMPARE(f.prompts->messages, QStringList());
    QCOMPARE(f.memo().size(), 8);
    QCOMPARE(f.memo().last(), QString("R2: the starting value 1E06 lies outside its limits (100 "
                                      "to 10000); LevMarq starts from 10000"));
    QVERIFY(f.value(Result, 3) <= 10000 * 1.01);
    QCOMPARE(form.Series2->pointCount(), 20);
}

void FitWindowTest::uElementPageAtStart() {
    FitFixture f;
    const TImpForm& form = *f.form;
    QCOMPARE(form.PageControl1->tabText(2), QString("     U-element    "));
    QCOMPARE(form.Edit1->text(), QString("P1"));
    QCOMPARE(form.Edit2->text(), QString("0"));
    QCOMPARE(form.ComboBox1->currentText(), QString("1"));
    QStringList counts;
    for (int i = 0; i < form.ComboBox1->count(); ++i) counts << form.ComboBox1->itemText(i);
    QCOMPARE(counts, (QStringList{"1", "2", "3", "4", "5"}));
    QStringList captions;
    for (const QLabel* label : form.TabSheet4->findChildren<QLabel*>()) captions << label->text();
    QCOMPARE(captions,
             (QStringList{"ReZ  -   Expression for real part of impedance f(w,P1...P5)",
                          "-ImZ  -  Expression for imaginary part of impedance -f(w,P1...P5)",
                          "Number of parameters P1.....P5:"}));
    // Usable only once the circuit holds a U element.
    for (QWidget* w : std::initializer_list<QWidget*>{form.Edit1, form.Edit2, form.ComboBox1})
        QVERIFY(!w->isEnabled());
}

void FitWindowTest::uElementFitMatchesTheBuiltInCircuit() {
    // A spectrum with 1 % of ripple, so the fit has a minimum of its own to find.
    int k = 0;
    const Impedance noisy = [&k](double omega) {
        return randlesCR(omega) * (1 + 0.01 * std::sin(7.0 * k++));
    };

    FitFixture builtIn;
    builtIn.openSpectrum(20, noisy);
    builtIn.placeCircuit(RandCR);
    builtIn.typeRCTable();
    builtIn.clickFit();
    QCOMPARE(builtIn.prompts->messages, QStringList());

    k = 0;
    FitFixture user;
    TImpForm& form = *user.form;
    user.openSpectrum(20, noisy);
    user.placeCircuit(RandU);
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet4);
    QCOMPARE(form.ComboBox2->currentText(), QString("LevMarq"));
    QVERIFY(form.ComboBox1->isEnabled());
    chooseFromList(form.ComboBox1, "2");
    QCOMPARE(user.ws().table.rowCount(), 4);
    // U1 = R || C with P1 = R and P2 = C.
    retype(form.Edit1, "P1/(1+(w*P1*P2)^2)");
    retype(form.Edit2, "w*P1^2*P2/(1+(w*P1*P2)^2)");
    user.typeTable({"1000", "10000", "0.0001"}, {"10", "100", "0.000001"},
                   {"40", "2500", "0.00003"});
    user.clickFit();
    QCOMPARE(user.prompts->messages, QStringList());

    QCOMPARE(user.text(Result, 1), builtIn.text(Result, 2)); // R1
    QCOMPARE(user.text(Result, 2), builtIn.text(Result, 3)); // R2
    QCOMPARE(user.text(Result, 3), builtIn.text(Result, 1)); // C1
    QCOMPARE(user.memo().mid(1, 5), builtIn.memo().mid(1, 5));
}

void FitWindowTest::uElementRefusals() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandU);
    chooseFromList(form.ComboBox1, "3");
    retype(form.Edit1, "P1+P2");
    const QStringList before = column3(f);
    f.clickFit();
    QCOMPARE(f.prompts->messages, QStringList{"Parser error: number of parameters misfit in U[3]"});
    checkNothingChanged(f, before);

    // A formula that fails while fitting ends the fit; with nothing left to stop, the window
    // returns to its normal state.
    f.prompts->messages.clear();
    retype(form.Edit1, "ln(P1-P1)+P3");
    f.clickFit();
    QCOMPARE(f.prompts->messages, QStringList{FormulaErrorMessage});
    QCOMPARE(fitStateMismatches(form, false), QStringList());
    QVERIFY(form.ComboBox1->isEnabled());
    QCOMPARE(column3(f), before);
}

void FitWindowTest::algorithmBoxShowsItsIterationField_data() {
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("edit3Shown");
    QTest::addColumn<bool>("edit6Shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("simplex") << QStringList{"NM Simp"} << true << false << true;
    QTest::newRow("Powell") << QStringList{"Powell"} << false << true << true;
    QTest::newRow("Newton") << QStringList{"Newton"} << true << false << false;
    // "LevMarq" uses neither field and leaves the one shown.
    QTest::newRow("Powell, then LevMarq")
        << QStringList{"Powell", "LevMarq"} << false << true << false;
}

void FitWindowTest::algorithmBoxShowsItsIterationField() {
    QFETCH(QStringList, choices);
    QFETCH(bool, edit3Shown);
    QFETCH(bool, edit6Shown);
    QFETCH(bool, enabled);
    FitFixture f;
    TImpForm& form = *f.form;
    QVERIFY(!form.Edit3->isEnabled());
    f.openSpectrum(20);
    for (const QString& choice : choices) chooseFromList(form.ComboBox2, choice);
    QCOMPARE(form.ComboBox2->currentText(), choices.last());
    QCOMPARE(!form.Edit3->isHidden(), edit3Shown);
    QCOMPARE(!form.Edit6->isHidden(), edit6Shown);
    QCOMPARE(form.Edit3->isEnabled(), enabled);
    QCOMPARE(form.Edit6->isEnabled(), enabled);
}

void FitWindowTest::algorithmBoxCannotBeTypedInto() {
    FitFixture f;
    TImpForm& form = *f.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    f.openSpectrum(20);
    chooseFromList(form.ComboBox2, "Powell");
    QCOMPARE(form.ComboBox2->currentText(), QString("Powell"));

    // Tabbing into the box sets "LevMarq" and leaves the iteration field as it was.
    QWidget* before = form.ComboBox2->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(form.ComboBox2->hasFocus());
    QCOMPARE(form.ComboBox2->currentText(), QString("LevMarq"));
    QVERIFY(!form.Edit6->isHidden());

    // Keys type nothing; the list still opens from the keyboard and a choice from it counts.
    chooseFromList(form.ComboBox2, "Powell");
    QTest::keyClicks(form.ComboBox2, "Newton");
    QCOMPARE(form.ComboBox2->currentText(), QString("LevMarq"));
    QTest::keyClick(form.ComboBox2, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(form.ComboBox2->view()->isVisible());
    QTest::keyClick(form.ComboBox2->view(), Qt::Key_Escape);
    QTRY_VERIFY(!form.ComboBox2->view()->isVisible());
    QCOMPARE(form.ComboBox2->currentText(), QString("LevMarq"));
    QVERIFY(!form.Edit6->isHidden());
}

void FitWindowTest::fitDetailsShowTheLastFit() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    QVERIFY(!form.FitDetails1->isEnabled());
    f.clickFit();
    QVERIFY(form.FitDetails1->isEnabled());
    form.FitDetails1->trigger();
    FitDetailsWindow& window = *form.windows().FitDetails;
    QVERIFY(window.isVisible());
    const auto rows = core::parameterRows(f.ws().lastFit);
    QCOMPARE(window.table->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            QCOMPARE(window.table->item(r, c)->text(), QString::fromStdString(rows[r][c]));
    QCOMPARE(window.table->item(1, 0)->text(), QString("R1"));
    QCOMPARE(window.correlation->grid().names.size(), 3u);
    QVERIFY(window.note->isHidden());
    QTest::mouseClick(window.copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(core::fitDetailsText(f.ws().lastFit)));
    // The colours run from blue through white to red.
    QCOMPARE(CorrelationGridView::cellColour(1.0), QColor(255, 0, 0));
    QCOMPARE(CorrelationGridView::cellColour(-1.0), QColor(0, 0, 255));
    QCOMPARE(CorrelationGridView::cellColour(0.0), QColor(255, 255, 255));
}

void FitWindowTest::fitFromManyStarts() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(20);
    f.placeCircuit(RandCR);
    f.typeTable({"0.0001", "1000", "10000"}, {"0.000001", "10", "100"}, {"0.00009", "900", "150"});
    QVERIFY(form.FitManyStarts1->isEnabled());

    // Cancelling the number changes nothing.
    const QStringList before = column3(f);
    form.FitManyStarts1->trigger();
    f.waitForFit();
    QCOMPARE(f.prompts->offeredIntegers, QList<int>{20});
    checkNothingChanged(f, before);

    f.prompts->integerAnswers.push_back(8);
    form.FitManyStarts1->trigger();
    QVERIFY(form.StopButton->isVisible()); // the fitting state, while the starts run
    f.waitForFit();
    QVERIFY(fitStateMismatches(form, false).isEmpty());
    QVERIFY(f.prompts->messages.isEmpty());
    QCOMPARE(f.value(Result, 1), 1e-5);
    QVERIFY(std::fabs(f.value(Result, 2) / 100 - 1) < 1e-6);
    QVERIFY(std::fabs(f.value(Result, 3) / 1000 - 1) < 1e-6);
    QVERIFY(form.StatusBar1->currentMessage().endsWith(" of 8 starts reached the best value"));
    QCOMPARE(form.Series2->pointCount(), 20);
    QVERIFY(form.SpeedButton12->isEnabled());

    // The dialog offers the last number chosen.
    form.FitManyStarts1->trigger();
    f.waitForFit();
    QCOMPARE(f.prompts->offeredIntegers, (QList<int>{20, 20, 8}));

    // A plain fit afterwards does not leave the count of the starts standing.
    f.clickFit();
    QVERIFY(f.prompts->messages.isEmpty());
    QVERIFY(form.StatusBar1->currentMessage().isEmpty());
}

void FitWindowTest::stopEndsEveryStart() {
    FitFixture f;
    TImpForm& form = *f.form;
    f.openSpectrum(40);
    f.placeCircuit(RandCR);
    f.typeRCTable();
    f.prompts->integerAnswers.push_back(5000);
    bool stopped = false;
    EveryPump stopper([&] {
        if (stopped || form.StopButton->isHidden() || form.ProgressBar1->value() < 1) return;
        stopped = true;
        f.clickStop();
    });
    form.FitManyStarts1->trigger();
    f.waitForFit();
    QVERIFY(stopped);
    QVERIFY(fitStateMismatches(form, false).isEmpty());
    QVERIFY(form.ProgressBar1->value() < 100);
    QVERIFY(form.StatusBar1->currentMessage().endsWith(" of 5000 starts reached the best value"));
    QVERIFY(!f.ws().lastFit.empty());
}

} // namespace ferinax::ui
