#include "runtime/conversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace vantrel {

namespace {

bool isValBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Decimal order of magnitude of a number text the scanner produced ("-12.5e-3" gives -2): where
// its first non-zero digit stands. Only called for texts out of a double's range, whose first
// non-zero digit exists; an exponent of absurd length saturates.
long long decimalOrder(const std::string& s) {
    const auto e = s.find('e');
    const std::string_view mantissa = std::string_view(s).substr(0, e);
    const auto point = mantissa.find('.');
    const auto first = static_cast<long long>(mantissa.find_first_of("123456789"));
    const auto pointAt = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long order = first < pointAt ? pointAt - first - 1 : pointAt - first;
    if (e != std::string::npos) {
        long long exponent = 0;
        const bool negative = e + 1 < s.size() && s[e + 1] == '-';
        for (size_t i = e + 1; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') continue;
            exponent = std::min<long long>(exponent * 10 + (s[i] - '0'), 1'000'000'000LL);
        }
        order += negative ? -exponent : exponent;
    }
    return order;
}

// Parses an ASCII number text (sign, digits, point, exponent with "e") without locale.
double toDouble(const std::string& s) {
    double v = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (!s.empty() && s.front() == '+') ++first;  // from_chars does not take a plus sign
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        // Too small gives 0 (as the original conversion does), too large infinity; which one it
        // is follows from the digits and the exponent together.
        const bool negative = s.front() == '-';
        if (decimalOrder(s) < 0) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    (void)ptr;
    return v;
}

// Scans a number at text[pos]: [sign] digits [. digits] [E|D [sign] digits]. With skipBlanks,
// blanks inside are passed over (as the value-prefix conversion does). Returns the ASCII form
// and advances pos past what was taken; empty when no digit was seen.
std::string scanNumber(QStringView text, qsizetype& pos, bool skipBlanks) {
    std::string out;
    const auto n = text.size();
    auto skip = [&] {
        while (skipBlanks && pos < n && isValBlank(text[pos])) ++pos;
    };
    skip();
    if (pos < n && (text[pos] == u'+' || text[pos] == u'-')) {
        out += char(text[pos].unicode());
        ++pos;
    }
    bool digits = false;
    bool point = false;
    for (skip(); pos < n; skip()) {
        const QChar c = text[pos];
        if (isDigit(c)) {
            out += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            out += '.';
            point = true;
        } else {
            break;
        }
        ++pos;
    }
    if (!digits) return {};
    if (pos < n && (text[pos] == u'e' || text[pos] == u'E' || text[pos] == u'd' || text[pos] == u'D')) {
        qsizetype p = pos + 1;
        std::string exp = "e";
        while (skipBlanks && p < n && isValBlank(text[p])) ++p;
        if (p < n && (text[p] == u'+' || text[p] == u'-')) {
            exp += char(text[p].unicode());
            ++p;
        }
        bool expDigits = false;
        for (;;) {
            while (skipBlanks && p < n && isValBlank(text[p])) ++p;
            if (p < n && isDigit(text[p])) {
                exp += char(text[p].unicode());
                expDigits = true;
                ++p;
            } else {
                break;
            }
        }
        if (expDigits) {
            out += exp;
            pos = p;
        }
    }
    return out;
}

// Decimal digits of |value| rounded to 15 significant digits: value = 0.d1d2..d15 * 10^(exp10).
struct Digits15 {
    std::array<char, 15> d{};
    int exp10 = 0;
};

Digits15 digits15(double value) {
    // "d.dddddddddddddde+XX", correctly rounded; to_chars is several times faster than printf.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14);
    *res.ptr = '\0';
    Digits15 r;
    r.d[0] = buf[0];
    for (int i = 0; i < 14; ++i) r.d[i + 1] = buf[2 + i];
    r.exp10 = std::atoi(buf + 17) + 1;
    return r;
}

// Lays out the digit string `digits` (most significant first) whose value is
// 0.digits * 10^exp10 as fixed-point text with `decimals` decimals (-1: as many as needed).
QString layoutFixed(const std::string& digits, int exp10, int decimals, bool negative) {
    std::string intPart;
    std::string fracPart;
    const int n = int(digits.size());
    if (exp10 <= 0) {
        intPart = "0";
        fracPart.assign(size_t(-exp10), '0');
        fracPart += digits;
    } else if (exp10 >= n) {
        intPart = digits;
        intPart.append(size_t(exp10 - n), '0');
    } else {
        intPart = digits.substr(0, size_t(exp10));
        fracPart = digits.substr(size_t(exp10));
    }
    if (decimals >= 0) {
        fracPart.resize(size_t(decimals), '0');
    } else {
        while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    }
    std::string s;
    s.reserve(intPart.size() + fracPart.size() + 2);
    if (negative) s += '-';
    s += intPart;
    if (!fracPart.empty()) {
        s += '.';
        s += fracPart;
    }
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

template <typename Int>
std::optional<Int> roundToInt(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // default rounding mode: half to even
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

}  // namespace

double Val(QStringView text) {
    qsizetype pos = 0;
    const std::string s = scanNumber(text, pos, /*skipBlanks=*/true);
    if (s.empty()) return 0.0;
    return toDouble(s);
}

std::optional<double> ParseNumber(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype pos = 0;
    const std::string s = scanNumber(t, pos, /*skipBlanks=*/false);
    if (s.empty() || pos != t.size()) return std::nullopt;
    return toDouble(s);
}

std::optional<qint16> CInt(double value) { return roundToInt<qint16>(value); }

std::optional<qint16> CInt(QStringView text) {
    const auto v = ParseNumber(text);
    if (!v) return std::nullopt;
    return CInt(*v);
}

std::optional<qint32> CLng(double value) { return roundToInt<qint32>(value); }

std::optional<qint32> CLng(QStringView text) {
    const auto v = ParseNumber(text);
    if (!v) return std::nullopt;
    return CLng(*v);
}

std::optional<bool> CBool(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    const auto v = ParseNumber(t);
    if (!v || std::isnan(*v)) return std::nullopt;
    return *v != 0.0;
}

QString LTrim(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i).toString();
}

QString RTrim(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n).toString();
}

QString Trim(QStringView text) {
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    while (n > i && text[n - 1] == u' ') --n;
    return text.mid(i, n - i).toString();
}

QString Left(QStringView text, qsizetype count) {
    if (count <= 0) return {};
    return text.left(qMin(count, text.size())).toString();
}

QString Right(QStringView text, qsizetype count) {
    if (count <= 0) return {};
    return text.right(qMin(count, text.size())).toString();
}

QString Mid(QStringView text, qsizetype start, qsizetype count) {
    const qsizetype from = qMax<qsizetype>(start, 1) - 1;
    if (from >= text.size()) return {};
    const qsizetype avail = text.size() - from;
    const qsizetype len = (count < 0 || count > avail) ? avail : count;
    return text.mid(from, len).toString();
}

QString FormatFixed5(double value) {
    constexpr int kDecimals = 5;
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return QStringLiteral("0.00000");
    const Digits15 dg = digits15(value);
    const int keep = dg.exp10 + kDecimals;  // significant digits left of the rounding place
    if (keep < 0) return QStringLiteral("0.00000");
    std::string digits(dg.d.begin(), dg.d.end());
    int exp10 = dg.exp10;
    if (keep < 15) {
        const bool up = digits[size_t(keep)] >= '5';  // half away from zero
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exp10;
            }
        }
    }
    if (digits.find_first_not_of('0') == std::string::npos) return QStringLiteral("0.00000");
    return layoutFixed(digits, exp10, kDecimals, value < 0);
}

QString NumberToText(double value) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return QStringLiteral("0");
    const Digits15 dg = digits15(value);
    std::string digits(dg.d.begin(), dg.d.end());
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return layoutFixed(digits, dg.exp10, -1, value < 0);
}

}  // namespace vantrel
