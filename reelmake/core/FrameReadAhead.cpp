#include "core/FrameReadAhead.h"

#include <utility>

namespace reelmake {

FrameReadAhead::FrameReadAhead(std::vector<std::string> paths, bool tga,
                               std::vector<Prepare> preparations)
    : paths(std::move(paths)), tga(tga),
      preparations(preparations.empty() ? std::vector<Prepare>(1) : std::move(preparations)) {
    for (const Prepare& prepare : this->preparations)
        readers.emplace_back(
            [this, &prepare](std::stop_token stop) { readAll(std::move(stop), prepare); });
}

FrameReadAhead::~FrameReadAhead() {
    // The threads wait on the condition with their stop tokens; once all are asked to
    // stop, each is joined, before the blocks they write go.
    for (std::jthread& reader : readers)
        reader.request_stop();
    readers.clear();
}

const ReadAheadFrame& FrameReadAhead::next() {
    std::unique_lock lock(mutex);
    ++takenCount;
    changed.notify_all(); // the frame taken before is free for the readers
    const std::size_t slot = (takenCount - 1) % Depth;
    changed.wait(lock, [&] { return readNumbers[slot] == takenCount; });
    return readFrames[slot];
}

void FrameReadAhead::readAll(std::stop_token stop, const Prepare& prepare) {
    while (true) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex);
            if (startedCount == paths.size())
                return;
            index = startedCount++;
            // The block of frame `index` holds frame index - Depth, which the run hands
            // back when it takes the frame after that one.
            if (!changed.wait(lock, stop, [&] { return index + 1 < takenCount + Depth; }))
                return;
        }
        ReadAheadFrame& frame = readFrames[index % Depth];
        readFrameSilently(paths[index], tga, frame.read);
        frame.picture = prepare ? prepare(frame.read) : nullptr;
        const std::lock_guard lock(mutex);
        readNumbers[index % Depth] = index + 1;
        changed.notify_all();
    }
}

} // namespace reelmake
