#include "library/ObjectPropertiesEdit.h"

#include "common/MessageBox.h"
#include "common/TypedIdentifier.h"
#include "library/Identifier.h"
#include "library/ItemFit.h"
#include "library/LibraryEdit.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vude {

namespace {

std::string blanksToUnderscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

struct CheckedId {
    bool acceptable = false;
    const LibObject* parent = nullptr; // the default definition a customisation identifier names
};

// Both checks on the new identifier of `object`: its own identifier does not count as
// taken, and it cannot be its own parent.
CheckedId checkNewId(const LibrarySet& libraries, const LibObject& object,
                     const std::string& newId) {
    CheckedId checked;
    checked.acceptable = libraries.isNewIdAcceptable(newId, &object);
    if (checked.acceptable && isCustomisation(newId)) {
        const LibObject* parent = libraries.objects().find(baseOf(newId));
        checked.parent = parent != &object ? parent : nullptr;
    }
    return checked;
}

} // namespace

bool fitRegionToCustomisedIcon(IconLibrary& icons, LibObject& object) {
    if (object.hasActiveRegion == 0 || object.iconId.empty())
        return false;
    IconEntry* icon = icons.FindIcon(object.iconId);
    if (!icon)
        return false;
    icons.LoadIconBitmaps(*icon, std::string(customNameOf(object.id)), 0);
    const int width = icon->displayBitmap.GetBMPWidth();
    const int height = icon->displayBitmap.GetBMPHeight();
    // A bitmap that could not be read has no pixels to give the region.
    if (width <= 0 || height <= 0)
        return false;
    object.activeTopLeft.set(0, 0);
    object.activeBottomRight.set(width - 1, height - 1);
    return true;
}

const ScreenItem* findPlacedItem(const LibrarySet& libraries, const PlacedItem& placed) {
    const LibScreen* screen = libraries.screens().find(placed.screenId);
    return screen ? screen->findItem(placed.itemNumber) : nullptr;
}

const LibObject* findPlacedObject(const LibrarySet& libraries, const PlacedItem& placed) {
    const ScreenItem* item = findPlacedItem(libraries, placed);
    if (!item || item->kind != KindObject)
        return nullptr;
    return libraries.objects().find(item->id);
}

bool setPlacedPriority(LibrarySet& libraries, const PlacedItem& placed, std::int32_t priority) {
    const ScreenItem* item = findPlacedItem(libraries, placed);
    if (!item)
        return false;
    LibraryEdit edit(libraries, "Priority of " + item->id);
    edit.screen(placed.screenId)->findItem(placed.itemNumber)->priority = priority;
    edit.commit();
    return true;
}

namespace {

// The identifier the dialog's texts give `object`, once they pass every check: only what
// was typed is held to the length limit (a longer identifier read from a file may stay as
// it is while other fields change), the identifier must be acceptable as a new one (the
// object's own does not count as taken), and a customisation needs its default
// definition, which is refused with a message when it is not there.
std::optional<CheckedId> checkedValues(const LibrarySet& libraries, const LibObject& object,
                                       const ObjectProperties& properties, std::string& newId) {
    newId = blanksToUnderscores(properties.idText);
    const std::pair<std::string, const std::string*> identifiers[] = {
        {newId, &object.id},
        {blanksToUnderscores(properties.eventText), &object.event},
        {blanksToUnderscores(properties.iconText), &object.iconId}};
    for (const auto& [typed, current] : identifiers)
        if (typed != *current && !acceptTypedIdentifierLength(typed))
            return std::nullopt;
    const CheckedId checked = checkNewId(libraries, object, newId);
    if (!checked.acceptable)
        return std::nullopt;
    if (isCustomisation(newId) && !checked.parent) {
        messageBox("Error: Invalid parent: " + std::string(baseOf(newId)) + " does not exist.",
                   MessagePlain);
        return std::nullopt;
    }
    return checked;
}

void writeTexts(LibObject& object, const ObjectProperties& properties) {
    object.event = blanksToUnderscores(properties.eventText);
    object.defaultPrompt = blanksToUnderscores(properties.promptText);
    object.iconId = blanksToUnderscores(properties.iconText);
    object.areaType = properties.areaType;
}

// Links `object`, changed by `edit`, to its default definition `parent`, when it has one:
// an object that is no longer a customisation keeps no link to its old default
// definition, which would otherwise dangle once that definition is deleted. Answers
// whether the object's region was reset to its customised icon.
bool linkToParent(LibraryEdit& edit, LibObject& object, const LibObject* parent) {
    object.parent = nullptr;
    if (!parent)
        return false;
    LibObject& linked = edit.change(*parent);
    linked.addCustomisation(&object);
    object.parent = &linked;
    return fitRegionToCustomisedIcon(edit.libraries().icons, object);
}

} // namespace

