#pragma once

#include "core/FfmpegHandles.h"
#include "core/FrameConverter.h"
#include "core/FrameHeader.h"
#include "core/MoviePalette.h"
#include "core/MovieSettings.h"
#include "core/PacketSink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reelmake {

// The code of the choice that stores frames uncompressed, as full bitmaps.
inline const std::string UncompressedCode = "DIB ";

// A compressor the user can choose: its code ("DIB " or the encoder's name) and the name
// shown for it.
struct CompressorInfo {
    std::string code;
    std::string name;
};

// "Full Frames (Uncompressed)" first, then every encoder of this FFmpeg build that an AVI
// file can carry and common players decode: the choices of an AVI movie.
std::vector<CompressorInfo> availableCompressors();

// What the compressor choice settles.
struct CompressorSettings {
    std::string code = UncompressedCode;
    unsigned keyFrameRate = 1; // a key frame every so many frames; 0: only the first
    int quality = -1;          // 0 (smallest) to 10000 (best); -1: the encoder's default
    unsigned dataRate = 0;     // kilobytes per second to aim at; 0: none
};

// What the movie file asks of its encoder beyond the compressor settings.
struct EncoderOptions {
    // A size the encoder cannot take is padded with black to one it takes, not refused.
    bool padSize = false;
    // The file keeps the encoder's set-up data in its header (MovieFile::needsGlobalHeader).
    bool globalHeader = false;
    // Encoders that can be lossless or not (WebP) keep every pixel.
    bool lossless = false;
    // The palette the pictures of an indexed encoder (GIF) take their colours from.
    std::shared_ptr<const MoviePalette> palette;
};

// The compressor a movie to share is made with: the settings of its encoder, which keep
// pixel-art frames sharp. The frame rate and the key rate are the run's; `quality`
// replaces the sharp default when it is not -1. None when this FFmpeg build has no
// encoder for the container, or for AVI, where the user chooses.
std::optional<CompressorSettings> sharedMovieCompressor(MovieContainer container,
                                                        unsigned keyFrameRate, int quality);

// One encoder compressing the frames of a run one after the other, each frame converted
// from its bitmap bits to the encoder's pixel format.
class Compressor {
public:
    // Opens the encoder for frames like `reference`; false when it cannot compress them
    // (an unknown code, a depth or size it does not take).
    bool open(const CompressorSettings& settings, const FrameHeader& reference, unsigned frameRate,
              const EncoderOptions& options = {});

    const AVCodecContext& context() const { return *encoder; }

    // A converter of the frames to the encoder's pixel format, into pictures that the
    // encoder takes; each thread that converts frames while another encodes them uses one
    // of its own. Null when it could not be made.
    std::unique_ptr<FrameConverter> newConverter() const;

    // Compresses a converted picture at `position`; false when the encoder or the sink
    // failed.
    bool encode(AVFrame& picture, std::int64_t position, const PacketSink& sink);
    // Converts and compresses the frame at `position`.
    bool compress(const FrameHeader& header, const std::uint8_t* bits, std::int64_t position,
                  const PacketSink& sink);
    // Hands over the packets the encoder still holds.
    bool finish(const PacketSink& sink);

private:
    CodecContextHandle encoder;
    AVPixelFormat sourceFormat = AV_PIX_FMT_NONE;
    std::shared_ptr<const MoviePalette> palette;
    PicturePool pictures;
    FrameConverter::Target conversion;
    FrameConverter converter; // for compress()
    PacketHandle packet;
    int frameQuality = 0; // the quality every frame asks for, as FFmpeg's lambda; 0 none
    int keyInterval = 1;
};

} // namespace reelmake
