/*
 * Passes each question to the handler installed for it and returns its answer. The handlers sit in
 * one static object, which installDialogHandlers exchanges as a whole.
 */
#include "common/DialogRequests.h"

#include "common/TypedIdentifier.h"

#include <utility>

namespace vude {

namespace {

DialogHandlers& currentHandlers() {
    static DialogHandlers handlers;
    return handlers;
}

} // namespace

bool askMatrixParameters(MatrixParameters& parameters) {
    // An empty std::function throws when called, so it is tested first.
    const auto& ask = currentHandlers().matrixParameters;
    return ask && ask(parameters);
}

bool askMatrixSize(MatrixSize& size) {
    const auto& ask = currentHandlers().matrixSize;
    return ask && ask(size);
}

bool askNewId(const std::string& caption, std::string& text) {
    const auto& ask = currentHandlers().newId;
    // The same `text` goes into each new round; only cancelling or a missing handler ends the loop
    // with false.
    while (ask && ask(caption, text))
        if (acceptTypedIdentifierLength(text))
            return true;
    return false;
}

bool askSaveFileName(const std::string& filter, std::string& path) {
    const auto& ask = currentHandlers().saveFileName;
    return ask && ask(filter, path);
}

bool askOpenFileName(const OpenFileRequest& request, std::string& path) {
    const auto& ask = currentHandlers().openFileName;
    return ask && ask(request, path);
}

DialogHandlers installDialogHandlers(DialogHandlers handlers) {
    return std::exchange(currentHandlers(), std::move(handlers));
}

} // namespace vude
