#pragma once

#include "core/FfmpegHandles.h"
#include "core/PacketSink.h"
#include "core/Soundtrack.h"

#include <cstdint>
#include <functional>
#include <string>

namespace reelmake {

// The audio of a WAV file compressed as AAC, for movies that cannot store it as it is
// (MP4 files, which players expect to hold AAC). Mono stays mono; anything with more
// channels becomes stereo. The sample rate is kept when AAC has it, else it becomes 48 kHz.
class AacSoundtrack {
public:
    // False when the file cannot be read as a WAV file with audio, or its audio cannot be
    // decoded or compressed. `globalHeader` as for the movie's video encoder.
    bool open(const std::string& path, bool globalHeader);

    // What the movie's audio stream holds.
    const AVCodecParameters& parameters() const { return *compressed; }
    AVRational timeBase() const { return encoder->time_base; }

    // Compresses the whole soundtrack, calling `chunkRead` after each chunk of the file;
    // false when the audio could not be read, compressed or handed over to the end.
    bool encode(const PacketSink& sink, const std::function<void()>& chunkRead);

private:
    // Decodes the packet (null: what the decoder still holds) into the queue of samples.
    bool decode(const AVPacket* packet);
    bool resample(const AVFrame* decoded);
    // Compresses the samples queued, leaving less than one AAC frame unless `last`.
    bool compressQueued(bool last, const PacketSink& sink);

    Soundtrack wav;
    CodecContextHandle decoder;
    CodecContextHandle encoder;
    CodecParametersHandle compressed;
    ResamplerHandle resampler;
    AudioFifoHandle queue;
    FrameHandle decoded;
    FrameHandle resampled;
    PacketHandle packet;
    std::int64_t samplesSent = 0;
};

} // namespace reelmake
