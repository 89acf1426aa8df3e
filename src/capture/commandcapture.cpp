/*
 * Turns each executed host command into entries of the shared CharacteristicTable held in ctx_.
 * OnObjectExecuted accepts only events of the attached program and hands the command to dispatch,
 * which the offline walk also calls directly. dispatch routes by kind code and the command's flags
 * to the dimension, tolerance-frame, comment, plain-command or trace handlers. Each handler
 * creates a characteristic with createCharacteristic, fills it, then lists it with
 * finishCharacteristic. Multi-axis dimensions keep state across commands in the table's run
 * scalars: the header sets identity and selection, and each axis advances AxisIndex.
 */
#include "capture/commandcapture.h"

#include "capture/captureview.h"
#include "capture/characteristictable.h"
#include "capture/kindcodes.h"
#include "capture/listpanel.h"
#include "capture/textcleanup.h"
#include "capture/axisnames.h"
#include "capture/tracefields.h"
#include "lang/interfacetexts.h"
#include "config/settings.h"
#include "host/hostinterface.h"
#include "runtime/conversions.h"
#include "runtime/prompts.h"

#include <QScopeGuard>

#include <cmath>
#include <limits>
#include <utility>

namespace vantrel {

// Built-in text for the limit message; OnObjectExecuted asks texts.textOr for TextCaptureLimit
// with this as the alternative.
const QString CaptureLimitMessage = QStringLiteral(
    "This run has reached the limit of 32767 characteristics, comment blocks or position groups. "
    "Capture of the run ends here; everything captured so far is kept.");

namespace {

// Fallback for a numeric host read that is refused online; it is passed to fmt like any other
// value.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Values are kept as text; a value the host could not give (refused or not finite) stays empty
// rather than becoming a valid-looking number.
QString fmt(double value) { return FormatFixed5(value); }

// The value of a field given as text: formatted when it is a number, empty otherwise.
QString fmtText(const QString& text) {
    // When ParseNumber gives no value the result is empty, not a formatted zero.
    const auto v = ParseNumber(text);
    return v ? fmt(*v) : QString();
}

QString negatedText(const QString& text) {
    // Frame lower tolerances are stored with their sign flipped: text "0.02" is stored as
    // fmt(-0.02).
    const auto v = ParseNumber(text);
    return v ? fmt(-*v) : QString();
}

// Limits come from the stored texts, so they match what the file shows.
QString limitOf(const QString& nominal, const QString& tolerance) {
    // An empty nominal or tolerance gives an empty limit; otherwise nominal "10.00000" and
    // tolerance "0.10000" give NumberToText of 10.1.
    if (nominal.isEmpty() || tolerance.isEmpty()) return {};
    return NumberToText(Val(nominal) + Val(tolerance));
}

// Called again whenever a tolerance is rewritten later, as positionAxis does for coordinates, so
// the limits follow the stored texts.
void computeLimits(Characteristic& c) {
    c.UpperLimit = limitOf(c.Nominal, c.UpperTol);
    c.LowerLimit = limitOf(c.Nominal, c.LowerTol);
}

// Any other code, including the -1 fallback of a refused read, gives an empty unit.
QString unitOf(qint32 unitCode) {
    switch (unitCode) {
    case kind::UnitInch: return QStringLiteral("INCH");
    case kind::UnitMillimetre: return QStringLiteral("MM");
    default: return {};
    }
}

// A tolerance frame gives its unit in a number field, coded apart from a dimension's.
QString frameUnitOf(double unit) {
    // Compared exactly as doubles; the 0.0 fallback of a refused read matches neither code.
    if (unit == kind::FrameUnitInch) return QStringLiteral("INCH");
    if (unit == kind::FrameUnitMillimetre) return QStringLiteral("MM");
    return {};
}

// The -1 fallback used when OutputMode is refused is not in CapturedOutputMode, so such a
// dimension is not captured.
bool selectedOutputMode(qint32 mode) { return kind::IsOneOf(mode, kind::CapturedOutputMode); }

// Increments a 16-bit counter of the run, or reports that the run is full.
void increment(qint16& counter) {
    // Checked before incrementing: a counter at 32767 throws and stays 32767, and the throw
    // unwinds to OnObjectExecuted online or to the offline caller.
    if (counter >= MaxCount) throw CaptureLimitReached();
    ++counter;
}

void decrement(qint16& counter) {
    // Stops at the qint16 minimum instead of wrapping.
    if (counter > std::numeric_limits<qint16>::min()) --counter;
}

}  // namespace

qint16 RunDecimalsFromHostOption(const Settings& settings) {
    // A missing option, or text that CInt cannot convert, leads to the default of 4.
    const auto text = settings.readFull(HostDecimalPlacesName.toString());
    const auto places = text ? CInt(*text) : std::nullopt;
    // Example: option text "5" gives 4 places; the condition keeps places - 1 at or above the
    // qint16 minimum.
    return places && *places > std::numeric_limits<qint16>::min() ? qint16(*places - 1) : qint16(4);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void CommandCapture::OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd) {
    // A refused name cannot be matched: the event is not ours.
    const auto name = get([&] { return std::optional<QString>(partProg.ProgramName()); },
                             std::optional<QString>());
    // Only commands of the program this capture is attached to advance the progress or reach
    // dispatch.
    if (!name || *name != ctx_.attachedProgramName) return;

    ctx_.view.advanceProgress();
    try {
        dispatch(cmmd);
    } catch (const CaptureLimitReached&) {
        // The message comes first; the run is then ended through runControl with the table left as
        // it is.
        ctx_.prompts.message(ctx_.texts.textOr(TextCaptureLimit, CaptureLimitMessage), MessageIcon::Exclamation);
        ctx_.runControl.EndeEinlesevorgang();
    }
}

void CommandCapture::dispatch(host::Command& cmmd, host::Commands* offlineProgram) {
    CharacteristicTable& t = ctx_.table;
    const bool offline = offlineProgram != nullptr;
    // offline_ changes how get and captureSwitch behave; the scope guard restores the earlier
    // value on return or when an exception leaves dispatch.
    const bool wasOffline = std::exchange(offline_, offline);
    const auto restore = qScopeGuard([&] { offline_ = wasOffline; });

    if (!offline) {
        // Statistics commands are handled ahead of the capture gate, so they are seen even while
        // the gate is closed.
        if (get([&] { return cmmd.HasStatistics(); }, false)) handleStatistics(cmmd);
        if (t.CaptureByCommand && !t.CaptureOn) return;
    }

    const qint32 kindCode = get([&] { return cmmd.KindCode(); }, 0);
    // An end command resets the multi-axis state; online nothing else is done with it.
    if (kindCode == kind::GroupEnd || kindCode == kind::PositionEnd) {
        t.endMultiAxisDimension();
        if (!offline) return;  // the offline walk still examines the command
    }
    // The checks run in this order, so a command with a dimension never reaches the frame,
    // comment, plain or trace handlers; a dimension of kind NeverCaptured falls through to them.
    if (get([&] { return cmmd.HasDimension(); }, false) && kindCode != kind::NeverCaptured) {
        if (offline) offlineProgram->VisitCommand(cmmd);
        captureDimension(cmmd, kindCode);
        return;
    }
    if (kindCode == kind::ToleranceFrame) {
        captureToleranceFrame(cmmd);
        return;
    }
    if (get([&] { return cmmd.HasComment(); }, false)) {
        captureComment(cmmd);
        return;
    }
    // Commands without trace data go to the plain handler; only commands with trace data reach
    // handleTrace.
    if (!get([&] { return cmmd.HasTrace(); }, false)) {
        handlePlainCommand(cmmd, kindCode);
        return;
    }
    handleTrace(cmmd);
}

void CommandCapture::handlePlainCommand(host::Command& cmmd, qint32 kindCode) {
    CharacteristicTable& t = ctx_.table;
    // A precision command leaves CommentPending as it is and only changes RunDecimals for
    // characteristics created afterwards.
    if (kindCode == kind::Precision) {
        const auto places = get(
            [&] { return std::optional<qint32>(host::Require(cmmd.PrecisionData(), "PrecisionData")->DecimalPlaces()); },
            std::optional<qint32>());
        if (places) {
            // A refused or non-convertible value leaves RunDecimals unchanged.
            if (const auto v = CInt(double(*places))) t.RunDecimals = *v;
        }
        return;
    }
    // A comment reaches only the dimensions that directly follow it.
    t.CommentPending = false;
}

// ---------------------------------------------------------------------------------------------
// Settings read at the moment of use

bool CommandCapture::captureSwitch(QStringView name) {
    // Offline switchOrWriteBack is used, so the default is stored when the switch cannot be read;
    // online the default true is only assumed.
    return offline_ ? ctx_.settings.switchOrWriteBack(name, true) : ctx_.settings.switchOr(name, true);
}

// Read with switchOr both online and offline, so this switch is never written back.
bool CommandCapture::axisLetterOn() { return ctx_.settings.switchOr(setting::AxisLetter, true); }

// ---------------------------------------------------------------------------------------------
// Creating and finishing a characteristic

int CommandCapture::createCharacteristic(Kind kind) {
    CharacteristicTable& t = ctx_.table;
    // appendCharacteristic gives nothing once MaxCount characteristics exist; that becomes
    // CaptureLimitReached.
    const auto index = t.appendCharacteristic();
    if (!index) throw CaptureLimitReached();
    Characteristic& c = t.characteristic(*index);
    // A single dimension takes block 1 and clears it, so only the first one after the comment gets
    // it. Axes with MultiLine take the block at their AxisIndex, which the caller has already
    // advanced, and none beyond 20. Axes without MultiLine all share block 1 and never clear it.
    if (t.CommentPending && t.PendingComments[1] > 0) {
        if (kind == Kind::Single) {
            c.CommentIndex = t.PendingComments[1];
            t.PendingComments[1] = 0;
        } else if (captureSwitch(setting::MultiLine)) {
            c.CommentIndex = (t.AxisIndex >= 1 && t.AxisIndex <= 20) ? t.PendingComments[size_t(t.AxisIndex)]
                                                                       : qint16(0);
        } else {
            c.CommentIndex = t.PendingComments[1];
        }
    }
    // Decimals is fixed at creation; a later precision command does not change existing
    // characteristics.
    c.Decimals = QString::number(t.RunDecimals);
    return *index;
}

void CommandCapture::finishCharacteristic(int index, host::Command& cmmd) {
    CharacteristicTable& t = ctx_.table;
    Characteristic& c = t.characteristic(index);
    // Online a refused read counts as marked, giving "0".
    if (get([&] { return cmmd.MarkedForRun(); }, true)) {
        c.Attribute = QStringLiteral("0");
    } else {
        c.Attribute = captureSwitch(setting::Attribute255) ? QStringLiteral("255")
                                                                          : QStringLiteral("256");
    }
    // The row is built from the characteristic as filled at this point and becomes the selected
    // last row.
    ctx_.view.appendListRow(ListRowText(c, t.NumberByCounter));
    ctx_.view.selectLastRow();
}

void CommandCapture::fillValues(int index, host::DimensionData& dim, double measured) {
    Characteristic& c = ctx_.table.characteristic(index);
    // The measured value is passed in because position values store the deviation in its place.
    c.Measured = fmt(measured);
    c.Nominal = fmt(get([&] { return dim.NominalValue(); }, kNoValue));
    c.UpperTol = fmt(get([&] { return dim.PlusTolerance(); }, kNoValue));
    // The host's minus tolerance is stored negated: 0.05 is stored as fmt(-0.05), so the lower
    // limit becomes nominal plus LowerTol.
    c.LowerTol = fmt(-get([&] { return dim.MinusTolerance(); }, kNoValue));
    computeLimits(c);
    c.Deviation = fmt(get([&] { return dim.DeviationValue(); }, kNoValue));
    c.OutOfTol = fmt(get([&] { return dim.OutOfTolerance(); }, kNoValue));
}

// ---------------------------------------------------------------------------------------------
// Dimensions

void CommandCapture::captureDimension(host::Command& cmmd, qint32 kindCode) {
    const auto dim = get([&] { return host::Require(cmmd.DimensionData(), "DimensionData"); },
                         std::shared_ptr<host::DimensionData>());
    if (!dim) return;  // without its dimension object the command gives no characteristic

    // These flags choose the handlers below; online a refused read counts as false.
    const bool isGroupAxis = get([&] { return dim->IsGroupAxis(); }, false);
    const bool isPositionAxis = get([&] { return dim->IsPositionAxis(); }, false);
    const bool isHeader = kindCode == kind::GroupHeader || kindCode == kind::PositionHeader;

    // A single dimension is captured only when its own output mode is selected.
    if (!isHeader && !isGroupAxis && !isPositionAxis &&
        selectedOutputMode(get([&] { return dim->OutputMode(); }, -1))) {
        singleDimension(cmmd, *dim, kindCode);
    }
    if (isHeader) multiAxisHeader(cmmd, *dim, kindCode);
    if (isGroupAxis) {
        // DimensionSelected comes from the last header's output mode, so every axis of an
        // unselected group or position dimension is skipped.
        if (kindCode == kind::GroupAxisNeverCaptured || !ctx_.table.DimensionSelected) return;
        groupAxis(cmmd, *dim, kindCode);
    }
    if (isPositionAxis && ctx_.table.DimensionSelected) positionAxis(cmmd, *dim, kindCode);
}

void CommandCapture::singleDimension(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode) {
    CharacteristicTable& t = ctx_.table;
    const int i = createCharacteristic(Kind::Single);
    Characteristic& c = t.characteristic(i);
    // The first pending name takes precedence over the label; the other pending names are
    // discarded by the clear below.
    if (t.PendingNameCount > 0) {
        c.Name = t.pendingName(1);
    } else {
        const QString label = get([&] { return dim.DimensionLabel(); }, QString());
        // With AxisLetter on, label "D1" gives "D1." followed by AxisName for the kind code;
        // otherwise the host's axis letter is used, "M" when it is empty.
        if (axisLetterOn()) {
            c.Name = label + u'.' + AxisName(QString::number(kindCode), ctx_.texts);
        } else {
            QString letter = get([&] { return dim.AxisLetterText(); }, QString());
            if (letter.isEmpty()) letter = QStringLiteral("M");
            c.Name = label + u'.' + letter;
        }
    }
    // Pending names are cleared after every single dimension, whether or not one was used.
    t.clearPendingNames();
    fillValues(i, dim, get([&] { return dim.MeasuredValue(); }, kNoValue));
    c.Unit = unitOf(get([&] { return dim.UnitCode(); }, -1));
    // Angular kinds override the unit code with "DEG".
    if (kind::IsOneOf(kindCode, kind::Angular)) c.Unit = QStringLiteral("DEG");
    c.Feature1 = get([&] { return dim.FeatureRef1(); }, QString());
    c.Feature2 = get([&] { return dim.FeatureRef2(); }, QString());
    c.Feature3 = get([&] { return dim.FeatureRef3(); }, QString());
    c.NaturalLower = kind::IsOneOf(kindCode, kind::NaturalLowerSingle) ? -1 : 0;
    finishCharacteristic(i, cmmd);
}

void CommandCapture::multiAxisHeader(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode) {
    CharacteristicTable& t = ctx_.table;
    // The header's identity, unit and features stay in the table for the axis commands that
    // follow.
    t.DimensionId = get([&] { return cmmd.CommandId(); }, QString());
    t.AxesSinceHeader = 0;
    t.DimensionSelected = selectedOutputMode(get([&] { return dim.OutputMode(); }, -1));
    const QString unit = unitOf(get([&] { return dim.UnitCode(); }, -1));
    // An unknown or refused unit code keeps the unit of the previous header.
    if (!unit.isEmpty()) t.DimensionUnit = unit;
    t.DimensionFeature1 = get([&] { return dim.FeatureRef1(); }, QString());
    t.DimensionFeature2 = get([&] { return dim.FeatureRef2(); }, QString());
    t.DimensionFeature3 = get([&] { return dim.FeatureRef3(); }, QString());
    // Every position dimension opens a new position group.
    if (kindCode == kind::PositionHeader && ctx_.settings.switchOr(setting::UseQPos, true))
        increment(t.PositionGroupCounter);
}

// The axis rule: a pending name for this axis, else the dimension's identifier or label with
// the axis designation.
QString CommandCapture::multiAxisName(host::DimensionData& dim, qint32 kindCode) {
    const CharacteristicTable& t = ctx_.table;
    // Pending names map to axes by position. With three pending names, axis 2 takes name 2 and
    // axis 4 gets a generated name built on DimensionId rather than on the label.
    if (t.PendingNameCount > 0) {
        if (t.AxisIndex >= 1 && t.AxisIndex <= t.PendingNameCount) return t.pendingName(t.AxisIndex);
        return axisName(dim, kindCode, /*fromLabel=*/false);
    }
    return axisName(dim, kindCode, /*fromLabel=*/true);
}

QString CommandCapture::axisName(host::DimensionData& dim, qint32 kindCode, bool fromLabel) {
    const CharacteristicTable& t = ctx_.table;
    if (axisLetterOn()) {
        // fromLabel chooses between the dimension's label and the header's DimensionId as the
        // base.
        const QString base = fromLabel ? get([&] { return dim.DimensionLabel(); }, QString()) : t.DimensionId;
        return base + u'.' + AxisName(QString::number(kindCode), ctx_.texts);
    }
    // Without axis letters the base is always DimensionId, and an empty host letter stays empty,
    // unlike the "M" in singleDimension.
    return t.DimensionId + u'.' + get([&] { return dim.AxisLetterText(); }, QString());
}

void CommandCapture::groupAxis(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode) {
    CharacteristicTable& t = ctx_.table;
    // Advanced before createCharacteristic and multiAxisName, both of which read AxisIndex.
    increment(t.AxisIndex);
    const int i = createCharacteristic(Kind::Axis);
    Characteristic& c = t.characteristic(i);
    c.Name = multiAxisName(dim, kindCode);
    fillValues(i, dim, get([&] { return dim.MeasuredValue(); }, kNoValue));
    // Unit and features come from the header, not from the axis command.
    c.Unit = t.DimensionUnit;
    c.Feature1 = t.DimensionFeature1;
    c.Feature2 = t.DimensionFeature2;
    c.Feature3 = t.DimensionFeature3;
    c.NaturalLower = kind::IsOneOf(kindCode, kind::NaturalLowerGroupAxis) ? -1 : 0;
    finishCharacteristic(i, cmmd);
}

void CommandCapture::positionAxis(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode) {
    CharacteristicTable& t = ctx_.table;
    increment(t.AxisIndex);
    const int i = createCharacteristic(Kind::Axis);
    // A coordinate gets K2005 set to "1" in K-field entry CharCount unless that slot is already
    // filled. It is linked to the current position group and counted in PositionAxisCount.
    if (kind::IsOneOf(kindCode, kind::PositionCoordinate)) {
        KFieldRecord& k = t.charKFields(t.CharCount);
        if (k[QdasSlot(u"K2005")].isEmpty()) k[QdasSlot(u"K2005")] = QStringLiteral("1");
        t.characteristic(i).PositionLink = t.PositionGroupCounter;
        increment(t.PositionAxisCount);
    }
    Characteristic& c = t.characteristic(i);
    c.Name = multiAxisName(dim, kindCode);
    // The position value stores the host's deviation as its measured value; other position axes
    // store the measured value.
    const bool isValue = kindCode == kind::PositionValue;
    fillValues(i, dim, get([&] { return isValue ? dim.DeviationValue() : dim.MeasuredValue(); }, kNoValue));
    c.Unit = t.DimensionUnit;
    c.Feature1 = t.DimensionFeature1;
    c.Feature2 = t.DimensionFeature2;
    c.Feature3 = t.DimensionFeature3;
    c.NaturalLower = kind::IsOneOf(kindCode, kind::NaturalLowerPositionAxis) ? -1 : 0;

    if (isValue) {
        // Only exactly two coordinates keep the group. X and Y give AxisCount 2 on the value,
        // while X, Y and Z make three, and the group is withdrawn.
        if (t.PositionAxisCount == 2) {
            c.PositionGroup = t.PositionGroupCounter;
            c.AxisCount = 2;
        } else {
            // Not a two-axis position: the group is withdrawn from all its characteristics.
            decrement(t.PositionGroupCounter);
            c.PositionGroup = 0;
            // Walks back over the AxisIndex - 1 characteristics before this one, never below index
            // 1.
            for (int k = 1; k <= t.AxisIndex - 1 && i - k >= 1; ++k) {
                Characteristic& before = t.characteristic(i - k);
                before.PositionGroup = 0;
                before.PositionLink = 0;
            }
        }
        // The coordinates share the position tolerance T as +-T/2.
        const double plus = get([&] { return dim.PlusTolerance(); }, kNoValue);
        // Example: a position tolerance of 0.1 sets each earlier axis whose name ends in .X, .Y,
        // .Z, PR or PA to +0.05 and -0.05 and recomputes its limits. Only the last AxesSinceHeader
        // characteristics are examined.
        for (int k = t.AxesSinceHeader; k >= 1; --k) {
            if (i - k < 1) continue;
            Characteristic& axis = t.characteristic(i - k);
            const QString tail = Right(axis.Name, 2);
            if (tail == u".X" || tail == u".Y" || tail == u".Z" || tail == u"PR" || tail == u"PA") {
                axis.UpperTol = fmt(plus / 2);
                axis.LowerTol = fmt(-plus / 2);
                computeLimits(axis);
            }
        }
        // Reset here, then raised to 1 by the increment at the end, which counts this value
        // itself.
        t.AxesSinceHeader = 0;
    }
    finishCharacteristic(i, cmmd);
    increment(t.AxesSinceHeader);
}

// ---------------------------------------------------------------------------------------------
// Tolerance frames

void CommandCapture::captureToleranceFrame(host::Command& cmmd) {
    CharacteristicTable& t = ctx_.table;
    // The output target is a number field compared exactly; online a refused read gives 0.0.
    const double target = get([&] { return cmmd.FieldNumber(host::field::OutputTarget, 1); }, 0.0);
    if (kind::IsOneOf(target, kind::FrameTargetNotCaptured)) return;

    const int i = createCharacteristic(Kind::Single);
    Characteristic& c = t.characteristic(i);
    // Pending names are cleared after the frame is finished, whether or not one was used.
    c.Name = t.PendingNameCount > 0 ? t.pendingName(1) : get([&] { return cmmd.CommandId(); }, QString());
    auto field = [&](qint32 code) { return get([&] { return cmmd.FieldText(code, 1); }, QString()); };
    c.Measured = fmtText(field(host::field::Measured));
    // A frame's deviation is its measured text.
    c.Deviation = c.Measured;
    c.Nominal = fmtText(field(host::field::Nominal));
    c.UpperTol = fmtText(field(host::field::UpperTolerance));
    c.LowerTol = negatedText(field(host::field::LowerTolerance));
    c.OutOfTol = fmtText(field(host::field::OutOfTolerance));
    computeLimits(c);
    const double unit = get([&] { return cmmd.FieldNumber(host::field::UnitCode, 1); }, 0.0);
    c.Unit = frameUnitOf(unit);
    c.Feature1 = field(host::field::Feature);
    // Every tolerance frame is marked as having a natural lower limit.
    c.NaturalLower = -1;
    finishCharacteristic(i, cmmd);
    t.clearPendingNames();
}

// ---------------------------------------------------------------------------------------------
// Comments

void CommandCapture::captureComment(host::Command& cmmd) {
    CharacteristicTable& t = ctx_.table;
    // CommentLine is reset even when the command's comment is not captured.
    t.CommentLine = 0;
    const auto data = get([&] { return host::Require(cmmd.CommentData(), "CommentData"); },
                          std::shared_ptr<host::CommentData>());
    // Other comment kinds leave CommentPending and the pending blocks as they were.
    if (!data || get([&] { return data->CommentKind(); }, 0) != kind::CapturedComment) return;

    t.CommentPending = true;
    const auto first = t.appendCommentBlock();
    if (!first) throw CaptureLimitReached();
    // The first block goes to PendingComments[1], the block that single dimensions and
    // non-MultiLine axes take.
    t.PendingComments[1] = qint16(*first);
    // readLine leaves the last line read and its number in CurrentCommentText and CommentLine.
    auto readLine = [&](qint32 n) {
        QString line = get([&] { return data->Line(n); }, QString());
        t.CurrentCommentText = line;
        t.CommentLine = qint16(n);
        return line;
    };

    if (!captureSwitch(setting::MultiLine)) {
        QString& text = t.commentBlock(*first).lines[1];
        // Lines are joined up to the first empty one: lines A, B and an empty third give
        // ClearFormat(A) / ClearFormat(B).
        for (qint32 n = 1; n <= 20; ++n) {
            QString line = readLine(n);
            if (line.isEmpty()) break;
            text += n == 1 ? ClearFormat(line) : QStringLiteral(" / ") + ClearFormat(line);
        }
        return;
    }
    // One block per line: the k-th axis of the next dimension takes the k-th line.
    for (qint32 n = 1; n <= 20; ++n) {
        QString line = readLine(n);
        int block = *first;
        if (n > 1) {
            const auto next = t.appendCommentBlock();
            if (!next) throw CaptureLimitReached();
            block = *next;
        }
        t.commentBlock(block).lines[1] = ClearFormat(line);
        // PendingComments[n] holds the block for axis n of the next dimension.
        t.PendingComments[size_t(n)] = qint16(block);
    }
}

// ---------------------------------------------------------------------------------------------
// Statistics commands and trace fields

void CommandCapture::handleStatistics(host::Command& cmmd) {
    const auto data = get([&] { return host::Require(cmmd.StatisticsData(), "StatisticsData"); },
                          std::shared_ptr<host::StatisticsData>());
    if (!data) return;
    // Online a refused mode becomes -1 and is still passed on.
    const qint32 mode = get([&] { return data->Mode(); }, -1);
    const QString target =
        mode == kind::StatisticsEnd ? get([&] { return data->TargetText(); }, QString()) : QString();
    HandleStatisticsCommand(ctx_, mode, target);
}

void CommandCapture::handleTrace(host::Command& cmmd) {
    const auto data = get([&] { return host::Require(cmmd.TraceData(), "TraceData"); },
                          std::shared_ptr<host::TraceData>());
    if (!data) return;
    // A field whose name or value the host refuses cannot be interpreted.
    const auto name = get([&] { return std::optional<QString>(data->TraceName()); }, std::optional<QString>());
    const auto value = get([&] { return std::optional<QString>(data->TraceValue()); }, std::optional<QString>());
    // Online, a field whose name or value is refused is dropped without reaching HandleTraceField.
    if (!name || !value) return;
    HandleTraceField(ctx_, *name, *value, offline_);
}

}  // namespace vantrel
