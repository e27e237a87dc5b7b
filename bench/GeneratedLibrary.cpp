/*
 * Counts messages instead of showing them, and shares generated libraries between cases. Each
 * QuietMessages restores the handler it replaced, so nested ones must end in reverse order.
 * generatedFolder keeps one entry per object count.
 */
#include "GeneratedLibrary.h"

#include <QTemporaryDir>
#include <map>

namespace vude::bench {

QuietMessages::QuietMessages()
    : previous(installMessageHandler([this](const std::string&, int kind) {
          ++count;
          return kind == MessageQuestion ? MessageAnswer::No : MessageAnswer::Ok;
      })) {}

QuietMessages::~QuietMessages() {
    installMessageHandler(std::move(previous));
}

const std::string* generatedFolder(const LargeLibrary& library) {
    struct Generated {
        QTemporaryDir directory;
        std::string path;
        bool written = false;
    };
    // Map entries stay in place as sizes are added, so returned pointers remain valid.
    static std::map<int, Generated> folders;
    const auto [entry, isNew] = folders.try_emplace(library.objectCount);
    Generated& generated = entry->second;
    // A failed attempt keeps its entry, so later calls return null without trying again.
    if (isNew && generated.directory.isValid()) {
        generated.path = generated.directory.path().toStdString() + "/";
        generated.written = library.writeTo(generated.path) && library.writeIconsTo(generated.path);
    }
    return generated.written ? &generated.path : nullptr;
}

} // namespace vude::bench
