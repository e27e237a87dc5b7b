#pragma once

#include "core/FfmpegHandles.h"

namespace reelmake {

// An FFmpeg output that writes into a file this program has opened itself, so that a muxer
// never opens a path of its own: what it writes lands in exactly that file.

struct DescriptorOutputFree {
    void operator()(AVIOContext* output) const;
};
using DescriptorOutputHandle = std::unique_ptr<AVIOContext, DescriptorOutputFree>;

// Writes and seeks through `descriptor`, which stays open while the handle lives; a write
// that fails sets the output's error. Empty when there is no memory for it.
DescriptorOutputHandle openDescriptorOutput(int descriptor);

} // namespace reelmake
