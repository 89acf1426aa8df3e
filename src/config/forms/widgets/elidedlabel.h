#pragma once
// A label for texts that come from the host (program, part, revision, serial, a dimension's
// feature references): a text of any length is shown cut to the room the label has, ending in
// "…", with the text in its tooltip.
// A plain QLabel sizes itself to its text, and with it the window: a program name of 100,000
// characters made a window hundreds of thousands of pixels wide (over a gigabyte of pixels).

#include <QLabel>
#include <QString>

namespace vantrel {

class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The whole text; text() is the part of it that is shown.
    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

    // As wide as the text up to a bound, never narrower than a few characters can be shown in.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateShown();

    QString full_;
    QString prefix_;  // the start of the text: no label is ever wide enough for more of it
};

}  // namespace vantrel
