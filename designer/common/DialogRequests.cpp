#include "common/DialogRequests.h"

#include <utility>

namespace vude {

namespace {

DialogHandlers& currentHandlers() {
    static DialogHandlers handlers;
    return handlers;
}

} // namespace

bool askMatrixParameters(MatrixParameters& parameters) {
    const auto& ask = currentHandlers().matrixParameters;
    return ask && ask(parameters);
}

bool askNewId(const std::string& caption, std::string& text) {
    const auto& ask = currentHandlers().newId;
    return ask && ask(caption, text);
}

DialogHandlers installDialogHandlers(DialogHandlers handlers) {
    return std::exchange(currentHandlers(), std::move(handlers));
}

} // namespace vude
