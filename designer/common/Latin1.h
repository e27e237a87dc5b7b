#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace vude {

// Library text is kept as bytes. Widgets show it as Latin-1, one character per byte, which
// carries every byte there and back unchanged.
inline QString toQString(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toLatin1Bytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vude
