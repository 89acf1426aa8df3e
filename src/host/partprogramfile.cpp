/*
 * Turns the bytes of a part program file into a PartProgramFile, or into one error text that names
 * the file and the place of the fault. LoadPartProgramFile reads a size-bounded regular file and
 * hands its bytes to ParsePartProgram. ParsePartProgram strips a leading byte-order mark, lets Qt
 * parse the JSON, then walks the top object with ObjectReader through ReadProgram, ReadCommand and
 * the record readers. Each reader checks a member's JSON type and throws a Fault carrying the
 * member's path; ParsePartProgram catches it, so the first wrong member ends the load. Members no
 * reader asks for are never looked at.
 */
#include "host/partprogramfile.h"

#include "host/hostinterface.h"
#include "runtime/conversions.h"
#include "runtime/regularfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace vantrel::host {

// A missing code gives an empty text, a text comes back unchanged, and a number is formatted by
// NumberToText; when the variant does not hold a text, the std::get picks the number.
QString CommandRecord::FieldText(qint32 code) const {
    const auto it = Fields.find(code);
    if (it == Fields.end()) return {};
    if (const auto* text = std::get_if<QString>(&it->second)) return *text;
    return NumberToText(std::get<double>(it->second));
}

// Works like FieldText the other way round: a missing code gives 0, a number comes back as is, and
// a text is converted by Val.
double CommandRecord::FieldNumber(qint32 code) const {
    const auto it = Fields.find(code);
    if (it == Fields.end()) return 0;
    if (const auto* number = std::get_if<double>(&it->second)) return *number;
    return Val(std::get<QString>(it->second));
}

namespace {

// A fault at a member path ("Commands[3].Dimension.NominalValue").
struct Fault {
    // The member path, built by Join and Indexed; top-level members carry no prefix, so it reads
    // "ProgramName" or "Commands[3].Dimension". The reason text follows it in the message.
    QString where;
    QString what;
};

// An empty at marks the top level, where the key stands alone; otherwise the key is appended after
// a dot.
QString Join(const QString& at, const QString& key) {
    return at.isEmpty() ? key : at + u'.' + key;
}

// Positions count from 0, e.g. Indexed("Commands", 3) gives "Commands[3]".
QString Indexed(const QString& at, qsizetype i) { return at + u'[' + QString::number(i) + u']'; }

// JSON numbers arrive as double, so a value counts as a qint32 only if it is finite, whole and
// inside the qint32 range: 3.0 passes, 3.5, 3e9 and NaN fail. The range test keeps the later
// static_cast from overflowing.
bool IsInt32(double v) {
    return std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<qint32>::min() &&
           v <= std::numeric_limits<qint32>::max();
}

// Reads the known members of one JSON object; absent members keep the value they have.
class ObjectReader {
public:
    // at is this object's path, the prefix of every fault it throws.
    ObjectReader(QJsonObject object, QString at) : o_(std::move(object)), at_(std::move(at)) {}

    // Only an absent key keeps out; a present member of any other JSON type, null included, throws
    // rather than being skipped.
    void text(QLatin1StringView key, QString& out) const {
        const QJsonValue v = o_.value(key);
        if (v.isUndefined()) return;
        if (!v.isString()) throw Fault{Join(at_, key), QStringLiteral("expected a text")};
        out = v.toString();
    }

    // Numbers are finite JSON numbers. With allowNonFinite the texts "NaN", "Infinity" and
    // "-Infinity" stand for the non-finite values JSON cannot write, so that a test can hand
    // the converter the non-finite readings a host may deliver (dimension values only).
    void number(QLatin1StringView key, double& out, bool allowNonFinite = false) const {
        const QJsonValue v = o_.value(key);
        if (v.isUndefined()) return;
        if (v.isDouble() && std::isfinite(v.toDouble())) {
            out = v.toDouble();
            return;
        }
        // Only these three exact spellings are accepted, compared case-sensitively, so "nan" or
        // "inf" still fault.
        if (allowNonFinite && v.isString()) {
            const QString s = v.toString();
            if (s == u"NaN") { out = std::numeric_limits<double>::quiet_NaN(); return; }
            if (s == u"Infinity") { out = std::numeric_limits<double>::infinity(); return; }
            if (s == u"-Infinity") { out = -std::numeric_limits<double>::infinity(); return; }
        }
        throw Fault{Join(at_, key),
                    allowNonFinite ? QStringLiteral(R"(expected a number (or "NaN", "Infinity", "-Infinity"))")
                                   : QStringLiteral("expected a number")};
    }

