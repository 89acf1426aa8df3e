#include "qdas/qdascheck.h"

#include "qdas/qdascheckrules.h"
#include "qdas/qdaskeyfacts.h"
#include "runtime/codepage.h"
#include "runtime/nativefilename.h"
#include "runtime/regularfile.h"

#include <QFileInfo>
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace vantrel {

using namespace qdascheck;

namespace {

// Values quoted in findings are cut to this many characters.
constexpr qsizetype QuotedLength = 40;

// Keys whose number is a part's, not a characteristic's (K1001/2 in a file of several parts).
bool IsPartKey(int key) { return key >= 1000 && key < 2000; }
constexpr int CountKey = 100;  // K0100
constexpr int NameKey = 2001;  // K2001
constexpr int TypeKey = 2004;  // K2004: 0 for a measured variable

constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

// The key of a field of a compact value line, as the line of that key would be written: "K0001/2".
QString FieldKey(int key, qint64 characteristic) {
    return QStringLiteral("K%1/%2").arg(key, 4, 10, QChar(u'0')).arg(characteristic);
}

// The first control character of text that no other finding names (a CR has its own); 0 for none.
char FirstControlCharacter(QByteArrayView text) {
    for (const char c : text)
        if (IsControlCharacter(c) && c != '\r') return c;
    return 0;
}

// The pieces of text between the separators, in order: visit(piece).
template <typename Visit>
void ForEachPiece(QByteArrayView text, char separator, Visit visit) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, start);
        visit(text.sliced(start, (at < 0 ? text.size() : at) - start));
        if (at < 0) return;
        start = at + 1;
    }
}

// The words of a finding, made only when it is listed: a key as written or made by a function,
// a problem as text or made by a function.
QString Text(QByteArrayView latin1) { return QString::fromLatin1(latin1); }
QString Text(QLatin1StringView text) { return text; }
QString Text(const QString& text) { return text; }
template <std::invocable Make>
QString Text(const Make& make) {
    return make();
}

class SetCheck {
public:
    SetCheck(const QdasCheckOptions& options, bool dfd) : options_(options), dfd_(dfd) {}

    void file(const TransferBytes& file, int order, bool description);
    std::vector<QdasFinding> finish(const TransferBytes* description, const TransferBytes* values);

private:
    struct FirstUse {
        int order;
        qint64 line;
        QString key;
    };
    // The findings of one file: the first QdasCheckListedPerFile of them by line, in a heap
    // whose top is the last of them, and the count of the others.
    struct Listed {
        qint64 line;
        qint64 sequence;  // the order of finding, for findings of the same line
        QdasFinding finding;
    };
    static bool Before(const Listed& a, const Listed& b) {
        return a.line != b.line ? a.line < b.line : a.sequence < b.sequence;
    }
    struct FileFindings {
        const TransferBytes* file = nullptr;
        std::vector<Listed> heap;
        qint64 more = 0;
    };
    // A line of a key that a file holds once for each characteristic or part, or for each value
    // when the value is numbered.
    struct KeyUse {
        quint64 key;  // key number and characteristic (or part) number
        qint64 line;
        quint32 valueNumber;
        bool indexWritten;
    };

    template <typename Key, typename Problem>
    void add(int order, qint64 line, const Key& key, const Problem& problem);
    template <typename Key>
    void checkValue(int order, qint64 line, const Key& key, QByteArrayView value, const QdasKeyFact& fact);
    void checkKeyLine(int order, const TransferLine& line, bool description, std::vector<KeyUse>& uses);
    void checkCompactLine(int order, const TransferLine& line);
    void noteIndex(int order, const TransferLine& line);
    void noteType(const TransferLine& line);
    bool measured(qint64 characteristic) const;
    void reportTwice(int order, std::vector<KeyUse>& uses);
    QString decoded(QByteArrayView bytes) const { return DecodeFromCodePage(bytes, options_.codePage); }

    const QdasCheckOptions& options_;
    bool dfd_;
    FileFindings findings_[2];  // the description file's, the value file's
    qint64 sequence_ = 0;

