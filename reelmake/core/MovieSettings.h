#pragma once

#include <string>

namespace reelmake {

// The kinds of movie file: AVI, the format of the movie maker's own dialogs, and the
// formats that READMEs, wikis and slides play.
enum class MovieContainer { Avi, Mp4, Gif, WebP };

// The settings of one run, filled afresh by the main dialog each time the user starts
// one. Names are kept as bytes, as the file system has them.
struct MovieSettings {
    // The start of the frame file names.
    std::string inputPrefix;
    // The movie's file name without its extension (see outputBaseOf), and the extension
    // it takes (see outputExtensionOf).
    std::string outputBase;
    std::string outputExtension = ".avi";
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

// The extension of the movie file for the name the user gave: ".mp4", ".gif" or ".webp"
// as the name has it, in any case; ".avi" for any other name, as an AVI movie is always
// called.
std::string outputExtensionOf(const std::string& fileName);

// The kind of movie an extension of outputExtensionOf names.
MovieContainer containerOf(const std::string& outputExtension);

// Whether movies of the kind can have a soundtrack: GIF and WebP movies cannot.
bool holdsSound(MovieContainer container);

// The movie file of a run: outputBase and outputExtension.
std::string outputPathOf(const MovieSettings& settings);

// False when the movie file's name would be nothing but its extension: the outputBase is
// empty or ends with a separator, as the name of a folder ("clips/") does.
bool hasMovieName(const MovieSettings& settings);

} // namespace reelmake
