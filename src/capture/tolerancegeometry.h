#pragma once
// Where a characteristic's measured value sits in its tolerance zone, as a picture without
// widgets: positions along a horizontal scale (0 = left end, 1 = right end) for the zone, the
// nominal and limit ticks and the measured value's marker, plus the words that go with it. The
// list panel's picture only maps these positions to pixels.

#include "lang/interfacetexts.h"

#include <QString>

#include <optional>

namespace vantrel {

struct RowDetails;

// The numbers of one characteristic as the list panel holds them (texts as captured).
struct ToleranceValues {
    QString nominal;
    QString measured;
    QString upperLimit;
    QString lowerLimit;
    bool naturalLower = false;  // lower side open: a natural boundary, not a limit
    bool naturalUpper = false;  // upper side open
    bool outOfTolerance = false;  // the characteristic's own verdict, as the red/green field shows it
};
ToleranceValues ToleranceValuesOf(const RowDetails& details);

struct LimitTick {
    double at = 0;
    QString label;  // the limit as captured
    friend bool operator==(const LimitTick&, const LimitTick&) = default;
};

// The marker is drawn at the scale's end with an arrow when the value lies farther out than
// the scale reaches.
enum class MarkerClip { None, Below, Above };

struct TolerancePicture {
    bool usable = false;
    QString note;  // why there is no scale (usable false)

    double zoneFrom = 0;  // the band; an open side runs to the scale's end
    double zoneTo = 0;
    std::optional<LimitTick> lowerLimit;  // none on an open side
    std::optional<LimitTick> upperLimit;
    std::optional<double> nominal;  // none when it lies off the scale
    double marker = 0;
    MarkerClip clip = MarkerClip::None;
    bool outside = false;  // colour of the marker, the same verdict as the red/green field

    std::optional<int> percentUsed;  // none for a zero tolerance width
    QString usage;                   // "62 % of tolerance used" or why there is no percentage
    QString description;             // the same facts as one line of text (tooltip, accessible name)
};

// How far the scale reaches beyond a limit, in tolerance widths: a little margin always, and up to
// the measured value when it lies no farther out than the reach.
inline constexpr double ScaleMargin = 0.25;
inline constexpr double ScaleReach = 1.0;

// The percentage stops here for values absurdly far outside.
inline constexpr int MaxPercentUsed = 999999;

// The words come from texts (see lang/addedtexts.h; English where the language has no line).
TolerancePicture TolerancePictureOf(const ToleranceValues& values, const InterfaceTexts& texts);

}  // namespace vantrel
