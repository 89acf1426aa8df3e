// The code pages a transfer file can be written in.
#include "runtime/codepage.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(CodePage, EachPageHoldsItsOwnLettersAndReplacesTheRestByAQuestionMark) {
    const struct {
        int codePage;
        const char16_t* text;
        QByteArray bytes;  // as Windows writes the text in that code page
        bool replaced;
    } cases[] = {
        {1250, u"Řádek č. 5: šířka ŽĽŤ őű", "\xD8\xE1" "dek \xE8. 5: \x9A\xED\xF8ka \x8E\xBC\x8D \xF5\xFB", false},
        {1251, u"Деталь №7", "\xC4\xE5\xF2\xE0\xEB\xFC \xB9" "7", false},
        {1252, u"Größe € Œuvre", "Gr\xF6\xDF" "e \x80 \x8Cuvre", false},
        {1253, u"Διάμετρος", "\xC4\xE9\xDC\xEC\xE5\xF4\xF1\xEF\xF2", false},
        {1254, u"Çap ğış", "\xC7" "ap \xF0\xFD\xFE", false},
        {1257, u"Ąžuolas ė", "\xC0\xFEuolas \xEB", false},
        {1252, u"Řez ő", "?ez ?", true},
        {1250, u"Größe €", "Gr\xF6\xDF" "e \x80", false},
        {1257, u"Ω😀x", "??x", true},  // a surrogate pair is one character
        {1999, u"ß Ř", "\xDF ?", true},    // an unknown page writes Windows-1252
    };
    for (const auto& c : cases) {
        bool replaced = false;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(EncodeInCodePage(text, c.codePage, &replaced), c.bytes) << c.codePage;
        EXPECT_EQ(replaced, c.replaced) << c.codePage;
        if (!c.replaced) {
            EXPECT_EQ(DecodeFromCodePage(c.bytes, c.codePage), text) << c.codePage;
        }
    }
}

TEST(CodePage, EveryByteRoundTripsThroughEveryPage) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    for (int page : SupportedCodePages) {
        const QString text = DecodeFromCodePage(all, page);
        QByteArray back = EncodeInCodePage(text, page);
        // Bytes a page leaves undefined above 0x9F have no character to come back from.
        for (int b = 0xA0; b < 256; ++b)
            if (text[b] == QChar(0xFFFD)) back[b] = char(b);
        EXPECT_EQ(back, all) << page;
    }
}
