#pragma once

#include <functional>
#include <string>

namespace reelmake {

// The codes of the movie maker's error messages. Code 0 shows nothing.
enum ErrorCode : int {
    ErrorNone = 0,
    ErrorCreateAvi = 4,
    ErrorNoBmpFiles = 5,
    ErrorFrameMismatch = 6,
    ErrorOpenBitmap = 7,
    ErrorBitmapMemory = 8,
    ErrorNotBitmap = 9,
    ErrorOpenWav = 10,
    ErrorNoTgaFiles = 11,
    ErrorOpenTarga = 13,
    ErrorTargaPalette = 14,
    ErrorTargaType = 15,
    ErrorCompressorFormat = 16,
    // Refused before a run starts: a movie must show at least one frame a second.
    ErrorNoFrameRate = 20,
    // Refused before a run starts: GIF and WebP movies have no sound.
    ErrorSoundtrackNotStored = 21,
    // This FFmpeg build has no encoder for the kind of movie asked for.
    ErrorNoEncoder = 22,
};

// The caption of the box that shows an error.
inline const std::string ErrorCaption = "Reelmake Error";

// The message of a code, ending with a line feed; empty for 0 and for unknown codes.
std::string errorMessage(int code);

// Shows "Error : " and the message of `code` and returns when the user has closed it.
// Nothing is shown for a code without a message.
void ShowError(int code);

// Receives the code and the full text ("Error : " and the message) of every error shown.
using ErrorHandler = std::function<void(int code, const std::string& text)>;

// Replaces the handler and returns the one it replaces. The windows install one that
// shows a warning box with ErrorCaption and OK; with none installed the text goes to
// standard error.
ErrorHandler installErrorHandler(ErrorHandler handler);

} // namespace reelmake
