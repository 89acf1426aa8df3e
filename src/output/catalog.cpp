#include "output/catalog.h"

#include "config/codepagesetting.h"
#include "config/defaultsettings.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "qdas/qdaskeys.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <limits>
#include <optional>

namespace vantrel {
inline namespace mdl_Katalogdatei_lesen {

namespace {

constexpr qsizetype kMaxMembers = std::numeric_limits<qint16>::max();
constexpr qsizetype kK1209Length = 20;

// The longest value any K-field the converter writes can hold. A list entry repeats the previous
// entry's text when it has no head of its own, so without a bound a run of such lines grows every
// entry by the one before it; no longer entry can be written anyway, so it is cut to this length.
constexpr qsizetype LongestKField() {
    qsizetype longest = 0;
    for (const QdasKey& k : QdasKeys) longest = std::max<qsizetype>(longest, k.cutLength);
    return longest;
}
constexpr qsizetype kMaxEntryLength = LongestKField();
static_assert(kMaxEntryLength >= 40, "catalog entries need room for head, text and number");

// The catalog's own tables count in 16 bits and stop at 32,767 records; the dialog's lists stop
// there too, so one catalog costs at most a few lists of bounded entries whatever its size.
constexpr qsizetype kMaxListEntries = std::numeric_limits<qint16>::max();

// A whole 16-bit integer (sign allowed, blanks around it allowed); nothing for anything else,
// so a line with "3.5" or "70000" is ignored rather than rounded or wrapped.
std::optional<qint16> Int16Of(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint16 v = t.toShort(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

// The first `length` characters, never splitting a character that takes two code units.
QStringView Front(QStringView text, qsizetype length) {
    if (text.size() <= length) return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    return text.left(length);
}

// T + "  " + text + "  (" + number + ")", at most kMaxEntryLength long: what stands before the
// number is cut at its end, so the catalog number that identifies the entry always stays. Sets
// cut when it cuts.
QString Item(QStringView t, QStringView text, qint16 number, bool& cut) {
    const QString tail = QStringLiteral("  (") + QString::number(number) + u')';
    const qsizetype room = kMaxEntryLength - tail.size();
    QString item;
    if (t.size() > room) {
        item = Front(t, room).toString();
    } else {
        item.reserve(t.size() + 2 + text.size() + tail.size());
        item.append(t).append(u"  ").append(text);
    }
    if (item.size() > room || t.size() > room) {
        cut = true;
        item.truncate(Front(item, room).size());
    }
    item += tail;
    return item;
}

// The catalog keys the parser acts on; every other key is ignored. Written as the file's key
// table so each key's effect reads beside its name.
enum class Key {
    MachineHead, Machine, GaugeHead, Gauge, OperatorHead, Operator, FixtureHead, Fixture,
    EventGroup, EventGroupMember, Event, EventText,
    ParamGroup, ParamGroupMember, Param, ParamText2, ParamText3, ParamValueMember,
    Value, ValueText,
};

struct KeyRow {
    QStringView key;
    Key what;
};

constexpr KeyRow kKeys[] = {
    {u"K4062", Key::MachineHead},  {u"K4063", Key::Machine},
    {u"K4072", Key::GaugeHead},    {u"K4073", Key::Gauge},
    {u"K4092", Key::OperatorHead}, {u"K4093", Key::Operator},
    {u"K4252", Key::FixtureHead},  {u"K4253", Key::Fixture},
    {u"K4220", Key::EventGroup},   {u"K4221", Key::EventGroupMember},
    {u"K4222", Key::Event},        {u"K4223", Key::EventText},
    {u"K4240", Key::ParamGroup},   {u"K4241", Key::ParamGroupMember},
    {u"K4242", Key::Param},        {u"K4243", Key::ParamText2},
    {u"K4244", Key::ParamText3},   {u"K4249", Key::ParamValueMember},
    {u"K4245", Key::Value},        {u"K4246", Key::ValueText},
};

std::optional<Key> KeyOf(QStringView key) {
    for (const auto& row : kKeys) {
        if (row.key == key) return row.what;
    }
    return std::nullopt;
}

// Appends a member while the 16-bit member count allows it.
template <typename Record>
void AddMember(Record& record, qint16 member) {
    if (qsizetype(record.Members.size()) >= kMaxMembers) return;
    record.Members.push_back(member);
    record.MemberCount = qint16(record.Members.size());
}

// Tables addressed by a catalog number grow to that number; the number is 16-bit, so one line
// can ask for at most 32,768 records. Numbers below 1 address nothing (index 0 is never used).
template <typename Record>
Record* GrowTo(std::vector<Record>& table, qint16 number) {
    if (number < 1) return nullptr;
    if (table.size() <= size_t(number)) table.resize(size_t(number) + 1);
    return &table[size_t(number)];
}

// A record that an earlier defining line has filled (its number is set), or nothing.
template <typename Record>
Record* Defined(std::vector<Record>& table, qint16 number) {
    if (number < 1 || size_t(number) >= table.size()) return nullptr;
    Record& r = table[size_t(number)];
    return r.Number == number ? &r : nullptr;
}

class Parser {
public:
    void line(QStringView raw) {
        const QString trimmed = Trim(raw);
        if (trimmed.size() < 6 || trimmed.startsWith(u"//")) return;
        const QStringView key = QStringView(trimmed).left(5);
        const QString rest = Trim(QStringView(trimmed).mid(5));
        QString text;
        if (rest.startsWith(u'/')) {
            const QStringView afterSlash = QStringView(rest).mid(1);
            qsizetype blank = afterSlash.indexOf(u' ');
            const qsizetype tab = afterSlash.indexOf(u'\t');
            if (blank < 0 || (tab >= 0 && tab < blank)) blank = tab;
            const auto number = Int16Of(blank < 0 ? afterSlash : afterSlash.left(blank));
            if (!number) return;
            number_ = *number;
            if (blank >= 0) text = Trim(afterSlash.mid(blank + 1));
        } else {
            text = rest;
        }
        if (const auto what = KeyOf(key)) apply(*what, text);
    }

    ParsedCatalog result() && { return std::move(out_); }

private:
    void apply(Key what, const QString& text) {
        CatalogTables& t = out_.tables;
        CatalogLists& l = out_.lists;
        switch (what) {
            case Key::MachineHead:
            case Key::GaugeHead:
            case Key::OperatorHead:
            case Key::FixtureHead:
            case Key::Event:
                if (what == Key::Event) addEvent(text);
                t_ = text;
                break;
            case Key::Machine: appendItem(l.machines, text); break;
            case Key::Gauge: appendItem(l.gauges, text); break;
            case Key::Operator: appendItem(l.operators, text); break;
            case Key::Fixture: appendItem(l.fixturePositions, text); break;
            case Key::EventGroup:
                if (t.EventGroupCount == std::numeric_limits<qint16>::max()) {
                    currentGroup_ = 0;  // full: members that follow belong to no group
                    break;
                }
                currentGroup_ = ++t.EventGroupCount;
                t.EventGroups.push_back(EventGroup{0, text, number_, {}});
                // The group's number leads the entry and is what the dialogs read back.
                t_ = QString::number(number_) + QStringLiteral("  ");
                if (t_.size() + text.size() > kMaxEntryLength) out_.entriesCut = true;
                t_ += Front(text, kMaxEntryLength - t_.size());
                l.eventGroups.append(t_);
                break;
            case Key::EventGroupMember:
                if (const auto member = Int16Of(text); member && currentGroup_ > 0)
                    AddMember(t.EventGroups[size_t(currentGroup_)], *member);
                break;
            case Key::EventText:
                if (currentEvent_ == 0) break;  // no event to describe
                t.CatalogEvents[size_t(currentEvent_)].TextK4223 = text;
                appendItem(l.events, text);
                break;
            case Key::ParamGroup:
                if (t.ParamGroupCount == std::numeric_limits<qint16>::max()) break;
                ++t.ParamGroupCount;
                t.ParamGroups.push_back(ParamGroup{0, text, number_, {}});
                break;
            case Key::ParamGroupMember:
                // Addressed by position; a group that does not exist leaves the member out.
                if (const auto member = Int16Of(text); member && number_ >= 1 && number_ <= t.ParamGroupCount)
                    AddMember(t.ParamGroups[size_t(number_)], *member);
                break;
            case Key::Param:
                if (ParamDef* p = GrowTo(t.ParamDefs, number_)) {
                    p->Number = number_;
                    p->TextK4242 = text;
                }
                break;
            case Key::ParamText2:
                if (ParamDef* p = Defined(t.ParamDefs, number_)) p->TextK4243 = text;
                break;
            case Key::ParamText3:
                if (ParamDef* p = Defined(t.ParamDefs, number_)) p->TextK4244 = text;
                break;
            case Key::ParamValueMember:
                if (const auto member = Int16Of(text)) {
                    if (ParamDef* p = Defined(t.ParamDefs, number_)) AddMember(*p, *member);
                }
                break;
            case Key::Value:
                if (ParamValue* v = GrowTo(t.ParamValues, number_)) {
                    v->TextK4245 = text;
                    v->Number = number_;
                }
                break;
            case Key::ValueText:
                if (ParamValue* v = Defined(t.ParamValues, number_)) v->TextK4246 = text;
                break;
        }
    }

    void addEvent(const QString& text) {
        CatalogTables& t = out_.tables;
        if (t.EventCount == std::numeric_limits<qint16>::max()) {
            currentEvent_ = 0;
            return;
        }
        currentEvent_ = ++t.EventCount;
        t.CatalogEvents.push_back(CatalogEvent{number_, {}, text});
    }

    void appendItem(QStringList& list, const QString& text) {
        t_ = Item(t_, text, number_, out_.entriesCut);
        if (list.size() < kMaxListEntries) list.append(t_);
        else out_.entriesLeftOut = true;
    }

    ParsedCatalog out_;
    QString t_;            // the remembered text T
    qint16 number_ = 0;    // the last number seen, reused by lines without one
    qint16 currentGroup_ = 0;
    qint16 currentEvent_ = 0;
};

// Calls visit with every line of the text, as SplitLines cuts them (CR LF, CR or LF; no line
// after a final line end), without a copy of every line held at once; stops when visit says so.
template <typename Visit>
void ForEachLine(QStringView text, Visit visit) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        if (!visit(text.mid(start, i - start))) return;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) visit(text.mid(start));
}

// A path from the settings as a file path: relative paths lie below the program folder.
QString FilePathOf(const QString& setting) {
    const QString path = QDir::fromNativeSeparators(setting);
    if (QDir::isRelativePath(path)) return QDir::cleanPath(JoinPath(ProgramFolder(), path));
    return QDir::cleanPath(path);
}

bool IsValueListKey(QStringView key) {
    for (const QStringView k : ValueListKeys) {
        if (k == key) return true;
    }
    return false;
}

}  // namespace

ParsedCatalog ParseCatalogLines(const QStringList& lines) {
    Parser parser;
    for (const QString& line : lines) parser.line(line);
    return std::move(parser).result();
}

ParsedCatalog ParseCatalogText(QStringView text) {
    Parser parser;
    ForEachLine(text, [&parser](QStringView line) {
        parser.line(line);
        return true;
    });
    return std::move(parser).result();
}

ParsedValueList ParseValueListText(QStringView key, QStringView text) {
    ParsedValueList out;
    const bool k1209 = key == u"K1209";
    ForEachLine(text, [&](QStringView line) {
        if (out.entries.size() >= kMaxListEntries) {
            out.entriesLeftOut = true;
            return false;  // nothing after the last entry a list can hold is read
        }
        if (line.size() > kMaxEntryLength) {
            line = Front(line, kMaxEntryLength);
            if (!k1209) out.entriesCut = true;  // K1209 reports its own, shorter cut
        }
        if (k1209 && line.size() > kK1209Length) {
            if (out.longK1209Lines++ == 0) out.firstLongK1209 = line.toString();
            line = Front(line, kK1209Length);
        }
        out.entries.append(line.toString());
        return true;
    });
    return out;
}

QString CatalogCutMessage(const QString& path, const InterfaceTexts* texts) {
    return (texts ? texts->text(added::CatalogCut) : QString::fromUtf16(added::CatalogCut.english)).arg(path);
}

bool ReadCatalogFile(Settings& settings, Prompts& prompts, CatalogTables& tables, CatalogLists& lists,
                     const InterfaceTexts* texts) {
    auto path = settings.readText(setting::CatalogPathName);
    if (!path || Trim(*path).isEmpty()) {
        path = DefaultCatalogPath(ProgramFolder());
        settings.writeText(setting::CatalogPathName, *path);
    }
    const QString file = FilePathOf(*path);
    // Read whole (a regular file within the catalog's bound) and parsed in place: the file is the
    // only copy of its lines.
    std::optional<QString> text;
    if (FileBytes read = ReadRegularFile(file, readlimit::Catalog); read.ok())
        text = DecodeSuppliedText(read.bytes, TransferCodePage(settings));
    if (!text) {
        tables = CatalogTables{};
        lists = CatalogLists{};
        prompts.message(QStringLiteral("File ") + NativePath(file) +
                            QStringLiteral(" can't be found. After you have copied the file, please "
                                           "restart the converter."),
                        MessageIcon::Critical);
        return false;
    }
    ParsedCatalog parsed = ParseCatalogText(*text);
    text.reset();
    tables = std::move(parsed.tables);
    lists = std::move(parsed.lists);
    if (parsed.entriesCut || parsed.entriesLeftOut)
        prompts.message(CatalogCutMessage(NativePath(file), texts), MessageIcon::Exclamation);
    return true;
}

bool ReadValueList(Settings& settings, Prompts& prompts, QStringView key, QStringList& entries,
                   const InterfaceTexts* texts) {
    entries.clear();
    if (!IsValueListKey(key)) return false;
    const QString folder = settings.textOrWriteBack(setting::ValueFilePath,
                                                    DefaultValueListFolder(ProgramFolder()));
    const QString file = FilePathOf(JoinPath(folder, key.toString() + QStringLiteral(".dat")));
    // As the catalog: read whole and cut into entries in place, so that what is kept, and not the
    // number of lines, decides the memory a list takes.
    std::optional<QString> text;
    if (FileBytes read = ReadRegularFile(file, readlimit::ValueList); read.ok())
        text = DecodeSuppliedText(read.bytes, TransferCodePage(settings));
    if (!text) return false;
    ParsedValueList parsed = ParseValueListText(key, *text);
    text.reset();
    entries = std::move(parsed.entries);
    if (parsed.longK1209Lines > 0)
        prompts.message(LongK1209Message(parsed.firstLongK1209, parsed.longK1209Lines), MessageIcon::None,
                        MessageButtons::Ok);
    if (parsed.entriesCut || parsed.entriesLeftOut)
        prompts.message(CatalogCutMessage(NativePath(file), texts), MessageIcon::Exclamation);
    return true;
}

QString LongK1209Message(const QString& firstLongEntry, qsizetype lines) {
    QString message = QStringLiteral("Item ") + firstLongEntry +
                      QStringLiteral(" in Catalog file K1209 is longer as 20 charaters.\r\n"
                                     "The Value will be cut to 20 characters.");
    if (lines > 1)
        message += QStringLiteral("\r\n%1 lines of the file are longer than 20 characters; each will be cut.")
                       .arg(lines);
    return message;
}

QString ValueListMissingMessage(QStringView key) {
    return QStringLiteral("File ") + key.toString() + QStringLiteral(".dat did not exist.");
}

QString CatalogNumberText(const QString& entry) {
    const QString t = Trim(entry);
    if (!t.endsWith(u')')) return {};
    const qsizetype open = t.lastIndexOf(u'(');
    if (open < 0) return {};
    const auto number = Int16Of(QStringView(t).mid(open + 1, t.size() - open - 2));
    return number ? QString::number(*number) : QString();
}

QString JoinCatalogNumbers(const QStringList& entries) {
    QStringList numbers;
    numbers.reserve(entries.size());
    for (const QString& entry : entries) {
        QString n = CatalogNumberText(entry);
        if (!n.isEmpty()) numbers.append(std::move(n));
    }
    return numbers.join(u',');
}

qint16 GetCatalogNumber(const QString& entry) {
    const QString text = CatalogNumberText(entry);
    return text.isEmpty() ? qint16(0) : qint16(text.toShort());
}

QStringList EventRowsForGroupRow(const CatalogTables& tables, const QStringList& groupRows, int selectedRow) {
    QStringList rows;
    if (selectedRow < 0 || selectedRow >= groupRows.size()) return rows;
    const int eventCount = std::min<int>(tables.EventCount, int(tables.CatalogEvents.size()) - 1);
    auto row = [&](const CatalogEvent& e) {
        return e.TextK4222 + QStringLiteral("  ") + e.TextK4223 + QStringLiteral("  (") + QString::number(e.Number) + u')';
    };
    if (selectedRow == 0) {
        rows.reserve(eventCount);
        for (int i = 1; i <= eventCount; ++i) rows.append(row(tables.CatalogEvents[size_t(i)]));
        return rows;
    }
    const QString& groupRow = groupRows.at(selectedRow);
    const qsizetype blank = groupRow.indexOf(u' ');
    const auto groupNumber = Int16Of(blank < 0 ? QStringView(groupRow) : QStringView(groupRow).left(blank));
    if (!groupNumber) return rows;
    const int groupCount = std::min<int>(tables.EventGroupCount, int(tables.EventGroups.size()) - 1);
    const EventGroup* group = nullptr;
    for (int g = 1; g <= groupCount && !group; ++g) {
        if (tables.EventGroups[size_t(g)].Number == *groupNumber) group = &tables.EventGroups[size_t(g)];
    }
    if (!group) return rows;
    // The first event of each number, found once rather than by a search per member.
    QHash<qint16, int> firstEvent;
    for (int i = eventCount; i >= 1; --i) firstEvent.insert(tables.CatalogEvents[size_t(i)].Number, i);
    for (const qint16 member : group->Members) {
        const auto it = firstEvent.constFind(member);
        if (it != firstEvent.constEnd()) rows.append(row(tables.CatalogEvents[size_t(*it)]));
    }
    return rows;
}

}  // namespace mdl_Katalogdatei_lesen
}  // namespace vantrel
