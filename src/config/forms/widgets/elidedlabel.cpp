#include "config/forms/widgets/elidedlabel.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace vantrel {

namespace {

// More characters than any screen shows in one line; eliding looks at no more than these, so a
// text of megabytes costs no more than a short one.
constexpr qsizetype kShownCharacters = 1024;
// The width the label asks for, in average characters; a longer text is cut to it at first.
constexpr int kPreferredCharacters = 40;
constexpr int kMinimumCharacters = 4;

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

void ElidedLabel::setFullText(const QString& text) {
    full_ = text;
    prefix_ = text.left(kShownCharacters);
    updateShown();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize chrome = QLabel::sizeHint() - QSize(metrics.horizontalAdvance(text()), 0);
    const int wanted = std::min(metrics.horizontalAdvance(prefix_), metrics.averageCharWidth() * kPreferredCharacters);
    return {chrome.width() + wanted, chrome.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize chrome = QLabel::minimumSizeHint() - QSize(metrics.horizontalAdvance(text()), 0);
    const int least = std::min(metrics.horizontalAdvance(prefix_), metrics.averageCharWidth() * kMinimumCharacters);
    return {chrome.width() + least, chrome.height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateShown();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateShown();
}

void ElidedLabel::updateShown() {
    // As QLabel places its text: inside the frame, the margins and the indent.
    const int indentation = indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    const int room = std::max(0, contentsRect().width() - 2 * margin() - indentation);
    QString shown = fontMetrics().elidedText(prefix_, Qt::ElideRight, room);
    const bool cut = prefix_.size() < full_.size() || shown != prefix_;
    if (cut && !shown.endsWith(QChar(0x2026))) shown = fontMetrics().elidedText(prefix_ + QChar(0x2026), Qt::ElideRight, room);
    if (shown != text()) QLabel::setText(shown);
    // The tooltip tells what the label could not; it holds as much as any tooltip can show.
    const QString tip = cut ? (full_.size() > kShownCharacters ? prefix_ + QChar(0x2026) : full_) : QString();
    if (tip != toolTip()) setToolTip(tip);
}

}  // namespace vantrel
