#include "library/ObjectPropertiesEdit.h"

#include "common/MessageBox.h"
#include "common/TypedIdentifier.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <algorithm>
#include <utility>

namespace vude {

namespace {

std::string blanksToUnderscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

struct CheckedId {
    bool acceptable = false;
    LibObject* parent = nullptr; // the default definition a customisation identifier names
};

// Both checks on the new identifier of `object`: its own identifier does not count as
// taken, and it cannot be its own parent.
CheckedId checkNewId(const LibrarySet& libraries, const LibObject& object,
                     const std::string& newId) {
    CheckedId checked;
    checked.acceptable = libraries.isNewIdAcceptable(newId, &object);
    if (checked.acceptable && isCustomisation(newId)) {
        LibObject* parent = libraries.objects.find(baseOf(newId));
        checked.parent = parent != &object ? parent : nullptr;
    }
    return checked;
}

} // namespace

bool fitRegionToCustomisedIcon(LibrarySet& libraries, LibObject& object) {
    if (object.hasActiveRegion == 0 || object.iconId.empty())
        return false;
    IconEntry* icon = libraries.icons.FindIcon(object.iconId);
    if (!icon)
        return false;
    libraries.icons.LoadIconBitmaps(*icon, std::string(customNameOf(object.id)), 0);
    const int width = icon->displayBitmap.GetBMPWidth();
    const int height = icon->displayBitmap.GetBMPHeight();
    // A bitmap that could not be read has no pixels to give the region.
    if (width <= 0 || height <= 0)
        return false;
    object.activeTopLeft.set(0, 0);
    object.activeBottomRight.set(width - 1, height - 1);
    return true;
}

ScreenItem* findPlacedItem(const LibrarySet& libraries, const PlacedItem& placed) {
    const LibScreen* screen = libraries.screens.find(placed.screenId);
    return screen ? screen->findItem(placed.itemNumber) : nullptr;
}

LibObject* findPlacedObject(const LibrarySet& libraries, const PlacedItem& placed) {
    const ScreenItem* item = findPlacedItem(libraries, placed);
    if (!item || item->kind != KindObject)
        return nullptr;
    return libraries.objects.find(item->id);
}

bool setPlacedPriority(LibrarySet& libraries, const PlacedItem& placed, std::int32_t priority) {
    ScreenItem* item = findPlacedItem(libraries, placed);
    if (!item)
        return false;
    item->priority = priority;
    libraries.markModified();
    return true;
}

AppliedObjectProperties applyObjectProperties(LibrarySet& libraries,
                                              const ObjectProperties& properties) {
    ScreenItem* item = findPlacedItem(libraries, properties.item);
    LibObject* object = findPlacedObject(libraries, properties.item);
    if (!item || !object)
        return {};
    const std::string newId = blanksToUnderscores(properties.idText);
    // Only what was typed is held to the limit: a longer identifier read from a file may
    // stay as it is while other fields change.
    const std::pair<std::string, const std::string*> identifiers[] = {
        {newId, &object->id},
        {blanksToUnderscores(properties.eventText), &object->event},
        {blanksToUnderscores(properties.iconText), &object->iconId}};
    for (const auto& [typed, current] : identifiers)
        if (typed != *current && !acceptTypedIdentifierLength(typed))
            return {};

    const CheckedId checked = checkNewId(libraries, *object, newId);
    if (!checked.acceptable)
        return {};
    if (isCustomisation(newId) && !checked.parent) {
        messageBox("Error: Invalid parent: " + std::string(baseOf(newId)) + " does not exist.",
                   MessagePlain);
        return {};
    }

    if (isCustomisation(object->id) && object->parent)
        object->parent->removeCustomisation(object);
    object->event = blanksToUnderscores(properties.eventText);
    object->defaultPrompt = blanksToUnderscores(properties.promptText);
    object->iconId = blanksToUnderscores(properties.iconText);
    object->areaType = properties.areaType;
    libraries.objects.rename(*object, newId);
    item->id = newId;

    AppliedObjectProperties applied;
    applied.accepted = true;
    // An object that is no longer a customisation keeps no link to its old default
    // definition, which would otherwise dangle once that definition is deleted.
    object->parent = checked.parent;
    if (checked.parent) {
        checked.parent->addCustomisation(object);
        applied.regionReset = fitRegionToCustomisedIcon(libraries, *object);
    }
    libraries.markModified();
    return applied;
}

AfterObjectProperties editPlacedObject(LibrarySet& libraries, const PlacedItem& placed) {
    // The texts outlive each showing: a refused entry is shown again.
    ObjectProperties properties;
    properties.item = placed;
    AfterObjectProperties afterCancel = AfterObjectProperties::Nothing;
    for (;;) {
        const ScreenItem* item = findPlacedItem(libraries, placed);
        if (!item || !findPlacedObject(libraries, placed))
            return afterCancel;
        properties.location = item->location;
        if (!editObjectProperties(libraries, properties))
            return AfterObjectProperties::RedrawMatrix;
        // From here on the dialog has written a priority at least once.
        afterCancel = AfterObjectProperties::RedrawMatrix;
        if (applyObjectProperties(libraries, properties).accepted)
            return AfterObjectProperties::UpdateAllScreenViews;
    }
}

} // namespace vude
