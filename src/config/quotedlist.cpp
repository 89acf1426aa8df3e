/*
 * Writes and reads quoted-list items: the Quote functions each produce one item, ParseQuotedItems
 * scans the content left to right into typed items, and the Item functions convert a parsed item
 * to text, Boolean or 16-bit integer, or yield nothing for the wrong kind.
 */
#include "config/quotedlist.h"

#include "runtime/conversions.h"

namespace vantrel {

QString QuoteText(const QString& text) {
    QString s = text;
    // Inner quotes are doubled, so a"b is written as "a""b".
    s.replace(u'"', QLatin1String("\"\""));
    return u'"' + s + u'"';
}

QString QuoteBool(bool value) { return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }

QString QuoteInt(int value) { return QString::number(value); }

std::vector<QuotedItem> ParseQuotedItems(QStringView content, bool* damaged) {
    std::vector<QuotedItem> items;
    if (damaged) *damaged = false;
    const qsizetype n = content.size();
    qsizetype i = 0;
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    auto isEnd = [](QChar c) { return c == u',' || c == u'\r' || c == u'\n'; };
    // Blank lines yield no item, but an empty field between two commas becomes an item with empty
    // text.
    while (i < n) {
        while (i < n && (isBlank(content[i]) || content[i] == u'\r' || content[i] == u'\n')) ++i;
        if (i >= n) break;
        QuotedItem item;
        if (content[i] == u'"') {
            item.kind = QuotedItem::Kind::Text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (content[i] == u'"') {
                    // A doubled quote inside a text item adds one quote to the text and scanning
                    // goes on.
                    if (i + 1 < n && content[i + 1] == u'"') {
                        item.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                item.text += content[i++];
            }
            // Without a closing quote, everything up to the end is kept as the item's text.
            if (!closed && damaged) *damaged = true;
            // Anything up to the separator after the closing quote is ignored.
            while (i < n && !isEnd(content[i])) ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !isEnd(content[i])) ++i;
            // Unquoted items are trimmed and then typed: #TRUE# or #FALSE# in any letter case is a
            // Boolean, anything ParseNumber accepts is a Number, and the rest stays Other.
            item.text = Trim(content.mid(start, i - start));
            const QString upper = item.text.toUpper();
            if (upper == u"#TRUE#" || upper == u"#FALSE#") {
                item.kind = QuotedItem::Kind::Boolean;
            } else if (ParseNumber(item.text)) {
                item.kind = QuotedItem::Kind::Number;
            }
        }
        // Only a comma is consumed here; a line end is passed over by the skip at the start of the
        // next pass.
        if (i < n && content[i] == u',') ++i;
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<QString> ItemText(const QuotedItem& item) {
    if (item.kind == QuotedItem::Kind::Boolean) return std::nullopt;
    return item.text;  // an unquoted word still reads as text, as the original reader allowed
}

std::optional<bool> ItemBool(const QuotedItem& item) {
    switch (item.kind) {
    case QuotedItem::Kind::Boolean:
        // The text is upper-cased first, so #true# also reads as true.
        return item.text.toUpper() == u"#TRUE#";
    case QuotedItem::Kind::Number:
        return CBool(item.text);
    default:
        return std::nullopt;
    }
}

std::optional<qint16> ItemInt(const QuotedItem& item) {
    if (item.kind != QuotedItem::Kind::Number) return std::nullopt;
    return CInt(item.text);
}

}  // namespace vantrel
