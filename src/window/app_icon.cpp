// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_icon.h"

#include "platform/widgets/svg_icon.h"

#include <QPixmap>

// Resources of a static library must be registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace quorlin {

QIcon appIcon() {
    initResources();
    QSvgRenderer renderer(QStringLiteral(":/quorlin.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(renderSvgIcon(renderer, size)));
    }
    return icon;
}

} // namespace quorlin
