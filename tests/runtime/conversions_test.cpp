// Number and text conversions whose exact forms end up in stored files and settings.
#include "runtime/conversions.h"
#include "tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace vantrel;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Converts to std::string so gtest prints both sides of a failed comparison readably.
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

// Val reads the number at the start of the text and ignores whatever follows. Blanks, tabs and
// line breaks inside the number are skipped, so " 1 2.5" is 12.5 and "- 5" is -5. D works as an
// exponent letter like E, and a dangling "e" is dropped. A comma or a second point ends the
// number. Text with no digits gives 0, and an exponent past the double range gives an infinity of
// the number's sign.
TEST(RuntimeVal, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"12", 12},           {"-3.5", -3.5},       {"+4", 4},
        {".5", 0.5},          {" 1 2.5", 12.5},     {"\t1\r\n2", 12},
        {"- 5", -5},          {"1 e 2", 100},       {"1D2", 100},
        {"1E-2", 0.01},       {"1e", 1},            {"1e5x", 100000},
        {"12abc", 12},        {"1.2.3", 1.2},       {"1,5", 1},
        {"", 0},              {"abc", 0},           {"-", 0},
        {".", 0},             {"1e400", kInf},      {"-1e400", -kInf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    }
}

// A number too small for a double is 0, one too large is infinite, whichever way the digits
// and the exponent put it.
TEST(RuntimeVal, UnderflowIsZeroAndOverflowIsInfinite) {
    // The fixture holds number text that must come out as 0, both alone and negated. CInt of it
    // must be 0 as well.
    QFile repro(vantrel::test::SourcePath("tests/runtime/fixtures/number-text-tiny-value.txt"));
    ASSERT_TRUE(repro.open(QIODevice::ReadOnly));
    const QString tinyRepro = QString::fromLatin1(repro.readAll());
    // With 400 zeros the digits alone lie far outside a double's range, so only the exponent can
    // bring the value back. 0.(400 zeros)1 is 1e-401, and with e500 it becomes 1e99. 1(400 zeros)
    // is 1e400, and with e-390 it becomes 1e10, but with only e-10 it stays infinite.
    const QString zeros(400, u'0');
    struct Case {
        QString text;
        double expected;
    };
    const Case cases[] = {
        {tinyRepro, 0},
        {"-" + tinyRepro, 0},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"0." + zeros + "1", 0},
        {"0." + zeros + "1e-5", 0},
        {"1" + zeros, kInf},
        {"-1" + zeros, -kInf},
        {"1" + zeros + "e-10", kInf},
        {"0." + zeros + "1e500", 1e99},
        {"1" + zeros + "e-390", 1e10},
    };
    for (const auto& c : cases) {
        // Failure messages show only the first 12 characters and the length, because the texts run
        // past 400 characters.
        const std::string shown = S(c.text.left(12)) + "... (" + std::to_string(c.text.size()) + " characters)";
        EXPECT_EQ(Val(c.text), c.expected) << shown;
        // Val and ParseNumber must give the same value for each of these texts.
        EXPECT_EQ(ParseNumber(c.text), c.expected) << shown;
    }
    EXPECT_EQ(CInt(tinyRepro), 0);
}

// CInt gives a 16-bit result and CLng a 32-bit one, or nullopt when the value is outside that
// width: "99999" fits only CLng, and "2147483648" fits neither. Unlike Val, trailing letters, an
// inner blank, empty text or the word True make the text invalid. Outer blanks and an exponent are
// accepted, and "2.5" rounds to 2.
TEST(RuntimeCInt, ConvertsTextToBothIntegerWidths) {
    struct Case {
        const char* text;
        std::optional<qint16> cint;
        std::optional<qint32> clng;
    };
    const Case cases[] = {
        {"12", 12, 12},
        {" 12 ", 12, 12},
        {"-7", -7, -7},
        {"1e3", 1000, 1000},
        {"2.5", 2, 2},
        {"32767", 32767, 32767},
        {"-32768", -32768, -32768},
        {"99999", std::nullopt, 99999},
        {"2147483647", std::nullopt, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"True", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(CInt(text), c.cint) << '"' << c.text << '"';
        EXPECT_EQ(CLng(text), c.clng) << '"' << c.text << '"';
    }
}

TEST(RuntimeCInt, RoundsHalfToEvenAndChecksTheRange) {
    struct Case {
        double value;
        std::optional<qint16> cint;
        std::optional<qint32> clng;
    };
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.5, -32768, -32768},
        {-32769, std::nullopt, -32769},
        {2147483647.4, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, std::numeric_limits<qint32>::min()},
        {kNaN, std::nullopt, std::nullopt},
        {kInf, std::nullopt, std::nullopt},
        {-kInf, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.value), c.cint) << c.value;
        EXPECT_EQ(CLng(c.value), c.clng) << c.value;
    }
}

