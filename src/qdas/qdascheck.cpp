#include "qdas/qdascheck.h"

#include "qdas/qdascheckrules.h"
#include "qdas/qdaskeyfacts.h"
#include "runtime/codepage.h"
#include "runtime/nativefilename.h"
#include "runtime/regularfile.h"

#include <QFileInfo>
#include <algorithm>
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

constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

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

    void add(int order, qint64 line, QByteArrayView key, QString problem);
    void checkValue(int order, const TransferLine& line, const QdasKeyFact& fact);
    void noteIndex(int order, const TransferLine& line);
    QString decoded(QByteArrayView bytes) const { return DecodeFromCodePage(bytes, options_.codePage); }

    const QdasCheckOptions& options_;
    bool dfd_;
    const TransferBytes* current_ = nullptr;
    std::vector<std::pair<int, QdasFinding>> findings_;

    bool countSeen_ = false;
    bool countValid_ = false;
    qint64 count_ = 0;
    int countOrder_ = 0;
    qint64 countLine_ = 0;
    // What is known of each characteristic number: flags in a table for the numbers a file
    // commonly has, in sets above them.
    static constexpr qint64 DenseLimit = qint64(1) << 16;
    static constexpr std::uint8_t Named = 1, Used = 2;  // with a K2001 line; on any line
    std::uint8_t& flags(qint64 index) {
        if (index >= qint64(dense_.size())) dense_.resize(size_t(std::max(index + 1, qint64(dense_.size()) * 2)));
        return dense_[size_t(index)];
    }
    bool named(qint64 index) const {
        return index < DenseLimit ? index < qint64(dense_.size()) && (dense_[size_t(index)] & Named)
                                  : named_.contains(index);
    }
    std::vector<std::uint8_t> dense_;
    std::unordered_set<qint64> named_;  // numbers from DenseLimit on with a K2001 line
    std::unordered_map<qint64, FirstUse> used_;
    std::vector<qint64> usedOrder_;
    qint64 lastUsed_ = -1;
};

void SetCheck::add(int order, qint64 line, QByteArrayView key, QString problem) {
    findings_.push_back({order, QdasFinding{current_ ? current_->name : QString(), line,
                                            QString::fromLatin1(key), std::move(problem)}});
}

void SetCheck::checkValue(int order, const TransferLine& line, const QdasKeyFact& fact) {
    if (line.value.isEmpty()) return;  // no value: nothing to be of the wrong kind
    const ValueRule& rule = ValueRuleOf(fact.format);
    if (rule.fits && !rule.fits(line.value)) {
        QString shown = decoded(line.value);
        for (QChar& c : shown)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'?';
        if (shown.size() > QuotedLength) shown = shown.left(QuotedLength) + QStringLiteral("...");
        add(order, line.number, line.keyText, rule.problem + QStringLiteral(": \"") + shown + u'"');
    }
    // One byte is one character in every code page a transfer file is written in.
    if (fact.maxLength > 0 && line.value.size() > fact.maxLength)
        add(order, line.number, line.keyText, problem::TooLong(fact.maxLength, line.value.size()));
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

void SetCheck::file(const TransferBytes& file, int order, bool description) {
    current_ = &file;
    QByteArrayView bytes = file.bytes;
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        add(order, 1, {}, problem::ByteOrderMark.toString());
        bytes = bytes.sliced(Utf8ByteOrderMark.size());
    }
    lastUsed_ = -1;
    ForEachTransferLine(bytes, [&](const TransferLine& line) {
        // Nearly every line has none of the flags: one test before the table.
        static_assert(std::size(LineRules) == 3, "a new line rule belongs in this test too");
        if (line.nul || line.bareCarriageReturn || line.bareLineFeed) {
            for (const LineRule& rule : LineRules)
                if (line.*rule.flag) add(order, line.number, line.keyText, rule.problem);
        }
        if (!line.keyLine) {
            if (!line.text.isEmpty() && !line.text.contains('\x0F') && !line.text.contains('\x14'))
                add(order, line.number, {}, problem::NotAKeyLine);
            return;
        }
        const QdasKeyFact* fact = FindQdasKeyFact(line.keyNumber);
        if (!fact) {
            add(order, line.number, line.keyText, problem::UnknownKey);
            return;
        }
        if (!line.blankAfterKey) add(order, line.number, line.keyText, problem::NoBlankAfterKey);
        if (line.hasIndex && !line.indexValid) add(order, line.number, line.keyText, problem::BadIndex);
        checkValue(order, line, *fact);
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
        if (line.hasIndex && line.indexValid && line.index > 0 && !IsPartKey(line.keyNumber)) noteIndex(order, line);
    });
    current_ = nullptr;
}

std::vector<QdasFinding> SetCheck::finish(const TransferBytes* description, const TransferBytes* values) {
    auto fileOf = [&](int order) { return order == 0 ? description : values; };
    auto addTo = [&](int order, qint64 line, const QString& key, QString problem) {
        findings_.push_back({order, QdasFinding{fileOf(order)->name, line, key, std::move(problem)}});
    };
    if (description) {
        if (!countSeen_) addTo(0, 0, QStringLiteral("K0100"), problem::NoCount.toString());
        for (const qint64 index : usedOrder_) {
            const FirstUse& use = used_.at(index);
            if (countValid_ && index > count_) addTo(use.order, use.line, use.key, problem::IndexAboveCount(index, count_));
            if (!named(index)) addTo(use.order, use.line, use.key, problem::NoK2001(index));
        }
        if (countValid_ && count_ != qint64(used_.size()))
            addTo(countOrder_, countLine_, QStringLiteral("K0100"), problem::CountMismatch(count_, qint64(used_.size())));
    }
    if (dfd_ && !values && description) {
        QString name = description->name;
        name.chop(3);
        name += description->name.back().isUpper() ? QStringLiteral("DFX") : QStringLiteral("dfx");
        addTo(0, 0, QString(), problem::NoValueFile(name));
    }
    std::stable_sort(findings_.begin(), findings_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.line < b.second.line;
    });
    std::vector<QdasFinding> out;
    out.reserve(findings_.size());
    for (auto& f : findings_) out.push_back(std::move(f.second));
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
