#pragma once
// The parameter table as the grid shows it: row 0 of the table is the header, every later row a
// parameter. Edits go through the table's rules, so a fixed row's limits follow its value.

#include <QAbstractTableModel>

#include "model/ParameterTable.h"

namespace ferinax::ui {

class ParameterGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ParameterGridModel(ParameterTable& table, QObject* parent = nullptr);

    // The table's grid row of a model row and back (the header is grid row 0).
    static int tableRow(const QModelIndex& index) { return index.row() + 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After the table changed outside the grid (rebuild, layout, mode switch).
    void reload();
    // A cell of a table row changed outside the grid.
    void rowChanged(int tableRow);

  private:
    bool notANumber(int column, int row) const;
    const ParameterTable& table() const { return m_table; }

    ParameterTable& m_table;
};

} // namespace ferinax::ui
