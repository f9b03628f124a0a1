#include "ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ferinax::ui {

namespace {

constexpr int Side = 32;
const QColor Ink(40, 40, 48);
const QColor Paper(255, 255, 255);
const QColor Accent(30, 100, 190);
const QColor Red(200, 40, 40);
const QColor Green(30, 140, 60);
const QColor Folder(235, 185, 70);

void sheet(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(Paper);
    p.drawPath(path);
}

void folder(QPainter& p) {
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(Folder);
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(28, 11);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Folder.lighter(115));
    p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(7, 15), QPointF(31, 15), QPointF(28, 26)}));
}

void dots(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (QPointF c :
         {QPointF(6, 22), QPointF(11, 14), QPointF(17, 10), QPointF(23, 12), QPointF(27, 19)})
        p.drawEllipse(c, 2.4, 2.4);
}

void drawOpenData(QPainter& p) {
    folder(p);
    p.setPen(QPen(Red, 2));
    p.drawLine(QPointF(12, 21), QPointF(16, 18));
    p.drawLine(QPointF(16, 18), QPointF(21, 20));
    p.drawLine(QPointF(21, 20), QPointF(25, 17));
}

void drawOpenProject(QPainter& p) {
    folder(p);
    p.setPen(QPen(Accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(14, 17, 8, 5));
}

void drawSave(QPainter& p) {
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(220, 225, 235));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void drawRestore(QPainter& p) {
    p.setPen(QPen(Accent, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 7, 19, 19), 100 * 16, 250 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(13, 3), QPointF(13, 14)}));
}

void drawFit(QPainter& p) {
    dots(p, Red);
    p.setPen(QPen(Green, 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(4, 24);
    arc.cubicTo(9, 6, 22, 4, 29, 21);
    p.drawPath(arc);
}

void drawSimulate(QPainter& p) {
    p.setPen(QPen(Ink, 1.4));
    p.drawLine(4, 27, 29, 27);
    p.drawLine(4, 27, 4, 4);
    p.setPen(QPen(Accent, 2.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath wave;
    wave.moveTo(5, 26);
    wave.cubicTo(10, 4, 17, 4, 19, 17);
    wave.cubicTo(21, 8, 27, 8, 29, 22);
    p.drawPath(wave);
}

void drawAddResults(QPainter& p) {
    sheet(p, QRectF(5, 3, 18, 25));
    p.setPen(QPen(Ink, 1.2));
    for (int y : {11, 15, 19}) p.drawLine(9, y, 19, y);
    p.setPen(QPen(Green, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 18), QPointF(24, 29));
    p.drawLine(QPointF(18.5, 23.5), QPointF(29.5, 23.5));
}

void drawLibrary(QPainter& p) {
    p.setPen(QPen(Ink, 1.4));
    for (int i = 0; i < 3; ++i) {
        const QColor spine = i == 1 ? Accent : (i == 0 ? Red : Green);
        p.setBrush(spine);
        p.drawRect(QRectF(4 + i * 8, 5, 6, 22));
    }
    p.setBrush(Folder);
    p.save();
    p.translate(26, 6);
    p.rotate(14);
    p.drawRect(QRectF(0, 0, 5, 21));
    p.restore();
}

void drawPointCoordinates(QPainter& p) {
    p.setPen(QPen(Ink, 1.6));
    p.drawLine(16, 3, 16, 29);
    p.drawLine(3, 16, 29, 16);
    p.setPen(QPen(Red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 6, 6);
}

void drawDeletePoint(QPainter& p) {
    dots(p, Red);
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(14, 16, 26, 28);
    p.drawLine(26, 16, 14, 28);
}

void drawFragment(QPainter& p) {
    dots(p, Red);
    p.setPen(QPen(Accent, 2.2));
    p.drawLine(9, 5, 9, 28);
    p.drawLine(24, 5, 24, 28);
    p.drawLine(9, 28, 24, 28);
}

void drawClearModel(QPainter& p) {
    p.setPen(QPen(Red, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(8, 8, 24, 24);
    p.drawLine(24, 8, 8, 24);
}

} // namespace

QIcon toolIcon(ToolIcon kind) {
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case ToolIcon::OpenData:
        drawOpenData(p);
        break;
    case ToolIcon::OpenProject:
        drawOpenProject(p);
        break;
    case ToolIcon::SaveProject:
        drawSave(p);
        break;
    case ToolIcon::Restore:
        drawRestore(p);
        break;
    case ToolIcon::Fit:
        drawFit(p);
        break;
    case ToolIcon::Simulate:
        drawSimulate(p);
        break;
    case ToolIcon::AddResults:
        drawAddResults(p);
        break;
    case ToolIcon::Library:
        drawLibrary(p);
        break;
    case ToolIcon::PointCoordinates:
        drawPointCoordinates(p);
        break;
    case ToolIcon::DeletePoint:
        drawDeletePoint(p);
        break;
    case ToolIcon::Fragment:
        drawFragment(p);
        break;
    case ToolIcon::ClearModel:
        drawClearModel(p);
        break;
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace ferinax::ui
