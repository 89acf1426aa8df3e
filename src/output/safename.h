#pragma once
// Text from the host or a part program that becomes part of a file or folder name must not
// lead out of its folder or name a file the file system cannot hold.

#include <QString>

namespace vantrel {

// Path separators, the characters \ / : * ? " < > | and control characters become "_"; every
// other character is kept, so the length and the emptiness of the text do not change.
QString SafeFileNamePart(const QString& text);

}  // namespace vantrel
