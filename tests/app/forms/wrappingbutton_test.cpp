// A button whose long caption wraps: as tall as the lines it draws.
#include "app/forms/wrappingbutton.h"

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

TEST(WrappingButton, IsTwoLinesTallAtItsLeastWidthForALongCaption) {
    WrappingButton reference;
    const int twoLines = hint("OK", false).height() + reference.fontMetrics().lineSpacing();
    for (const char* caption : {"Alle &Markierungen aufheben", "Werte außerhalb der &Toleranz markieren",
                                "Tűrésen kívüli értékek &megjelölése"}) {
        EXPECT_EQ(hint(caption, true).height(), twoLines) << caption;
        EXPECT_LT(hint(caption, true).width(), hint(caption, false).width()) << caption;
    }
}
