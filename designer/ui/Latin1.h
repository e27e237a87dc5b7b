#pragma once

#include <QString>
#include <string>

namespace vude {

// Library text is kept as bytes. Widgets see each byte as the Latin-1 character of the
// same value, which round-trips every byte; these two are the only crossings.

inline QString toQString(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Characters outside Latin-1 become "?"; the designer's edits do not let them in.
inline std::string toLatin1Bytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vude
