#pragma once
// Access keys (Alt+letter) for captions that come from the language files, which carry none:
// chosen at run time, one distinct key per caption among the captions of one level (a menu's
// entries; the menu bar and the buttons of one window), so every language gets its own.

#include <QString>
#include <QStringList>

namespace vantrel {

// The captions with an access key marked ("&F"), in their order. A caption's own marker is
// kept when its key is still free; otherwise the key is, in order of preference, the first
// letter of a word, then any letter or digit, never one that another caption of the level has
// taken (letter case does not count). A caption without a free key stays unmarked; a literal "&"
// stays visible ("&&"). Removing the markers gives back each caption as it was given.
QStringList WithAccessKeys(const QStringList& captions);

// A caption without its access-key marker ("&&" stands for a literal "&").
QString WithoutAccessKey(const QString& caption);

}  // namespace vantrel
