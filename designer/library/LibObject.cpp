/*
 * Keeps an object's links to its customisations, copies its stored definition and works out the
 * rectangle it covers relative to its anchor pixel.
 */
#include "library/LibObject.h"

#include "icons/IconLibrary.h"

#include <algorithm>

namespace vude {

void LibObject::addCustomisation(LibObject* child) {
    customisations.push_back(child);
}

// The child's own `parent` is not cleared here. A child that is not in the list changes nothing.
int LibObject::removeCustomisation(const LibObject* child) {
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

Extent LibObject::extent(const std::string& customName, IconLibrary& icons) const {
    std::optional<IconLibrary::Size> icon;
    if (!iconId.empty())
        icon = icons.iconSize(iconId, customName);

    Extent extent;
    // Only the value 1 counts as having a region. The 0 draws the anchor in: a region from 10 to
    // 30 gives 0 to 30.
    if (hasActiveRegion == 1) {
        extent.topLeft.set(std::min(activeTopLeft.x, 0), std::min(activeTopLeft.y, 0));
        extent.bottomRight.set(std::max(activeBottomRight.x, 0), std::max(activeBottomRight.y, 0));
    }
    // The result spans region and icon together: a region from -5 to 8 with an icon 16 wide gives
    // -5 to 15.
    if (icon) {
        // The icon's top-left pixel lies on the anchor.
        extent.topLeft.set(std::min(extent.topLeft.x, icon->width - 1),
                           std::min(extent.topLeft.y, icon->height - 1));
        extent.bottomRight.set(std::max(extent.bottomRight.x, icon->width - 1),
                               std::max(extent.bottomRight.y, icon->height - 1));
    }
    return extent;
}

} // namespace vude
