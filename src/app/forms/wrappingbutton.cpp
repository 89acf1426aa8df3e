/*
 * A push button whose caption may wrap onto two lines. Its minimum width is the wrapped caption's
 * width and its preferred width the one-line width. sizeAround turns either width into a button
 * size through the style. paintEvent lets the style draw the button without text, then draws the
 * caption itself with word wrap and the style's mnemonic setting.
 */
#include "app/forms/wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace vantrel {

namespace {

// A caption wider than this many letters "M" may wrap.
constexpr int OneLineLetters = 16;

QString WithoutAccessKey(QString caption) {
    // "&&" is a literal ampersand. It is parked as \x01 so that removing the access-key "&"s keeps
    // it: "Save && &Close" becomes "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    return caption.replace(u'\x01', u'&');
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
    // Mnemonics are underlined only when the style asks for it; otherwise the "&" marker is
    // hidden.
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
    return Qt::AlignCenter | Qt::TextWordWrap | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
}

int WrappingButton::wrappedTextWidth() const {
    const QFontMetrics fm = fontMetrics();
    const QString caption = WithoutAccessKey(text());
    const int oneLine = fm.horizontalAdvance(caption);
    // A short caption never wraps. With an "M" 10 px wide, captions up to 160 px stay on one line.
    if (oneLine <= OneLineLetters * fm.horizontalAdvance(QLatin1Char('M'))) return oneLine;
    // The break that leaves the longer of the two lines shortest.
    int best = oneLine;
    // Each space is tried as the break, and the break whose longer half is narrowest is kept; a
    // caption without spaces keeps its one-line width.
    for (qsizetype at = caption.indexOf(u' '); at >= 0; at = caption.indexOf(u' ', at + 1))
        best = std::min(best, std::max(fm.horizontalAdvance(caption.left(at)), fm.horizontalAdvance(caption.mid(at + 1))));
    return best;
}

QSize WrappingButton::sizeAround(int textWidth) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    // A height of 1 << 20 leaves the wrap height unbounded, so the rectangle returned is the
    // wrapped caption's full height.
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, textWidth, 1 << 20), textFlags(), this->text());
    QSize contents(textWidth, text.height());
    // The icon's width and a 4 px gap are added beside the text.
    if (!icon().isNull()) contents.rwidth() += option.iconSize.width() + 4;
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

QSize WrappingButton::sizeHint() const {
    const int oneLine = fontMetrics().horizontalAdvance(WithoutAccessKey(text()));
    // Widened to the minimum, so the preferred size is never smaller than the wrapped size.
    return sizeAround(oneLine).expandedTo(minimumSizeHint());
}

QSize WrappingButton::minimumSizeHint() const { return sizeAround(wrappedTextWidth()); }

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text cleared the style paints only frame and icon; the caption is then drawn into
    // the contents rectangle with wrapping.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(contents, textFlags(), palette(), isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace vantrel
