#include "ui/app_icon.h"

#include <QString>

QIcon halvedon_icon() {
    // The resource lives in a static library: without this the linker drops it.
    Q_INIT_RESOURCE(halvedon_icons);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/halvedon_%1.png").arg(size), QSize(size, size));
    return icon;
}
