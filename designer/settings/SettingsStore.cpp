/*
 * Fills a fixed array of typed settings from a constant table of defaults, then moves the values
 * to and from a profile. The constructor copies each table row into an entry, `load` overwrites
 * the current values from the profile, the getters and setters work on memory alone, and `save`
 * writes the whole array back. `setProfile` has to come before `load` or `save`, which otherwise
 * do nothing. The table, the array and `Setting::Index` share one numbering, so they must stay in
 * the same order.
 */
#include "settings/SettingsStore.h"

#include "settings/Profile.h"

#include <QByteArray>

namespace vude {

namespace {

// Only the default that fits `kind` is passed to the profile; the other one is a filler.
struct TemplateEntry {
    SettingsStore::Kind kind;
    const char* section;
    const char* key;
    std::int32_t defaultInt;
    const char* defaultString; // nullptr: the user's home folder
};

constexpr auto Integer = SettingsStore::Kind::Integer;
constexpr auto String = SettingsStore::Kind::String;
constexpr const char* Libraries = "Settings\\Libraries";
constexpr const char* Output = "Settings\\Output";
constexpr const char* Window = "Settings\\Window";
constexpr const char* Application = "Settings\\Application";

// Rows are matched to `Setting::Index` by position alone: LibPath is row 0 and X is row 15. A new
// setting needs its row at the same place as its enumerator. A missing row still compiles, but it
// leaves a zeroed row at the end, whose null section cannot be made into a string.
constexpr TemplateEntry settingsTemplate[Setting::Count] = {
    {String, Libraries, "LibPath", 0, nullptr},
    {String, Libraries, "IcoPath", 0, nullptr},
    {String, Output, "ObjOutPath", 0, nullptr},
    {String, Output, "EvtOutPath", 0, nullptr},
    {String, Output, "fileEvents", 0, "zgen03glob_events.hc"},
    {String, Output, "fileObjEnu", 0, "zsys07_obj.hc"},
    {String, Output, "fileObjVar", 0, "zsys07_obj.hv"},
    {String, Output, "fileScrEnu", 0, "zsys07_screen.hc"},
    {String, Output, "fileScrVar", 0, "zsys07_screendata.hv"},
    {String, Output, "fileScrAdr", 0, "zsys07_screen.hv"},
    {String, Output, "DummyIcon", 0, "PICO_DUMMY_ICON"},
    {String, Output, "DummyEvent", 0, "MMI_EVT_DUMMY_EVENT"},
    {String, Output, "DummyObject", 0, "POBJ_DUMMY_OBJECT"},
    {String, Output, "DummyPrompt", 0, "PPMT_EOL_DUMMY_PROMPT"},
    {String, Output, "UnionCast", 0, "UNION_CAST"},
    {Integer, Window, "X", 0, ""},
    {Integer, Window, "Y", 0, ""},
    {Integer, Window, "H", -1, ""},
    {Integer, Window, "W", -1, ""},
    {Integer, Application, "MatchTarget", 0, ""},
    {Integer, Application, "LibFmtWarn", 1, ""},
    {Integer, Application, "ResizeOnZoom", 1, ""},
    {String, Application, "LastSelScr", 0, "NIL"},
    {String, Application, "LastSelObj", 0, "NIL"},
    {String, Application, "LastSelEvt", 0, "NIL"},
    {Integer, Application, "DefaultZoom", 1, ""},
    {String, Application, "LastIconGrp", 0, "NIL"},
    {String, Application, "LastIconIco", 0, "NIL"},
};

bool inRange(int index) {
    return index >= 0 && index < Setting::Count;
}

} // namespace

// HOME's bytes as they stand: QDir::homePath would take them through UTF-8, which loses
// the bytes of a folder name that is not UTF-8.
std::string homeFolder() {
    std::string folder = qgetenv("HOME").toStdString();
    // "/home/u" becomes "/home/u/", and an unset HOME gives "/". The empty test must come first,
    // since `back` needs at least one character.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

SettingsStore::SettingsStore() {
    for (int index = 0; index < Setting::Count; ++index) {
        const TemplateEntry& from = settingsTemplate[index];
        const std::string defaultString = from.defaultString ? from.defaultString : homeFolder();
        entries[index] = Entry{from.kind,     from.section,    from.key,     from.defaultInt,
                               defaultString, from.defaultInt, defaultString};
    }
}

void SettingsStore::setProfile(Profile* newProfile) {
    profile = newProfile;
}

void SettingsStore::load() {
    if (!profile)
        return;
    // The fallback handed over is the default, not the current value, so changes that were not
    // saved do not survive a load.
    for (Entry& entry : entries) {
        if (entry.kind == Kind::Integer)
            entry.intValue = profile->readInt(entry.section, entry.key, entry.defaultInt);
        else
            entry.stringValue = profile->readString(entry.section, entry.key, entry.defaultString);
    }
}

bool SettingsStore::save() const {
    if (!profile)
        return false;
    bool allStored = true;
    for (const Entry& entry : entries) {
        // The write comes before its result is combined; a call placed inside the `&&` would be
        // skipped after the first refusal.
        const bool stored = entry.kind == Kind::Integer
                                ? profile->writeInt(entry.section, entry.key, entry.intValue)
                                : profile->writeString(entry.section, entry.key, entry.stringValue);
        allStored = allStored && stored;
    }
    return allStored;
}

// -1 is also the default of H and W, so the result alone does not tell a wrong index from a real
// value.
std::int32_t SettingsStore::getInt(int index) const {
    const Entry* found = entryOfKind(index, Kind::Integer);
    return found ? found->intValue : -1;
}

std::string SettingsStore::getString(int index) const {
    const Entry* found = entryOfKind(index, Kind::String);
    return found ? found->stringValue : std::string();
}

bool SettingsStore::setInt(int index, std::int32_t value) {
    if (!entryOfKind(index, Kind::Integer))
        return false;
    // The check above also proves the index in range, which this plain indexing relies on.
    entries[index].intValue = value;
    return true;
}

bool SettingsStore::setString(int index, const std::string& value) {
    if (!entryOfKind(index, Kind::String))
        return false;
    entries[index].stringValue = value;
    return true;
}

const SettingsStore::Entry* SettingsStore::entry(int index) const {
    return inRange(index) ? &entries[index] : nullptr;
}

// Compares exactly and ignores the section, so keys must be unique across sections: "fileEvents"
// gives 4, "fileevents" gives -1.
int SettingsStore::indexOfKey(const std::string& key) const {
    for (int index = 0; index < Setting::Count; ++index)
        if (entries[index].key == key)
            return index;
    return -1;
}

const SettingsStore::Entry* SettingsStore::entryOfKind(int index, Kind kind) const {
    const Entry* found = entry(index);
    return found && found->kind == kind ? found : nullptr;
}

} // namespace vude
