#include "ui/ParameterGridModel.h"

#include <QBrush>
#include <QColor>

#include "common/NumberText.h"

namespace ferinax::ui {

using namespace TableColumn;

ParameterGridModel::ParameterGridModel(ParameterTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

int ParameterGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.rowCount() - 1;
}

int ParameterGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.columnCount();
}

QVariant ParameterGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = tableRow(index);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == Fix) return {};
        return QString::fromStdString(m_table.cell(column, row));
    case Qt::CheckStateRole:
        if (column != Fix || !m_table.hasParameterRows()) return {};
        return m_table.isFixed(row) ? Qt::Checked : Qt::Unchecked;
    // A number cell holding something else shows it at once, not only at the next command.
    case Qt::ForegroundRole:
        if (notANumber(column, row)) return QBrush(Qt::red);
        return {};
    // The whole text, which a narrow column may cut, or why it is not a number.
    case Qt::ToolTipRole:
        if (column == Fix || m_table.cell(column, row).empty()) return {};
        if (notANumber(column, row))
            return QString("'%1' is not a number")
                .arg(QString::fromStdString(m_table.cell(column, row)));
        return QString::fromStdString(m_table.cell(column, row));
    default:
        return {};
    }
}

// The limits and values are numbers: columns 1 to 3 in the Fitting layout, 1 in Simulation.
bool ParameterGridModel::notANumber(int column, int row) const {
    if (!m_table.hasParameterRows() || column < Upper || column > Result) return false;
    if (column >= m_table.columnCount()) return false;
    const std::string& text = m_table.cell(column, row);
    return !text.empty() && !parseReal(text);
}

QVariant ParameterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= m_table.columnCount()) return {};
    return QString::fromStdString(m_table.cell(section, 0));
}

Qt::ItemFlags ParameterGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != Name && index.column() != Fix) flags |= Qt::ItemIsEditable;
    return flags;
}

bool ParameterGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int row = tableRow(index);
    if (role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable)) {
        m_table.editCell(index.column(), row, value.toString().toStdString());
        // The cell being typed into keeps its editor (and its cursor); the editor itself shows
        // the text the rules left, the other cells of the row repaint.
        const int edited = index.column();
        if (edited > 0)
            emit dataChanged(this->index(index.row(), 0), this->index(index.row(), edited - 1));
        if (edited + 1 < columnCount())
            emit dataChanged(this->index(index.row(), edited + 1),
                             this->index(index.row(), columnCount() - 1));
        return true;
    } else if (role == Qt::CheckStateRole && index.column() == Fix && m_table.hasParameterRows()) {
        m_table.setFixed(row, value.toInt() == Qt::Checked);
    } else {
        return false;
    }
    rowChanged(row);
    return true;
}

void ParameterGridModel::reload() {
    beginResetModel();
    endResetModel();
}

void ParameterGridModel::rowChanged(int tableRow) {
    const int row = tableRow - 1;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace ferinax::ui
