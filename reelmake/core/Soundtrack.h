#pragma once

#include "core/FfmpegHandles.h"
#include "core/PacketSink.h"

#include <functional>
#include <string>

namespace reelmake {

// The audio of a .wav file, read in chunks of at most 1024 samples for copying into a
// movie as it is stored.
class Soundtrack {
public:
    static constexpr int SamplesPerChunk = 1024;

    // False when the file cannot be read as a WAV file with audio.
    bool open(const std::string& path);

    const AVCodecParameters& parameters() const { return *stream->codecpar; }
    AVRational timeBase() const { return stream->time_base; }

    // The next chunk; false at the end of the audio or when it cannot be read further.
    bool readChunk(AVPacket& packet);

    // Hands every chunk to `sink` as it is stored, calling `chunkCopied` after each; false
    // when the sink failed.
    bool copy(const PacketSink& sink, const std::function<void()>& chunkCopied);

private:
    InputFormatHandle input;
    AVStream* stream = nullptr;
};

} // namespace reelmake
