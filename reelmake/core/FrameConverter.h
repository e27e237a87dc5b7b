#pragma once

#include "core/FfmpegHandles.h"
#include "core/FrameHeader.h"

#include <cstdint>

namespace reelmake {

// Pictures of one format and size, each in a block of a pool, laid out as FFmpeg lays out
// a frame of its own: encoders read frames of other line sizes differently, and the movie
// would no longer be the one FFmpeg's tools make. An encoder working on several frames at
// once holds a few blocks; they come back as it lets go of them, so that no frame needs
// fresh memory. Pictures may be taken on several threads at once.
class PicturePool {
public:
    bool open(AVPixelFormat format, int width, int height);
    // A picture with every plane in place; null when no memory was left.
    FrameHandle take() const;
    const AVFrame& layout() const { return *pictureLayout; }

private:
    FrameHandle pictureLayout;
    BufferPoolHandle pool;
};

// Converts the bits of frames of one format and size into pictures of a pool, one frame
// at a time: a run that converts on several threads gives each a converter of its own.
class FrameConverter {
public:
    // For frames of `source` format of the pool's size, into pictures of `pictures`,
    // which must outlive the converter; JPEG pictures take the full range.
    bool open(AVPixelFormat source, const PicturePool& pictures, bool fullRange);

    // The frame converted, in a picture of its own; null when the conversion failed.
    FrameHandle convert(const FrameHeader& header, const std::uint8_t* bits);

private:
    const PicturePool* pictures = nullptr;
    ScalerHandle scaler;
    // The frame's bits as the conversion reads them, copied into padded lines.
    FrameHandle sourceFrame;
};

} // namespace reelmake
