#pragma once
// frm_Dateneingabe without widgets: the data entry dialog's Load sequence, what OK stores into
// the run header, the part data file (Save Data, restored at Load), Delete Data and the
// event-group filtering. The form mirrors the state and forwards its events here.

#include "entry/dataentrystate.h"
#include "output/partidentity.h"

#include <QString>
#include <functional>

namespace vantrel {

class CharacteristicTable;
struct CatalogTables;
class InterfaceTexts;
class Prompts;
class Settings;

struct DataEntryContext {
    CharacteristicTable& table;
    CatalogTables& catalog;  // filled at Load; the other entry dialogs read it
    Settings& settings;
    Prompts& prompts;
    const InterfaceTexts& texts;
    // The converter runs unattended (run mode "I"): Load confirms at once.
    bool unattendedRun = false;
    // The active part program's name and revision, for the part data file's name.
    std::function<PartIdentity()> partIdentity;
};

// Interface text lines of the dialog.
namespace dataentrytext {
inline constexpr int Title = 107;
inline constexpr int FrameEvents = 108;
inline constexpr int FrameAddData = 109;
inline constexpr int FramePartsData = 110;
inline constexpr int FrameCharacteristicsData = 111;
inline constexpr int FramePartSettings = 112;
inline constexpr int Label2 = 113;
inline constexpr int Label28 = 114;
inline constexpr int OK = 115;
inline constexpr int DeleteData = 116;
inline constexpr int SaveDefaultData = 117;
inline constexpr int SavePartData = 118;
inline constexpr int ReworkedPart = 129;
inline constexpr int ClearSelection = 130;
inline constexpr int DocumentationNo = 131;
inline constexpr int DocumentationYes = 132;
}  // namespace dataentrytext

inline const QString NoDefaultClassMessage =
    QStringLiteral("Before closing the dialog, you need to select a default characteristic class (K2005/0).");

class DataEntry {
public:
    explicit DataEntry(DataEntryContext context);

    // Fills and prepares the dialog. True when the unattended confirmation stored the entries,
    // so the dialog is to be closed at once.
    bool Form_Load();
    // The dialog is about to be shown for a run. A Load whose entries nobody has seen yet serves
    // that showing; once they were shown or read (the events dialog loads the dialog hidden to
    // read its groups), settings, descriptions and files may have changed since, so Load runs
    // again. True as for Form_Load.
    bool Form_LoadForShowing();
    // The entries of the current Load were shown, or read by another dialog.
    void entriesSeen() { seen_ = true; }
    // Validates and stores into the run header; true when stored (the dialog then closes).
    bool cmdOK_Click();
    // Writes the part data file; true when it was written.
    bool cmdSaveData_Click();
    void cmdDeleteData_Click();
    void cmdClearList_Click();
    void lstKatalog_Click(int row);

    DataEntryState& state() { return state_; }
    const DataEntryState& state() const { return state_; }
    const DataEntryContext& context() const { return c_; }
    // The part data file as chosen by QDV at Load.
    const QString& partDataPath() const { return partDataPath_; }

private:
    void fillLists();
    void applyCaptions();
    void enableFields();
    void loadPartData();
    void store();

    DataEntryContext c_;
    DataEntryState state_;
    bool qdv_ = true;
    bool loaded_ = false;
    bool seen_ = false;
    QString partDataPath_;
};

}  // namespace vantrel
