/*
 * Paints the toolbar pictures with QPainter in a 32 by 32 design grid and bundles them into icons.
 * ToolbarIcon renders each picture at five pixel sizes by scaling the painter by size / 32, so
 * every paint routine uses fixed grid coordinates. The two document pictures share paintPage and
 * differ only in the badge's colour and arrow direction.
 */
#include "app/forms/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantrel {

namespace {

// The colours shared by the pictures; kPaper fills both the sheet and the start disc.
const QColor kOutline(0x4a, 0x55, 0x63);
const QColor kGreen(0x2e, 0x9d, 0x4f);
const QColor kBlue(0x2f, 0x6f, 0xbf);
const QColor kRed(0xc8, 0x3a, 0x32);
const QColor kPaper(0xfb, 0xfb, 0xf8);

// A sheet of paper with a folded corner, in the 32 x 32 design grid.
void paintPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(25, 9);
    page.lineTo(25, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kPaper);
    p.drawPath(page);
    // The fold joins the cut corner's ends at (19, 3) and (25, 9) through (19, 9).
    p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 9), QPointF(25, 9)}));
    p.setPen(QPen(QColor(0xa8, 0xb0, 0xba), 1.5));
    for (int y : {13, 17, 21}) p.drawLine(QPointF(10, y), QPointF(20, y));
}

// A round badge in the lower right corner carrying an arrow.
void paintBadge(QPainter& p, const QColor& colour, bool arrowDown) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colour);
    // Centred at (23, 23) with radius 7.5, the badge reaches x = 30.5, over the page's right edge
    // at 25; the white outline sets it off from the page.
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Down is used for the import picture, right for the create-file picture.
    if (arrowDown) {
        p.drawLine(QPointF(23, 18.5), QPointF(23, 27));
        p.drawPolyline(QPolygonF({QPointF(19.5, 23.5), QPointF(23, 27), QPointF(26.5, 23.5)}));
    } else {
        p.drawLine(QPointF(18.5, 23), QPointF(27, 23));
        p.drawPolyline(QPolygonF({QPointF(23.5, 19.5), QPointF(27, 23), QPointF(23.5, 26.5)}));
    }
}

void paint(QPainter& p, ToolbarImage image) {
    switch (image) {
    case ToolbarImage::OnlineReleased: {
        // Ready to start: an outlined disc with a green start triangle.
        p.setPen(QPen(kOutline, 2));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(12.5, 9.5), QPointF(23.5, 16), QPointF(12.5, 22.5)}));
        break;
    }
    case ToolbarImage::OnlinePressed: {
        // Running: a green disc with a white stop square.
        p.setPen(QPen(kGreen.darker(130), 2));
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(11, 11, 10, 10), 1.5, 1.5);
        break;
    }
    case ToolbarImage::OfflineImport:
        paintPage(p);
        paintBadge(p, kBlue, true);
        break;
    case ToolbarImage::CreateFile:
        paintPage(p);
        paintBadge(p, kGreen, false);
        break;
    case ToolbarImage::CloseApplication: {
        p.setPen(QPen(kRed.darker(130), 1.5));
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    }
    }
}

}  // namespace

QIcon ToolbarIcon(ToolbarImage image) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new QPixmap holds uninitialised data; the fill makes everything outside the shapes
        // transparent.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At size 16 the factor is 0.5, so a disc of radius 13 is drawn with 6.5 px.
        p.scale(size / 32.0, size / 32.0);
        paint(p, image);
        // Painting is ended before the pixmap is handed to the icon.
        p.end();
        // Each size is added separately, so QIcon can choose the pixmap closest to the size it is
        // asked for.
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace vantrel
