#include "library/ScreenItem.h"

#include "library/LibrarySet.h"

namespace vude {

void ScreenItem::computeExtent(const std::string& customName, LibrarySet& libraries) {
    extentTopLeft.setBoth(0);
    extentBottomRight.setBoth(0);
    if (kind == KindScreen) {
        if (const LibScreen* screen = libraries.screens.find(id))
            extentBottomRight.set(screen->width - 1, screen->height - 1);
    } else if (LibObject* object = libraries.objects.find(id)) {
        object->computeExtent(customName.empty() ? "Default" : customName, libraries.icons);
        extentTopLeft = object->extentTopLeft;
        extentBottomRight = object->extentBottomRight;
    }
}

} // namespace vude
