#pragma once
// What capture needs of the main window: the list, the progress bar, status panel 2, and the
// end of a run.

#include <QString>

namespace vantrel {

class CaptureView {
public:
    virtual ~CaptureView() = default;
    virtual void appendListRow(const QString& text) = 0;
    // Selects the last row of the list and shows its details.
    virtual void selectLastRow() = 0;
    // Advances the progress bar by one (nothing happens past its maximum).
    virtual void advanceProgress() = 0;
    virtual void setStatusPanel2(const QString& text) = 0;
};

class RunControl {
public:
    virtual ~RunControl() = default;
    // Ends the run: detaches the host's events, closes the table and, in unattended mode,
    // writes the file.
    virtual void EndeEinlesevorgang() = 0;
};

}  // namespace vantrel
