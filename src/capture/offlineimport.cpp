/*
 * Runs the offline import. It resets the table's run state and the list panel, then hands each
 * command of the active part program, from 1 to Count, to the command capture while the progress
 * bar advances. The host's interactive flag is switched off for the walk and restored afterwards.
 * Any std::exception ends the walk with the critical message and the Fatal result. Otherwise the
 * K-field store grows when needed and the data entry opens.
 */
#include "capture/offlineimport.h"

#include "capture/captureview.h"
#include "capture/characteristictable.h"
#include "capture/commandcapture.h"
#include "capture/offlineview.h"
#include "host/hostinterface.h"
#include "lang/interfacetexts.h"
#include "runtime/prompts.h"

namespace vantrel {
inline namespace mdlGetValuesOffline {

const QString OfflineFatalMessage = QStringLiteral(
    "Values can't read correctly because an error appeared. Error Code 'fctGetValuesOffline'");

namespace {

void resetForImport(CharacteristicTable& t) {
    t.resetRun();
    // Besides resetRun, clears the comment cursor, the axis index, the pending comment flags and
    // the current comment text, so nothing carries over from an earlier run.
    t.CommentLine = 0;
    t.AxisIndex = 0;
    t.PendingComments.fill(0);
    t.CurrentCommentText.clear();
}

}  // namespace

OfflineResult OfflineImport::run(host::Application& application) {
    resetForImport(table);
    view.clearListPanel();
    table.RunDecimals = RunDecimalsFromHostOption(settings);

    // Holds a value only once the flag has been read. The catch block therefore restores the flag
    // only when there is a value to give back.
    std::optional<bool> interactive;
    try {
        // "No object" anywhere is the host error of that read: the walk ends with the message.
        const auto commands = host::Require(
            host::Require(application.ActivePartProgram(), "ActivePartProgram")->Commands(), "Commands");
        const qint32 count = commands->Count();
        view.startProgress(count);
        view.setStatusPanel1(texts.text(TextOfflineRunning));
        interactive = application.InteractiveFlag();
        application.SetInteractiveFlag(false);

        // Host collections are counted from 1 to Count inclusive.
        for (qint32 i = 1; i <= count; ++i) {
            const auto cmd = host::Require(commands->Item(i), "Item");
            captureView.advanceProgress();
            capture.dispatch(*cmd, commands.get());
        }
        // Restored before the progress bar is hidden, so the host is interactive again even though
        // a later step may still fail.
        application.SetInteractiveFlag(*interactive);
        view.finishProgress(count);
        view.setStatusPanel1(texts.text(TextOfflineDone));
    } catch (const std::exception&) {  // a refused host value or a full table
        // Given back as far as the host still takes it.
        if (interactive) {
            // The restore runs through host::ReadOr with false as its fallback, so the critical
            // message and the Fatal result follow either way.
            host::ReadOr([&] {
                application.SetInteractiveFlag(*interactive);
                return true;
            }, false);
        }
        prompts.message(OfflineFatalMessage, MessageIcon::Critical);
        return OfflineResult::Fatal;
    }

    // When more characteristics were captured than K-field slots exist, the store grows to the
    // list's row count.
    if (table.charKFieldCount() < table.CharCount) table.growCharKFields(view.listRowCount());
    if (openDataEntry) view.showDataEntryDialog();
    return OfflineResult::Completed;
}

}  // namespace mdlGetValuesOffline
}  // namespace vantrel
