#pragma once

#include "core/FrameHeader.h"
#include "core/FrameReaders.h"

#include <QImage>

namespace reelmake {

// The frame as a picture to show, top row first, without its fourth byte. A null image for
// a frame that fails holdsWholePicture: one the movie layers cannot read as it is
// (run-length or bit-field frames), or whose bits are shorter than its picture.
QImage frameImage(const FrameHeader& header, const FrameBits& bits);

} // namespace reelmake