    bool countSeen_ = false;
    bool countValid_ = false;
    qint64 count_ = 0;
    int countOrder_ = 0;
    qint64 countLine_ = 0;
    bool measuredAll_ = true;  // K2004/0: every characteristic is a measured variable
    // What is known of each characteristic number: flags in a table for the numbers a file
    // commonly has, in sets above them.
    static constexpr qint64 DenseLimit = qint64(1) << 16;
    static constexpr std::uint8_t Named = 1, Used = 2;  // with a K2001 line; on any line
    static constexpr std::uint8_t Typed = 4, NotMeasured = 8;  // with a K2004 line; not 0 there
    std::uint8_t& flags(qint64 index) {
        if (index >= qint64(dense_.size())) dense_.resize(size_t(std::max(index + 1, qint64(dense_.size()) * 2)));
        return dense_[size_t(index)];
    }
    std::uint8_t flagsOf(qint64 index) const { return index < qint64(dense_.size()) ? dense_[size_t(index)] : 0; }
    bool named(qint64 index) const {
        return index < DenseLimit ? (flagsOf(index) & Named) : named_.contains(index);
    }
    std::vector<std::uint8_t> dense_;
    std::unordered_set<qint64> named_;  // numbers from DenseLimit on with a K2001 line
    std::unordered_map<qint64, FirstUse> used_;
    std::vector<qint64> usedOrder_;
    qint64 lastUsed_ = -1;
};

template <typename Key, typename Problem>
void SetCheck::add(int order, qint64 line, const Key& key, const Problem& problem) {
    FileFindings& f = findings_[order];
    const bool full = f.heap.size() >= size_t(QdasCheckListedPerFile);
    // Lines come in order, so once the list is full nearly every finding is only counted.
    if (full && line >= f.heap.front().line) {
        ++f.more;
        return;
    }
    if (full) {
        std::pop_heap(f.heap.begin(), f.heap.end(), Before);
        f.heap.pop_back();
        ++f.more;
    }
    f.heap.push_back({line, sequence_++, QdasFinding{f.file->name, line, Text(key), Text(problem)}});
    std::push_heap(f.heap.begin(), f.heap.end(), Before);
}

template <typename Key>
void SetCheck::checkValue(int order, qint64 line, const Key& key, QByteArrayView value, const QdasKeyFact& fact) {
    if (value.isEmpty()) return;  // no value: nothing to be of the wrong kind
    const ValueRule& rule = ValueRuleOf(fact.format);
    if (rule.fits && !rule.fits(value)) {
        add(order, line, key, [&] {
            QString shown = decoded(value);
            for (QChar& c : shown)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'?';
            if (shown.size() > QuotedLength) shown = shown.left(QuotedLength) + QStringLiteral("...");
            return rule.problem + QStringLiteral(": \"") + shown + u'"';
        });
    }
    // One byte is one character in every code page a transfer file is written in.
    if (fact.maxLength > 0 && value.size() > fact.maxLength)
        add(order, line, key, [&] { return problem::TooLong(fact.maxLength, value.size()); });
}

void SetCheck::noteIndex(int order, const TransferLine& line) {
    const qint64 index = line.index;
    if (index < DenseLimit) {
        std::uint8_t& f = flags(index);
        if (line.keyNumber == NameKey) f |= Named;
        if (f & Used) return;
        f |= Used;
    } else {
        if (line.keyNumber == NameKey) named_.insert(index);
        if (index == lastUsed_ || used_.contains(index)) return;
    }
    lastUsed_ = index;
    used_.emplace(index, FirstUse{order, line.number, QString::fromLatin1(line.keyText)});
    usedOrder_.push_back(index);
}

void SetCheck::noteType(const TransferLine& line) {
    if (!IsIntegerText(line.value) || (line.hasIndex && !line.indexValid)) return;
    const bool isMeasured = line.value.toLongLong() == 0;
    const qint64 index = line.hasIndex ? line.index : 1;  // a key without a number is the first's
    if (index == 0) {
        measuredAll_ = isMeasured;
    } else if (index < DenseLimit) {
        std::uint8_t& f = flags(index);
        f = std::uint8_t((f | Typed) & ~NotMeasured);
        if (!isMeasured) f |= NotMeasured;
    }
}

// Numbers above the table follow K2004/0.
bool SetCheck::measured(qint64 characteristic) const {
    const std::uint8_t f = characteristic < DenseLimit ? flagsOf(characteristic) : 0;
    return (f & Typed) ? !(f & NotMeasured) : measuredAll_;
}

