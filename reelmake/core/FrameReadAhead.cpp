#include "core/FrameReadAhead.h"

#include <utility>

namespace reelmake {

FrameReadAhead::FrameReadAhead(std::vector<std::string> paths, bool tga, Prepare prepare)
    : paths(std::move(paths)), tga(tga), prepare(std::move(prepare)),
      reader([this](std::stop_token stop) { readAll(std::move(stop)); }) {}

const ReadAheadFrame& FrameReadAhead::next() {
    std::unique_lock lock(mutex);
    ++takenCount;
    changed.notify_all(); // the frame taken before is free for the reader
    changed.wait(lock, [this] { return readCount >= takenCount; });
    return readFrames[(takenCount - 1) % Depth];
}

void FrameReadAhead::readAll(std::stop_token stop) {
    for (std::size_t index = 0; index < paths.size(); ++index) {
        {
            // The slot of frame `index` holds frame index - Depth, which the run hands
            // back when it takes the frame after that one.
            std::unique_lock lock(mutex);
            if (!changed.wait(lock, stop, [&] { return index + 1 < takenCount + Depth; }))
                return;
        }
        ReadAheadFrame& frame = readFrames[index % Depth];
        readFrameSilently(paths[index], tga, frame.read);
        frame.picture = prepare ? prepare(frame.read) : nullptr;
        const std::lock_guard lock(mutex);
        ++readCount;
        changed.notify_all();
    }
}

} // namespace reelmake
