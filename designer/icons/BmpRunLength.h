#pragma once

#include "icons/BmpBytes.h"
#include "icons/BmpLayout.h"
#include "icons/kxDIB.h"

#include <QImage>

namespace vude::bmp {

// Decodes BI_RLE8 or BI_RLE4 pixels into `image`, whose pixels are all palette entry 0
// beforehand: pixels that the escapes skip keep that colour. Runs past the end of a row
// are cut there and escapes that leave the image end it; only data that ends before the
// last row is reached, without an end-of-bitmap escape, is Truncated.
kxDIBError decodeRunLength(const ByteView& file, const BitmapLayout& layout, QImage& image);

} // namespace vude::bmp
