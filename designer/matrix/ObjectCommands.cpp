#include "matrix/ObjectCommands.h"

#include "common/DialogRequests.h"
#include "common/MessageBox.h"
#include "library/CustomisationName.h"
#include "library/Identifier.h"
#include "library/LibraryDialogs.h"
#include "library/LibrarySet.h"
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

MouseOutcome updateAll() {
    MouseOutcome outcome;
    outcome.updateAllScreenViews = true;
    return outcome;
}

} // namespace

ObjectCommands::ObjectCommands(LibrarySet& libraries, PixelMatrix& matrix, ViewMouseState& mouse)
    : libraries(libraries), matrix(matrix), mouse(mouse) {}

const ScreenItem* ObjectCommands::selected() const {
    return matrix.shownItem(matrix.selectedItem);
}

LibObject* ObjectCommands::selectedObject() const {
    const ScreenItem* item = selected();
    return item && item->kind == KindObject ? matrix.objectOfItem(item->itemNumber) : nullptr;
}

bool ObjectCommands::selectionTool() const {
    return matrix.tool == TOOL_SELECTION;
}

bool ObjectCommands::canInsertObject() const {
    return selectionTool() && !libraries.objects.empty();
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
    return selectionTool() && !libraries.screens.empty();
}

// Whether `screenId`, or a screen it places, directly or through others, is the shown one.
bool ObjectCommands::includesShownScreen(const std::string& screenId) const {
    std::set<std::string> seen;
    std::vector<std::string> toVisit{screenId};
    while (!toVisit.empty()) {
        const std::string id = std::move(toVisit.back());
        toVisit.pop_back();
        if (id == matrix.screenId)
            return true;
        if (!seen.insert(id).second)
            continue;
        if (const LibScreen* screen = libraries.screens.find(id))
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
    if (chosen && includesShownScreen(choice.chosen)) {
        messageBox("Error: Screen " + choice.chosen + " cannot be placed in screen " +
                       matrix.screenId + ": it would place the screen inside itself.",
                   MessageError);
    } else if (chosen) {
        outcome = startPlacement(KindScreen, choice.chosen, TOOL_INSERT);
        // Nested screens are kept only in the new screen file format.
        libraries.newFormatOnSave = true;
        libraries.screenFileNewFormat = true;
    }
    return outcome;
}

// The item follows the mouse from the matrix's top-left corner.
void ObjectCommands::followMouse(std::int16_t itemNumber) {
    mouse.movingItem = itemNumber;
    if (ScreenItem* item = matrix.shownItem(itemNumber)) {
        item->computeExtent(matrix.customName, libraries);
        item->location.set(std::max(-item->extentTopLeft.x, 0),
                           std::max(-item->extentTopLeft.y, 0));
        mouse.dropLocation = item->location;
    }
    mouse.dragMode = DRAG_ITEM;
    mouse.firstDrag = true;
    mouse.grabOffset = MatrixPoint{0, 0};
}

MouseOutcome ObjectCommands::startPlacement(std::uint8_t kind, const std::string& id,
                                            std::int32_t tool) {
    LibScreen* screen = matrix.shownScreen();
    if (!screen)
        return {};
    matrix.pendingId = id;
    matrix.pendingKind = kind;
    MouseOutcome outcome;
    MatrixPoint size;
    if (!matrix.fitsInMatrix(kind, id, size)) {
        screen->width = std::max(screen->width, size.x);
        screen->height = std::max(screen->height, size.y);
        if (!matrix.openScreen(matrix.screenId))
            return outcome;
        matrix.drawScreen();
        outcome.matrixResized = true;
    }
    matrix.setTool(tool, true);
    followMouse(screen->addItem(matrix.pendingId, MatrixPoint{0, 0}, kind, PriorityNormal));
    outcome.repaint = true;
    return outcome;
}

bool ObjectCommands::canAttachIcon() const {
    const LibObject* object = selectedObject();
    return selectionTool() && object && object->iconId.empty();
}

MouseOutcome ObjectCommands::attachIcon() {
    std::string name;
    LibObject* object = selectedObject();
    if (!object || !chooseIcon(libraries, name) || name.empty())
        return {};
    const std::int16_t itemNumber = matrix.selectedItem;
    object = selectedObject(); // found again: the dialog ran in between
    if (!object)
        return {};
    matrix.eraseItem(itemNumber, 1);
    object->iconId = name;
    MatrixPoint size;
    if (!matrix.fitsInMatrix(KindObject, object->id, size)) {
        object->iconId.clear();
        messageBox("Object would be too large for current matrix. Aborting.", MessageError);
        matrix.drawScreen();
        return repaint();
    }
    // The item is picked up; dropping it redraws every window, as the icon belongs to the
    // library object.
    matrix.setTool(TOOL_SELECTION, true);
    followMouse(itemNumber);
    mouse.refreshAllOnDrop = true;
    return repaint();
}

bool ObjectCommands::canRemoveIcon() const {
    const LibObject* object = selectedObject();
    return selectionTool() && object && !object->iconId.empty();
}

MouseOutcome ObjectCommands::removeIcon() {
    LibObject* object = selectedObject();
    if (!object)
        return {};
    object->iconId.clear();
    libraries.markModified();
    return updateAll();
}

bool ObjectCommands::canRemoveActiveRegion() const {
    const LibObject* object = selectedObject();
    return selectionTool() && object && object->hasActiveRegion;
}

// An object without an active region raises no event.
MouseOutcome ObjectCommands::removeActiveRegion() {
    LibObject* object = selectedObject();
    if (!object)
        return {};
    object->hasActiveRegion = 0;
    object->event.clear();
    libraries.markModified();
    return updateAll();
}

bool ObjectCommands::canRemoveObject() const {
    return selectionTool() && selected();
}

// Only the placement goes; the library object stays.
MouseOutcome ObjectCommands::removeObject() {
    if (!selected())
        return {};
    matrix.removeSelectedItem();
    matrix.selectedItem = NoItem;
    matrix.drawScreen();
    libraries.markModified();
    return repaint();
}

bool ObjectCommands::canMakeActive() const {
    const LibObject* object = selectedObject();
    return object && !object->hasActiveRegion;
}

MouseOutcome ObjectCommands::makeActive() {
    LibObject* object = selectedObject();
    ScreenItem* item = matrix.shownItem(matrix.selectedItem);
    if (!object || !item)
        return {};
    item->computeExtent(matrix.customName, libraries);
    object->hasActiveRegion = 1;
    object->activeTopLeft = item->extentTopLeft;
    object->activeBottomRight = item->extentBottomRight;
    libraries.markModified();
    return updateAll();
}

bool ObjectCommands::canAddCustomisation() const {
    const ScreenItem* item = selected();
    return selectedObject() && !isCustomisation(item->id);
}

MouseOutcome ObjectCommands::addCustomisation() {
    std::string name;
    if (!selectedObject() || !askNewId("New Object Customisation Id", name))
        return {};
    if (!acceptCustomisationName(name))
        return {};
    LibObject* base = selectedObject(); // found again: the dialog ran in between
    if (!base ||
        !acceptUnusedCustomisationName("Object " + base->id, name,
                                       libraries.objects.find(base->id + ":" + name) != nullptr))
        return {};
    LibObject copy;
    copy.copyFrom(*base);
    copy.reserved = 0;
    copy.id = base->id + ":" + name;
    LibObject& customisation = libraries.objects.append(std::move(copy));
    base->addCustomisation(&customisation);
    customisation.parent = base;
    fitRegionToCustomisedIcon(libraries, customisation);
    libraries.markModified();
    return {};
}

bool ObjectCommands::canCopy() const {
    return selected() != nullptr;
}

MouseOutcome ObjectCommands::copy() {
    const ScreenItem* item = selected();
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
    if (!libraries.objects.find(libraries.clipboardId))
        return {};
    return startPlacement(KindObject, libraries.clipboardId, TOOL_PASTE_COPY);
}

} // namespace vude
