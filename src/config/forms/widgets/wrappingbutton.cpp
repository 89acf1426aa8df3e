#include "config/forms/widgets/wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace vantrel {

namespace {

// A caption wider than this many letters "M" may wrap.
constexpr int OneLineLetters = 16;

QString WithoutAccessKey(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    return caption.replace(u'\x01', u'&');
}

// The whole pixels the text needs on one line, measured as the wrapping layout measures it: the
// font's advance can be a pixel short of that, and the caption laid out in it wraps once more
// than it is drawn.
int LineWidth(const QString& text, const QFont& font, const QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setNumColumns(int(text.size()));
    layout.endLayout();
    return line.isValid() ? qCeil(line.naturalTextWidth()) : 0;
}

}  // namespace

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Tells checks of cut texts (the screenshot tool) to measure the caption wrapped.
    setProperty("wrapsCaption", true);
}

int WrappingButton::textFlags() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
    return Qt::AlignCenter | Qt::TextWordWrap | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
}

int WrappingButton::wrappedTextWidth() const {
    const QFontMetrics fm = fontMetrics();
    const QString caption = WithoutAccessKey(text());
    const auto width = [this](const QString& line) { return LineWidth(line, font(), this); };
    const int oneLine = width(caption);
    if (fm.horizontalAdvance(caption) <= OneLineLetters * fm.horizontalAdvance(QLatin1Char('M'))) return oneLine;
    // The break that leaves the longer of the two lines shortest.
    int best = oneLine;
    for (qsizetype at = caption.indexOf(u' '); at >= 0; at = caption.indexOf(u' ', at + 1))
        best = std::min(best, std::max(width(caption.left(at)), width(caption.mid(at + 1))));
    return best;
}

QSize WrappingButton::sizeAround(int textWidth) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, textWidth, 1 << 20), textFlags(), this->text());
    QSize contents(textWidth, text.height());
    if (!icon().isNull()) contents.rwidth() += option.iconSize.width() + 4;
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

WrappingButton::Sizes WrappingButton::sizes() const {
    return {sizeAround(LineWidth(WithoutAccessKey(text()), font(), this)), sizeAround(wrappedTextWidth())};
}

int WrappingButton::heightAtWidth(const Sizes& s) const {
    return width() >= s.oneLine.width() ? s.oneLine.height() : std::max(s.oneLine.height(), s.wrapped.height());
}

QSize WrappingButton::sizeHint() const {
    const Sizes s = sizes();
    return {std::max(s.oneLine.width(), s.wrapped.width()), heightAtWidth(s)};
}

QSize WrappingButton::minimumSizeHint() const {
    const Sizes s = sizes();
    return {s.wrapped.width(), heightAtWidth(s)};
}

void WrappingButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    const int height = heightAtWidth(sizes());
    if (height != askedHeight_) {
        askedHeight_ = height;
        updateGeometry();
    }
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(contents, textFlags(), palette(), isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace vantrel
