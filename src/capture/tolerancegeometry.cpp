/*
 * Turns a characteristic's captured texts into positions on a 0..1 scale plus one describing
 * sentence. Nominal and measured must parse as finite numbers. Each limit comes from its text or,
 * on an open side, from the nominal. The scale spans the limits plus a margin, widens towards the
 * measured value up to a reach, and clips the marker to an end beyond that. The percentage and the
 * sentence are built from the same numbers through the interface texts.
 */
#include "capture/tolerancegeometry.h"

#include "capture/listpanel.h"
#include "runtime/conversions.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// Treats infinity and NaN like unparsable text, so no scale is built from them.
std::optional<double> finiteNumber(const QString& text) {
    const auto n = ParseNumber(text);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// The note and the description carry the same sentence, and usable stays false.
TolerancePicture unusable(const InterfaceTexts& texts) {
    TolerancePicture p;
    p.note = texts(added::NoToleranceNumbers);
    p.description = p.note;
    return p;
}

}  // namespace

// naturalUpper keeps its default false, because RowDetails carries only the lower flag.
ToleranceValues ToleranceValuesOf(const RowDetails& d) {
    ToleranceValues v;
    v.nominal = d.nominal;
    v.measured = d.measured;
    v.upperLimit = d.upperLimit;
    v.lowerLimit = d.lowerLimit;
    v.naturalLower = d.naturalLower;
    v.outOfTolerance = d.outOfTolerance;
    return v;
}

TolerancePicture TolerancePictureOf(const ToleranceValues& v, const InterfaceTexts& texts) {
    const auto nominal = finiteNumber(v.nominal);
    const auto measured = finiteNumber(v.measured);
    if (!nominal || !measured) return unusable(texts);
    // An open side needs no limit: the zone then starts (or ends) at the nominal.
    auto lower = finiteNumber(v.lowerLimit);
    auto upper = finiteNumber(v.upperLimit);
    // The nominal stands in for a limit only when the limit text gives no number.
    if (!lower && v.naturalLower) lower = nominal;
    if (!upper && v.naturalUpper) upper = nominal;
    // Reversed limits would give a scale that means nothing.
    if (!lower || !upper || *lower > *upper || (v.naturalLower && v.naturalUpper)) return unusable(texts);
    const double lo = *lower;
    const double hi = *upper;
    const double width = hi - lo;
    if (!std::isfinite(width)) return unusable(texts);

    // A zero-width zone still needs a unit to lay the scale out in.
    double unit = width;
    // For a zero-width zone, lo = hi = 5 with measured 5.2 gives unit 0.2. A measured value of
    // exactly 5 gives unit 1.
    if (unit <= 0) unit = *measured != lo ? std::abs(*measured - lo) : 1.0;

    TolerancePicture p;
    p.usable = true;
    p.outside = v.outOfTolerance;
    // With lo 10 and hi 12 (unit 2), the scale runs from 9.5 to 12.5 and pad is 0.1. Measured 9.0
    // moves scaleLow to 8.9. Measured 7 lies beyond 8, so scaleLow stops at 8 and the clip is set
    // to Below.
    double scaleLow = lo - ScaleMargin * unit;
    double scaleHigh = hi + ScaleMargin * unit;
    const double pad = ScaleMargin * unit / 5;
    if (*measured < scaleLow) {
        if (*measured >= lo - ScaleReach * unit) {
            scaleLow = *measured - pad;
        } else {
            scaleLow = lo - ScaleReach * unit;
            p.clip = MarkerClip::Below;
        }
    } else if (*measured > scaleHigh) {
        if (*measured <= hi + ScaleReach * unit) {
            scaleHigh = *measured + pad;
        } else {
            scaleHigh = hi + ScaleReach * unit;
            p.clip = MarkerClip::Above;
        }
    }
    // The span is always positive because unit is positive. On 9.5..12.5, at(10) is about 0.167.
    const auto at = [&](double x) { return (x - scaleLow) / (scaleHigh - scaleLow); };

    // An open side draws the band to the scale's end and gets no tick.
    p.zoneFrom = v.naturalLower ? 0.0 : at(lo);
    p.zoneTo = v.naturalUpper ? 1.0 : at(hi);
    if (!v.naturalLower) p.lowerLimit = LimitTick{at(lo), v.lowerLimit.trimmed()};
    if (!v.naturalUpper) p.upperLimit = LimitTick{at(hi), v.upperLimit.trimmed()};
    if (*nominal >= scaleLow && *nominal <= scaleHigh) p.nominal = at(*nominal);
    // A clipped marker sits at the end of the scale it points past.
    p.marker = p.clip == MarkerClip::Below ? 0.0 : p.clip == MarkerClip::Above ? 1.0 : at(*measured);

    // The deviation against the tolerance on its own side, so that a value on a limit uses 100 %;
    // the whole width where the nominal sits on that limit.
    if (width > 0) {
        const double deviation = *measured - *nominal;
        // Nominal 11 on 10..12 with measured 11.6 gives 0.6 / 1 = 60 %. With the nominal on the
        // upper limit 12 and measured 12.5, side is 0, so the width 2 is used and the result is 25
        // %.
        double side = deviation >= 0 ? hi - *nominal : *nominal - lo;
        if (side <= 0) side = width;
        // Far outside the arrow already says enough; the number only needs to stay a number.
        p.percentUsed = int(std::lround(std::min(std::abs(deviation) / side * 100, double(MaxPercentUsed))));
        p.usage = texts(added::ToleranceUsed).arg(*p.percentUsed);
    } else {
        p.usage = texts(added::ToleranceWidthZero);
    }

    QString where;
    const QString lowText = v.lowerLimit.trimmed();
    const QString highText = v.upperLimit.trimmed();
    // An out-of-limit value is named first. After that the wording depends on which side, if any,
    // is open.
    if (!v.naturalLower && *measured < lo) {
        where = texts(added::BelowLowerLimit).arg(lowText);
    } else if (!v.naturalUpper && *measured > hi) {
        where = texts(added::AboveUpperLimit).arg(highText);
    } else if (v.naturalLower) {
        where = texts(added::WithinUpperLimitOnly).arg(highText);
    } else if (v.naturalUpper) {
        where = texts(added::WithinLowerLimitOnly).arg(lowText);
    } else {
        where = texts(added::WithinLimits).arg(lowText, highText);
    }
    // Says the value lies beyond the drawn scale whenever the marker was clipped.
    if (p.clip != MarkerClip::None) where += texts(added::BeyondScale);
    p.description = texts(added::ToleranceSentence)
                        .arg(v.measured.trimmed(), where, v.nominal.trimmed(),
                             texts(p.outside ? added::OutOfTolerance : added::InTolerance), p.usage);
    return p;
}

}  // namespace vantrel
