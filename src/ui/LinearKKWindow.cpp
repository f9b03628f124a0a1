#include "ui/LinearKKWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace ferinax::ui {

TLinearKKForm::TLinearKKForm(QWidget* owner, Prompts& prompts)
    : BarChartWindow(owner, prompts, "Linear KK",
                     "Residuals between calculated (Linear KK) and experimental spectra") {
    heading()->setObjectName("Label2");
    chart()->setObjectName("Chart2");
    QCustomPlot* plot = chart();
    plot->yAxis->setLabel("Residuals (ImZ), %");
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setLabel("Residuals (ReZ), %");
    Series1 = addBars(plot->yAxis2, QColor(0, 160, 0));
    Series2 = addBars(plot->yAxis, Qt::red);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"});
    ComboBox1->setCurrentIndex(ComboBox1->findText(DefaultRatio));
    ComboBox1->lineEdit()->setReadOnly(true);
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    Button1 = new QPushButton("Check", this);
    connect(Button1, &QPushButton::clicked, this, &TLinearKKForm::checkRequested);
    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel("Time constants / Data points ratio:", this));
    settings->addWidget(ComboBox1);
    settings->addStretch();
    settings->addWidget(Button1);
    layout()->addLayout(settings);

    setSaveData({"Save Residuals", "Residuals", SaveDataFilter},
                [this](std::ostream& out) { writeLinearKKData(out, m_result); });
}

QString TLinearKKForm::ratio() const {
    return ComboBox1->currentText();
}

void TLinearKKForm::clearBars() {
    m_result = {};
    setBars(Series1, {});
    setBars(Series2, {});
    chart()->replot();
}

void TLinearKKForm::showResult(const LinearKKResult& result) {
    m_result = result;
    setBars(Series1, result.Series1);
    setBars(Series2, result.Series2);
    Button1->setEnabled(true);
    showWindow();
}

// Entering the box or pressing a key in it sets "0.5": another ratio is chosen from the list.
bool TLinearKKForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBox1 || watched == ComboBox1->lineEdit()) {
        const auto type = event->type();
        if (type == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                ComboBox1->setCurrentIndex(ComboBox1->findText(DefaultRatio));
        }
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
            ComboBox1->setCurrentIndex(ComboBox1->findText(DefaultRatio));
            const bool opens = key->key() == Qt::Key_F4 ||
                               ((key->modifiers() & Qt::AltModifier) && key->key() == Qt::Key_Down);
            return !opens;
        }
    }
    return BarChartWindow::eventFilter(watched, event);
}

} // namespace ferinax::ui
