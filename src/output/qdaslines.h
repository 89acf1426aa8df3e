#pragma once
// The line buffer of the transfer-file writer: Q-DAS lines as the bytes of the file, built fast
// enough for tens of thousands of characteristics, and the date-time stamp and number texts
// written into them.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLatin1StringView>
#include <QStringView>
#include <array>
#include <limits>

namespace vantrel {

// Transfer-file lines as the bytes of the file: in the transfer-file code page (Windows-1252
// unless told), CR LF after each line, no byte-order mark. A control character inside a value
// (CR, LF, NUL, ESC, any C0 or C1 control, DEL) becomes a blank, so no value can break a line or
// a reader; a character the code page cannot hold becomes "?".
class QdasLines {
public:
    explicit QdasLines(int codePage = 1252) : codePage_(codePage) {}

    void reserve(qsizetype bytes);

    // "key value"
    void line(QLatin1StringView key, QStringView value);
    // "key/n value" with the number of setNumber.
    void numbered(QLatin1StringView key, QStringView value);
    void setNumber(int n);

    // A line in pieces: begin, append any number of values, end.
    void beginLine(QLatin1StringView key);
    void beginNumbered(QLatin1StringView key);
    void append(QStringView value);
    void endLine();

    // False once memory ran out while adding a line; later lines are dropped.
    bool ok() const { return ok_; }
    // True once a character the code page cannot hold was written as "?".
    bool replaced() const { return replaced_; }
    QByteArrayView bytes() const { return QByteArrayView(data_, size_); }

private:
    char* room(qsizetype count);  // count bytes at the end, nullptr when memory ran out
    void put(char*& out, QLatin1StringView key, bool numbered);
    void encodeSlow(QStringView value);
    void whole(QLatin1StringView key, bool numbered, QStringView value);

    QByteArray buffer_;  // never shared, so data_ stays valid until the buffer grows
    char* data_ = nullptr;
    qsizetype size_ = 0;
    char suffix_[8] = {};  // "/n " of numbered lines
    qsizetype suffixSize_ = 0;
    bool ok_ = true;
    int codePage_;
    bool replaced_ = false;
};

// "dd.mm.yyyy/hh:mm:ss", formatted again only when the second changes.
class StampText {
public:
    QStringView at(const QDateTime& now);

private:
    void put(size_t at, int value, int width);
    std::array<char16_t, 19> text_{};
    qint64 second_ = std::numeric_limits<qint64>::min();
};

// The decimal text of a whole number, held by value.
class DecimalText {
public:
    explicit DecimalText(qint64 n);
    operator QStringView() const { return QStringView(text_.data(), size_); }

private:
    std::array<char16_t, 24> text_;
    qsizetype size_ = 0;
};

}  // namespace vantrel
