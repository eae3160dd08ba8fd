// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/colour.h"

#include <QColor>
#include <QString>

#include <string>

namespace quorlin {

// The core's text is UTF-8 bytes; Qt's is UTF-16. The one place the two meet.
inline QString toQString(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string fromQString(const QString& s) {
    return s.toStdString();
}

// Colours are 0xBBGGRR in the core.
inline QColor toQColor(TColor c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline TColor toTColor(const QColor& c) {
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace quorlin
