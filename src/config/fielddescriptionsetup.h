#pragma once
// The field description dialog's logic (frmQdasFieldDescription): the labels a site gives
// twelve of the data entry dialog's fields, stored as "TXTK" + key, and their export file
// "\QDAS_Settings.cfg" (whose order differs from the registry order). Widget-free.

#include "config/administratorgate.h"
#include "lang/captionlines.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vantrel {

class Prompts;
class Settings;

inline constexpr int FieldDescriptionCount = 12;

// The described keys in registry order, with the value each is stored as and its built-in text.
struct FieldDescription {
    QStringView key;
    QStringView setting;
    QStringView builtIn;
};
inline constexpr std::array<FieldDescription, FieldDescriptionCount> FieldDescriptions = {{
    {u"K0006", u"TXTK0006", u"Batch number"},
    {u"K0007", u"TXTK0007", u"Cavity number"},
    {u"K0008", u"TXTK0008", u"Operator name"},
    {u"K0009", u"TXTK0009", u"Text"},
    {u"K0010", u"TXTK0010", u"Machine number"},
    {u"K0011", u"TXTK0011", u"Process Parameter"},
    {u"K0012", u"TXTK0012", u"Gage number"},
    {u"K0053", u"TXTK0053", u"Order"},
    {u"K2320", u"TXTK2320", u"Contract number"},
    {u"K2401", u"TXTK2401", u"Gage number"},
    {u"K2402", u"TXTK2402", u"Gage description"},
    {u"K1209", u"TXTK1209", u"Inspection type"},
}};

inline constexpr std::array<CaptionLine, 6> FieldDescriptionCaptions = {{
    {u"frmQdasFieldDescription", 170},
    {u"cmdOK", 171},
    {u"cmdCancel", 172},
    {u"cmdSave", 173},
    {u"cmdLoad", 174},
    {u"frame1", 175},
}};

// The twelve box texts, in registry order (the order of FieldDescriptions).
using FieldDescriptionTexts = std::array<QString, FieldDescriptionCount>;

class FieldDescriptionSetup {
public:
    // exportFile: the export file's full path (the program folder's "\QDAS_Settings.cfg").
    FieldDescriptionSetup(Settings& settings, Prompts& prompts, AdministratorGate administrator,
                          QString exportFile);

    // The boxes' texts before anything is read.
    static FieldDescriptionTexts BuiltInTexts();
    // Each stored value replaces its box's text; a value that cannot be read is skipped. The
    // boxes as loaded are what OK compares with.
    void LoadFieldDescriptions(FieldDescriptionTexts& texts);
    // By an administrator: the twelve texts written in registry order (after loading, those the
    // person changed), each failure skipped. Otherwise the refusal is shown and nothing is
    // written. True when written.
    bool SaveFieldDescriptions(const FieldDescriptionTexts& texts);

    // "Export Settings": the texts in file order; a failure is skipped silently (an earlier
    // file then stays as it was).
    void cmdSave_Click(const FieldDescriptionTexts& texts) const;
    // "Import Settings": the file's items in file order into their boxes. A missing file
    // empties all twelve boxes, and so does a file that gives fewer items for the boxes it does
    // not reach. Nothing is stored until OK.
    void cmdLoad_Click(FieldDescriptionTexts& texts) const;

    const QString& exportFile() const { return exportFile_; }

private:
    Settings& settings_;
    Prompts& prompts_;
    AdministratorGate administrator_;
    QString exportFile_;
    std::optional<FieldDescriptionTexts> loaded_;
};

// The export file's full path in the program folder.
QString FieldDescriptionExportPath();

}  // namespace vantrel
