#pragma once

#include "core/Compressor.h"
#include "core/FrameHeader.h"
#include "core/FrameReaders.h"

#include <optional>
#include <string>

namespace reelmake {

// The compressor choice of a run, offered for its first frame (`reference` and its bits, for
// a preview): the settings chosen, or none when the user cancelled. The windows show a
// dialog; a script gives its choice at once.
class CompressorChooser {
public:
    virtual ~CompressorChooser() = default;
    virtual std::optional<CompressorSettings> choose(const FrameHeader& reference,
                                                     const FrameBits& referenceBits,
                                                     const CompressorSettings& initial) = 0;
};

// The progress window of a run. Every call returns before the run goes on.
class MovieProgress {
public:
    virtual ~MovieProgress() = default;
    // The preview area takes the size of the first frame.
    virtual void resizePreview(int /*width*/, int /*height*/) {}
    // Frame `index` of 0 to `lastIndex` is about to be read.
    virtual void progress(int /*index*/, int /*lastIndex*/) {}
    // A frame about to be written, to be drawn at its own size.
    virtual void showFrame(const FrameHeader& /*header*/, const FrameBits& /*bits*/) {}
};

enum class MovieResult {
    Written,   // the movie holds every frame that could be used (fewer when the user
               // aborted) and stands at the output path
    Cancelled, // the user cancelled the compressor choice, or aborted before the first
               // frame; no movie was written
    Failed,    // an error code was shown and the run ended without a movie; frames that
               // were found but none of which could be used end it so too
};

// One run on the current run settings: finds the frames in `inputFolder` and writes the
// movie with the compressor chosen and the soundtrack. The movie takes the place of the
// file at the settings' output path only when the run ends Written; otherwise that file
// is left as it was and nothing of the run stays on disk. Errors are shown with
// ShowError; informational lines go to standard output.
MovieResult CreateMovie(const std::string& inputFolder, CompressorChooser& chooser,
                        MovieProgress& progress);

} // namespace reelmake
