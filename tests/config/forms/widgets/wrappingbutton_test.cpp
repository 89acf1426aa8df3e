// A button whose long caption wraps: as tall as the lines it draws.
#include "config/forms/widgets/wrappingbutton.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

QSize hint(const char* caption, bool least) {
    WrappingButton b;
    b.setText(QString::fromUtf8(caption));
    return least ? b.minimumSizeHint() : b.sizeHint();
}

}  // namespace

// Widths of a caption are fractions of a pixel: rounded down, a one-line caption measured as
// wrapping made a button two lines tall beside its one-line neighbour.
TEST(WrappingButton, IsOneLineTallForACaptionThatFitsOnOneLine) {
    const int oneLine = hint("OK", false).height();
    for (const char* caption : {"&i.O.-Werte markieren", "n.i.&O.-Werte markieren", "Cocher &conformes",
                                "Cocher &hors tolérance", "Marcar valores &OK", "Seleziona &conformi",
                                "&OK értékek megjelölése", "Označit &shodné"}) {
        EXPECT_EQ(hint(caption, false).height(), oneLine) << caption;
        EXPECT_EQ(hint(caption, true).height(), oneLine) << caption;
    }
}

// A long caption wraps only where the button is too narrow for it: one line tall where it has the
// room (beside a one-line neighbour in the same row), two lines at its least width.
TEST(WrappingButton, IsTwoLinesTallAtItsLeastWidthAndOneLineWhereItHasTheRoom) {
    const int oneLine = hint("OK", false).height();
    for (const char* caption : {"Werte außerhalb der &Toleranz markieren",
                                "Tűrésen kívüli értékek &megjelölése"}) {
        WrappingButton b;
        b.setText(QString::fromUtf8(caption));
        const int leastWidth = b.minimumSizeHint().width();
        b.resize(leastWidth, oneLine);
        // A second line's spacing more (what a style adds around it varies by a pixel).
        EXPECT_GE(b.sizeHint().height(), oneLine + b.fontMetrics().lineSpacing() - 1) << caption;
        EXPECT_EQ(b.minimumSizeHint().height(), b.sizeHint().height()) << caption;
        EXPECT_LT(leastWidth, b.sizeHint().width()) << caption;
        b.resize(b.sizeHint().width(), b.height());
        EXPECT_EQ(b.sizeHint().height(), oneLine) << caption;
        EXPECT_EQ(b.minimumSizeHint().height(), oneLine) << caption;
    }
}
