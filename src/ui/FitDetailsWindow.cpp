#include "ui/FitDetailsWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/NumberText.h"

namespace ferinax::ui {

namespace {

constexpr int Cell = 56;  // the side of a correlation cell
constexpr int Names = 48; // room for the names left of and above the grid

} // namespace

CorrelationGridView::CorrelationGridView(QWidget* parent) : QWidget(parent) {
    setObjectName("correlation");
}

void CorrelationGridView::setGrid(core::CorrelationGrid grid) {
    m_grid = std::move(grid);
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

QSize CorrelationGridView::sizeHint() const {
    const int side = Names + Cell * static_cast<int>(m_grid.names.size()) + 1;
    return {side, side};
}

QColor CorrelationGridView::cellColour(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return QColor(200, 200, 200);
    const double strength = std::min(1.0, std::fabs(*value));
    const int fade = static_cast<int>(std::lround(255 * (1 - strength)));
    return *value >= 0 ? QColor(255, fade, fade) : QColor(fade, fade, 255);
}

void CorrelationGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int n = static_cast<int>(m_grid.names.size());
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromStdString(m_grid.names[i]);
        // The names in the window's text colour, whatever the last cell's number was drawn in.
        painter.setPen(palette().windowText().color());
        painter.drawText(QRect(Names + i * Cell, 0, Cell, Names), Qt::AlignCenter, name);
        painter.drawText(QRect(0, Names + i * Cell, Names - 4, Cell),
                         Qt::AlignRight | Qt::AlignVCenter, name);
        for (int j = 0; j < n; ++j) {
            const QRect cell(Names + j * Cell, Names + i * Cell, Cell, Cell);
            const auto& value = m_grid.values[i][j];
            painter.fillRect(cell, cellColour(value));
            painter.setPen(palette().windowText().color());
            painter.drawRect(cell);
            // Light text on the deep colours of strong correlations.
            if (value && std::fabs(*value) > 0.6) painter.setPen(Qt::white);
            painter.drawText(cell, Qt::AlignCenter,
                             value ? QString::number(*value, 'f', 3) : QString("-"));
        }
    }
}

FitDetailsWindow::FitDetailsWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle("Fit Details");
    setObjectName("FitDetails");
    resize(560, 520);
    table = new QTableWidget(this);
    table->setObjectName("table");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    correlation = new CorrelationGridView(this);
    note = new QLabel(this);
    note->setObjectName("note");
    note->setWordWrap(true);
    copyButton = new QPushButton("Copy", this);
    copyButton->setObjectName("copyButton");
    connect(copyButton, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(core::fitDetailsText(m_details)));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Parameters of the last fit", this));
    layout->addWidget(table);
    layout->addWidget(note);
    layout->addWidget(new QLabel("Correlation of the free parameters", this));
    layout->addWidget(correlation, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    layout->addLayout(buttons);
}

void FitDetailsWindow::showDetails(const core::FitDetails& details) {
    m_details = details;
    const auto rows = core::parameterRows(details);
    table->clear();
    table->setColumnCount(static_cast<int>(std::size(core::FitDetailsColumns)));
    table->setRowCount(static_cast<int>(rows.size()));
    QStringList headers;
    for (const char* column : core::FitDetailsColumns) headers.append(column);
    table->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));
    note->setText(details.covariance
                      ? QString()
                      : "Standard errors: " + QString::fromStdString(details.covarianceMessage));
    note->setVisible(!details.covariance);
    correlation->setGrid(core::correlationGrid(details));
    // The table shows every row without scrolling; the window grows to hold table and grid.
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    table->setFixedHeight(height);
    resize(size().expandedTo(sizeHint()));
    show();
    raise();
}

} // namespace ferinax::ui
