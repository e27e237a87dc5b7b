#pragma once

#include <string>

namespace reelmake {

// The settings of one run, filled afresh by the main dialog each time the user starts
// one. Names are kept as bytes, as the file system has them.
struct MovieSettings {
    // The start of the frame file names.
    std::string inputPrefix;
    // The movie's file name without its extension (see outputBaseOf).
    std::string outputBase;
    // Frames are Targa files rather than Windows bitmaps.
    bool useTga = false;
    unsigned frameRate = 15;
    // A key frame every so many frames.
    unsigned keyFrameRate = 1;
    // -1: the compressor's default quality.
    int quality = -1;
    // "DIB ": frames stored uncompressed unless the user picks a compressor.
    std::string compressionCode = "DIB ";
    bool promptForCompressor = true;
    // An optional WAV file to copy into the movie; empty for none.
    std::string soundtrackPath;
    // Each frame is drawn in the progress window while it is written.
    bool showFrames = true;
    // Set by the progress window's Abort button; a run stops before its next frame.
    bool abortRequested = false;
};

// The settings of the current run, shared by the dialog, the frame readers and the writer.
MovieSettings& movieSettings();

// The movie's file name with everything from its last "." removed; a name without a dot in
// its last path element is kept whole, so "clip.old.avi" gives "clip.old" and a dot in a
// folder name is never taken for the extension.
std::string outputBaseOf(const std::string& aviFileName);

// The pattern that finds the frames of a run: inputPrefix, "*." and "tga" or "bmp".
std::string searchPatternOf(const MovieSettings& settings);

// The movie file of a run: outputBase and ".avi".
std::string outputPathOf(const MovieSettings& settings);

// False when the movie file's name would be nothing but ".avi": the outputBase is empty or
// ends with a separator, as the name of a folder ("clips/") does.
bool hasMovieName(const MovieSettings& settings);

} // namespace reelmake