AppliedObjectProperties applyObjectProperties(LibrarySet& libraries,
                                              const ObjectProperties& properties) {
    const LibObject* object = findPlacedObject(libraries, properties.item);
    if (!object)
        return {};
    std::string newId;
    const std::optional<CheckedId> checked = checkedValues(libraries, *object, properties, newId);
    if (!checked)
        return {};

    LibraryEdit edit(libraries, "Properties of " + object->id);
    LibObject& changed = edit.change(*object);
    if (isCustomisation(changed.id) && changed.parent)
        edit.change(*changed.parent).removeCustomisation(&changed);
    writeTexts(changed, properties);
    edit.rename(changed, newId);
    ScreenItem& item = *edit.screen(properties.item.screenId)->findItem(properties.item.itemNumber);
    item.id = newId;
    item.priority = properties.priority;
    AppliedObjectProperties applied;
    applied.accepted = true;
    applied.regionReset = linkToParent(edit, changed, checked->parent);
    edit.commit();
    return applied;
}

std::int16_t addNamedObject(LibrarySet& libraries, const std::string& screenId,
                            const LibObject& created, MatrixPoint location) {
    ObjectProperties properties;
    properties.item = {screenId, NoItem};
    properties.newObject = created;
    properties.location = location;
    for (;;) {
        if (!libraries.screens().find(screenId) || !editObjectProperties(libraries, properties))
            return NoItem;
        std::string newId;
        const std::optional<CheckedId> checked =
            checkedValues(libraries, *properties.newObject, properties, newId);
        if (!checked)
            continue;
        LibObject named = *properties.newObject;
        named.id = newId;
        writeTexts(named, properties);
        LibraryEdit edit(libraries, "New object " + newId);
        LibScreen* screen = edit.screen(screenId);
        if (!screen)
            return NoItem;
        LibObject& added = edit.add(std::move(named));
        linkToParent(edit, added, checked->parent);
        const std::string_view custom = customNameOf(screenId);
        const Extent extent =
            added.extent(custom.empty() ? "Default" : std::string(custom), libraries.icons);
        const std::int16_t item =
            addFittedItem(*screen, KindObject, newId, extent, location, properties.priority);
        if (item == NoItem)
            return NoItem;
        edit.commit();
        return item;
    }
}

ObjectPropertiesOutcome editPlacedObject(LibrarySet& libraries, const PlacedItem& placed) {
    // The texts outlive each showing: a refused entry is shown again.
    ObjectProperties properties;
    properties.item = placed;
    ObjectPropertiesOutcome afterCancel = ObjectPropertiesOutcome::NotShown;
    for (;;) {
        const ScreenItem* item = findPlacedItem(libraries, placed);
        if (!item || !findPlacedObject(libraries, placed))
            return afterCancel;
        properties.location = item->location;
        properties.priority = item->priority;
        if (!editObjectProperties(libraries, properties))
            return ObjectPropertiesOutcome::Cancelled;
        // From here on the dialog has been shown.
        afterCancel = ObjectPropertiesOutcome::Cancelled;
        if (applyObjectProperties(libraries, properties).accepted)
            return ObjectPropertiesOutcome::Accepted;
    }
}

} // namespace vude
