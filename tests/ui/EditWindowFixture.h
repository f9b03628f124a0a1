#pragma once
// What the window tests of the spectrum edits and of fragmentary analysis share: spectra opened
// through the File menu, the Edit menu and the graph menu driven by mouse, and the fragment's
// scroll bars.

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <complex>
#include <fstream>
#include <functional>
#include <numbers>
#include <qcustomplot.h>

#include "FormFixture.h"
#include "analysis/SubtractionEl.h"
#include "data/DataFile.h"
#include "ui/ChartCurve.h"
#include "ui/MultiplyDialog.h"
#include "ui/SubtractionDialog.h"

namespace ferinax::ui {

struct Points {
    std::vector<double> hertz, re, negIm;
};

// R0 = 100 in series with R1 = 1000 parallel to C1 = 1e-5, at `count` angular frequencies from
// 1 to 1e5 rad/s.
inline Points randles(int count) {
    Points p;
    for (int k = 0; k < count; ++k) {
        const double omega = std::pow(10.0, 5.0 * k / (count - 1));
        const std::complex<double> z =
            100.0 + 1000.0 / (1.0 + std::complex<double>(0, omega * 1000 * 1e-5));
        p.hertz.push_back(omega / (2 * std::numbers::pi));
        p.re.push_back(z.real());
        p.negIm.push_back(-z.imag());
    }
    return p;
}

struct EditFixture : FormFixture {
    QTemporaryDir dir;

    void open(const Points& p, const QString& name = "spectrum.txt") {
        const QString path = dir.filePath(name);
        {
            std::ofstream out(path.toStdString(), std::ios::binary);
            writePlainLayout(out, p.re, p.negIm, p.hertz);
        }
        openDataFile(path);
    }

    const Spectrum& measured() const { return ws().ExperimentalSpectrum; }
};

// Clicks a menu's title in the menu bar and then its item. `answer`, when given, runs once the
// modal dialog that the item opens is showing.
inline void chooseFromMenuBar(const FormFixture& f, QMenu* menu, const QString& caption,
                              QDialog* dialog = nullptr, std::function<void()> answer = {}) {
    QMenuBar* bar = f.form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    if (dialog) {
        QTimer::singleShot(0, dialog, [dialog, answer] {
            QTRY_VERIFY(dialog->isVisible());
            answer();
        });
    }
    chooseMenuItem(menu, caption);
    if (dialog) QVERIFY(!dialog->isVisible());
}

inline void openGraphMenuItem(const FormFixture& f, const QString& caption) {
    QTest::mouseDClick(f.form->Chart1, Qt::LeftButton, {}, QPoint(30, 30));
    chooseMenuItem(f.form->PopupMenu4, caption);
}

inline void multiply(const FormFixture& f, const QString& factor) {
    TOKBottomDlg* dialog = f.form->windows().TOKBottomDlg;
    chooseFromMenuBar(f, f.form->Modify1, "Multiply by Constant", dialog, [dialog, factor] {
        retype(dialog->Edit1, factor);
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
}

// Chooses the kind in the dialog, types the values into its shown boxes and presses OK.
inline void subtract(const FormFixture& f, const QString& kind, const QStringList& values) {
    Tsubtraction* dialog = f.form->windows().Tsubtraction;
    chooseFromMenuBar(f, f.form->Modify1, "Subtract Element", dialog, [dialog, kind, values] {
        if (dialog->ComboBox2->currentText() != kind) chooseFromList(dialog->ComboBox2, kind);
        const auto boxes = valueBoxes(*subtractionKindNamed(kind.toStdString()));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            retype(dialog->findChild<QLineEdit*>(boxes[i].name), values.value(int(i)));
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
}

inline QPoint pixelOf(QCustomPlot* plot, double x, double y) {
    return {qRound(plot->xAxis->coordToPixel(x)), qRound(plot->yAxis->coordToPixel(y))};
}

// The chart's pixel of point `i` of a curve.
inline QPoint pixelOfPoint(const FormFixture& f, const ChartCurve* curve, std::size_t i) {
    const core::CurvePoints points = curve->points();
    return pixelOf(f.form->Chart1, points.x.at(i), points.y.at(i));
}

// Equal to rounding: normalising goes through the angle and back.
inline bool near(const std::vector<double>& actual, const std::vector<double>& expected) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (std::abs(actual[i] - expected[i]) > 1e-14) return false;
    return true;
}

inline bool markerOn(const ChartCurve* marker, const ChartCurve* curve, int position) {
    const core::CurvePoints m = marker->points(), c = curve->points();
    const auto i = static_cast<std::size_t>(position - 1);
    return m.size() == 1 && i < c.size() && m.x[0] == c.x[i] && m.y[0] == c.y[i];
}

// Where a part of a scroll bar is drawn.
inline QRect partOf(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Moves a scroll bar to `position` with clicks on its arrows, one step at a time.
inline void stepTo(QScrollBar* bar, int position) {
    while (bar->value() != position) {
        const int before = bar->value();
        const auto arrow =
            before < position ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
        QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, arrow).center());
        if (bar->value() == before) return; // held back by the bound rules
    }
}

// Drags a horizontal scroll bar's handle to its right end.
inline void dragHandleToTheEnd(QScrollBar* bar) {
    const QRect handle = partOf(bar, QStyle::SC_ScrollBarSlider);
    const QPoint end(bar->width() + 40, handle.center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
}

} // namespace ferinax::ui
