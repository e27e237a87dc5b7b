#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vude {

class Profile;

// The index of each setting; callers name a setting by its key.
struct Setting {
    enum Index : int {
        LibPath,
        IcoPath,
        ObjOutPath,
        EvtOutPath,
        fileEvents,
        fileObjEnu,
        fileObjVar,
        fileScrEnu,
        fileScrVar,
        fileScrAdr,
        DummyIcon,
        DummyEvent,
        DummyObject,
        DummyPrompt,
        UnionCast,
        X,
        Y,
        H,
        W,
        MatchTarget,
        LibFmtWarn,
        ResizeOnZoom,
        LastSelScr,
        LastSelObj,
        LastSelEvt,
        DefaultZoom,
        LastIconGrp,
        LastIconIco,
    };
    static constexpr int Count = 28;
};

// The designer's 28 persistent settings, a fixed table of typed entries reached by
// index. Values start at their defaults, are read from the profile by `load`, and
// reach the profile again only through `save`. A wrong index or kind is never a fault:
// the getters return -1 or the empty string and the setters return false.
class SettingsStore {
public:
    enum class Kind { Integer, String };

    struct Entry {
        Kind kind;
        std::string section;
        std::string key;
        std::int32_t defaultInt;
        std::string defaultString;
        std::int32_t intValue;
        std::string stringValue;
    };

    SettingsStore();

    // The profile that `load` and `save` use; not owned, must outlive the store.
    void setProfile(Profile* profile);

    // Reads every entry from the profile; without a profile every entry keeps its default.
    void load();
    // Writes every entry, going on past a refused write; true when all were stored.
    bool save() const;

    std::int32_t getInt(int index) const;
    std::string getString(int index) const;
    bool setInt(int index, std::int32_t value);
    bool setString(int index, const std::string& value);

    int count() const { return Setting::Count; }
    // The entry at `index`, for the settings dialog and `vudegen --set`; none when out of range.
    const Entry* entry(int index) const;
    // The index of the entry with this key, or -1.
    int indexOfKey(const std::string& key) const;

private:
    const Entry* entryOfKind(int index, Kind kind) const;

    std::array<Entry, Setting::Count> entries;
    Profile* profile = nullptr;
};

// The user's home folder with a trailing separator: the default of the four folder settings.
std::string homeFolder();

} // namespace vude
