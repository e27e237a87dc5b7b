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

// Reads the frame files of a run on threads of their own, a few frames ahead of the one
// the run is writing, so that reading (and converting) the next frames overlaps
// compressing and writing this one. Each thread takes the next frame not yet taken, so
// two threads read (and convert) two frames at once; the run still takes them in the
// order of their paths. The threads show and print nothing: each frame keeps its error
// and remarks until the run takes it and reports them (reportFrameRead), in the order and
// at the moment reading it on the run's own thread would have.
//
// At most Depth frames and their pictures are in memory, the one taken included, each
// frame in a block that is reused for the frame Depth places later.
class FrameReadAhead {
public:
    static constexpr std::size_t Depth = 6;

    // What a reading thread makes of each frame, such as the picture the run's encoder
    // takes; it must show nothing either, and runs on that thread alone.
    using Prepare = std::function<FrameHandle(const FrameRead& frame)>;

    // Starts reading `paths`, Targa files when `tga` is set, else Windows bitmaps, on one
    // thread for each of `preparations` (on one thread, preparing nothing, when there are
    // none), each thread preparing its frames with its own.
    FrameReadAhead(std::vector<std::string> paths, bool tga,
                   std::vector<Prepare> preparations = {});
    // Stops reading, waiting for the frames being read; frames not taken are dropped.
    ~FrameReadAhead();

    FrameReadAhead(const FrameReadAhead&) = delete;
    FrameReadAhead& operator=(const FrameReadAhead&) = delete;

    // The next frame in the order of the paths, once it has been read; it is taken at most
    // once per path. It stays the caller's until the next call, which hands it back.
    const ReadAheadFrame& next();

private:
    void readAll(std::stop_token stop, const Prepare& prepare);

    const std::vector<std::string> paths;
    const bool tga;
    const std::vector<Prepare> preparations;
    std::array<ReadAheadFrame, Depth> readFrames; // frame i in readFrames[i % Depth]
    std::mutex mutex;
    std::condition_variable_any changed;
    // Under `mutex`: the number of the frame in each block once it has been read, counted
    // from 1 (0: none yet), how many frames a thread has started on, and how many the run
    // has taken.
    std::array<std::size_t, Depth> readNumbers{};
    std::size_t startedCount = 0;
    std::size_t takenCount = 0;
    // Last, so that they start when everything they use exists.
    std::vector<std::jthread> readers;
};

} // namespace reelmake
