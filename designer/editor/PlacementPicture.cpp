/*
 * Makes the see-through picture that follows the mouse during a placement. An object yields a copy
 * of its icon's display bitmap; a screen is drawn into a temporary matrix of its own, after which
 * the pixels that no item owns are cleared. Either way a null image means there is nothing to
 * show.
 */
#include "editor/PlacementPicture.h"

#include "common/MessageBox.h"
#include "library/LibrarySet.h"
#include "matrix/PixelMatrix.h"

namespace vude {

namespace {

QImage objectPicture(LibrarySet& libraries, const std::string& customName, const std::string& id) {
    const LibObject* object = libraries.objects().find(id);
    IconEntry* icon = object ? libraries.icons.FindIcon(object->iconId) : nullptr;
    if (!icon)
        return {};
    libraries.icons.LoadIconBitmaps(*icon, customName.empty() ? "Default" : customName,
                                    libraries.icons.matchMode);
    // A deep copy, so the picture shares no pixels with the icon entry, whose bitmaps can be
    // loaded again for another customisation.
    return icon->displayBitmap.image().copy();
}

QImage screenPicture(LibrarySet& libraries, const std::string& id) {
    // Whatever drawing the screen would say is said again at the drop, where it counts.
    const MessageHandler previous =
        installMessageHandler([](const std::string&, int) { return MessageAnswer::No; });
    PixelMatrix screen(libraries);
    screen.layers = LAYER_PICTURE;
    const bool drawn = screen.openScreen(id) && screen.drawScreen();
    // Put back before the early return below; otherwise the silent handler would go on answering
    // No to every later message.
    installMessageHandler(previous);
    if (!drawn)
        return {};
    // The loop writes QRgb values straight into the rows, which needs 32-bit pixels with an alpha
    // channel.
    QImage picture = screen.matrixBitmap.image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (screen.pixels[static_cast<std::size_t>(y) * picture.width() + x].owner == NoItem)
                row[x] = qRgba(0, 0, 0, 0);
    }
    return picture;
}

} // namespace

QImage placementPicture(LibrarySet& libraries, const std::string& customName, std::uint8_t kind,
                        const std::string& id) {
    return kind == KindScreen ? screenPicture(libraries, id)
                              : objectPicture(libraries, customName, id);
}

} // namespace vude
