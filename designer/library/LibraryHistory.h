#pragma once

#include "library/LibraryChange.h"
#include "library/LibEvent.h"
#include "library/LibObject.h"
#include "library/LibScreen.h"
#include "library/ListJournal.h"

#include <QUndoStack>
#include <vector>

namespace vude {

class LibrarySet;

// The two flags of the screen library's file format, which edits may set and undo takes back.
struct ScreenFileFormat {
    bool newFormatOnSave = false;
    bool knownNewFormat = false;
};

// The libraries' one undo history: every committed edit is one step, named as the edit is
// ("Move BTN_OK"), holding only the records it touched. Undoing and redoing a step puts
// exactly those records back as they were, or as the edit left them, and tells the
// windows through the change listener, as the edit did.
//
// The libraries are modified exactly while the history is away from the point of the last
// save or load, or a change that no step undoes (a load that dropped duplicates) has not
// been saved: undoing back to the saved point leaves nothing to save.
class LibraryHistory {
public:
    explicit LibraryHistory(LibrarySet& libraries);
    LibraryHistory(const LibraryHistory&) = delete;
    LibraryHistory& operator=(const LibraryHistory&) = delete;

    // The steps, for the Edit menu's Undo and Redo and the undo history window.
    QUndoStack& stack() { return steps; }

    // The screen file's format as an edit found and left it.
    struct FormatChange {
        ScreenFileFormat before;
        ScreenFileFormat after;
    };
    // Takes what a committed edit did as the next step; the steps undone before it go.
    void record(LibraryChange change, FormatChange format, ListJournal<ObjectList> objects,
                ListJournal<EventList> events, ListJournal<ScreenList> screens);
    // The libraries were saved: this is the point that leaves them unmodified.
    void markSaved();
    // The libraries were read again: no step applies to them any more.
    void forgetAll();

private:
    class Step;

    // The stack has moved: the libraries' modified flag follows, and the windows hear what
    // the steps undone or redone changed. They hear it only now, once the stack stands
    // still, because what they do (a repair the user agrees to) may be a step of its own.
    void stepsTaken();
    // Sets the libraries' modified flag from where the history stands.
    void followCleanState();

    LibrarySet& libraries;
    QUndoStack steps;
    std::vector<LibraryChange> unheard; // what the steps undone or redone since changed
};

} // namespace vude
