#pragma once
// The quoted-list convention of the export files: text items in double quotes (a quote inside
// is doubled), Booleans as #TRUE# / #FALSE#, integers as plain decimal numbers. Items are
// separated by commas or line ends.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vantrel {

struct QuotedItem {
    enum class Kind { Text, Boolean, Number, Other };
    Kind kind = Kind::Other;
    QString text;  // the text of a Text item; the raw item otherwise
};

QString QuoteText(const QString& text);
QString QuoteBool(bool value);
QString QuoteInt(int value);

// Splits the content of an export file into items; an unbalanced quote takes the rest of the
// file as the last text item and marks the list as damaged.
std::vector<QuotedItem> ParseQuotedItems(QStringView content, bool* damaged = nullptr);

// Conversions of one item into what the reader wants; nothing when the item is of another kind.
std::optional<QString> ItemText(const QuotedItem& item);
std::optional<bool> ItemBool(const QuotedItem& item);
std::optional<qint16> ItemInt(const QuotedItem& item);

}  // namespace vantrel