    // A number with a fraction or outside qint32, e.g. 2.5 or 3000000000, gets the same fault as a
    // non-number.
    void integer(QLatin1StringView key, qint32& out) const {
        const QJsonValue v = o_.value(key);
        if (v.isUndefined()) return;
        if (!v.isDouble() || !IsInt32(v.toDouble()))
            throw Fault{Join(at_, key), QStringLiteral("expected a 32-bit integer")};
        out = static_cast<qint32>(v.toDouble());
    }

    // Only a present member sets the optional, so an absent one stays empty. The plain overload
    // validates the value first, and on a fault out is left untouched.
    void integer(QLatin1StringView key, std::optional<qint32>& out) const {
        if (!has(key)) return;
        qint32 value = 0;
        integer(key, value);
        out = value;
    }

    // Only JSON true and false count; 0, 1 or "true" throw.
    void flag(QLatin1StringView key, bool& out) const {
        const QJsonValue v = o_.value(key);
        if (v.isUndefined()) return;
        if (!v.isBool()) throw Fault{Join(at_, key), QStringLiteral("expected true or false")};
        out = v.toBool();
    }

    bool has(QLatin1StringView key) const { return o_.contains(key); }

    // The member as an object, or an empty optional when absent.
    std::optional<ObjectReader> object(QLatin1StringView key) const {
        const QJsonValue v = o_.value(key);
        if (v.isUndefined()) return std::nullopt;
        if (!v.isObject()) throw Fault{Join(at_, key), QStringLiteral("expected an object")};
        // The child reader's path extends this one's, so faults inside it read e.g.
        // "Commands[3].Dimension.NominalValue".
        return ObjectReader(v.toObject(), Join(at_, key));
    }

    QJsonArray array(QLatin1StringView key) const {
        const QJsonValue v = o_.value(key);
        // An absent member yields an empty array, so callers loop zero times and need no separate
        // presence check.
        if (v.isUndefined()) return {};
        if (!v.isArray()) throw Fault{Join(at_, key), QStringLiteral("expected an array")};
        return v.toArray();
    }

    // Raw access for ReadFields, whose keys are not a fixed list of names.
    const QJsonObject& json() const { return o_; }
    QString path(const QString& key) const { return Join(at_, key); }

private:
    QJsonObject o_;
    QString at_;
};

// Only the six number members accept the NaN and Infinity texts; members absent from the file keep
// DimensionRecord's defaults, e.g. UnitCode stays 1.
DimensionRecord ReadDimension(const ObjectReader& m) {
    DimensionRecord d;
    m.text("DimensionLabel"_L1, d.DimensionLabel);
    m.text("AxisLetterText"_L1, d.AxisLetterText);
    m.text("FeatureRef1"_L1, d.FeatureRef1);
    m.text("FeatureRef2"_L1, d.FeatureRef2);
    m.text("FeatureRef3"_L1, d.FeatureRef3);
    m.number("NominalValue"_L1, d.NominalValue, true);
    m.number("MeasuredValue"_L1, d.MeasuredValue, true);
    m.number("PlusTolerance"_L1, d.PlusTolerance, true);
    m.number("MinusTolerance"_L1, d.MinusTolerance, true);
    m.number("DeviationValue"_L1, d.DeviationValue, true);
    m.number("OutOfTolerance"_L1, d.OutOfTolerance, true);
    m.integer("OutputMode"_L1, d.OutputMode);
    m.integer("UnitCode"_L1, d.UnitCode);
    m.flag("IsGroupAxis"_L1, d.IsGroupAxis);
    m.flag("IsPositionAxis"_L1, d.IsPositionAxis);
    return d;
}

// An absent Lines gives no lines. A non-text line faults at its own position, e.g.
// "Commands[2].Comment.Lines[1]".
CommentRecord ReadComment(const ObjectReader& m) {
    CommentRecord c;
    m.integer("CommentKind"_L1, c.CommentKind);
    const QJsonArray lines = m.array("Lines"_L1);
    c.Lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isString())
            throw Fault{Indexed(m.path("Lines"_L1), i), QStringLiteral("expected a text")};
        c.Lines.append(lines[i].toString());
    }
    return c;
}

