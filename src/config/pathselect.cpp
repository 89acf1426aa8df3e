#include "config/pathselect.h"

#include "config/folderchoice.h"
#include "config/settings.h"

namespace vantrel {

QString PathSelect::InitialFolder(const QString& pathLabel) { return OpenableFolder(pathLabel); }

QString PathSelect::cmdOK_Click(const QString& folder) {
    const QString path = FolderText(folder);
    settings_.writeText(setting::LastSelectedPath, path);
    return path;
}

}  // namespace vantrel
