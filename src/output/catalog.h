#pragma once
// mdl_Katalogdatei_lesen: the site's Q-DAS catalog (machines, gauges, operators, fixture
// positions, the event catalog and the process-parameter catalog) and the five value lists
// behind the data entry dialog's combo boxes. Parsing is a pure function over a file's lines;
// the dialogs fill their lists from the result.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace vantrel {

class InterfaceTexts;
class Prompts;
class Settings;

// Run-level catalog tables. Index 0 of every table exists and is not used; member lists keep
// their count beside them as the readers expect.
struct EventGroup {
    qint16 MemberCount = 0;
    QString Text;  // K4220
    qint16 Number = 0;
    std::vector<qint16> Members;  // event numbers (K4221)
};

struct CatalogEvent {
    qint16 Number = 0;
    QString TextK4223;
    QString TextK4222;
};

struct ParamGroup {
    qint16 MemberCount = 0;
    QString TextK4240;
    qint16 Number = 0;
    std::vector<qint16> Members;  // parameter numbers (K4241)
};

struct ParamDef {
    qint16 MemberCount = 0;
    qint16 Number = 0;
    QString TextK4242;
    QString TextK4243;
    QString TextK4244;
    std::vector<qint16> Members;  // value numbers (K4249)
};

struct ParamValue {
    QString TextK4245;
    QString TextK4246;
    qint16 Number = 0;
};

struct CatalogTables {
    std::vector<EventGroup> EventGroups{1};      // 1..EventGroupCount, file order
    std::vector<CatalogEvent> CatalogEvents{1};  // 1..EventCount, file order
    std::vector<ParamGroup> ParamGroups{1};      // by position for K4240, by number for K4241
    std::vector<ParamDef> ParamDefs{1};          // by parameter number
    std::vector<ParamValue> ParamValues{1};      // by value number
    qint16 EventGroupCount = 0;
    qint16 EventCount = 0;
    qint16 ParamGroupCount = 0;
};

// The entries a catalog gives the data entry dialog's lists, in file order.
struct CatalogLists {
    QStringList machines;          // comboMaschine (K0010), K4062/K4063
    QStringList gauges;            // comboPrüfmittel (K0012), K4072/K4073
    QStringList operators;         // comboPruefer (K0008), K4092/K4093
    QStringList fixturePositions;  // comboNest (K0007), K4252/K4253
    QStringList eventGroups;       // lstKatalog, K4220
    QStringList events;            // lstEvents, K4222/K4223
};

struct ParsedCatalog {
    CatalogTables tables;
    CatalogLists lists;
    bool entriesCut = false;      // a list entry was longer than any K-field holds and was cut
    bool entriesLeftOut = false;  // a list was full (32,767 entries) and further entries were dropped
};

inline namespace mdl_Katalogdatei_lesen {

// The catalog of a file's lines (as read, untrimmed). Never fails: a line that does not fit
// the catalog form is ignored and the rest is taken. A list entry is at most as long as the
// longest K-field and a list holds at most 32,767 entries, so the cost stays linear in the input.
ParsedCatalog ParseCatalogLines(const QStringList& lines);
// The same over a whole file's text, line by line without copying the lines.
ParsedCatalog ParseCatalogText(QStringView text);

// The five value-list keys, in the order the data entry dialog reads them.
inline constexpr QStringView ValueListKeys[] = {u"K2320", u"K2401", u"K2402", u"K2005", u"K1209"};

// ReadCatalogFile: the catalog file named by CatalogPathName (the default is written back when
// missing or blank). On success the tables and lists are replaced and true is returned (entries
// cut or left out are reported once, with CatalogCutMessage); when the file cannot be opened the
// tables and lists are emptied, the message is shown, and false. texts words the cut message (its
// English text without them).
bool ReadCatalogFile(Settings& settings, Prompts& prompts, CatalogTables& tables,
                     CatalogLists& lists, const InterfaceTexts* texts = nullptr);

// The entries a value list gives its combo box, in file order: every line as read, each cut
// to the longest K-field (K1209 lines to 20 characters), at most 32,767 of them; what was cut
// is told once for the whole file.
struct ParsedValueList {
    QStringList entries;
    bool entriesCut = false;      // an entry was longer than any K-field holds and was cut
    bool entriesLeftOut = false;  // the list was full (32,767 entries) and further lines were dropped
    qsizetype longK1209Lines = 0; // K1209: lines longer than 20 characters, each cut to 20
    QString firstLongK1209;       // the first of them as read (up to the longest K-field)
};
ParsedValueList ParseValueListText(QStringView key, QStringView text);

// ReadValueList: the entries of one value list (ParseValueListText). Lines of K1209 longer than
// 20 characters are reported once for the file (LongK1209Message), entries cut or left out once
// with CatalogCutMessage (worded by texts when given). False, with entries emptied, when the
// file cannot be opened or the key is not one of ValueListKeys. The caller reports a missing
// file with ValueListMissingMessage.
bool ReadValueList(Settings& settings, Prompts& prompts, QStringView key, QStringList& entries,
                   const InterfaceTexts* texts = nullptr);

// "Item <entry> in Catalog file K1209 is longer as 20 charaters." + CR LF + "The Value will be
// cut to 20 characters.", naming the first such line; when there are more, one more line says
// how many lines of the file are cut.
QString LongK1209Message(const QString& firstLongEntry, qsizetype lines);

// "Catalog file <path> holds entries that are too long or too many. They were cut." for a
// catalog whose entries were cut or left out.
QString CatalogCutMessage(const QString& path, const InterfaceTexts* texts = nullptr);

// "File K2320.dat did not exist." and its siblings.
QString ValueListMissingMessage(QStringView key);

// GetCatalogNumber: the number in the last pair of parentheses at the end of an entry; 0 when
// there is none (see CatalogNumberText for what the dialogs store).
qint16 GetCatalogNumber(const QString& entry);
// The catalog number as the dialogs store it: decimal text, or the empty text when the entry
// is empty or does not end in a number in parentheses.
QString CatalogNumberText(const QString& entry);
// K0005 as the dialogs store it: the catalog numbers of the chosen entries, in the given order,
// joined with ","; entries without a number are left out; empty when there are none.
QString JoinCatalogNumbers(const QStringList& entries);

// The event rows of one event-group row (the data entry and events dialogs' "Event group"
// rule): no row (-1) gives none, row 0 every event, another row the members of the group whose
// number stands before the row's first blank. Each row reads
// TextK4222 + "  " + TextK4223 + "  (" + number + ")".
QStringList EventRowsForGroupRow(const CatalogTables& tables, const QStringList& groupRows,
                                 int selectedRow);

}  // namespace mdl_Katalogdatei_lesen
}  // namespace vantrel