// Every member of the Fields object is a field: its key must parse as a qint32 ("17" gives code
// 17, "x" faults), and its value is kept as a number or a text, as the file gave it. Keys parsing
// to the same code, such as "07" and "7", keep the one met first, since emplace does not
// overwrite.
std::map<qint32, FieldValue> ReadFields(const ObjectReader& m) {
    std::map<qint32, FieldValue> fields;
    const QJsonObject& o = m.json();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString at = m.path(it.key());
        bool ok = false;
        const qint32 code = it.key().toInt(&ok);
        if (!ok) throw Fault{at, QStringLiteral("a field code must be a whole number")};
        const QJsonValue v = it.value();
        if (v.isString())
            fields.emplace(code, v.toString());
        else if (v.isDouble() && std::isfinite(v.toDouble()))
            fields.emplace(code, v.toDouble());
        else
            throw Fault{at, QStringLiteral("expected a number or a text")};
    }
    return fields;
}

// A record member that is present, even as an empty object, makes its optional present with
// default values; an absent one leaves it empty.
CommandRecord ReadCommand(const ObjectReader& m) {
    CommandRecord c;
    m.text("CommandId"_L1, c.CommandId);
    m.integer("KindCode"_L1, c.KindCode);
    m.flag("MarkedForRun"_L1, c.MarkedForRun);
    if (auto d = m.object("Dimension"_L1)) c.Dimension = ReadDimension(*d);
    if (auto d = m.object("Comment"_L1)) c.Comment = ReadComment(*d);
    if (auto d = m.object("Trace"_L1)) {
        // The record is emplaced before reading so it exists with defaults even when none of its
        // members are given.
        c.Trace.emplace();
        d->text("TraceName"_L1, c.Trace->TraceName);
        d->text("TraceValue"_L1, c.Trace->TraceValue);
    }
    if (auto d = m.object("Statistics"_L1)) {
        c.Statistics.emplace();
        d->integer("Mode"_L1, c.Statistics->Mode);
        d->text("TargetText"_L1, c.Statistics->TargetText);
    }
    if (auto d = m.object("Precision"_L1)) {
        c.Precision.emplace();
        d->integer("DecimalPlaces"_L1, c.Precision->DecimalPlaces);
    }
    if (auto d = m.object("Fields"_L1)) c.Fields = ReadFields(*d);
    return c;
}

// Names compare exactly, case included, by a linear search through Members().
bool IsMemberName(const QString& name) {
    for (const MemberInfo& member : Members())
        if (name == QLatin1StringView(member.name)) return true;
    return false;
}

