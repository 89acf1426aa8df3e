#pragma once
// A push button whose long caption wraps onto a second line, so that a row of such buttons needs
// far less than the sum of their one-line widths and a window keeps to a small screen in every
// language. text() stays the caption as given; only the drawing breaks it.

#include <QPushButton>

namespace vantrel {

class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    // The button may be narrower than its one-line caption (down to its least size).
    explicit WrappingButton(QWidget* parent = nullptr);

    // The one-line width; as tall as the caption is drawn at the button's present width (one
    // line where it has the room), so that a row of buttons whose captions all fit is one line
    // tall.
    QSize sizeHint() const override;
    // A caption longer than about sixteen letters "M": the narrowest width that holds it on two
    // lines; a shorter one: its one-line size. Its height as sizeHint's.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A width that makes the caption wrap, or no longer wrap, changes the height asked for.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The button around the caption laid out at most textWidth wide.
    QSize sizeAround(int textWidth) const;
    // The width the caption needs on two lines; its one-line width when it does not wrap.
    int wrappedTextWidth() const;
    int textFlags() const;
    // The button around its caption on one line and wrapped at its narrowest, measured once per
    // size hint.
    struct Sizes {
        QSize oneLine;
        QSize wrapped;
    };
    Sizes sizes() const;
    // The button's height with its caption laid out at the present width.
    int heightAtWidth(const Sizes& s) const;
    int askedHeight_ = -1;  // the height the last size hints gave
};

}  // namespace vantrel
