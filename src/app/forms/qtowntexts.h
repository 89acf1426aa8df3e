#pragma once
// The texts Qt draws itself (the context menu of a text box, the file dialog where Qt draws it)
// in the interface language: Qt's own translation of it, from "translations" beside the
// executable (the Windows installation) or Qt's translations folder (the distribution's package).
// Where there is none, and for English, Qt's English texts stay.

#include <QString>

namespace vantrel {

// Switches to the translation of the language with this code ("Language"); false when Qt's
// English texts are used (English, an unknown code, no translation found).
bool UseQtOwnTextsOf(int languageCode);

// Where Qt's translation of a language is looked for, in this order.
QStringList QtTranslationFolders();

}  // namespace vantrel