void SetCheck::checkKeyLine(int order, const TransferLine& line, bool description, std::vector<KeyUse>& uses) {
    const QdasKeyFact* fact = FindQdasKeyFact(line.keyNumber);
    if (!fact) {
        add(order, line.number, line.keyText, problem::UnknownKey);
        return;
    }
    if (!line.blankAfterKey) add(order, line.number, line.keyText, problem::NoBlankAfterKey);
    if (line.hasIndex && !line.indexValid) add(order, line.number, line.keyText, problem::BadIndex);
    if (line.control) {
        if (const char c = FirstControlCharacter(line.value))
            add(order, line.number, line.keyText, [c] { return problem::ControlCharacter(c); });
    }
    checkValue(order, line.number, line.keyText, line.value, *fact);
    // Each line of a value key without a value number is the characteristic's next value.
    if ((!line.hasIndex || line.indexValid) && (!IsValueKey(line.keyNumber) || line.hasValueNumber)) {
        const qint64 index = line.hasIndex ? line.index : 1;  // a key without a number is the first's
        uses.push_back({quint64(line.keyNumber) * 1'000'000'000u + quint64(index), line.number,
                        quint32(line.valueNumber), line.hasIndex});
    }
    if (line.keyNumber == CountKey) {
        if (description && !countSeen_) {
            countSeen_ = true;
            countOrder_ = order;
            countLine_ = line.number;
            countValid_ = IsIntegerText(line.value);
            count_ = countValid_ ? line.value.toLongLong(&countValid_) : 0;
        }
        return;
    }
    if (line.keyNumber == TypeKey) noteType(line);
    if (line.hasIndex && line.indexValid && line.index > 0 && !IsPartKey(line.keyNumber)) noteIndex(order, line);
}

void SetCheck::checkCompactLine(int order, const TransferLine& line) {
    QByteArrayView text = line.text;
    if (text.endsWith(CharacteristicSeparator)) text.chop(1);  // a separator may end the last one too
    qint64 characteristic = 0;
    ForEachPiece(text, CharacteristicSeparator, [&](QByteArrayView value) {
        ++characteristic;
        const bool fieldsKnown = measured(characteristic);
        qint64 fields = 0;
        ForEachPiece(value, FieldSeparator, [&](QByteArrayView field) {
            const bool known = fieldsKnown && fields < qint64(std::size(CompactValueFields));
            const int key = known ? CompactValueFields[fields] : 0;
            ++fields;
            auto name = [&] { return known ? FieldKey(key, characteristic) : QString(); };
            if (const char c = FirstControlCharacter(field))
                add(order, line.number, name, [c] { return problem::ControlCharacter(c); });
            if (known) checkValue(order, line.number, name, field, *FindQdasKeyFact(key));
        });
        if (fieldsKnown && fields > qint64(std::size(CompactValueFields)))
            add(order, line.number, QString(), [&] { return problem::TooManyFields(characteristic, fields); });
    });
    if (countSeen_ && countValid_ && characteristic != count_)
        add(order, line.number, QString(), [&] { return problem::LineCountMismatch(count_, characteristic); });
}

void SetCheck::reportTwice(int order, std::vector<KeyUse>& uses) {
    std::stable_sort(uses.begin(), uses.end(), [](const KeyUse& a, const KeyUse& b) {
        return a.key != b.key ? a.key < b.key : a.valueNumber < b.valueNumber;
    });
    for (size_t first = 0, i = 1; i < uses.size(); ++i) {
        if (uses[i].key != uses[first].key || uses[i].valueNumber != uses[first].valueNumber) {
            first = i;
            continue;
        }
        const KeyUse& use = uses[i];
        auto key = [&use] {
            const quint64 number = use.key / 1'000'000'000u, index = use.key % 1'000'000'000u;
            QString text = QStringLiteral("K%1").arg(number, 4, 10, QChar(u'0'));
            if (use.indexWritten) text += u'/' + QString::number(index);
            if (IsValueKey(int(number))) text += u'/' + QString::number(use.valueNumber);
            return text;
        };
        add(order, use.line, key, [line = uses[first].line] { return problem::Twice(line); });
    }
}

