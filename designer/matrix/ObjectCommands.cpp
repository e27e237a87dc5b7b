/*
 * Turns menu-style commands on the selected item or the libraries into library edits or into a
 * placement that the mouse finishes. The `can` methods answer whether a command applies now; the
 * commands look up the selection themselves and return an empty outcome when it has gone.
 * Inserting and pasting go through startPlacement, which leaves the pending item in the matrix and
 * the drag in the mouse state, and attachIcon picks up an existing item the same way. The other
 * changes are made at once in a LibraryEdit, whose commit redraws the windows, so most of them ask
 * for no repaint.
 */
#include "matrix/ObjectCommands.h"

#include "common/DialogRequests.h"
#include "common/MessageBox.h"
#include "library/CustomisationName.h"
#include "library/Identifier.h"
#include "library/LibraryDialogs.h"
#include "library/LibraryEdit.h"
#include "library/ObjectPropertiesEdit.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ViewMouseState.h"

#include <algorithm>
#include <set>

namespace vude {

namespace {

MouseOutcome repaint() {
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

} // namespace

ObjectCommands::ObjectCommands(LibrarySet& libraries, PixelMatrix& matrix, ViewMouseState& mouse)
    : libraries(libraries), matrix(matrix), mouse(mouse) {}

// Points into the library's records, so it is asked for anew after a dialog or an edit, not kept.
const ScreenItem* ObjectCommands::selected() const {
    return matrix.shownItem(matrix.selectedItem);
}

const LibObject* ObjectCommands::selectedObject() const {
    const ScreenItem* item = selected();
    // The kind is tested first because objectOfItem looks only for the id among the objects: a
    // nested screen with the same id as an object would otherwise pass for that object.
    return item && item->kind == KindObject ? matrix.objectOfItem(item->itemNumber) : nullptr;
}

bool ObjectCommands::selectionTool() const {
    return matrix.tool == TOOL_SELECTION;
}

bool ObjectCommands::canInsertObject() const {
    return selectionTool() && !libraries.objects().empty();
}

MouseOutcome ObjectCommands::insertFromLibrary() {
    LibraryChoice choice;
    const bool chosen =
        chooseFromLibrary(libraries, LibraryPart::Objects, "Select Library Object", choice);
    MouseOutcome outcome;
    if (chosen)
        outcome = startPlacement(KindObject, choice.chosen, TOOL_INSERT);
    return outcome;
}

bool ObjectCommands::canInsertScreen() const {
    return selectionTool() && !libraries.screens().empty();
}

// Whether `screenId`, or a screen it places, directly or through others, is the shown one.
bool ObjectCommands::includesShownScreen(const std::string& screenId) const {
    // Screens already looked into. They keep the walk finite when screens place each other in a
    // ring, and a screen reached by two ways is expanded once.
    std::set<std::string> seen;
    std::vector<std::string> toVisit{screenId};
    while (!toVisit.empty()) {
        const std::string id = std::move(toVisit.back());
        toVisit.pop_back();
        // Tested for the starting screen too, so choosing the shown screen itself is caught. With
        // A shown and B chosen, where B places C and C places A, the walk visits B, C, then A and
        // answers true.
        if (id == matrix.screenId)
            return true;
        if (!seen.insert(id).second)
            continue;
        // An id that is not in the library has no items to follow and adds nothing to the walk.
        if (const LibScreen* screen = libraries.screens().find(id))
            for (const ScreenItem& item : screen->items)
                if (item.kind == KindScreen)
                    toVisit.push_back(item.id);
    }
    return false;
}

MouseOutcome ObjectCommands::insertScreen() {
    LibraryChoice choice;
    const bool chosen =
        chooseFromLibrary(libraries, LibraryPart::Screens, "Select Library Screen", choice);
    MouseOutcome outcome;
    // Tested before startPlacement, so a refusal leaves the tool and the pending item as they
    // were.
    if (chosen && includesShownScreen(choice.chosen)) {
        messageBox("Error: Screen " + choice.chosen + " cannot be placed in screen " +
                       matrix.screenId + ": it would place the screen inside itself.",
                   MessageError);
    } else if (chosen) {
        outcome = startPlacement(KindScreen, choice.chosen, TOOL_INSERT);
    }
    return outcome;
}

// What is moving follows the mouse from the matrix's top-left corner.
void ObjectCommands::followMouse(std::int16_t itemNumber) {
    // Set before extentOfMoving, which gets the matrix and mouse state and not the item itself.
    // For the same reason callers set pendingId or attachedIcon before they call followMouse.
    mouse.movingItem = itemNumber;
    mouse.movingExtent = extentOfMoving(matrix, mouse);
    // Shifts the anchor just far enough that nothing lies left of or above the matrix. An extent
    // starting at (-3, 5) gives the drop location (3, 0): 3 columns to the right, and no shift
    // down as it already starts below the anchor.
    mouse.dropLocation = MatrixPoint{std::max(-mouse.movingExtent.topLeft.x, 0),
                                     std::max(-mouse.movingExtent.topLeft.y, 0)};
    mouse.dragMode = DRAG_ITEM;
    mouse.firstDrag = true;
    mouse.grabOffset = MatrixPoint{0, 0};
}

MouseOutcome ObjectCommands::startPlacement(std::uint8_t kind, const std::string& id,
                                            std::int32_t tool) {
    // Without a shown screen there is nothing to place on, and neither the matrix nor the mouse
    // state is touched.
    if (!matrix.shownScreen())
        return {};
    matrix.pendingId = id;
    matrix.pendingKind = kind;
    MouseOutcome outcome;
    MatrixPoint size;
    // Also fills `size`, which showAtLeast needs below when the item does not fit.
    if (!matrix.fitsInMatrix(kind, id, size)) {
        // Only the picture grows now; the screen grows when the item is dropped.
        if (!matrix.showAtLeast(size))
            return outcome;
        // Reported apart from the repaint, because showAtLeast has given the matrix new
        // dimensions.
        outcome.matrixResized = true;
    }
    matrix.setTool(tool, true);
    followMouse(NoItem);
    outcome.repaint = true;
    return outcome;
}

bool ObjectCommands::canAttachIcon() const {
    const LibObject* object = selectedObject();
    // An icon already waiting in attachedIcon belongs to an item still being moved, so a second
    // one cannot be attached until that ends.
    return selectionTool() && object && object->iconId.empty() && mouse.attachedIcon.empty();
}

MouseOutcome ObjectCommands::attachIcon() {
    std::string name;
    // The order matters: without a selected object no dialog opens, and a cancelled dialog or an
    // empty name ends the command before anything changes.
    if (!selectedObject() || !chooseIcon(libraries, name) || name.empty())
        return {};
    const std::int16_t itemNumber = matrix.selectedItem;
    const LibObject* object = selectedObject(); // found again: the dialog ran in between
    if (!object)
        return {};
    // The icon is tried on a copy, so the library object stays unchanged if the result does not
    // fit or the drop never comes.
    LibObject withIcon = *object;
    withIcon.iconId = name;
    MatrixPoint size;
    if (!matrix.fitsInMatrix(withIcon, size)) {
        messageBox("Object would be too large for current matrix. Aborting.", MessageError);
        return repaint();
    }
    // The item is picked up with its new icon; the drop gives the object the icon and the
    // item its place, as one edit.
    matrix.eraseItem(itemNumber, 1);
    matrix.setTool(TOOL_SELECTION, true);
    // Must be in place before followMouse, so that the extent of what moves can be worked out with
    // the new icon.
    mouse.attachedIcon = name;
    followMouse(itemNumber);
    return repaint();
}

bool ObjectCommands::canRemoveIcon() const {
    const LibObject* object = selectedObject();
    return selectionTool() && object && !object->iconId.empty();
}

MouseOutcome ObjectCommands::removeIcon() {
    const LibObject* object = selectedObject();
    if (!object)
        return {};
    // The title is built from the object before the change. Only the icon id is cleared: an active
    // region stays as it is.
    LibraryEdit edit(libraries, "Remove icon of " + object->id);
    edit.change(*object).iconId.clear();
    edit.commit();
    return {};
}

bool ObjectCommands::canRemoveActiveRegion() const {
    const LibObject* object = selectedObject();
    return selectionTool() && object && object->hasActiveRegion;
}

// An object without an active region raises no event.
MouseOutcome ObjectCommands::removeActiveRegion() {
    const LibObject* object = selectedObject();
    if (!object)
        return {};
    LibraryEdit edit(libraries, "Remove active region of " + object->id);
    LibObject& changed = edit.change(*object);
    // The old corners stay in the record, where the cleared flag puts them out of use; makeActive
    // writes both corners again.
    changed.hasActiveRegion = 0;
    changed.event.clear();
    edit.commit();
    return {};
}

bool ObjectCommands::canRemoveObject() const {
    return selectionTool() && selected();
}

// Only the placement goes; the library object stays.
MouseOutcome ObjectCommands::removeObject() {
    const ScreenItem* item = selected();
    if (!item)
        return {};
    LibraryEdit edit(libraries, "Remove " + item->id + " from " + matrix.screenId);
    // The screen is there, since selected() has just found the item in it.
    edit.screen(matrix.screenId)->removeItem(item->itemNumber);
    // Cleared before the commit, because the commit makes the windows select their item again by
    // its number, and this one no longer exists.
    matrix.selectedItem = NoItem;
    edit.commit();
    return repaint();
}

bool ObjectCommands::canMakeActive() const {
    const LibObject* object = selectedObject();
    return object && !object->hasActiveRegion;
}

MouseOutcome ObjectCommands::makeActive() {
    const LibObject* object = selectedObject();
    const ScreenItem* item = matrix.shownItem(matrix.selectedItem);
    if (!object || !item)
        return {};
    // The new region is the whole extent of the object as placed on this screen, with the screen's
    // customisation taken into account. The corners are relative to the item's location, as the
    // object's record needs them, since several items may place the same object.
    const Extent extent = matrix.placedExtent(item->kind, item->id);
    LibraryEdit edit(libraries, "Make " + object->id + " active");
    LibObject& changed = edit.change(*object);
    changed.hasActiveRegion = 1;
    changed.activeTopLeft = extent.topLeft;
    changed.activeBottomRight = extent.bottomRight;
    edit.commit();
    return {};
}

bool ObjectCommands::canAddCustomisation() const {
    const ScreenItem* item = selected();
    // selectedObject() comes first: it is null without a selected item, so `item` is not read
    // then. A customisation cannot be customised again.
    return selectedObject() && !isCustomisation(item->id);
}

MouseOutcome ObjectCommands::addCustomisation() {
    std::string name;
    if (!selectedObject() || !askNewId("New Object Customisation Id", name))
        return {};
    // The name is checked by itself first; whether the base object already has a customisation of
    // that name can be told only once the base is found again.
    if (!acceptCustomisationName(name))
        return {};
    const LibObject* base = selectedObject(); // found again: the dialog ran in between
    if (!base ||
        !acceptUnusedCustomisationName("Object " + base->id, name,
                                       libraries.objects().find(base->id + ":" + name) != nullptr))
        return {};
    LibObject copy;
    copy.copyFrom(*base);
    copy.reserved = 0;
    // The id joins base and name with a colon: base "Button" and name "Blue" give "Button:Blue",
    // the same id the lookup above tested.
    copy.id = base->id + ":" + name;
    LibraryEdit edit(libraries, "Add customisation " + copy.id);
    // The links below must point to the record that the edit holds, not to the local copy, which
    // has been moved from. Parent and customisation are linked both ways within the one edit.
    LibObject& customisation = edit.add(std::move(copy));
    LibObject& parent = edit.change(*base);
    parent.addCustomisation(&customisation);
    customisation.parent = &parent;
    fitRegionToCustomisedIcon(libraries.icons, customisation);
    edit.commit();
    return {};
}

bool ObjectCommands::canCopy() const {
    return selected() != nullptr;
}

MouseOutcome ObjectCommands::copy() {
    const ScreenItem* item = selected();
    // Only id and kind are kept, in the library set and not in the window, so a paste uses the
    // object as it is by then. Copying with nothing selected empties the clipboard, which turns
    // both paste commands off.
    libraries.clipboardId = item ? item->id : std::string();
    libraries.clipboardKind = item ? item->kind : std::uint8_t(KindObject);
    return {};
}

bool ObjectCommands::canPasteObject() const {
    return !libraries.clipboardId.empty();
}

MouseOutcome ObjectCommands::pasteObject() {
    return startPlacement(libraries.clipboardKind, libraries.clipboardId, TOOL_INSERT);
}

bool ObjectCommands::canPasteCopy() const {
    return !libraries.clipboardId.empty() && libraries.clipboardKind == KindObject;
}

MouseOutcome ObjectCommands::pasteCopy() {
    // The object may have been removed from the library since it was copied.
    if (!libraries.objects().find(libraries.clipboardId))
        return {};
    // Differs from pasteObject in the tool, by which the drop can tell a new copy of the object
    // from another placement of it.
    return startPlacement(KindObject, libraries.clipboardId, TOOL_PASTE_COPY);
}

} // namespace vude
