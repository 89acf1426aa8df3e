// The tolerance picture as drawn: the marker's colour and place in the painted image, and the
// picture following the row the list panel shows.
#include "app/forms/frmmainwindow.h"
#include "app/forms/tolerancepicture.h"
#include "capture/characteristictable.h"
#include "capture/tolerancegeometry.h"
#include "runtime/prompts.h"

#include <QAbstractItemView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;

namespace {

// Builds values around a nominal of 10 with limits 9.9 and 10.1, so the band is 0.2 wide and the
// upper limit lies 0.1 above nominal. Only the measured text and the out-of-tolerance flag vary:
// "10.06200" lies inside the band, "10.14000" beyond its upper limit.
ToleranceValues Values(const char* measured, bool outOfTolerance) {
    ToleranceValues v;
    v.nominal = "10.00000";
    v.measured = QString::fromLatin1(measured);
    v.lowerLimit = "9.9";
    v.upperLimit = "10.1";
    v.outOfTolerance = outOfTolerance;
    return v;
}

// The columns of the marker's centre line painted in exactly this colour.
std::vector<int> ColumnsOf(const QImage& image, int y, QColor colour) {
    // A pixel counts only when its colour equals the wanted one exactly, so blended edge pixels
    // are left out. An empty result means the colour is absent from row y.
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) xs.push_back(x);
    return xs;
}

}  // namespace

// There is one case inside the tolerance and one outside it. The marker must be green inside and
// red outside, and the other colour must not appear at all on the scale's middle row.
TEST(UiTolerancePicture, PaintsTheMarkerInItsColourAtItsPlace) {
    const struct {
        const char* measured;
        bool outside;
    } cases[] = {{"10.06200", false}, {"10.14000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measured);
        TolerancePictureView view;
        // A fixed width of 480 gives the scale a known room to lay itself out in, while the height
        // stays the one the view asks for.
        view.resize(480, view.sizeHint().height());
        const TolerancePicture picture = TolerancePictureOf(Values(c.measured, c.outside), InterfaceTexts{});
        view.setPicture(picture);

        // The view is rendered onto a white ARGB image, so the colours compared below are the ones
        // the view itself paints over that background.
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view.render(&image);

        const QRectF scale = view.scaleRect();
        // The row is floored to a whole pixel row at the scale's vertical centre, which is where
        // the marker's centre line is looked for.
        const int y = int(std::floor(scale.center().y()));
        const QColor marker = c.outside ? QColor(255, 0, 0) : QColor(0, 255, 0);
        const QColor other = c.outside ? QColor(0, 255, 0) : QColor(255, 0, 0);
        const std::vector<int> xs = ColumnsOf(image, y, marker);
        ASSERT_FALSE(xs.empty());
        EXPECT_TRUE(ColumnsOf(image, y, other).empty());
        // The marker is a fraction of the scale's width, measured from its left edge. For example,
        // with a scale starting at x 40 that is 400 wide, a marker of 0.5 gives an expected x of
        // 240.
        const double expected = scale.left() + picture.marker * scale.width();
        // The marker's middle is taken as the midpoint of the first and last columns painted in
        // its colour, which allows a tolerance of 2 pixels for rounding and line width.
        EXPECT_NEAR((xs.front() + xs.back()) / 2.0, expected, 2.0);
        EXPECT_EQ(view.toolTip(), picture.description);
        EXPECT_EQ(view.accessibleName(), picture.description);
    }
}

TEST(UiTolerancePicture, GrowsWithTheFont) {
    TolerancePictureView view;
    // Doubling the point size must make the hint more than one and a half times as tall; a hint of
    // 20 must therefore grow past 30.
    const int small = view.sizeHint().height();
    QFont f = view.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    view.setFont(f);
    EXPECT_GT(view.sizeHint().height(), small * 3 / 2);
}

// Row "IN" carries numbers and row "NONUMBERS" carries none. Clicking each row must swap the
// picture, and clearing the list must leave no picture at all.
TEST(UiTolerancePicture, FollowsTheShownRowAndEmptiesWithTheList) {
    CharacteristicTable table;
    RecordingPrompts prompts;
    frmMainWindow window{table, prompts};
    const char* names[] = {"IN", "NONUMBERS"};
    for (const char* name : names) {
        Characteristic& c = table.characteristic(*table.appendCharacteristic());
        c.Name = QString::fromLatin1(name);
        window.appendListRow(c.Name);
    }
    // Characteristics are numbered from 1, so this is the row named "IN". It lies 0.062 above
    // nominal against 0.1 up to its upper limit, which is the 62 % checked below.
    Characteristic& in = table.characteristic(1);
    in.Nominal = "10.00000";
    in.Measured = "10.06200";
    in.LowerLimit = "9.9";
    in.UpperLimit = "10.1";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* picture = window.findChild<TolerancePictureView*>("picTolerance");
    ASSERT_NE(picture, nullptr);
    auto* list = window.findChild<QAbstractItemView*>("lstMM");
    // The click lands at the centre of the row's rectangle in the viewport, the place a user would
    // press.
    const auto click = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    click(0);
    ASSERT_TRUE(picture->picture().has_value());
    EXPECT_EQ(picture->picture()->usage, "62 % of tolerance used");
    click(1);
    ASSERT_TRUE(picture->picture().has_value());
    // A row without numbers still gets a picture, but one marked unusable, and its tooltip is the
    // built-in English text for that case.
    EXPECT_FALSE(picture->picture()->usable);
    EXPECT_EQ(picture->toolTip(), QString::fromUtf16(added::NoToleranceNumbers.english));

    // Clearing the list panel must drop both the picture and its tooltip, not leave the last row's
    // values behind.
    window.clearListPanel();
    EXPECT_FALSE(picture->picture().has_value());
    EXPECT_TRUE(picture->toolTip().isEmpty());
}
