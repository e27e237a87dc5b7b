#pragma once

#include "core/FrameHeader.h"
#include "core/FrameReaders.h"

#include <QImage>

namespace reelmake {

// The frame as a picture to show, top row first, without its fourth byte. A null image for
// a frame the movie layers cannot read as it is (run-length or bit-field frames) and for
// bits shorter than the header says.
QImage frameImage(const FrameHeader& header, const FrameBits& bits);

} // namespace reelmake
