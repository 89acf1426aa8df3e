#pragma once
// What the run control needs of the main window: its captions, status bar, toolbar, progress
// bar, identity labels, output path panel, the characteristic list and the program's end. The
// Qt window implements it; tests use a double.

#include "capture/captureview.h"
#include "capture/offlineview.h"
#include "output/outputcontext.h"

#include <QString>

namespace vantrel {

class InterfaceTexts;

class MainWindowView : public CaptureView, public OutputView, public OfflineView {
public:
    virtual void setWindowCaption(const QString& caption) = 0;
    virtual void showAndRefresh() = 0;
    // Sets every caption, tooltip and the status panel 1 text and tooltip from their text lines.
    virtual void applyCaptions(const InterfaceTexts& texts) = 0;
    // Declared by more than one of the bases; one implementation serves them all.
    void setStatusPanel1(const QString& text) override = 0;
    int listRowCount() const override = 0;
    virtual QString statusPanel1() const = 0;
    virtual void setLanguageChecked(int code, bool checked) = 0;
    virtual void setIdentity(const QString& programName, const QString& partName,
                             const QString& revisionNumber, const QString& serialNumber) = 0;
    // Shows or hides the output path panel (the window grows or shrinks with it).
    virtual void setPathPanelVisible(bool visible) = 0;
    virtual void setPathLabel(const QString& path) = 0;
    // Toolbar button 1 shown pressed (capture on) or released; button 3 enabled or not.
    virtual void setOnlineButtonPressed(bool pressed) = 0;
    virtual void setOfflineButtonEnabled(bool enabled) = 0;
    // Toolbar button 1 enabled or not (disabled while no host is attached).
    virtual void setOnlineButtonEnabled(bool enabled) = 0;
    virtual void restoreWindow() = 0;
    // Ends the program with an exit status (closes every window).
    virtual void endProgram(int exitCode) = 0;
};

}  // namespace vantrel
