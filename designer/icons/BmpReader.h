#pragma once

#include "icons/kxDIB.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace vude::bmp {

// Decodes a Windows bitmap file held in memory into ARGB32 pixels. On failure the image
// is null and `error` says why.
struct DecodedBitmap {
    QImage image;
    kxDIBError error = kxDIBError::None;
};
DecodedBitmap decodeBitmap(const std::uint8_t* data, std::size_t size);

} // namespace vude::bmp
