#pragma once

#include "core/Compressor.h"
#include "core/FrameReaders.h"

#include <QImage>
#include <cstddef>
#include <optional>

namespace reelmake {

// A frame as the movie will hold it with one compressor's settings.
struct CompressionPreview {
    QImage picture;                  // the frame decoded again, as a player shows it
    std::size_t compressedBytes = 0; // the size of its sample in the movie
};

// Compresses the frame alone with `settings` and decodes it again; uncompressed, the
// picture is the frame and the size that of its bits. None when the frame fails
// holdsWholePicture or the compressor cannot take it, as the run would then refuse it.
std::optional<CompressionPreview> previewCompression(const CompressorSettings& settings,
                                                     const FrameHeader& header,
                                                     const FrameBits& bits, unsigned frameRate);

} // namespace reelmake
