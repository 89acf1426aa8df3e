#pragma once
// The Windows code pages a transfer file can be written in (setting "CodePage"), as tables of
// their upper halves. Bytes below 0x80 are ASCII in every one of them.

#include <QByteArray>
#include <QString>
#include <array>

namespace vantrel {

inline constexpr int DefaultCodePage = 1252;
inline constexpr std::array<int, 6> SupportedCodePages = {1250, 1251, 1252, 1253, 1254, 1257};
bool IsSupportedCodePage(int codePage);

// Characters the code page cannot hold become "?" (a surrogate pair is one "?"); replaced, when
// given, is set when any did and left alone otherwise. An unsupported code page counts as 1252.
QByteArray EncodeInCodePage(QStringView text, int codePage, bool* replaced = nullptr);
// An undefined byte of 0x80..0x9F decodes to the C1 control of its value, as Windows does; an
// undefined byte above that to U+FFFD.
QString DecodeFromCodePage(QByteArrayView bytes, int codePage);

}  // namespace vantrel
