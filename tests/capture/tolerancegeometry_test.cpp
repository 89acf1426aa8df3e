// The tolerance picture's geometry: where the zone, the ticks and the marker go, when the marker
// is clipped, the percentage of the tolerance used, and when there is no scale at all.
#include "capture/listpanel.h"
#include "capture/tolerancegeometry.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {
// No language file: every word in English.
const InterfaceTexts kEnglish;
}  // namespace

namespace {

// Marks a case whose picture must have no percentage.
constexpr int NoPercent = -1;
// Marks a case whose picture must have no lower-limit tick.
constexpr double NoTick = -1;

// Expected positions are fractions of the scale, from 0 at the left end to 1 at the right. In
// "inside", the scale 9.85..10.15 is 0.3 wide. The measured 10.062 sits 0.212 from the left end,
// so the marker is at 0.212/0.3, and the limits fall at 0.05/0.3 = 1/6 and 0.25/0.3 = 5/6.
struct Case {
    const char* what;
    const char* nominal;
    const char* measured;
    const char* lower;
    const char* upper;
    bool naturalLower;
    // expected
    double marker;
    MarkerClip clip;
    // In these cases the percentage is the deviation from nominal over the distance from nominal
    // to the limit on that side. For example, 0.062/0.1 gives 62, 0.14/0.1 gives 140, and 0.5/0.1
    // gives 500.
    int percent;
    double lowerTick;
    double upperTick;
    double zoneFrom;
    // Where the zone sits on the scale. With a natural lower boundary it starts at 0 instead of at
    // a lower tick.
    double zoneTo;
};

// Limits 9.9 and 10.1 around 10: the scale runs from 9.85 to 10.15 unless the value widens it.
const Case kCases[] = {
    {"inside", "10.00000", "10.06200", "9.9", "10.1", false, 0.212 / 0.3, MarkerClip::None, 62, 1.0 / 6, 5.0 / 6, 1.0 / 6, 5.0 / 6},
    {"on the upper limit", "10.00000", "10.10000", "9.9", "10.1", false, 5.0 / 6, MarkerClip::None, 100, 1.0 / 6, 5.0 / 6, 1.0 / 6, 5.0 / 6},
    {"on the lower limit", "10.00000", "9.90000", "9.9", "10.1", false, 1.0 / 6, MarkerClip::None, 100, 1.0 / 6, 5.0 / 6, 1.0 / 6, 5.0 / 6},
    {"outside high within the margin", "10.00000", "10.14000", "9.9", "10.1", false, 0.29 / 0.3, MarkerClip::None, 140, 1.0 / 6, 5.0 / 6, 1.0 / 6, 5.0 / 6},
    // The scale widens to 9.81 .. 10.15 to show the value.
    {"outside low", "10.00000", "9.82000", "9.9", "10.1", false, 0.01 / 0.34, MarkerClip::None, 180, 0.09 / 0.34, 0.29 / 0.34, 0.09 / 0.34, 0.29 / 0.34},
    // The scale stops one tolerance width beyond the limit: 9.85 .. 10.3.
    {"far outside high", "10.00000", "10.50000", "9.9", "10.1", false, 1.0, MarkerClip::Above, 500, 0.05 / 0.45, 0.25 / 0.45, 0.05 / 0.45, 0.25 / 0.45},
    {"far outside low", "10.00000", "9.00000", "9.9", "10.1", false, 0.0, MarkerClip::Below, 1000, 0.2 / 0.45, 0.4 / 0.45, 0.2 / 0.45, 0.4 / 0.45},
    // Flatness 0 .. 0.05 with the lower side a natural boundary: no lower tick, the band runs to the left end.
    {"one-sided", "0.00000", "0.02000", "0", "0.05", true, 0.0325 / 0.075, MarkerClip::None, 40, NoTick, 0.0625 / 0.075, 0.0, 0.0625 / 0.075},
    {"one-sided without a lower limit", "0.00000", "0.02000", "", "0.05", true, 0.0325 / 0.075, MarkerClip::None, 40, NoTick, 0.0625 / 0.075, 0.0, 0.0625 / 0.075},
    // Nominal on the lower limit: a deviation below it counts against the whole width.
    {"unilateral below the nominal", "1.00000", "0.98000", "1", "1.1", false, 0.005 / 0.15, MarkerClip::None, 20, 0.025 / 0.15, 0.125 / 0.15, 0.025 / 0.15, 0.125 / 0.15},
    {"absurdly far outside", "10.00000", "1E300", "9.9", "10.1", false, 1.0, MarkerClip::Above, MaxPercentUsed, 0.05 / 0.45, 0.25 / 0.45, 0.05 / 0.45, 0.25 / 0.45},
    {"zero tolerance width", "5.00000", "5.00000", "5", "5", false, 0.5, MarkerClip::None, NoPercent, 0.5, 0.5, 0.5, 0.5},
};

}  // namespace

