/*
 * Builds the application icon once, on the first call, from the embedded PNGs in seven sizes.
 */
#include "app/forms/appicon.h"

namespace vantrel {

QIcon ApplicationIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            i.addFile(QStringLiteral(":/vantrel/icons/vantrel-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return icon;
}

}  // namespace vantrel
