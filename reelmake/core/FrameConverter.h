#pragma once

#include "core/FfmpegHandles.h"
#include "core/FrameHeader.h"
#include "core/MoviePalette.h"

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
    // What the pictures are made of frames.
    struct Target {
        const PicturePool* pictures = nullptr; // must outlive the converter
        bool fullRange = false;                // JPEG pictures take every value
        // Pictures larger than the frames hold each frame at their top left, padded with
        // black.
        int frameWidth = 0;
        int frameHeight = 0;
        // Indexed pictures take the nearest colours of this palette, which must outlive
        // the converter.
        const MoviePalette* palette = nullptr;
    };

    // For frames of `source` format.
    bool open(AVPixelFormat source, const Target& target);

    // The frame converted, in a picture of its own; null when the conversion failed.
    FrameHandle convert(const FrameHeader& header, const std::uint8_t* bits);

private:
    Target target;
    ScalerHandle scaler;
    // The frame's bits as the conversion reads them, copied into padded lines.
    FrameHandle sourceFrame;
    // The frame in full colour, before it takes the palette's colours.
    FrameHandle fullColour;
};

} // namespace reelmake
