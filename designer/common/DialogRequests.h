#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vude {

// The small questions that the designer's commands ask the user. The windows answer them
// with modal dialogs, tests with scripted answers; each returns false when cancelled.

// Size and flags of a new screen ("LCD Matrix Parameters").
struct MatrixParameters {
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    bool fullScreen = false;
    bool includeInOutput = false;
};

// Shows `parameters` and, on OK, leaves the user's values in it.
bool askMatrixParameters(MatrixParameters& parameters);

// A screen's new size ("New Matrix Size"); numbers as typed, not range-checked.
struct MatrixSize {
    std::int32_t height = 0;
    std::int32_t width = 0;
};

// Shows `size` and, on OK, leaves the user's values in it.
bool askMatrixSize(MatrixSize& size);

// Asks for an identifier ("New ID"), starting from `text` and leaving the accepted entry in
// it, upper-cased with blanks turned into "_". An empty `caption` keeps "New ID". An entry
// longer than LongestTypedIdentifier is refused with a message and asked for again.
bool askNewId(const std::string& caption, std::string& text);

// Asks where to save a file, offering the files that `filter` describes (as "Bitmaps
// (*.bmp)"). On OK, `path` holds the path chosen, exactly as chosen: no extension is added.
bool askSaveFileName(const std::string& filter, std::string& path);

// Asks for an existing file: the dialog starts in `folder` with `fileName` offered and lists
// only the files that `filter` describes (as "VUDE Library (vude_lib.dat)"). On OK, `path`
// holds the full path of the file chosen.
struct OpenFileRequest {
    std::string filter;
    std::string folder;
    std::string fileName;
};
bool askOpenFileName(const OpenFileRequest& request, std::string& path);

struct DialogHandlers {
    std::function<bool(MatrixParameters&)> matrixParameters;
    std::function<bool(const std::string& caption, std::string& text)> newId;
    std::function<bool(MatrixSize&)> matrixSize;
    std::function<bool(const std::string& filter, std::string& path)> saveFileName;
    std::function<bool(const OpenFileRequest& request, std::string& path)> openFileName;
};

// Replaces the handlers and returns the ones it replaces. A question without a handler
// is answered as cancelled.
DialogHandlers installDialogHandlers(DialogHandlers handlers);

} // namespace vude
