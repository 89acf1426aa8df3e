/*
 * Draws one characteristic's tolerance picture. A scale maps positions 0 .. 1 onto scaleRect and
 * carries a shaded zone band, an axis, limit and nominal ticks and limit labels beneath. A marker
 * shows the value, with the usage text to the right. setPicture keeps tooltip and accessible name
 * in step with the picture's description and falls back to name_ when it is empty. paintEvent
 * draws nothing without a picture, and only the note when the picture is not usable. All sizes
 * come from font metrics.
 */
#include "app/forms/tolerancepicture.h"

#include "capture/listpanel.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vantrel {

namespace {

QColor colourOf(RgbColor c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

TolerancePictureView::TolerancePictureView(QWidget* parent) : QWidget(parent) {
    // Fixed vertically, so the height stays at the two and a half text lines of the size hints.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(name_);
}

void TolerancePictureView::setName(const QString& name) {
    name_ = name;
    // The name is only used while no description takes its place, so a set description stays the
    // accessible name.
    if (!picture_ || picture_->description.isEmpty()) setAccessibleName(name_);
}

void TolerancePictureView::setPicture(std::optional<TolerancePicture> picture) {
    picture_ = std::move(picture);
    const QString text = picture_ ? picture_->description : QString();
    setToolTip(text);
    setAccessibleName(text.isEmpty() ? name_ : text);
    setAccessibleDescription(text);
    update();
}

QSize TolerancePictureView::sizeHint() const {
    const QFontMetrics m = fontMetrics();
    // For a font 16 px high this gives 16 * 2 + 8 = 40 px, the scale line plus the label line with
    // spacing.
    return {m.averageCharWidth() * 48, m.height() * 2 + m.height() / 2};
}

QSize TolerancePictureView::minimumSizeHint() const {
    const QFontMetrics m = fontMetrics();
    // Half the preferred width, but the same height, so the widget is never squeezed vertically.
    return {m.averageCharWidth() * 24, m.height() * 2 + m.height() / 2};
}

void TolerancePictureView::changeEvent(QEvent* event) {
    // The height follows the font.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

QRectF TolerancePictureView::scaleRect() const {
    const QFontMetrics m = fontMetrics();
    const qreal line = m.height();
    const qreal pad = line / 2;  // room for half a marker at either end
    qreal usageWidth = 0;
    if (picture_ && picture_->usable)
        usageWidth = std::min<qreal>(m.horizontalAdvance(picture_->usage) + m.averageCharWidth() * 2, width() / 2.0);
    // The width is kept at least 1, so positions still map in a very narrow widget.
    return {pad, line / 4, std::max<qreal>(width() - 2 * pad - usageWidth, 1), line};
}

void TolerancePictureView::paintEvent(QPaintEvent*) {
    if (!picture_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics m = fontMetrics();
    const QColor text = palette().color(QPalette::WindowText);

    // An unusable picture has no scale: only its note is drawn, centred, wrapped and in the
    // placeholder colour.
    if (!picture_->usable) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, picture_->note);
        return;
    }

    const TolerancePicture& pic = *picture_;
    const QRectF scale = scaleRect();
    // Values below 0 or above 1 land left or right of the scale.
    const auto x = [&](double at) { return scale.left() + at * scale.width(); };
    const qreal mid = scale.center().y();
    const qreal line = scale.height();
    // The pen grows with the font but stays at least 1 px; a 24 px line gives 2.
    const qreal penWidth = std::max<qreal>(1.0, line / 12);

    // The zone as a band, the axis across the whole scale.
    QColor band = palette().color(QPalette::Highlight);
    band.setAlpha(70);
    // The band is drawn before the axis, so the axis lies on top of it; alpha 70 of 255 keeps the
    // band translucent.
    p.fillRect(QRectF(QPointF(x(pic.zoneFrom), mid - line * 0.3), QPointF(x(pic.zoneTo), mid + line * 0.3)), band);
    p.setPen(QPen(text, penWidth));
    p.drawLine(QPointF(scale.left(), mid), QPointF(scale.right(), mid));

    // Limit ticks over the full line; the nominal only across the band, so that a nominal on an
    // open side's end never reads as a limit.
    for (const auto& tick : {pic.lowerLimit, pic.upperLimit})
        if (tick) p.drawLine(QPointF(x(tick->at), scale.top()), QPointF(x(tick->at), scale.bottom()));
    if (pic.nominal)
        p.drawLine(QPointF(x(*pic.nominal), mid - line * 0.2), QPointF(x(*pic.nominal), mid + line * 0.2));

    // Limit labels under their ticks, kept inside the widget and apart from each other.
    const qreal labelTop = scale.bottom() + line / 8;
    qreal lowerRight = -1;
    p.setPen(text);
    if (pic.lowerLimit) {
        const qreal w = m.horizontalAdvance(pic.lowerLimit->label);
        // The upper bound is kept at 0 or more, so the clamp's range never inverts when a label is
        // wider than the widget.
        const qreal left = std::clamp<qreal>(x(pic.lowerLimit->at) - w / 2, 0, std::max<qreal>(width() - w, 0));
        p.drawText(QRectF(left, labelTop, w, line), Qt::AlignLeft | Qt::AlignVCenter, pic.lowerLimit->label);
        lowerRight = left + w;
    }
    if (pic.upperLimit) {
        const qreal w = m.horizontalAdvance(pic.upperLimit->label);
        qreal left = std::clamp<qreal>(x(pic.upperLimit->at) - w / 2, 0, std::max<qreal>(width() - w, 0));
        // This shift comes after the clamp and wins over it, keeping the upper label one average
        // character right of the lower label's end.
        left = std::max(left, lowerRight + m.averageCharWidth());
        p.drawText(QRectF(left, labelTop, w, line), Qt::AlignLeft | Qt::AlignVCenter, pic.upperLimit->label);
    }

    // The marker in the red/green of the out-of-tolerance field, outlined in the field's text
    // colour for the same contrast; an arrow pointing off the scale when the value lies beyond it.
    const qreal half = line * 0.45;
    const qreal mx = x(pic.marker);
    QPainterPath marker;
    // None draws a diamond centred on the value. Below draws a triangle whose tip points left at
    // mx - half, and Above one whose tip points right at mx + half.
    switch (pic.clip) {
    case MarkerClip::None:
        marker.moveTo(mx, mid - half);
        marker.lineTo(mx + half * 0.75, mid);
        marker.lineTo(mx, mid + half);
        marker.lineTo(mx - half * 0.75, mid);
        break;
    case MarkerClip::Below:
        marker.moveTo(mx - half, mid);
        marker.lineTo(mx + half * 0.5, mid - half);
        marker.lineTo(mx + half * 0.5, mid + half);
        break;
    case MarkerClip::Above:
        marker.moveTo(mx + half, mid);
        marker.lineTo(mx - half * 0.5, mid - half);
        marker.lineTo(mx - half * 0.5, mid + half);
        break;
    }
    marker.closeSubpath();
    p.setPen(QPen(Qt::black, penWidth));
    // The fill colour is chosen by whether the value lies outside the tolerance.
    p.setBrush(colourOf(pic.outside ? OutOfToleranceColor : WithinToleranceColor));
    p.drawPath(marker);

    // The percentage beside the scale.
    p.setPen(text);
    // Starts two average characters right of the scale, the gap scaleRect reserved; the text is
    // elided when the rest of the widget is narrower.
    const qreal usageLeft = scale.right() + m.averageCharWidth() * 2;
    const QRectF usage(usageLeft, scale.top(), std::max<qreal>(width() - usageLeft, 0), line);
    p.drawText(usage, Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(pic.usage, Qt::ElideRight, int(usage.width())));
}

}  // namespace vantrel
