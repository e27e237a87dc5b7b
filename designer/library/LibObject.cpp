#include "library/LibObject.h"

#include "icons/IconLibrary.h"

#include <algorithm>

namespace vude {

void LibObject::addCustomisation(LibObject* child) {
    customisations.push_back(child);
}

int LibObject::removeCustomisation(LibObject* child) {
    std::erase(customisations, child);
    return static_cast<int>(customisations.size());
}

void LibObject::copyFrom(const LibObject& other) {
    id = other.id;
    reserved = other.reserved;
    iconId = other.iconId;
    hasActiveRegion = other.hasActiveRegion;
    activeTopLeft = other.activeTopLeft;
    activeBottomRight = other.activeBottomRight;
    event = other.event;
    areaType = other.areaType;
    defaultPrompt = other.defaultPrompt;
}

void LibObject::computeExtent(const std::string& customName, IconLibrary& icons) {
    std::optional<IconLibrary::Size> icon;
    if (!iconId.empty())
        icon = icons.iconSize(iconId, customName);

    extentTopLeft.setBoth(0);
    extentBottomRight.setBoth(0);
    if (hasActiveRegion == 1) {
        extentTopLeft.set(std::min(activeTopLeft.x, 0), std::min(activeTopLeft.y, 0));
        extentBottomRight.set(std::max(activeBottomRight.x, 0), std::max(activeBottomRight.y, 0));
    }
    if (icon) {
        // The icon's top-left pixel lies on the anchor.
        extentTopLeft.set(std::min(extentTopLeft.x, icon->width - 1),
                          std::min(extentTopLeft.y, icon->height - 1));
        extentBottomRight.set(std::max(extentBottomRight.x, icon->width - 1),
                              std::max(extentBottomRight.y, icon->height - 1));
    }
}

} // namespace vude
