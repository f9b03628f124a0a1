#pragma once
// A main window for the file tests, with a temporary folder, the files' bytes and lines, and a
// measured spectrum of R + (C || R) written as a data file.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>

#include "FormFixture.h"
#include "data/DataFile.h"

namespace ferinax::ui {

inline QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline void writeContents(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline QStringList fileLines(const QString& path) {
    QStringList lines = QString::fromUtf8(contents(path)).split("\r\n");
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// R1 + (C1 || R2) measured at `points` angular frequencies from 1 to 1e5 rad/s.
inline QString writeRandlesSpectrum(const QTemporaryDir& dir, int points) {
    std::vector<double> re, negIm, hertz;
    for (int k = 0; k < points; ++k) {
        const double omega = std::pow(10.0, 5.0 * k / (points - 1));
        const std::complex<double> z =
            100.0 + 1000.0 / (1.0 + std::complex<double>(0, omega * 1e-2));
        re.push_back(z.real());
        negIm.push_back(-z.imag());
        hertz.push_back(omega / (2 * std::numbers::pi));
    }
    const QString path = dir.filePath(QString("randles%1.txt").arg(points));
    std::ofstream out(path.toStdString(), std::ios::binary);
    writePlainLayout(out, re, negIm, hertz);
    return path;
}

struct ProjectFixture : FormFixture {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    void saveProjectAs(const QString& file) const {
        prompts->fileAnswers.push_back(file);
        form->SaveProject1->trigger();
    }
    void openProject(const QString& file) const {
        prompts->fileAnswers.push_back(file);
        form->OpenProject1->trigger();
    }
    // R1 + U1 + (C1 || R2), placed by mouse; table rows C1, R1, R2, UP1.
    void assembleRandlesWithU() const {
        assembleByMouse(*this, {{-1, "", "R - Resistor"},
                                {0, "Series", "C - Capasitor"},
                                {1, "Parallel", "R - Resistor"},
                                {0, "Series", "U - User Defined"}});
    }
    void typeRandlesLimits() const {
        const QStringList upper = {"0.1", "1000", "10000"}, lower = {"0.0001", "10", "100"},
                          initial = {"0.003", "40", "2500"};
        for (int row = 1; row <= 3; ++row) {
            typeIntoCell(*this, TableColumn::Upper, row, upper[row - 1]);
            typeIntoCell(*this, TableColumn::Lower, row, lower[row - 1]);
            typeIntoCell(*this, TableColumn::Result, row, initial[row - 1]);
        }
    }
    void waitForTitle() const { QApplication::processEvents(); }
};
} // namespace ferinax::ui
