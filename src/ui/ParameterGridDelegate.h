#pragma once
// Painting and editing of the parameter grid's cells: the result column always light grey, the
// Fix column as a check box, and every keystroke of an edit passed through the table's rules.

#include <QStyledItemDelegate>

namespace ferinax::ui {

class ParameterGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  signals:
    // A keystroke changed the text of a cell (grid row, column); the rules have run.
    void editText(int column, int row, const QString& text) const;
    // The Fix box of a grid row was clicked.
    void fixClicked(int row);

  private:
    void paintResult(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    void paintFix(QPainter* painter, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;
};

} // namespace ferinax::ui
