#pragma once

#include "core/FrameReaders.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace reelmake {

// Reads the frame files of a run in their order on a thread of its own, a few frames ahead
// of the one the run is writing, so that reading the next frames overlaps compressing and
// writing this one. That thread shows and prints nothing: each frame keeps its error and
// remarks until the run takes it and reports them (reportFrameRead), in the order and at
// the moment reading it on the run's own thread would have.
//
// At most Depth frames are in memory, the one taken included, each in a block that is
// reused for the frame Depth places later.
class FrameReadAhead {
public:
    static constexpr std::size_t Depth = 3;

    // Starts reading `paths`, Targa files when `tga` is set, else Windows bitmaps.
    FrameReadAhead(std::vector<std::string> paths, bool tga);
    // Stops reading, waiting for the frame being read; frames not taken are dropped.
    ~FrameReadAhead() = default;

    FrameReadAhead(const FrameReadAhead&) = delete;
    FrameReadAhead& operator=(const FrameReadAhead&) = delete;

    // The next frame in the order of the paths, once it has been read; it is taken at most
    // once per path. It stays the caller's until the next call, which hands it back.
    const FrameRead& next();

private:
    void readAll(std::stop_token stop);

    const std::vector<std::string> paths;
    const bool tga;
    std::array<FrameRead, Depth> readFrames; // frame i in readFrames[i % Depth]
    std::mutex mutex;
    std::condition_variable_any changed;
    std::size_t readCount = 0;  // frames read, under `mutex`
    std::size_t takenCount = 0; // frames taken, under `mutex`
    // Last, so that it starts when everything it uses exists and stops before that goes.
    std::jthread reader;
};

} // namespace reelmake
