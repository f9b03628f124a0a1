#include "ui/ParameterGridDelegate.h"

#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "model/ParameterTable.h"
#include "ui/ParameterGridModel.h"

namespace ferinax::ui {

using namespace TableColumn;

namespace {
const QColor ResultColour(245, 245, 245);
}

void ParameterGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    if (index.column() == Result) return paintResult(painter, option, index);
    if (index.column() == Fix) return paintFix(painter, option, index);
    if (index.column() == Name) {
        painter->fillRect(option.rect, option.palette.button());
        painter->setPen(option.palette.buttonText().color());
        painter->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data().toString());
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

// The result column never shows the selection colour.
void ParameterGridDelegate::paintResult(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    painter->fillRect(option.rect, ResultColour);
    // Black, unless the model marks the text (a value that is not a number, in red).
    const QVariant marked = index.data(Qt::ForegroundRole);
    painter->setPen(marked.canConvert<QBrush>() ? marked.value<QBrush>().color() : QColor(Qt::black));
    const QRect text = option.rect.adjusted(3, 2, -2, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
}

void ParameterGridDelegate::paintFix(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    painter->fillRect(option.rect, option.palette.button());
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid()) return;
    QStyleOptionButton box;
    const int side = 13;
    box.rect = QRect(option.rect.center().x() - side / 2 + 1,
                     option.rect.center().y() - side / 2 + 1, side, side);
    box.state = QStyle::State_Enabled |
                (state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
}

QWidget* ParameterGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index.model());
    const QPersistentModelIndex cell(index);
    // Every keystroke goes through the table's rules; a fixed row's limit shows its value again.
    connect(editor, &QLineEdit::textEdited, editor,
            [this, editor, model, cell](const QString& text) {
                if (!cell.isValid()) return;
                model->setData(cell, text, Qt::EditRole);
                const QString now = cell.data(Qt::EditRole).toString();
                if (now != text) editor->setText(now);
                emit editText(cell.column(), ParameterGridModel::tableRow(cell), now);
            });
    return editor;
}

bool ParameterGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (index.column() == Fix && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            option.rect.contains(mouse->position().toPoint()) &&
            index.data(Qt::CheckStateRole).isValid()) {
            emit fixClicked(ParameterGridModel::tableRow(index));
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace ferinax::ui
