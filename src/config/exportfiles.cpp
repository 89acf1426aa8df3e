/*
 * Reads and writes the two export files as quoted items, one per line. The output setup file is
 * driven by one table of ItemField rows in file order, so writing and reading use the same
 * positions; each row pairs a writer and a reader bound to one member. Reading decodes the bytes
 * in the given code page and parses the quoted items. It checks the first twenty strictly and
 * takes the rest where they convert, and it changes the caller's items only when every check
 * passes. Field labels are read loosely, and failed imports become interface-language messages
 * through ImportErrorText.
 */
#include "config/exportfiles.h"

#include "config/quotedlist.h"
#include "lang/interfacetexts.h"
#include "runtime/programfolder.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <functional>
#include <vector>

namespace vantrel {

namespace {

// One row per item of the output setup file, in file order: how to write it, how to read it.
struct ItemField {
    std::function<QString(const OutputSetupItems&)> write;
    std::function<bool(const QuotedItem&, OutputSetupItems&)> read;  // false: wrong kind
};

// Binds a QString member through a pointer to member; when the item is not text, the reader leaves
// the member unchanged and returns false.
ItemField textField(QString OutputSetupItems::*member) {
    return {[member](const OutputSetupItems& s) { return QuoteText(s.*member); },
            [member](const QuotedItem& it, OutputSetupItems& s) {
                const auto v = ItemText(it);
                if (v) s.*member = *v;
                return v.has_value();
            }};
}

ItemField boolField(bool OutputSetupItems::*member) {
    return {[member](const OutputSetupItems& s) { return QuoteBool(s.*member); },
            [member](const QuotedItem& it, OutputSetupItems& s) {
                const auto v = ItemBool(it);
                if (v) s.*member = *v;
                return v.has_value();
            }};
}

// The same shape for qint16 members; ItemInt decides what counts as a whole number.
ItemField intField(qint16 OutputSetupItems::*member) {
    return {[member](const OutputSetupItems& s) { return QuoteInt(s.*member); },
            [member](const QuotedItem& it, OutputSetupItems& s) {
                const auto v = ItemInt(it);
                if (v) s.*member = *v;
                return v.has_value();
            }};
}

// The five name components live in one array, so items 4-8 are bound by index into fileName
// instead of by member.
ItemField nameComponentField(size_t index) {
    return {[index](const OutputSetupItems& s) { return QuoteInt(s.fileName[index]); },
            [index](const QuotedItem& it, OutputSetupItems& s) {
                const auto v = ItemInt(it);
                if (v) s.fileName[index] = *v;
                return v.has_value();
            }};
}

const std::vector<ItemField>& outputSetupLayout() {
    using S = OutputSetupItems;
    // The row order is the file order, and there are 25 rows to match OutputSetupItemCount; moving
    // a row changes which line each value is written to and read from.
    static const std::vector<ItemField> layout = {
        textField(&S::drive),          textField(&S::dir),          boolField(&S::partProgFolder),
        nameComponentField(0),         nameComponentField(1),       nameComponentField(2),
        nameComponentField(3),         nameComponentField(4),       intField(&S::separator),
        intField(&S::fileCounter),     boolField(&S::selectFolder), intField(&S::multiLine),
        boolField(&S::dfd),            boolField(&S::dfq),          intField(&S::useCfg),
        intField(&S::useQPos),         intField(&S::useFolders),    boolField(&S::defaultFolder),
        boolField(&S::attribute255),   boolField(&S::attribute256), intField(&S::axisLetter),
        intField(&S::qdv),             intField(&S::minimize),      boolField(&S::fileNameRule0),
        boolField(&S::fileNameRule1),
    };
    return layout;
}

std::optional<QByteArray> readBytes(const QString& path) {
    // The read is capped at the SetupExport limit; any failure gives nothing, which callers treat
    // as unreadable.
    FileBytes file = ReadRegularFile(path, readlimit::SetupExport);
    if (!file.ok()) return std::nullopt;
    return std::move(file.bytes);
}

// damaged is optional; the field-label reader passes none, so an unclosed quote does not stop it.
std::vector<QuotedItem> parseItems(QByteArrayView bytes, int codePage, bool* damaged = nullptr) {
    return ParseQuotedItems(DecodeOwnText(bytes, codePage), damaged);
}

}  // namespace

bool WriteOutputSetupFile(const QString& path, const OutputSetupItems& items, int codePage) {
    QStringList lines;
    for (const ItemField& field : outputSetupLayout()) lines.append(field.write(items));
    return WriteTextFileAtomic(path, lines, codePage);
}

ImportResult ReadOutputSetupFile(const QString& path, OutputSetupItems& items, int codePage) {
    const auto bytes = readBytes(path);
    if (!bytes) return {false, ImportResult::Fault::NotRead, {NativePath(path)}};
    return ParseOutputSetup(*bytes, path, items, codePage);
}

ImportResult ParseOutputSetup(QByteArrayView bytes, const QString& path, OutputSetupItems& items, int codePage) {
    bool damaged = false;
    const std::vector<QuotedItem> parsed = parseItems(bytes, codePage, &damaged);
    // An unclosed quote rejects the whole file before any item is looked at.
    if (damaged) return {false, ImportResult::Fault::OpenQuote, {NativePath(path)}};
    const auto& layout = outputSetupLayout();
    // Works on a copy, so a failure part-way through leaves the caller's items as they were.
    OutputSetupItems result = items;
    for (int i = 0; i < OutputSetupStrictItems; ++i) {
        // Short reports the count found against the full 25; a 12-item file, for example, gives
        // the args path, 12 and 25.
        if (size_t(i) >= parsed.size()) {
            return {false, ImportResult::Fault::Short,
                    {NativePath(path), QString::number(parsed.size()), QString::number(OutputSetupItemCount)}};
        }
        if (!layout[size_t(i)].read(parsed[size_t(i)], result)) {
            // Item numbers in the message count from 1: a bad fourth item (i = 3) is reported as
            // 4.
            return {false, ImportResult::Fault::Invalid, {QString::number(i + 1), NativePath(path)}};
        }
    }
    // Items 21-25 are optional: a missing or unconvertible one keeps its current value and does
    // not fail the import.
    for (size_t i = OutputSetupStrictItems; i < layout.size() && i < parsed.size(); ++i)
        layout[i].read(parsed[i], result);  // older files lack these: skip what does not read
    items = result;
    return {true, ImportResult::Fault::None, {}};
}

bool WriteFieldLabelsFile(const QString& path, const FieldLabels& labels, int codePage) {
    QStringList lines;
    // One quoted label per line, in FieldLabelFileOrder.
    for (const QString& label : labels) lines.append(QuoteText(label));
    return WriteTextFileAtomic(path, lines, codePage);
}

FieldLabels ReadFieldLabelsFile(const QString& path, int codePage) {
    const auto bytes = readBytes(path);
    // An unreadable file gives twelve empty labels, the same as an empty file.
    return bytes ? ParseFieldLabels(*bytes, codePage) : FieldLabels{};
}

FieldLabels ParseFieldLabels(QByteArrayView bytes, int codePage) {
    FieldLabels labels;
    const std::vector<QuotedItem> parsed = parseItems(bytes, codePage);
    // Items beyond the twelfth are ignored, and an item that is not text reads as empty.
    for (size_t i = 0; i < labels.size() && i < parsed.size(); ++i)
        labels[i] = ItemText(parsed[i]).value_or(QString());
    return labels;
}

QString ImportErrorText(const ImportResult& result, const InterfaceTexts& texts) {
    QString text;
    switch (result.fault) {
    case ImportResult::Fault::None: return {};
    case ImportResult::Fault::NotRead: text = texts.text(added::ExportFileNotRead); break;
    case ImportResult::Fault::OpenQuote: text = texts.text(added::ExportFileOpenQuote); break;
    case ImportResult::Fault::Short: text = texts.text(added::ExportFileShort); break;
    case ImportResult::Fault::Invalid: text = texts.text(added::ExportFileInvalid); break;
    }
    // One pass over the text: a file name holding "%2" stays as it is.
    const QStringList& a = result.args;
    // The number of args picks the arg overload: NotRead and OpenQuote carry one, Invalid two and
    // Short three.
    switch (a.size()) {
    case 1: return text.arg(a[0]);
    case 2: return text.arg(a[0], a[1]);
    case 3: return text.arg(a[0], a[1], a[2]);
    default: return text;
    }
}

}  // namespace vantrel