// Any nonzero number is true and zero is false. True and False are accepted in any letter case
// with outer blanks. Everything else, including empty text, "yes", "#TRUE#" and "1x", gives
// nullopt.
TEST(RuntimeCBool, AcceptsNumbersAndTrueFalseOnly) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"1", true},         {"-1", true},       {"2", true},
        {"0.5", true},       {"0", false},       {"0.0", false},
        {"True", true},      {"tRUE", true},     {" true ", true},
        {"False", false},    {"FALSE", false},   {" false ", false},
        {"", std::nullopt},  {"yes", std::nullopt}, {"#TRUE#", std::nullopt},
        {"abc", std::nullopt}, {"1x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CBool(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    }
}

// Only spaces are removed, and a tab stops the trimming, so " \ta\t " keeps both tabs and loses
// only its outer spaces.
TEST(RuntimeTrim, RemovesBlanksButNotTabs) {
    struct Case {
        const char* text;
        const char* trim;
        const char* ltrim;
        const char* rtrim;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t a \t", "\t a \t", "\t a \t", "\t a \t"},
        {" \ta\t ", "\ta\t", "\ta\t ", " \ta\t"},
        {"   ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(S(Trim(text)), c.trim) << '"' << c.text << '"';
        EXPECT_EQ(S(LTrim(text)), c.ltrim) << '"' << c.text << '"';
        EXPECT_EQ(S(RTrim(text)), c.rtrim) << '"' << c.text << '"';
    }
}

// Mid(s, 2, 3) starts at the second character and gives "bcd". A length running past the end is
// clipped, and a start past the last character gives empty text, as does a count of 0.
TEST(RuntimeSubstring, UsesOneBasedStartAndClipsAtTheEnd) {
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(S(Left(s, 2)), "ab");
    EXPECT_EQ(S(Left(s, 0)), "");
    EXPECT_EQ(S(Left(u"abc", 10)), "abc");
    EXPECT_EQ(S(Right(s, 2)), "ef");
    EXPECT_EQ(S(Right(s, 0)), "");
    EXPECT_EQ(S(Right(u"abc", 10)), "abc");
    EXPECT_EQ(S(Mid(s, 2, 3)), "bcd");
    EXPECT_EQ(S(Mid(s, 3)), "cdef");
    EXPECT_EQ(S(Mid(s, 5, 10)), "ef");
    EXPECT_EQ(S(Mid(s, 2, 0)), "");
    EXPECT_EQ(S(Mid(u"abc", 5)), "");
    EXPECT_EQ(S(Mid(u"abc", 4)), "");
    EXPECT_EQ(S(Mid(u"", 1, 3)), "");
}

// A result that rounds to zero prints without a minus sign, so -0.0 and -0.000001 give 0.00000,
// while -0.000005 gives -0.00001. 99999.999996 carries into 100000.00000. Values as large as 1e20
// print every digit with no exponent, and NaN or either infinity gives empty text.
TEST(RuntimeFormatFixed5, FormatsWithFiveDecimals) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {12.0134, "12.01340"},
        {0, "0.00000"},
        {-0.0, "0.00000"},
        {7, "7.00000"},
        {0.5, "0.50000"},
        {-3.25, "-3.25000"},
        {-0.000001, "0.00000"},
        {0.000004, "0.00000"},
        {-0.000005, "-0.00001"},
        {0.000005, "0.00001"},
        {1e-9, "0.00000"},
        // Half away from zero after taking 15 significant digits.
        {0.015625, "0.01563"},
        {-0.015625, "-0.01563"},
        {12.000005, "12.00001"},
        {2.675, "2.67500"},
        {1.000004999, "1.00000"},
        {99999.999996, "100000.00000"},
        {-9.999995, "-10.00000"},
        {1234567.5, "1234567.50000"},
        {1e20, "100000000000000000000.00000"},
        {-1.5e16, "-15000000000000000.00000"},
        {kNaN, ""},
        {kInf, ""},
        {-kInf, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(FormatFixed5(c.value)), c.expected) << c.value;
    }
}

// NumberToText keeps at most 15 significant digits and writes no exponent and no trailing zeros.
// So 0.1 + 0.2 gives 0.3, 1/3 gives 0.333333333333333, 1e-7 gives 0.0000001, and
// 123456789012345678 gives 123456789012346000. Negative zero prints as 0, and NaN or infinity as
// empty text.
TEST(RuntimeNumberToText, WritesPlainDecimalText) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {12.0 + 0.02, "12.02"},
        {12.0 - 0.01, "11.99"},
        {0.1 + 0.2, "0.3"},
        {0.501, "0.501"},
        {0, "0"},
        {-0.0, "0"},
        {-0.05, "-0.05"},
        {12, "12"},
        {-250, "-250"},
        {1e-7, "0.0000001"},
        {1.5e16, "15000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {1.0 / 3.0, "0.333333333333333"},
        {kNaN, ""},
        {kInf, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(NumberToText(c.value)), c.expected) << c.value;
    }
}
