#pragma once

#include <QByteArray>
#include <QImage>

namespace vude::bmp {

// The bytes of a 24-bit BI_RGB bottom-up Windows bitmap of `image` (ARGB32, not null):
// a 14-byte file header, a 40-byte BITMAPINFOHEADER at 2835 pixels per metre (72 dots
// per inch) and the rows padded to 4 bytes. The opacity is dropped, the colours are
// written as they are.
QByteArray encodeBitmap24(const QImage& image);

} // namespace vude::bmp
