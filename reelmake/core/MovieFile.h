#pragma once

#include "core/DescriptorOutput.h"
#include "core/FfmpegHandles.h"
#include "core/MovieSettings.h"
#include "core/ReplacementFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace reelmake {

// The format of the video stream of a movie.
struct VideoStreamFormat {
    int width = 0;
    int height = 0;
    unsigned frameRate = 15;
    std::string name; // shown by players as the stream's name; at most 63 characters kept
    // Either raw bitmap frames, stored as they are (AVI only)...
    AVPixelFormat rawPixelFormat = AV_PIX_FMT_NONE;
    int rawBitsPerPixel = 0;
    bool rawBottomUp = true;
    // ...or the frames of an encoder, which then gives everything else.
    const AVCodecContext* encoder = nullptr;
};

// One movie file being written: a video stream and, optionally, an audio stream, their
// samples, and the index and headers written when it is finished. AVI files over 1 GB
// become OpenDML files by themselves; MP4 files have their index at the front, so that
// a browser plays them while they load; GIF and WebP movies loop for ever.
//
// The movie is written beside its path under a hidden temporary name (ReplacementFile) and
// takes the place of what stands at the path only when finish() completes it; a MovieFile
// destroyed before that removes its file and leaves the path as it was.
class MovieFile {
public:
    // Creates the temporary file; false when it cannot be made (something other than a
    // regular file stands at `path`, or the folder takes no new file).
    bool create(const std::string& path, MovieContainer container);

    // Whether encoders must keep their set-up data apart from their packets, as MP4 files
    // store it once in their header; asked before an encoder is opened.
    bool needsGlobalHeader() const;

    // Streams are added before the first sample is written.
    bool addVideoStream(const VideoStreamFormat& format);
    // An audio stream with these parameters, its samples to come from copyAudioPacket;
    // false, with no stream added, when the file cannot store that audio.
    bool addAudioStream(const AVCodecParameters& parameters, AVRational timeBase);

    // One video sample at `position` (frames from 0). A palette, when given, goes with the
    // sample for players of 8-bit frames.
    bool writeVideoSample(const std::uint8_t* data, std::size_t size, std::int64_t position,
                          bool isKeyFrame, const std::uint32_t* palette = nullptr);
    // A packet of the encoder, its timestamps in the encoder's time base.
    bool writeEncodedPacket(AVPacket& packet, AVRational timeBase);
    // A packet of the soundtrack, read or encoded, its timestamps in `timeBase`.
    bool copyAudioPacket(AVPacket& packet, AVRational timeBase);

    // Writes the index and headers and puts the movie at its path; false, with the movie
    // removed, when anything written since creating it failed, so that a movie cut short
    // by a full disk never takes the place of a complete one.
    bool finish();

private:
    bool startWriting();
    bool write(AVPacket& packet, AVStream* stream, AVRational timeBase);

    // Released in the reverse order: the muxer before the output it writes to, and that
    // before the file under it.
    ReplacementFile file;
    DescriptorOutputHandle io;
    OutputFormatHandle output;
    AVStream* video = nullptr;
    AVStream* audio = nullptr;
    MovieContainer container = MovieContainer::Avi;
    AVRational frameTime{1, 15}; // one video sample
    bool rawBottomUp = true;
    bool headerWritten = false;
    bool failed = false;
};

} // namespace reelmake
