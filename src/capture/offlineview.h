#pragma once
// What the offline import needs of the main window beyond what capture writes to it.

#include <QString>

namespace vantrel {

class OfflineView {
public:
    virtual ~OfflineView() = default;
    // Empties the list, the detail labels, the check boxes and the comment list.
    virtual void clearListPanel() = 0;
    // Progress bar: value 0 of maximum and visible / set to a value and hidden.
    virtual void startProgress(int maximum) = 0;
    virtual void finishProgress(int value) = 0;
    virtual void setStatusPanel1(const QString& text) = 0;
    virtual int listRowCount() const = 0;
    // The operator's data entry; shown without blocking.
    virtual void showDataEntryDialog() = 0;
};

}  // namespace vantrel
