/*
 * Asks for one screen by its identifier in a modal list and hands the pick back through `choice`,
 * which stays untouched when the function returns false.
 */
#include "ui/ScreenListChoice.h"

#include "common/Latin1.h"
#include "library/LibrarySet.h"

#include <QApplication>
#include <QInputDialog>

namespace vude {

bool chooseScreenFromList(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                          LibraryChoice& choice) {
    if (part != LibraryPart::Screens || libraries.screens.empty())
        return false;
    QStringList identifiers;
    identifiers.reserve(libraries.screenCount());
    for (const LibScreen& screen : libraries.screens)
        identifiers.append(toQString(screen.id));
    // This flag, not the returned text, tells OK from Cancel.
    bool chosen = false;
    const QString identifier =
        QInputDialog::getItem(QApplication::activeWindow(), toQString(caption),
                              QStringLiteral("Screen:"), identifiers, 0, false, &chosen);
    if (!chosen)
        return false;
    // The list shows decoded text, so the pick is turned back into Latin-1 bytes.
    choice.chosen = toLatin1Bytes(identifier);
    return true;
}

} // namespace vude