PartProgramFile ReadProgram(const ObjectReader& m) {
    PartProgramFile p;
    m.text("ProgramName"_L1, p.ProgramName);
    m.text("PartName"_L1, p.PartName);
    m.text("RevisionNumber"_L1, p.RevisionNumber);
    m.text("SerialNumber"_L1, p.SerialNumber);
    m.text("ProgramFolder"_L1, p.ProgramFolder);
    m.flag("AdministratorFlag"_L1, p.AdministratorFlag);
    m.integer("TerminationType"_L1, p.TerminationType);
    m.integer("DimensionDecimalPlaces"_L1, p.DimensionDecimalPlaces);

    // Fail names must be host members, so a misspelt name faults at load. Repeated names collapse
    // in the set.
    const QJsonArray fail = m.array("Fail"_L1);
    for (qsizetype i = 0; i < fail.size(); ++i) {
        const QString at = Indexed(QStringLiteral("Fail"), i);
        if (!fail[i].isString()) throw Fault{at, QStringLiteral("expected a text")};
        const QString name = fail[i].toString();
        if (!IsMemberName(name))
            throw Fault{at, QStringLiteral("\"%1\" is not a host member").arg(name)};
        p.Fail.insert(name);
    }

    const QJsonArray commands = m.array("Commands"_L1);
    p.Commands.reserve(commands.size());
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const QString at = Indexed(QStringLiteral("Commands"), i);
        if (!commands[i].isObject()) throw Fault{at, QStringLiteral("expected an object")};
        // Each element gets a reader rooted at "Commands[i]", so faults inside it carry the
        // position.
        p.Commands.push_back(ReadCommand(ObjectReader(commands[i].toObject(), at)));
    }
    return p;
}

// 1-based line and column (in characters) of the byte at a 0-based offset into UTF-8 text.
std::pair<qsizetype, qsizetype> LineAndColumn(const QByteArray& bytes, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    qsizetype line = 1, column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            ++line;
            column = 1;
        } else if ((b & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

PartProgramLoad ParsePartProgram(const QByteArray& bytes, const QString& sourceName) {
    // Works on a copy, so removing the byte-order mark leaves the caller's bytes alone.
    QByteArray json = bytes;
    if (json.startsWith("\xEF\xBB\xBF")) json.remove(0, 3);  // byte-order mark

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Qt's offset counts the bytes the parser consumed, the last of them being the first
        // character of the offending token; only for trailing garbage does it point at the
        // garbage itself.
        const qsizetype at = parseError.error == QJsonParseError::GarbageAtEnd ? parseError.offset
                                                                               : parseError.offset - 1;
        // Line and column are counted on the stripped bytes Qt parsed, so they start after any
        // byte-order mark.
        const auto [line, column] = LineAndColumn(json, at);
        return {std::nullopt, QStringLiteral("%1: line %2, column %3: %4")
                                  .arg(sourceName)
                                  .arg(line)
                                  .arg(column)
                                  .arg(parseError.errorString())};
    }
    // A top-level array or scalar parses without error but gives no program.
    if (!doc.isObject())
        return {std::nullopt, sourceName + QStringLiteral(": expected an object at the top level")};
    // A Fault from any reader unwinds to here, so a load returns either the whole program with an
    // empty error or no program with one message.
    try {
        return {ReadProgram(ObjectReader(doc.object(), QString())), QString()};
    } catch (const Fault& fault) {
        return {std::nullopt, sourceName + QStringLiteral(": ") + fault.where + QStringLiteral(": ") +
                                  fault.what};
    }
}

// Only the None case goes on to parsing. The TooLarge message shows the limit in MiB by shifting
// the byte count right by 20, rounding down.
PartProgramLoad LoadPartProgramFile(const QString& path) {
    // Only a regular file, its size checked before it is read: a FIFO would keep the host
    // waiting, and a device or a huge file would take its memory.
    const FileBytes file = ReadRegularFile(path, MaxPartProgramFileBytes);
    switch (file.fault) {
    case FileBytes::Fault::None: break;
    case FileBytes::Fault::Unreadable:
        return {std::nullopt, path + QStringLiteral(": cannot be read: ") + file.why};
    case FileBytes::Fault::TooLarge:
        return {std::nullopt, path + QStringLiteral(": is larger than %1 MiB; part program files are not that large")
                                         .arg(MaxPartProgramFileBytes >> 20)};
    }
    return ParsePartProgram(file.bytes, path);
}

}  // namespace vantrel::host
