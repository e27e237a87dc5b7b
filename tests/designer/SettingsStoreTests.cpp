/*
 * Checks the settings table, its defaults and its round trips through a profile against a second,
 * hand-kept copy of the table. A test gives a store a profile, loads, changes values in memory and
 * saves, then looks at the profile directly or through a second store. An in-memory profile serves
 * the store's own rules, and one kept in a temporary file shows which bytes reach the disk. Where
 * a profile is used, it is set before the load and declared before the store, so it outlives it.
 */
#include "settings/MemoryProfile.h"
#include "settings/QSettingsProfile.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vude {
namespace {

// One row of the expected table. The kind of an entry follows from defaultString: null means an
// integer entry, anything else a string entry. The text "<home>" is a marker that the test swaps
// for homeFolder(), since that value depends on the environment of the run.
struct ExpectedEntry {
    int index;
    const char* section;
    const char* key;
    const char* defaultString; // nullptr for an integer entry
    // Compared for integer entries alone; the 0 in the string rows is a filler.
    int defaultInt;
};

// The settings table as users' profiles and the settings dialog know it.
const ExpectedEntry expectedEntries[] = {
    {Setting::LibPath, "Settings\\Libraries", "LibPath", "<home>", 0},
    {Setting::IcoPath, "Settings\\Libraries", "IcoPath", "<home>", 0},
    {Setting::ObjOutPath, "Settings\\Output", "ObjOutPath", "<home>", 0},
    {Setting::EvtOutPath, "Settings\\Output", "EvtOutPath", "<home>", 0},
    {Setting::fileEvents, "Settings\\Output", "fileEvents", "zgen03glob_events.hc", 0},
    {Setting::fileObjEnu, "Settings\\Output", "fileObjEnu", "zsys07_obj.hc", 0},
    {Setting::fileObjVar, "Settings\\Output", "fileObjVar", "zsys07_obj.hv", 0},
    {Setting::fileScrEnu, "Settings\\Output", "fileScrEnu", "zsys07_screen.hc", 0},
    {Setting::fileScrVar, "Settings\\Output", "fileScrVar", "zsys07_screendata.hv", 0},
    {Setting::fileScrAdr, "Settings\\Output", "fileScrAdr", "zsys07_screen.hv", 0},
    {Setting::DummyIcon, "Settings\\Output", "DummyIcon", "PICO_DUMMY_ICON", 0},
    {Setting::DummyEvent, "Settings\\Output", "DummyEvent", "MMI_EVT_DUMMY_EVENT", 0},
    {Setting::DummyObject, "Settings\\Output", "DummyObject", "POBJ_DUMMY_OBJECT", 0},
    {Setting::DummyPrompt, "Settings\\Output", "DummyPrompt", "PPMT_EOL_DUMMY_PROMPT", 0},
    {Setting::UnionCast, "Settings\\Output", "UnionCast", "UNION_CAST", 0},
    {Setting::X, "Settings\\Window", "X", nullptr, 0},
    {Setting::Y, "Settings\\Window", "Y", nullptr, 0},
    {Setting::H, "Settings\\Window", "H", nullptr, -1},
    {Setting::W, "Settings\\Window", "W", nullptr, -1},
    {Setting::MatchTarget, "Settings\\Application", "MatchTarget", nullptr, 0},
    {Setting::LibFmtWarn, "Settings\\Application", "LibFmtWarn", nullptr, 1},
    {Setting::ResizeOnZoom, "Settings\\Application", "ResizeOnZoom", nullptr, 1},
    {Setting::LastSelScr, "Settings\\Application", "LastSelScr", "NIL", 0},
    {Setting::LastSelObj, "Settings\\Application", "LastSelObj", "NIL", 0},
    {Setting::LastSelEvt, "Settings\\Application", "LastSelEvt", "NIL", 0},
    {Setting::DefaultZoom, "Settings\\Application", "DefaultZoom", nullptr, 1},
    {Setting::LastIconGrp, "Settings\\Application", "LastIconGrp", "NIL", 0},
    {Setting::LastIconIco, "Settings\\Application", "LastIconIco", "NIL", 0},
};

// The sizes are compared first, so an entry added to the store without a row in the table above
// fails here, as does a row without an entry. Key and index are then checked in both directions.
TEST(SettingsStore, FirstStartGivesTheDefaultsOfEveryEntry) {
    MemoryProfile emptyProfile;
    SettingsStore store;
    store.setProfile(&emptyProfile);
    store.load();

    ASSERT_EQ(std::size(expectedEntries), static_cast<size_t>(store.count()));
    for (const ExpectedEntry& expected : expectedEntries) {
        SCOPED_TRACE(expected.key);
        const SettingsStore::Entry* entry = store.entry(expected.index);
        // Stops the test before the null pointer would be dereferenced below.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->section, expected.section);
        EXPECT_EQ(entry->key, expected.key);
        EXPECT_EQ(store.indexOfKey(expected.key), expected.index);
        if (expected.defaultString) {
            const std::string value = expected.defaultString == std::string("<home>")
                                          ? homeFolder()
                                          : expected.defaultString;
            EXPECT_EQ(store.getString(expected.index), value);
            // Reading a string entry as an integer gives -1. H and W have -1 as their real
            // default, so the number alone does not tell a wrong kind from a value.
            EXPECT_EQ(store.getInt(expected.index), -1);
        } else {
            EXPECT_EQ(store.getInt(expected.index), expected.defaultInt);
            EXPECT_EQ(store.getString(expected.index), "");
        }
    }
    EXPECT_EQ(homeFolder().back(), '/');
}

// The default folders keep HOME's bytes, which need not be UTF-8.
TEST(SettingsStore, TheHomeFolderIsHomeAsItsBytes) {
    // qgetenv gives an empty array both for an unset and for an empty HOME, so this flag is needed
    // to put the right one of the two states back.
    const bool wasSet = qEnvironmentVariableIsSet("HOME");
    const QByteArray previous = qgetenv("HOME");
    qputenv("HOME", "/home/caf\xE9");
    // Taken while the changed HOME is in force and checked after it is restored, so the tests that
    // follow see the real one.
    const std::string home = homeFolder();
    if (wasSet)
        qputenv("HOME", previous);
    else
        qunsetenv("HOME");
    EXPECT_EQ(home, "/home/caf\xE9/");
}

// This store has no profile and is not loaded, yet it answers with the defaults: they are there
// from construction on.
TEST(SettingsStore, WrongKindOrIndexGivesNeutralResultsAndChangesNothing) {
    SettingsStore store;
    EXPECT_EQ(store.getInt(Setting::LibPath), -1);
    EXPECT_EQ(store.getString(Setting::X), "");
    // The table has 28 entries, so 28 is the first index past its end; -1 is also what indexOfKey
    // gives for an unknown key.
    for (int badIndex : {-1, 28, 1000}) {
        EXPECT_EQ(store.getInt(badIndex), -1);
        EXPECT_EQ(store.getString(badIndex), "");
        EXPECT_FALSE(store.setInt(badIndex, 5));
        EXPECT_FALSE(store.setString(badIndex, "x"));
        EXPECT_EQ(store.entry(badIndex), nullptr);
    }
    EXPECT_FALSE(store.setInt(Setting::LibPath, 5));
    EXPECT_FALSE(store.setString(Setting::DefaultZoom, "5"));
    EXPECT_EQ(store.getString(Setting::LibPath), homeFolder());
    EXPECT_EQ(store.getInt(Setting::DefaultZoom), 1);
    EXPECT_EQ(store.indexOfKey("NoSuchKey"), -1);
}

// The refused entry stands in the middle of the table. A save that stopped at the first failure
// would leave the later entries out of the profile, and one that forgot it would return true.
// Entries still at their defaults are written too.
TEST(SettingsStore, SaveGoesOnPastARefusedWriteAndReportsIt) {
    MemoryProfile profile;
    profile.refuseWrite("Settings\\Output", "fileObjVar");
    SettingsStore store;
    store.setProfile(&profile);
    store.load();

    EXPECT_FALSE(store.save());
    EXPECT_FALSE(profile.contains("Settings\\Output", "fileObjVar"));
    for (const ExpectedEntry& expected : expectedEntries) {
        if (expected.index != Setting::fileObjVar) {
            EXPECT_TRUE(profile.contains(expected.section, expected.key)) << expected.key;
        }
    }
}

TEST(SettingsStore, RememberedScreenSurvivesSaveAndTheNextStart) {
    MemoryProfile profile;
    {
        // The block ends the first store before the second one loads, so the values can come from
        // the profile alone.
        SettingsStore store;
        store.setProfile(&profile);
        store.load();
        ASSERT_TRUE(store.setString(Setting::LastSelScr, "MAIN_MENU:RX7"));
        ASSERT_TRUE(store.setInt(Setting::DefaultZoom, 4));
        EXPECT_TRUE(store.save());
    }
    EXPECT_EQ(profile.readString("Settings\\Application", "LastSelScr", ""), "MAIN_MENU:RX7");

    SettingsStore nextStart;
    nextStart.setProfile(&profile);
    nextStart.load();
    EXPECT_EQ(nextStart.getString(Setting::LastSelScr), "MAIN_MENU:RX7");
    EXPECT_EQ(nextStart.getInt(Setting::DefaultZoom), 4);
}

TEST(SettingsStore, SettingChangesOnlyMemoryUntilSave) {
    MemoryProfile profile;
    SettingsStore store;
    store.setProfile(&profile);
    store.load();
    store.setInt(Setting::X, 40);
    EXPECT_FALSE(profile.contains("Settings\\Window", "X"));
    store.save();
    // The fallback 0 differs from 40, so the value read must be the one saved.
    EXPECT_EQ(profile.readInt("Settings\\Window", "X", 0), 40);
}

TEST(QSettingsProfile, KeepsValuesInItsFileAcrossInstances) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("Vude.conf");
    {
        // The profile ends with this block; what is read below has to come from the file.
        QSettingsProfile profile(file);
        SettingsStore store;
        store.setProfile(&profile);
        store.load();
        store.setString(Setting::LibPath, "/data/libraries/");
        store.setString(Setting::IcoPath, "/data/caf\xC3\xA9/"); // UTF-8
        store.setString(Setting::ObjOutPath, "/data/caf\xE9/");  // Latin-1, not UTF-8
        store.setInt(Setting::H, 480);
        EXPECT_TRUE(store.save());
    }
    // Text stays readable in the file; only bytes that are not UTF-8 need another form.
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Looks at the raw bytes of the file, since reading back through the profile would also
    // succeed if the text were stored escaped.
    EXPECT_TRUE(stored.readAll().contains("IcoPath=/data/caf\xC3\xA9/\n"));
    QSettingsProfile profile(file);
    EXPECT_EQ(profile.readString("Settings\\Libraries", "LibPath", ""), "/data/libraries/");
    EXPECT_EQ(profile.readString("Settings\\Libraries", "IcoPath", ""), "/data/caf\xC3\xA9/");
    EXPECT_EQ(profile.readString("Settings\\Output", "ObjOutPath", ""), "/data/caf\xE9/");
    EXPECT_EQ(profile.readInt("Settings\\Window", "H", 0), 480);
    // W was not set above, but save wrote its default. With the entry absent, the result would be
    // the fallback 7, as for the key "Missing" below.
    EXPECT_EQ(profile.readInt("Settings\\Window", "W", 7), -1);
    EXPECT_EQ(profile.readInt("Settings\\Window", "Missing", 7), 7);
    EXPECT_EQ(profile.readString("Settings\\Window", "Missing", "none"), "none");
}

} // namespace
} // namespace vude
