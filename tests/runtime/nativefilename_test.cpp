// File names as bytes: every byte sequence comes back as the same bytes, and only the bytes that
// are not UTF-8 are escaped.
#include "runtime/nativefilename.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(NativeName, KeepsEveryByteOfANameThatIsNotUtf8) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const QString umlaut = QString::fromUtf8("\xC3\xA4");
    const Case cases[] = {
        {"plain.dfq", "plain.dfq"},
        {"\xC3\xA4.dfq", umlaut + ".dfq"},
        {"name\xFF.dfq", QString("name") + QChar(0xDCFF) + ".dfq"},
        {"\xC3", QString(QChar(0xDCC3))},                                     // cut short
        {"\xC0\xAF", QString(QChar(0xDCC0)) + QChar(0xDCAF)},                 // overlong "/"
        {"\xED\xA0\x80", QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},  // a surrogate
        // U+10080 is the pair D800 DC80: its low half is no escape.
        {"\xF0\x90\x82\x80\xE4", QString::fromUtf8("\xF0\x90\x82\x80") + QChar(0xDCE4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeNativeName(c.bytes), c.text) << c.bytes.toHex().toStdString();
        EXPECT_EQ(EncodeNativeName(c.text), c.bytes) << c.bytes.toHex().toStdString();
    }
}
