#pragma once

#include "core/Compressor.h"
#include "core/FrameHeader.h"
#include "core/FrameReaders.h"

#include <optional>
#include <string>

namespace reelmake {

// The compressor choice of a run, offered for the format of its first frame: the
// settings chosen, or none when the user cancelled. The windows show a dialog; a script
// gives its choice at once.
class CompressorChooser {
public:
    virtual ~CompressorChooser() = default;
    virtual std::optional<CompressorSettings> choose(const FrameHeader& reference,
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
    Written,   // the movie holds every frame that could be used (perhaps none, or fewer
               // when the user aborted)
    Cancelled, // the user cancelled the compressor choice; the file is empty
    Failed,    // an error code was shown and the run ended
};

// One run on the current run settings: finds the frames in `inputFolder`, writes the
// movie to the settings' output path, with the compressor chosen and the soundtrack.
// Errors are shown with ShowError; informational lines go to standard output.
MovieResult CreateMovie(const std::string& inputFolder, CompressorChooser& chooser,
                        MovieProgress& progress);

} // namespace reelmake