TEST(CaptureToleranceGeometry, PlacesZoneTicksAndMarkerForEachCase) {
    for (const Case& c : kCases) {
        // The case name labels every failure inside this iteration.
        SCOPED_TRACE(c.what);
        ToleranceValues v;
        v.nominal = QString::fromLatin1(c.nominal);
        v.measured = QString::fromLatin1(c.measured);
        v.lowerLimit = QString::fromLatin1(c.lower);
        v.upperLimit = QString::fromLatin1(c.upper);
        v.naturalLower = c.naturalLower;
        const TolerancePicture p = TolerancePictureOf(v, kEnglish);
        // Asserting here stops the loop from checking positions of a picture that has no scale.
        ASSERT_TRUE(p.usable);
        EXPECT_NEAR(p.marker, c.marker, 1e-9);
        EXPECT_EQ(p.clip, c.clip);
        EXPECT_NEAR(p.zoneFrom, c.zoneFrom, 1e-9);
        EXPECT_NEAR(p.zoneTo, c.zoneTo, 1e-9);
        if (c.lowerTick == NoTick) {
            EXPECT_FALSE(p.lowerLimit.has_value());
        } else {
            ASSERT_TRUE(p.lowerLimit.has_value());
            EXPECT_NEAR(p.lowerLimit->at, c.lowerTick, 1e-9);
            // The tick label is the limit text exactly as given.
            EXPECT_EQ(p.lowerLimit->label, v.lowerLimit);
        }
        // Every case here has an upper limit, so the upper tick must always be present.
        ASSERT_TRUE(p.upperLimit.has_value());
        EXPECT_NEAR(p.upperLimit->at, c.upperTick, 1e-9);
        if (c.percent == NoPercent) {
            EXPECT_FALSE(p.percentUsed.has_value());
            // A zero tolerance width places everything at the middle and gives a fixed note
            // instead of a percentage.
            EXPECT_EQ(p.usage, "Tolerance width is zero");
        } else {
            EXPECT_EQ(p.percentUsed, c.percent);
            EXPECT_EQ(p.usage, QStringLiteral("%1 % of tolerance used").arg(c.percent));
        }
        // The full description must embed the usage text verbatim.
        EXPECT_TRUE(p.description.contains(p.usage)) << p.description.toStdString();
    }
}

TEST(CaptureToleranceGeometry, TheWordsFollowTheInterfaceLanguage) {
    InterfaceTexts german;
    // In the sentence, %1 is the measured value, %2 the position phrase, %3 the nominal, %4 the
    // verdict and %5 the usage.
    german.set(added::ToleranceSentence.line, "Gemessen %1 %2, Nennmaß %3, %4; %5");
    german.set(added::WithinLimits.line, "innerhalb der Grenzen %1 bis %2");
    german.set(added::InTolerance.line, "i.O.");
    german.set(added::ToleranceUsed.line, "%1 % der Toleranz genutzt");
    // Braced initialisation takes nominal, measured, upper limit, then lower limit: 10.1 is the
    // upper limit here.
    const ToleranceValues v{"10.0", "10.062", "10.1", "9.9"};
    EXPECT_EQ(TolerancePictureOf(v, german).description,
              "Gemessen 10.062 innerhalb der Grenzen 9.9 bis 10.1, Nennmaß 10.0, i.O.; 62 % der Toleranz genutzt");
}

TEST(CaptureToleranceGeometry, ValuesThatGiveNoHonestScaleGiveTheNoteInstead) {
    const struct {
        const char* what;
        const char* nominal;
        const char* measured;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"empty nominal", "", "1.0", "0.9", "1.1"},
        {"empty measured value", "1.0", "", "0.9", "1.1"},
        {"empty lower limit", "1.0", "1.0", "", "1.1"},
        {"empty upper limit", "1.0", "1.0", "0.9", ""},
        {"text instead of a number", "1.0", "abc", "0.9", "1.1"},
        {"limits the wrong way round", "1.0", "1.0", "1.1", "0.9"},
        {"limits too far apart to measure", "0", "0", "-1E308", "1E308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The upper limit comes before the lower one, in the struct's member order.
        ToleranceValues v{QString::fromLatin1(c.nominal), QString::fromLatin1(c.measured),
                          QString::fromLatin1(c.upper), QString::fromLatin1(c.lower)};
        const TolerancePicture p = TolerancePictureOf(v, kEnglish);
        EXPECT_FALSE(p.usable);
        // Every one of these failures gives the same note, and the description is just that note.
        EXPECT_EQ(p.note, "No picture: nominal, measured value or limits missing");
        EXPECT_EQ(p.description, p.note);
    }
}

TEST(CaptureToleranceGeometry, TheMarkerColourAndTheTextFollowTheCharacteristicsVerdict) {
    RowDetails d;
    d.nominal = "10.00000";
    d.measured = "10.25000";
    d.lowerLimit = "9.9";
    d.upperLimit = "10.1";
    d.outOfTolerance = true;
    // The outside flag and the wording come from RowDetails.outOfTolerance, carried over by
    // ToleranceValuesOf.
    const TolerancePicture out = TolerancePictureOf(ToleranceValuesOf(d), kEnglish);
    EXPECT_TRUE(out.outside);
    // 10.25 is 0.25 above nominal, against a 0.1 distance to the upper limit, which gives 250%.
    EXPECT_EQ(out.description,
              "Measured 10.25000 above the upper limit 10.1, nominal 10.00000, out of tolerance; "
              "250 % of tolerance used");

    d.measured = "10.06200";
    d.outOfTolerance = false;
    const TolerancePicture in = TolerancePictureOf(ToleranceValuesOf(d), kEnglish);
    EXPECT_FALSE(in.outside);
    EXPECT_EQ(in.description,
              "Measured 10.06200 within the limits 9.9 to 10.1, nominal 10.00000, in tolerance; "
              "62 % of tolerance used");

    d.measured = "12.00000";
    d.outOfTolerance = true;
    // 12.0 lies past the scale's right end of 10.3 (upper limit plus one tolerance width), so the
    // text says the value is beyond the scale.
    EXPECT_TRUE(TolerancePictureOf(ToleranceValuesOf(d), kEnglish).description.contains("beyond the end of the scale"));
}
