#pragma once

#include "codegen/NameFilter.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vude {

class LibrarySet;
struct LibEvent;
struct LibObject;
struct LibScreen;

// True for a screen that the screen tables write: a default definition included in the
// output, other than the reserved "VOID_SCREEN".
bool isWrittenScreen(const LibScreen& screen);

// The names the generated headers declare, where a firmware that includes them together
// sees them side by side. The enumerators of events, objects and screens and the
// screens' "v_" arrays share one C scope; the index symbols "MSOI__SCREEN__OBJECT" are
// macros that stand for any name they spell; a customisation name becomes a macro when
// its variant is built (-DNAME). Two records that would give one name make headers that
// do not compile, or compile into the wrong tables, so the stages declare each name here
// as they write it, and the first clash fails the stage after a message that names both
// records: "Error: Event A and Object A would both be named A in the generated headers."
//
// The enumerators of events and objects are found through the libraries' own indexes,
// asked only when a filter of the names declared says the name may be there: a run over a
// large library keeps no table of them, and waits for memory only on a likely clash.
class GeneratedNames {
public:
    explicit GeneratedNames(const LibrarySet& libraries);

    // Stage 1, for each event written, in library order.
    bool declareEvent(const LibEvent& event);
    // Stage 2, for each default definition written.
    bool declareObject(const LibObject& object);
    // Stages 2 and 3, for each customisation of an object or screen written.
    void declareCustomisation(std::string_view customName, std::string_view recordId,
                              const char* kind);
    // Stage 3, for each screen written, with the name of its array.
    bool declareScreen(const LibScreen& screen, const std::string& arrayName);
    // Stage 3, for the index symbol of each object row of the arrays of the screen
    // declared last. Called for every row of the largest tables, so the usual row is let
    // through at once.
    bool defineIndex(std::string_view screenId, std::string_view objectName) {
        if (enumeratorsLikeIndexes.empty() && !screenMayShareIndexes && !objectsMayShareIndexes)
            return true;
        return defineSharedIndex(screenId, objectName);
    }
    // At the end of stage 3: no customisation name is a name the headers declare.
    bool checkCustomisationNames() const;

private:
    // Two index symbols "MSOI__S__O" of different screens S or objects O can only be
    // spelled alike when one of the names holds "__" or starts or ends with "_".
    static bool mayShareIndex(std::string_view name) {
        return !name.empty() && (name.front() == '_' || name.back() == '_' ||
                                 name.find("__") != std::string_view::npos);
    }
    bool defineSharedIndex(std::string_view screenId, std::string_view objectName);

    // A name of a screen written: its enumerator or its array.
    struct ScreenName {
        const LibScreen* screen;
        bool isArray;

        std::string record() const;
    };
    // Finds names by a view of them, without making a string of each.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return NameFilter::hashOf(name); }
    };

    // The record that declares `name` as an enumerator or array, as a message names it,
    // or empty.
    std::string declarer(std::string_view name) const;
    // The event written under `name`, or none.
    const LibEvent* writtenEvent(std::string_view name) const;
    bool declareScreenName(const std::string& name, ScreenName declared);
    // Keeps an enumerator that an index symbol would replace; `kind` names its record.
    void noteEnumerator(const std::string& name, const char* kind);

    const LibrarySet& libraries;
    // The events that stage 1 wrote, kept only when an event without a name ends the
    // events written before the end of the list.
    const bool eventsMayEndEarly;
    std::unordered_set<const LibEvent*> writtenEvents;
    // Whether two events have one name; nearly always not, so that no event is looked up.
    const bool eventsRepeatNames;
    NameFilter eventNames;
    NameFilter objectNames;
    // Whether an object's name, or that of the screen declared last, may spell an index
    // symbol of another: rarely, so that most rows are not looked at.
    bool objectsMayShareIndexes = false;
    bool screenMayShareIndexes = false;
    // The screens' enumerators and arrays, by name.
    std::unordered_map<std::string, ScreenName, NameHash, std::equal_to<>> screenNames;
    // Enumerators that begin as the index symbols do, which one of them would replace.
    std::unordered_map<std::string, std::string> enumeratorsLikeIndexes;
    // Index symbols that another screen or object could spell too, and what defined each.
    std::unordered_map<std::string, std::string> sharedIndexes;
    // Each customisation name, with the first record that has it.
    std::unordered_map<std::string, std::string> customisationNames;
};

} // namespace vude
