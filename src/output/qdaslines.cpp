#include "output/qdaslines.h"

#include "runtime/codepage.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

namespace vantrel {

void QdasLines::reserve(qsizetype bytes) {
    if (bytes <= buffer_.size()) return;
    try {
        buffer_.resize(bytes);
        data_ = buffer_.data();
    } catch (const std::bad_alloc&) {
        // Only a hint: growing line by line may still succeed.
    }
}

namespace {

// Bytes kept free behind the end, so fixed-size copies may run past what they need.
constexpr qsizetype kSlack = 8;

// Control characters (C0 with CR, LF and NUL, DEL, C1) become blanks: a line end would break the
// line, and readers of the file stop at or misread the others.
constexpr bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Copies ASCII text with control characters as blanks; false at the first character above ASCII.
bool CopyAscii(char* out, QStringView value) {
    const char16_t* in = value.utf16();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = in[i];
        if (c >= 0x80) return false;
        out[i] = (c < 0x20 || c == 0x7F) ? ' ' : char(c);
    }
    return true;
}

}  // namespace

char* QdasLines::room(qsizetype count) {
    if (!ok_) return nullptr;
    if (size_ + count + kSlack > buffer_.size()) {
        try {
            buffer_.resize(std::max({buffer_.size() * 2, size_ + count + kSlack, qsizetype(4096)}));
        } catch (const std::bad_alloc&) {
            ok_ = false;
            return nullptr;
        }
        data_ = buffer_.data();
    }
    char* out = data_ + size_;
    size_ += count;
    return out;
}

void QdasLines::setNumber(int n) {
    suffix_[0] = '/';
    char* end = std::to_chars(suffix_ + 1, suffix_ + sizeof suffix_ - 1, n).ptr;
    *end++ = ' ';
    suffixSize_ = end - suffix_;
}

void QdasLines::put(char*& out, QLatin1StringView key, bool numbered) {
    // Fixed sizes let the compiler copy without a call: nearly every key has five characters.
    if (key.size() == 5)
        std::memcpy(out, key.data(), 5);
    else
        std::memcpy(out, key.data(), size_t(key.size()));
    out += key.size();
    if (numbered) {
        std::memcpy(out, suffix_, sizeof suffix_);  // into the slack when the suffix is shorter
        out += suffixSize_;
    } else {
        *out++ = ' ';
    }
}

void QdasLines::beginLine(QLatin1StringView key) {
    if (char* out = room(key.size() + 1)) put(out, key, false);
}

void QdasLines::beginNumbered(QLatin1StringView key) {
    if (char* out = room(key.size() + suffixSize_)) put(out, key, true);
}

void QdasLines::encodeSlow(QStringView value) {
    QString text = value.toString();
    for (QChar& c : text)
        if (IsControl(c.unicode())) c = u' ';
    const QByteArray encoded = EncodeInCodePage(text, codePage_, &replaced_);
    if (char* out = room(encoded.size())) std::memcpy(out, encoded.constData(), size_t(encoded.size()));
}

void QdasLines::append(QStringView value) {
    char* out = room(value.size());
    if (out && !CopyAscii(out, value)) {
        size_ -= value.size();  // rare: the code-page encoder takes the whole value
        encodeSlow(value);
    }
}

void QdasLines::endLine() {
    if (char* out = room(2)) {
        out[0] = '\r';
        out[1] = '\n';
    }
}

// The whole line in one step; the piecewise path only for values above ASCII.
void QdasLines::whole(QLatin1StringView key, bool numbered, QStringView value) {
    const qsizetype head = key.size() + (numbered ? suffixSize_ : 1);
    char* out = room(head + value.size() + 2);
    if (!out) return;
    put(out, key, numbered);
    if (CopyAscii(out, value)) {
        out[value.size()] = '\r';
        out[value.size() + 1] = '\n';
        return;
    }
    size_ -= value.size() + 2;
    encodeSlow(value);
    endLine();
}

void QdasLines::line(QLatin1StringView key, QStringView value) { whole(key, false, value); }

void QdasLines::numbered(QLatin1StringView key, QStringView value) { whole(key, true, value); }

QStringView StampText::at(const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    const qint64 second = d.toJulianDay() * 86400 + t.msecsSinceStartOfDay() / 1000;
    if (second != second_) {
        second_ = second;
        put(0, d.day(), 2);
        text_[2] = u'.';
        put(3, d.month(), 2);
        text_[5] = u'.';
        put(6, d.year(), 4);
        text_[10] = u'/';
        put(11, t.hour(), 2);
        text_[13] = u':';
        put(14, t.minute(), 2);
        text_[16] = u':';
        put(17, t.second(), 2);
    }
    return QStringView(text_.data(), qsizetype(text_.size()));
}

void StampText::put(size_t at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) text_[at + size_t(i)] = char16_t(u'0' + value % 10);
}

DecimalText::DecimalText(qint64 n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    size_ = end - digits;
    for (qsizetype i = 0; i < size_; ++i) text_[size_t(i)] = char16_t(digits[i]);
}

}  // namespace vantrel
