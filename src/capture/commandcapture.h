#pragma once
// Turns the host's executed commands into characteristics: the executed-command handler of an
// online run, and the same rules for the offline walk of an executed program.

#include "capture/capturecontext.h"
#include "host/hostinterface.h"

#include <QString>
#include <stdexcept>

namespace vantrel {

// A 16-bit counter of the table would pass 32767: the run cannot take more.
class CaptureLimitReached : public std::runtime_error {
public:
    CaptureLimitReached() : std::runtime_error("capture limit reached") {}
};

// Shown when a run reaches the table's limit; the run then ends with what it holds.
// Its text line; older language files leave it empty and the built-in text stands in.
extern const QString CaptureLimitMessage;
inline constexpr int TextCaptureLimit = 277;

class Settings;
// Decimal places of a run: the host's option DimensionDecimalPlaces minus one, 4 when it
// cannot be read.
qint16 RunDecimalsFromHostOption(const Settings& settings);

class CommandCapture {
public:
    explicit CommandCapture(CaptureContext context) : ctx_(context) {}

    // The host's executed-command event while online capture is on.
    void OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd);

    // One executed command through the capture rules: the online handler and the offline walk
    // both come here. offlineProgram is null online. Offline it is the executed program's
    // command list, and the walk's differences apply: no statistics commands, no capture gate
    // and no "QDAS" switch; each dimension is visited before it is read; the end of a multi-axis
    // dimension is examined further; unreadable Attribute255 / MultiLine are written back; and a
    // value the host refuses throws HostError instead of being passed over.
    // Throws CaptureLimitReached when the table is full.
    void dispatch(host::Command& cmmd, host::Commands* offlineProgram = nullptr);

private:
    void captureDimension(host::Command& cmmd, qint32 kindCode);
    void captureToleranceFrame(host::Command& cmmd);
    void captureComment(host::Command& cmmd);
    void handlePlainCommand(host::Command& cmmd, qint32 kindCode);  // not a trace field
    void handleTrace(host::Command& cmmd);
    void handleStatistics(host::Command& cmmd);

    enum class Kind { Single, Axis };
    int createCharacteristic(Kind kind);
    void finishCharacteristic(int index, host::Command& cmmd);
    void fillValues(int index, host::DimensionData& dim, double measured);
    QString axisName(host::DimensionData& dim, qint32 kindCode, bool fromLabel);
    QString multiAxisName(host::DimensionData& dim, qint32 kindCode);
    void singleDimension(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode);
    void multiAxisHeader(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode);
    void groupAxis(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode);
    void positionAxis(host::Command& cmmd, host::DimensionData& dim, qint32 kindCode);
    bool axisLetterOn();

    // A host read that may fail. Online the fallback stands in for a refused value; offline a
    // refused value ends the walk (the caller reports it).
    template <typename F, typename T>
    auto get(F&& read, T fallback) -> decltype(read()) {
        return offline_ ? read() : host::ReadOr(read, fallback);
    }
    // A switch that counts as set when it cannot be read; the offline import also stores that.
    bool captureSwitch(QStringView name);

    CaptureContext ctx_;
    bool offline_ = false;
};

}  // namespace vantrel
