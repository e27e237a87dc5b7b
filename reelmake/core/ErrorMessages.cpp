/*
 * Turns error codes into texts and delivers each to a single handler shared by the whole program.
 * ShowError looks the code up with errorMessage, adds the prefix and calls the handler, or writes
 * to standard error while none is installed. installErrorHandler swaps that shared handler, so a
 * change applies to the next error shown from anywhere.
 */
#include "core/ErrorMessages.h"

#include <cstdio>
#include <utility>

namespace reelmake {

namespace {

ErrorHandler& currentHandler() {
    static ErrorHandler handler;
    return handler;
}

} // namespace

std::string errorMessage(int code) {
    switch (code) {
    case ErrorCreateAvi:
        return "Unable to create avi file.\n";
    case ErrorNoBmpFiles:
        return "Unable to find .bmp files.\n";
    case ErrorFrameMismatch:
        return "Bitmap does not match frame size and color depth. SKipping frame.\n";
    case ErrorOpenBitmap:
        return "Unable to open bitmap file.\n";
    case ErrorBitmapMemory:
        return "Unable to allocate memory for bitmap.\n";
    case ErrorNotBitmap:
        return "File does not appear to be a bitmap.\n";
    case ErrorOpenWav:
        return "Unable to open wav file.\n";
    case ErrorNoTgaFiles:
        return "Unable to find .tga files.\n";
    case ErrorOpenTarga:
        return "Unable to open targa image file.\n";
    case ErrorTargaPalette:
        return "Unsupported Palette type in targa image file.\n";
    case ErrorTargaType:
        return "Unsupported targa image file type.\n";
    case ErrorCompressorFormat:
        return "The selected compression manager does not support this input file format.\n";
    case ErrorNoFrameRate:
        return "The frame rate must be at least 1 frame per second.\n";
    case ErrorSoundtrackNotStored:
        return "GIF and WebP movies have no sound. Leave the wav file out, or make an .avi "
               "or .mp4 movie.\n";
    case ErrorNoEncoder:
        return "This build has no encoder for that kind of movie.\n";
    // ErrorNone and numbers without a case, such as 12, end here; the empty text is what makes
    // ShowError return silently.
    default:
        return {};
    }
}

void ShowError(int code) {
    const std::string message = errorMessage(code);
    if (message.empty())
        return;
    // Code 10 gives "Error : Unable to open wav file." with the line feed already in the message,
    // so none is added on output.
    const std::string text = "Error : " + message;
    if (const ErrorHandler& handler = currentHandler())
        handler(code, text);
    else
        std::fputs(text.c_str(), stderr);
}

// The old handler is moved out to the caller, who can put it back later; installing an empty one
// restores standard error.
ErrorHandler installErrorHandler(ErrorHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace reelmake
