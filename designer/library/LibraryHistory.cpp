#include "library/LibraryHistory.h"

#include "library/LibrarySet.h"

#include <QString>
#include <utility>

namespace vude {

namespace {

// The change an undo makes: what the edit added goes, and what it removed comes back.
LibraryChange reversed(LibraryChange change) {
    for (RecordChanges* records : {&change.objects, &change.events, &change.screens})
        std::swap(records->added, records->removed);
    return change;
}

} // namespace

// One committed edit. It is already done when it joins the stack, so the first redo, which
// the stack runs on every step it takes, does nothing.
class LibraryHistory::Step : public QUndoCommand {
public:
    Step(LibraryHistory& history, LibraryChange change, FormatChange format,
         ListJournal<ObjectList> objects, ListJournal<EventList> events,
         ListJournal<ScreenList> screens)
        : QUndoCommand(QString::fromLatin1(change.name)), history(history),
          change(std::move(change)), format(format), objects(std::move(objects)),
          events(std::move(events)), screens(std::move(screens)) {}

    void undo() override {
        history.libraries.backgroundReading.beforeChange();
        screens.undo();
        events.undo();
        objects.undo();
        history.libraries.setScreenFileFormat(format.before);
        history.unheard.push_back(reversed(change));
    }

    void redo() override {
        if (std::exchange(firstRedo, false))
            return;
        history.libraries.backgroundReading.beforeChange();
        objects.redo();
        events.redo();
        screens.redo();
        history.libraries.setScreenFileFormat(format.after);
        history.unheard.push_back(change);
    }

private:
    LibraryHistory& history;
    LibraryChange change;
    FormatChange format;
    ListJournal<ObjectList> objects;
    ListJournal<EventList> events;
    ListJournal<ScreenList> screens;
    bool firstRedo = true;
};

LibraryHistory::LibraryHistory(LibrarySet& libraries) : libraries(libraries) {
    QObject::connect(&steps, &QUndoStack::indexChanged, [this] { stepsTaken(); });
}

void LibraryHistory::stepsTaken() {
    followCleanState();
    // One step is told as it is; a jump over several (the history window) as a change of
    // everything, so that each window is updated once.
    const std::vector<LibraryChange> changes = std::exchange(unheard, {});
    if (changes.size() == 1)
        libraries.notifyChanged(changes.front());
    else if (changes.size() > 1)
        libraries.notifyChanged(LibraryChange::allRecords(changes.back().name));
}

void LibraryHistory::record(LibraryChange change, FormatChange format,
                            ListJournal<ObjectList> objects, ListJournal<EventList> events,
                            ListJournal<ScreenList> screens) {
    steps.push(new Step(*this, std::move(change), format, std::move(objects), std::move(events),
                        std::move(screens)));
}

void LibraryHistory::markSaved() {
    steps.setClean();
    libraries.changedBeyondHistory = false;
    followCleanState();
}

void LibraryHistory::forgetAll() {
    steps.clear();
    followCleanState();
}

void LibraryHistory::followCleanState() {
    libraries.modified = !steps.isClean() || libraries.changedBeyondHistory;
    libraries.notifyStateObserver();
}

} // namespace vude
