#include "app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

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
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quorlin
