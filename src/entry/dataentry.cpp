#include "entry/dataentry.h"

#include "capture/characteristictable.h"
#include "config/codepagesetting.h"
#include "config/settingnames.h"
#include "config/kfieldsetup.h"
#include "config/settings.h"
#include "entry/partdatafile.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"
#include "output/folders.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

namespace vantrel {

namespace {

// Captions from interface text lines, by object name.
struct Caption {
    QStringView control;
    int line;
};
constexpr Caption kCaptions[] = {
    {FormName, dataentrytext::Title},
    {u"frameEvents", dataentrytext::FrameEvents},
    {u"frameAddData", dataentrytext::FrameAddData},
    {u"framePartsData", dataentrytext::FramePartsData},
    {u"frameCharacteristicsData", dataentrytext::FrameCharacteristicsData},
    {u"framePartSettings", dataentrytext::FramePartSettings},
    {u"Label2", dataentrytext::Label2},
    {u"Label28", dataentrytext::Label28},
    {u"cmdOK", dataentrytext::OK},
    {u"cmdDeleteData", dataentrytext::DeleteData},
    {u"cmdClearList", dataentrytext::ClearSelection},
};

// The catalog combo boxes and the lists the catalog gives them.
struct CatalogCombo {
    Field field;
    QStringList CatalogLists::*entries;
};
constexpr CatalogCombo kCatalogCombos[] = {
    {Field::comboMaschine, &CatalogLists::machines},
    {Field::comboPruefmittel, &CatalogLists::gauges},
    {Field::comboPruefer, &CatalogLists::operators},
    {Field::comboNest, &CatalogLists::fixturePositions},
};

// What OK takes from the dialog, and when.
enum class Take {
    Text,           // the field's text (text box, caption of lblProcessParameter)
    ChosenText,     // the text of the combo's chosen entry
    Index,          // the combo's list position, empty when none is chosen
    CatalogNumber,  // the catalog number of the combo's chosen entry
    Batch,          // "#" + the text when it is not blank, else empty
    EventNumbers,   // the catalog numbers of the selected events, joined with ","
    EventGroup,     // the number of the selected event group
    Reworked,       // the reworked-part flag (chkFirstPart)
};
enum class When {
    Enabled,          // the field's control is enabled
    EnabledAndEmpty,  // ... and the slot is still empty (a value captured from the host wins)
    Always,
};
struct StoreRow {
    int slot;  // -1: not a slot of the header
    Take take;
    Field field;
    When when;
};

constexpr int kNoSlot = -1;
// The rows of what OK stores, in the order they are stored.
constexpr StoreRow kStoreTable[] = {
    {QdasSlot(u"K1101"), Take::Text, Field::txtAbteilung, When::Enabled},
    {QdasSlot(u"K0053"), Take::Text, Field::txtAuftrag, When::EnabledAndEmpty},
    {QdasSlot(u"K0006"), Take::Batch, Field::txtCharge, When::Enabled},
    {QdasSlot(u"K1010"), Take::Index, Field::comboDokumentation, When::Enabled},
    {QdasSlot(u"K0005"), Take::EventNumbers, Field::txtCharge, When::Always},
    {QdasSlot(u"K2060"), Take::EventGroup, Field::txtCharge, When::Always},  // the events marker
    {QdasSlot(u"K0010"), Take::CatalogNumber, Field::comboMaschine, When::Enabled},
    {QdasSlot(u"K1209"), Take::ChosenText, Field::ComboK1209, When::Enabled},
    {QdasSlot(u"K2005"), Take::Index, Field::ComboMMKlasse, When::Enabled},
    {QdasSlot(u"K0007"), Take::CatalogNumber, Field::comboNest, When::Enabled},
    {QdasSlot(u"K0008"), Take::CatalogNumber, Field::comboPruefer, When::EnabledAndEmpty},
    {QdasSlot(u"K0012"), Take::CatalogNumber, Field::comboPruefmittel, When::EnabledAndEmpty},
    {QdasSlot(u"K2404"), Take::Text, Field::txtPruefmittelaufl, When::Enabled},
    {QdasSlot(u"K1007"), Take::Text, Field::txtTeilenummerK, When::Enabled},
    {QdasSlot(u"K0009"), Take::Text, Field::txtText, When::Enabled},
    {QdasSlot(u"K1011"), Take::Text, Field::txtVariante, When::Enabled},
    {QdasSlot(u"K1303"), Take::Text, Field::txtWerk, When::Enabled},
    {QdasSlot(u"K1900"), Take::Text, Field::txtK1900, When::Enabled},
    {QdasSlot(u"K1203"), Take::Text, Field::txtK1203, When::Enabled},
    {QdasSlot(u"K1053"), Take::Text, Field::txtK1053, When::EnabledAndEmpty},
    {QdasSlot(u"K2320"), Take::ChosenText, Field::ComboK2320, When::Enabled},
    {QdasSlot(u"K2401"), Take::ChosenText, Field::ComboK2401, When::Enabled},
    {QdasSlot(u"K2402"), Take::ChosenText, Field::ComboK2402, When::Enabled},
    {QdasSlot(u"K0011"), Take::Text, Field::lblProcessParameter, When::Enabled},
    {kNoSlot, Take::Reworked, Field::txtCharge, When::Enabled},  // enabled: chkFirstPart
};

bool DefaultTick(QStringView key) {
    for (const KFieldDefault& d : KFieldSelectionDefaults)
        if (d.key == key) return d.ticked;
    return true;
}

}  // namespace

DataEntry::DataEntry(DataEntryContext context) : c_(std::move(context)) {
    state_[Field::lblProcessParameter].text = NoProcessParameters.toString();
}

// ---------------------------------------------------------------------------------------------
// Load

bool DataEntry::Form_Load() {
    // Every Load starts from the design state, as a freshly loaded form does.
    state_ = DataEntryState{};
    state_[Field::lblProcessParameter].text = NoProcessParameters.toString();
    loaded_ = true;
    seen_ = false;
    fillLists();
    applyCaptions();
    qdv_ = c_.settings.switchOrWriteBack(setting::QDV, true);
    state_.captions.insert(QStringLiteral("cmdSaveData"),
                           c_.texts.text(qdv_ ? dataentrytext::SaveDefaultData : dataentrytext::SavePartData));
    EntryField& documentation = state_[Field::comboDokumentation];
    documentation.items = {c_.texts.text(dataentrytext::DocumentationNo), c_.texts.text(dataentrytext::DocumentationYes)};
    documentation.index = -1;
    enableFields();
    state_.partSettingsEnabled = c_.settings.switchOr(setting::UseFolders, false);
    loadPartData();
    // Unattended, the entries are confirmed at once, whatever the part data file did.
    if (c_.unattendedRun) return cmdOK_Click();
    return false;
}

bool DataEntry::Form_LoadForShowing() {
    const bool confirmed = loaded_ && !seen_ ? false : Form_Load();
    seen_ = true;
    return confirmed;
}

void DataEntry::fillLists() {
    CatalogLists lists;
    ReadCatalogFile(c_.settings, c_.prompts, c_.catalog, lists, &c_.texts);
    for (const CatalogCombo& combo : kCatalogCombos) {
        state_[combo.field].items = lists.*combo.entries;
        state_[combo.field].index = -1;
    }
    state_.groupRows = lists.eventGroups;
    state_.groupRow = -1;
    state_.setEventRows(lists.events);

    for (QStringView key : ValueListKeys) {
        for (const FieldInfo& info : Fields) {
            if (info.key != key || info.kind != FieldKind::Combo) continue;
            EntryField& f = state_[info.field];
            f.index = -1;
            if (!ReadValueList(c_.settings, c_.prompts, key, f.items, &c_.texts))
                c_.prompts.message(ValueListMissingMessage(key), MessageIcon::Information);
        }
    }
}

void DataEntry::applyCaptions() {
    // Field descriptions set by the administrator; a missing one leaves the built-in text.
    for (const FieldInfo& info : Fields) {
        if (info.textLine != 0) continue;
        const auto text = c_.settings.readText(QStringLiteral("TXT") + info.key.toString());
        if (!text) continue;
        state_.captions.insert(DescriptionLabelName(info.field),
                               info.field == Field::lblProcessParameter ? QStringLiteral("K0011/0 ") + *text : *text);
    }
    for (const Caption& caption : kCaptions)
        state_.captions.insert(caption.control.toString(), c_.texts.text(caption.line));
    for (const FieldInfo& info : Fields)
        if (info.textLine != 0) state_.captions.insert(DescriptionLabelName(info.field), c_.texts.text(info.textLine));
    state_.captions.insert(QStringLiteral("chkFirstPart"), QStringLiteral(" ") + c_.texts.text(dataentrytext::ReworkedPart));
}

void DataEntry::enableFields() {
    for (const FieldInfo& info : Fields) {
        state_[info.field].enabled = c_.settings.switchOr(KFieldSettingName(info.key), DefaultTick(info.key));
    }
}

void DataEntry::loadPartData() {
    if (!c_.settings.checkBoxOrWriteBack(setting::UseCFG, 1)) return;
    const PartIdentity id = c_.partIdentity ? c_.partIdentity() : PartIdentity{};
    partDataPath_ = PartDataPath(qdv_, id.PartName, id.RevisionNumber);
    // Written in the transfer-file code page by Save Data, and read back in it.
    const auto lines = ReadOwnTextLines(partDataPath_, readlimit::PartData, TransferCodePage(c_.settings));
    if (!lines) return;  // no saved entries for this part
    ApplyPartDataLines(*lines, c_.catalog, state_);
}

// ---------------------------------------------------------------------------------------------
// OK

bool DataEntry::cmdOK_Click() {
    const EntryField& defaultClass = state_[Field::ComboMMKlasse];
    if (defaultClass.enabled && defaultClass.index < 0) {
        c_.prompts.message(NoDefaultClassMessage, MessageIcon::Critical);
        return false;
    }
    store();
    return true;
}

void DataEntry::store() {
    KFieldRecord& header = c_.table.header();
    for (const StoreRow& row : kStoreTable) {
        const bool enabled =
            row.take == Take::Reworked ? state_.partSettingsEnabled : state_[row.field].enabled;
        if (row.when != When::Always && !enabled) continue;
        if (row.when == When::EnabledAndEmpty && !header[row.slot].isEmpty()) continue;

        const EntryField& f = state_[row.field];
        QString value;
        switch (row.take) {
        case Take::Text: value = f.text; break;
        case Take::ChosenText: value = f.chosenText(); break;
        case Take::Index: value = f.index >= 0 ? QString::number(f.index) : QString(); break;
        case Take::CatalogNumber: value = CatalogNumberText(f.chosenText()); break;
        case Take::Batch: value = Trim(f.text).isEmpty() ? QString() : QStringLiteral("#") + f.text; break;
        case Take::EventNumbers: {
            QStringList rows;
            for (int r : state_.selectedEventRows()) rows.append(state_.eventRows[r]);
            value = JoinCatalogNumbers(rows);
            break;
        }
        case Take::EventGroup:
            // The group at the row's position in the catalog's event groups.
            if (state_.groupRow >= 0 && state_.groupRow + 1 <= c_.catalog.EventGroupCount)
                value = QString::number(c_.catalog.EventGroups[size_t(state_.groupRow + 1)].Number);
            break;
        case Take::Reworked:
            c_.table.blnReworkedPart = state_.firstPart;
            continue;
        }
        header[row.slot] = value;
    }
}

// ---------------------------------------------------------------------------------------------
// Save Data, Delete Data, the event lists

bool DataEntry::cmdSaveData_Click() {
    const QString folder = PartDataFolder();
    if (!fctFolderExists(folder) && !fctCreateFolder(folder)) {
        c_.prompts.message(QStringLiteral("System can't create the folder ") + NativePath(folder) +
                           QStringLiteral(". Please check your privilegs"));
        return false;
    }
    const bool qdv = c_.settings.switchOr(setting::QDV, qdv_);
    const PartIdentity id = c_.partIdentity ? c_.partIdentity() : PartIdentity{};
    const QString path = PartDataPath(qdv, id.PartName, id.RevisionNumber);
    // The old file stays until the new one is complete: a failed write loses nothing.
    if (WriteTextFileAtomic(path, PartDataFileLines(state_), TransferCodePage(c_.settings))) return true;
    c_.prompts.message(c_.texts(added::PartDataNotWritten).arg(NativePath(path)), MessageIcon::Exclamation);
    return false;
}

void DataEntry::cmdDeleteData_Click() {
    cmdClearList_Click();
    state_.groupRow = -1;
    for (const FieldInfo& info : Fields) {
        EntryField& f = state_[info.field];
        if (info.kind == FieldKind::Combo) f.index = -1;
        else f.text.clear();
    }
    state_[Field::lblProcessParameter].text = NoProcessParameters.toString();
}

void DataEntry::cmdClearList_Click() { state_.eventSelected.assign(state_.eventSelected.size(), false); }

void DataEntry::lstKatalog_Click(int row) { SelectGroupRow(state_, c_.catalog, row); }

}  // namespace vantrel
