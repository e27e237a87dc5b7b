#pragma once

#include "core/FfmpegHandles.h"
#include "core/FrameReaders.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace reelmake {

// A frame as the run takes it: what reading its file came to and what the run's
// preparation made of it.
struct ReadAheadFrame {
    FrameRead read;
    FrameHandle picture; // null when the run prepares nothing or nothing came of it
};

// Reads the frame files of a run in their order on a thread of its own, a few frames ahead
// of the one the run is writing, so that reading (and converting) the next frames overlaps
// compressing and writing this one. That thread shows and prints nothing: each frame keeps its
// error and remarks until the run takes it and reports them (reportFrameRead), in the order and at
// the moment reading it on the run's own thread would have.
//
// At most Depth frames and their pictures are in memory, the one taken included, each
// frame in a block that is reused for the frame Depth places later.
class FrameReadAhead {
public:
    static constexpr std::size_t Depth = 3;

    // What the run makes of each frame on the reading thread, such as the picture its
    // encoder takes; it must show nothing either.
    using Prepare = std::function<FrameHandle(const FrameRead& frame)>;

    // Starts reading `paths`, Targa files when `tga` is set, else Windows bitmaps, and
    // preparing each frame when `prepare` is given.
    FrameReadAhead(std::vector<std::string> paths, bool tga, Prepare prepare = nullptr);
    // Stops reading, waiting for the frame being read; frames not taken are dropped.
    ~FrameReadAhead() = default;

    FrameReadAhead(const FrameReadAhead&) = delete;
    FrameReadAhead& operator=(const FrameReadAhead&) = delete;

    // The next frame in the order of the paths, once it has been read; it is taken at most
    // once per path. It stays the caller's until the next call, which hands it back.
    const ReadAheadFrame& next();

private:
    void readAll(std::stop_token stop);

    const std::vector<std::string> paths;
    const bool tga;
    const Prepare prepare;
    std::array<ReadAheadFrame, Depth> readFrames; // frame i in readFrames[i % Depth]
    std::mutex mutex;
    std::condition_variable_any changed;
    std::size_t readCount = 0;  // frames read, under `mutex`
    std::size_t takenCount = 0; // frames taken, under `mutex`
    // Last, so that it starts when everything it uses exists and stops before that goes.
    std::jthread reader;
};

} // namespace reelmake