void SetCheck::file(const TransferBytes& file, int order, bool description) {
    findings_[order].file = &file;
    QByteArrayView bytes = file.bytes;
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        add(order, 1, QString(), problem::ByteOrderMark);
        bytes = bytes.sliced(Utf8ByteOrderMark.size());
    }
    if (!description && bytes.isEmpty()) add(order, 0, QString(), problem::EmptyValueFile);
    lastUsed_ = -1;
    std::vector<KeyUse> uses;
    ForEachTransferLine(bytes, [&](const TransferLine& line) {
        // Nearly every line has none of the flags: one test before the table.
        static_assert(std::size(LineRules) == 3, "a new line rule belongs in this test too");
        if (line.nul || line.bareCarriageReturn || line.bareLineFeed) {
            for (const LineRule& rule : LineRules)
                if (line.*rule.flag) add(order, line.number, line.keyText, rule.problem);
        }
        if (line.keyLine) checkKeyLine(order, line, description, uses);
        else if (line.separators) checkCompactLine(order, line);
        else if (!line.text.isEmpty()) add(order, line.number, QString(), problem::NotAKeyLine);
    });
    reportTwice(order, uses);
}

std::vector<QdasFinding> SetCheck::finish(const TransferBytes* description, const TransferBytes* values) {
    if (description) {
        if (!countSeen_) add(0, 0, QLatin1StringView("K0100"), problem::NoCount);
        for (const qint64 index : usedOrder_) {
            const FirstUse& use = used_.at(index);
            if (countValid_ && index > count_)
                add(use.order, use.line, use.key, [&] { return problem::IndexAboveCount(index, count_); });
            if (!named(index)) add(use.order, use.line, use.key, [&] { return problem::NoK2001(index); });
        }
        if (countValid_ && count_ != qint64(used_.size()))
            add(countOrder_, countLine_, QLatin1StringView("K0100"),
                [&] { return problem::CountMismatch(count_, qint64(used_.size())); });
    }
    if (dfd_ && !values && description) {
        QString name = description->name;
        name.chop(3);
        name += description->name.back().isUpper() ? QStringLiteral("DFX") : QStringLiteral("dfx");
        add(0, 0, QString(), problem::NoValueFile(name));
    }
    std::vector<QdasFinding> out;
    for (FileFindings& f : findings_) {
        std::sort_heap(f.heap.begin(), f.heap.end(), Before);
        for (Listed& l : f.heap) out.push_back(std::move(l.finding));
        if (f.more > 0) {
            QdasFinding summary{f.file->name, 0, QString(), problem::MoreFindings(f.more)};
            summary.count = f.more;
            out.push_back(std::move(summary));
        }
    }
    return out;
}

}  // namespace

std::vector<QdasFinding> CheckTransferBytes(const TransferBytes* description, const TransferBytes* values, bool dfd,
                                            const QdasCheckOptions& options) {
    SetCheck check(options, dfd);
    if (description) check.file(*description, 0, true);
    if (values) check.file(*values, 1, false);
    return check.finish(description, values);
}

QdasCheckResult CheckTransferFileSet(const TransferFileSet& set, const QdasCheckOptions& options) {
    QdasCheckResult result;
    auto read = [&](const QString& path, std::optional<TransferBytes>& into) {
        if (path.isEmpty()) return true;
        FileBytes bytes = ReadRegularFile(path, readlimit::TransferFile);
        if (!bytes.ok()) {
            const QString why = bytes.fault == FileBytes::Fault::TooLarge ? QStringLiteral("larger than a transfer file can be")
                                                                         : bytes.why;
            result.unreadable.append(path + QStringLiteral(": ") + why);
            return false;
        }
        into = TransferBytes{options.fileNamesOnly ? QFileInfo(path).fileName() : path, std::move(bytes.bytes)};
        return true;
    };
    std::optional<TransferBytes> description, values;
    if (!read(set.description, description)) return result;
    // The value file of a DFD may be missing (a finding); one that is there must be readable.
    const bool valuesThere = !set.values.isEmpty() && FileEntryExists(set.values);
    if (valuesThere && !read(set.values, values)) return result;
    if (!set.description.isEmpty() || valuesThere) {
        result.findings = CheckTransferBytes(description ? &*description : nullptr, values ? &*values : nullptr,
                                             set.dfd, options);
    } else {
        result.unreadable.append(set.values + QStringLiteral(": no such file"));
    }
    return result;
}

}  // namespace vantrel
