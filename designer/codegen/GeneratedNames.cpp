/*
 * Keeps a running record of the names put into the generated headers and refuses a name that
 * another record has taken. Events are declared first, then objects, then screens, and each step
 * checks against what was declared before it, so the order of calls decides which clashes can be
 * seen. Events and objects mostly leave just a hash bit and are settled through the libraries'
 * indexes, while screen names, customisation names and doubtful index symbols are stored in maps.
 * Customisation names are compared last, once the other names are in.
 */
#include "codegen/GeneratedNames.h"

#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

namespace vude {

namespace {

constexpr std::string_view IndexPrefix = "MSOI__";

// Shows the clash of two records over one name and answers false.
bool refuseClash(std::string first, const std::string& second, std::string_view name) {
    // The record opens the sentence, so "the array of Screen A" gets a capital T.
    if (!first.empty() && first.front() >= 'a' && first.front() <= 'z')
        first.front() = static_cast<char>(first.front() - 'a' + 'A');
    messageBox("Error: " + first + " and " + second + " would both be named " + std::string(name) +
                   " in the generated headers.",
               MessageError);
    return false;
}

std::string indexSymbol(std::string_view screenId, std::string_view objectName) {
    std::string symbol(IndexPrefix);
    symbol.append(screenId).append("__").append(objectName);
    return symbol;
}

} // namespace

bool isWrittenScreen(const LibScreen& screen) {
    return screen.includeInOutput && screen.id != "VOID_SCREEN" && !isCustomisation(screen.id);
}

GeneratedNames::GeneratedNames(const LibrarySet& libraries)
    : libraries(libraries), eventsMayEndEarly(libraries.events().contains("")),
      eventsRepeatNames(libraries.events().sharesKeys()) {
    // Sizing a filter clears it, so this has to come before the first add.
    eventNames.reserve(static_cast<std::size_t>(libraries.eventCount()));
    objectNames.reserve(static_cast<std::size_t>(libraries.objectCount()));
    screenNames.reserve(2 * static_cast<std::size_t>(libraries.screenCount()));
    // The screens come last, after the index symbols of the screens before them: those
    // that would be replaced by a symbol are known from the start.
    for (const LibScreen& screen : libraries.screens())
        if (isWrittenScreen(screen) && screen.id.starts_with(IndexPrefix))
            noteEnumerator(screen.id, "Screen");
}

bool GeneratedNames::declareEvent(const LibEvent& event) {
    if (eventsMayEndEarly)
        writtenEvents.insert(&event);
    if (eventsRepeatNames) {
        // The names are equal here, so only the address tells whether the index answers with this
        // event or with another of the same name.
        if (const LibEvent* first = libraries.events().lookup(event.name); first != &event)
            return refuseClash("Event " + first->name, "Event " + event.name, event.name);
    }
    eventNames.add(NameFilter::hashOf(event.name));
    noteEnumerator(event.name, "Event");
    return true;
}

bool GeneratedNames::declareObject(const LibObject& object) {
    const std::size_t hash = NameFilter::hashOf(object.id);
    objectNames.add(hash);
    // Once raised, the flag stays up, so it speaks for all declared objects when the screens' rows
    // arrive.
    objectsMayShareIndexes = objectsMayShareIndexes || mayShareIndex(object.id);
    // Only events are checked here: screens are declared later and look for objects themselves.
    if (eventNames.mayHold(hash))
        if (const LibEvent* event = writtenEvent(object.id))
            return refuseClash("Event " + event->name, "Object " + object.id, object.id);
    noteEnumerator(object.id, "Object");
    return true;
}

void GeneratedNames::declareCustomisation(std::string_view customName, std::string_view recordId,
                                          const char* kind) {
    // Customisations are many, their names few: the record is named only for the first.
    const auto [first, added] = customisationNames.try_emplace(std::string(customName));
    if (added)
        first->second = "the customisation of " + std::string(kind) + " " + std::string(recordId);
}

bool GeneratedNames::declareScreen(const LibScreen& screen, const std::string& arrayName) {
    // Replaced, not accumulated: a screen's rows have to be defined before the next screen is
    // declared.
    screenMayShareIndexes = mayShareIndex(screen.id);
    return declareScreenName(screen.id, {&screen, false}) &&
           declareScreenName(arrayName, {&screen, true});
}

bool GeneratedNames::declareScreenName(const std::string& name, ScreenName declared) {
    if (const std::string earlier = declarer(name); !earlier.empty())
        return refuseClash(earlier, declared.record(), name);
    screenNames.emplace(name, declared);
    return true;
}

std::string GeneratedNames::ScreenName::record() const {
    return (isArray ? "the array of Screen " : "Screen ") + screen->id;
}

bool GeneratedNames::defineSharedIndex(std::string_view screenId, std::string_view objectName) {
    std::string symbol = indexSymbol(screenId, objectName);
    std::string record =
        "the index of Object " + std::string(objectName) + " in Screen " + std::string(screenId);
    if (const auto enumerator = enumeratorsLikeIndexes.find(symbol);
        enumerator != enumeratorsLikeIndexes.end())
        return refuseClash(enumerator->second, record, symbol);
    // Screen A with object B__C and screen A__B with object C both spell MSOI__A__B__C. The first
    // pair is kept for its object's name, the second for its screen's, so both reach the map and
    // the later one is refused.
    if (!mayShareIndex(screenId) && !mayShareIndex(objectName))
        return true;
    // try_emplace leaves its arguments unmoved when the key exists, so the record can still be
    // compared below.
    const auto [defined, added] = sharedIndexes.try_emplace(std::move(symbol), std::move(record));
    // One object placed twice in one screen defines its symbol twice, as it should.
    if (added || defined->second == record)
        return true;
    return refuseClash(defined->second, record, defined->first);
}

bool GeneratedNames::checkCustomisationNames() const {
    for (const auto& [name, record] : customisationNames)
        if (const std::string declared = declarer(name); !declared.empty())
            return refuseClash(declared, record, name);
    return true;
}

// An empty answer marks a free name, which works because a record's text is never empty.
std::string GeneratedNames::declarer(std::string_view name) const {
    const std::size_t hash = NameFilter::hashOf(name);
    if (objectNames.mayHold(hash))
        if (const LibObject* object = libraries.objects().find(name))
            return "Object " + object->id;
    if (eventNames.mayHold(hash))
        if (const LibEvent* event = writtenEvent(name))
            return "Event " + event->name;
    if (const auto screen = screenNames.find(name); screen != screenNames.end())
        return screen->second.record();
    return {};
}

const LibEvent* GeneratedNames::writtenEvent(std::string_view name) const {
    const LibEvent* event = libraries.events().lookup(name);
    // With events A, an unnamed one and B, stage 1 stops before B: the index still finds B, but
    // the set lacks it, so the name stays free. Without an unnamed event the set is never filled
    // and must not be asked.
    return event && (!eventsMayEndEarly || writtenEvents.contains(event)) ? event : nullptr;
}

void GeneratedNames::noteEnumerator(const std::string& name, const char* kind) {
    if (name.starts_with(IndexPrefix))
        enumeratorsLikeIndexes.emplace(name, kind + (" " + name));
}

} // namespace vude
