#pragma once

#include "matrix/MouseTools.h"

#include <cstdint>
#include <string>

namespace vude {

class LibrarySet;
class PixelMatrix;
struct LibObject;
struct ScreenItem;
struct ViewMouseState;

// The commands of a screen window that add, change and remove the items of its screen and
// the library objects they place: inserting and pasting (the new item then follows the
// mouse until a click drops it), icons and active regions, customisations, copy. Works on
// the window's matrix and mouse state as the mouse tools do.
class ObjectCommands {
public:
    ObjectCommands(LibrarySet& libraries, PixelMatrix& matrix, ViewMouseState& mouse);

    MouseOutcome insertFromLibrary();
    bool canInsertObject() const;
    // Refuses, with a message, a screen that holds the shown screen, directly or through
    // others: placing it would put the screen inside itself.
    MouseOutcome insertScreen();
    bool canInsertScreen() const;
    MouseOutcome attachIcon();
    bool canAttachIcon() const;
    MouseOutcome removeIcon();
    bool canRemoveIcon() const;
    MouseOutcome removeActiveRegion();
    bool canRemoveActiveRegion() const;
    MouseOutcome removeObject();
    bool canRemoveObject() const;
    MouseOutcome makeActive();
    bool canMakeActive() const;
    // Refuses, with a message, a name that could not be part of a file name.
    MouseOutcome addCustomisation();
    bool canAddCustomisation() const;
    MouseOutcome copy();
    bool canCopy() const;
    MouseOutcome pasteObject();
    bool canPasteObject() const;
    MouseOutcome pasteCopy();
    bool canPasteCopy() const;

    // Starts placing object (`kind` 0) or screen (1) `id` with `tool`: the new item follows
    // the mouse from the matrix's top-left corner, the picture enlarged to hold it; the
    // drop places it, growing the screen as it needs, as one edit.
    MouseOutcome startPlacement(std::uint8_t kind, const std::string& id, std::int32_t tool);

private:
    const ScreenItem* selected() const;
    const LibObject* selectedObject() const;
    bool selectionTool() const;
    void followMouse(std::int16_t itemNumber);
    bool includesShownScreen(const std::string& screenId) const;

    LibrarySet& libraries;
    PixelMatrix& matrix;
    ViewMouseState& mouse;
};

} // namespace vude
