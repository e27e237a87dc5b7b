#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "common/FileCalls.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vude {
namespace {

namespace fs = std::filesystem;
using test::ScriptedMessages;

// A library folder holding the customisations case, loaded and then changed, so that a
// save has something to write.
class LibrarySave : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        folder = temporary.path().toStdString() + "/";
        fs::copy(fs::path(VUDE_FIXTURES) / "library" / "customisations" / "input", folder);
        libraries.settings.setString(Setting::LibPath, folder);
        ScriptedMessages quiet;
        libraries.loadLibraries();
        test::objectsOf(libraries).find("BTN_OK")->iconId = "ICON_CHANGED";
        libraries.markModified();
        before = test::folderContents(folder);
    }

    // A save that fails must say so, leave every file as it was and keep the changes
    // waiting to be saved. A test that puts something where a library file goes is asked
    // first whether to replace it, and answers Yes (`obstacleAdded`).
    void expectFailedSave(const std::string& messageStart, bool obstacleAdded = false) {
        ScriptedMessages messages(obstacleAdded ? std::deque<MessageAnswer>{MessageAnswer::Yes}
                                                : std::deque<MessageAnswer>{});
        EXPECT_FALSE(libraries.saveLibraries());
        ASSERT_EQ(messages.shown.size(), obstacleAdded ? 2u : 1u);
        EXPECT_EQ(messages.shown.back().kind, MessageError);
        EXPECT_TRUE(messages.shown.back().text.starts_with(messageStart))
            << messages.shown.back().text;
        EXPECT_TRUE(libraries.modified);
        EXPECT_EQ(test::folderContents(folder), before);
    }

    QTemporaryDir temporary;
    std::string folder;
    LibrarySet libraries;
    std::map<std::string, std::string> before;
};

// Renames that fail at the calls a test names, flushes that fail when a test says so, and
// names for temporary files that take "planted" at every other call, where a test may have
// put something first.
class ScriptedFileCalls : public FileCalls {
public:
    std::set<int> failingRenames; // counted from 1
    bool failingFlushes = false;
    bool offerPlantedNames = false;

    int rename(const char* from, const char* to) override {
        if (failingRenames.count(++renames) != 0) {
            errno = EIO;
            return -1;
        }
        return FileCalls::rename(from, to);
    }

    int syncFileSystem(int descriptor) override {
        if (failingFlushes) {
            errno = EIO;
            return -1;
        }
        return FileCalls::syncFileSystem(descriptor);
    }

    std::string unpredictableName() override {
        ++names;
        if (!offerPlantedNames)
            return FileCalls::unpredictableName();
        return names % 2 == 1 ? "planted" : "fresh" + std::to_string(names);
    }

private:
    int renames = 0;
    int names = 0;
};

TEST_F(LibrarySave, SavesOnlyWhenModified) {
    ScriptedMessages messages;
    ASSERT_TRUE(libraries.saveLibraries());
    EXPECT_FALSE(libraries.modified);
    const auto saved = test::folderContents(folder);
    EXPECT_NE(saved.at("vude_lib.dat").find("ICON_CHANGED"), std::string::npos);
    EXPECT_EQ(saved.count("vude_lib_GONE.dat"), 0u);
    fs::remove(folder + "vude_lib.dat");
    EXPECT_TRUE(libraries.saveLibraries()); // nothing changed: nothing written
    EXPECT_FALSE(fs::exists(folder + "vude_lib.dat"));
    EXPECT_TRUE(messages.shown.empty());
}

// Files that another program put into the folder after the load, a colleague's or a
// checkout's, are none of the save's business, whatever their names.
TEST_F(LibrarySave, FilesAddedAfterTheLoadAreLeftAlone) {
    const std::string objects =
        test::crlf("#object\nEXT\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n#endobject\n");
    const std::string screens = test::crlf("#screen\nEXT\n8 8 1\n#endscreen\n");
    test::writeBytes(folder + "vude_lib_EXT.dat", objects);
    test::writeBytes(folder + "vude_scr_EXT.dat", screens);
    ScriptedMessages messages({MessageAnswer::Yes});
    ASSERT_TRUE(libraries.saveLibraries());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "The library files " + folder + "vude_lib_EXT.dat, " + folder +
                                    "vude_scr_EXT.dat were changed by another program since "
                                    "they were loaded. Save anyway and replace them?"});
    const auto saved = test::folderContents(folder);
    EXPECT_EQ(saved.at("vude_lib_EXT.dat"), objects);
    EXPECT_EQ(saved.at("vude_scr_EXT.dat"), screens);
    EXPECT_EQ(saved.count("vude_lib_GONE.dat"), 0u); // read at the load, left without records
}

// A hand-edited identifier of 997 characters loads, but with its author after it the line
// would be longer than the reader takes whole: the save refuses it rather than write a
// library that reads back different.
TEST_F(LibrarySave, ALineTheReaderWouldSplitIsRefused) {
    const std::string longId(997, 'L');
    test::writeBytes(folder + "vude_lib.dat", test::readBytes(folder + "vude_lib.dat") +
                                                  test::crlf("\n#object\n" + longId +
                                                             "\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n"
                                                             "#endobject\n"));
    {
        ScriptedMessages quiet;
        libraries.loadLibraries();
    }
    ASSERT_NE(libraries.objects().find(longId), nullptr);
    libraries.markModified();
    before = test::folderContents(folder);
    expectFailedSave("Error: Object " + longId + " would be saved with a line longer than 999");

    LibrarySet reloaded;
    reloaded.settings.setString(Setting::LibPath, folder);
    ScriptedMessages quiet;
    reloaded.loadLibraries();
    EXPECT_NE(reloaded.objects().find(longId), nullptr);
    EXPECT_TRUE(quiet.shown.empty());
}

TEST_F(LibrarySave, AFileChangedSinceTheLoadMakesTheSaveAsk) {
    const std::string changed = before.at("vude_lib.dat") + "\r\n";
    test::writeBytes(folder + "vude_lib.dat", changed);
    const auto changedFolder = test::folderContents(folder);
    const std::string question = "The library files " + folder +
                                 "vude_lib.dat were changed by another program since they were "
                                 "loaded. Save anyway and replace them?";
    {
        ScriptedMessages refused({MessageAnswer::No});
        EXPECT_FALSE(libraries.saveLibraries());
        EXPECT_EQ(refused.texts(), std::vector<std::string>{question});
        EXPECT_TRUE(libraries.modified);
        EXPECT_EQ(test::folderContents(folder), changedFolder);
    }
    {
        ScriptedMessages accepted({MessageAnswer::Yes});
        EXPECT_TRUE(libraries.saveLibraries());
        EXPECT_EQ(accepted.texts(), std::vector<std::string>{question});
    }
    // The designer's own save is the state the next one starts from.
    libraries.markModified();
    ScriptedMessages quiet;
    EXPECT_TRUE(libraries.saveLibraries());
    EXPECT_TRUE(quiet.shown.empty()) << testing::PrintToString(quiet.texts());
}

TEST_F(LibrarySave, StampsRecordsWithoutAuthorAndReplacesReadOnlyFiles) {
    test::eventsOf(libraries).append("EVT_NEW", "");
    fs::permissions(folder + "vude_lib.dat", fs::perms::owner_read | fs::perms::group_read);
    ScriptedMessages messages;
    ASSERT_TRUE(libraries.saveLibraries());
    EXPECT_NE(libraries.events().lookup("EVT_NEW")->author, "");
    const fs::perms replaced = fs::status(folder + "vude_lib.dat").permissions();
    EXPECT_NE(replaced & fs::perms::owner_write, fs::perms::none);
    EXPECT_NE(replaced & fs::perms::group_read, fs::perms::none);
}

TEST_F(LibrarySave, UnwritableFolderKeepsEverything) {
    libraries.settings.setString(Setting::LibPath, folder + "vude_lib.dat/");
    expectFailedSave("Error: Could not write " + folder + "vude_lib.dat/");
}

TEST_F(LibrarySave, FullDiskKeepsEverything) {
    // Our own node of the device that is always full, standing where a customisation
    // file will be written.
    const std::string device = folder + "vude_lib_RX7.dat";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    expectFailedSave("Error: Could not write " + device + ": No space left on device", true);
}

TEST_F(LibrarySave, FolderStandingWhereAFileGoesKeepsEverything) {
    fs::create_directory(folder + "vude_scr_RX7.dat");
    expectFailedSave("Error: Could not write " + folder + "vude_scr_RX7.dat", true);
    EXPECT_TRUE(fs::is_directory(folder + "vude_scr_RX7.dat"));
}

TEST_F(LibrarySave, CustomisationNameWithAPathIsRefused) {
    test::objectsOf(libraries).rename(*test::objectsOf(libraries).find("BTN_OK:RX7"),
                                      "BTN_OK:../../escape");
    expectFailedSave("Error: The customisation name of BTN_OK:../../escape would put");
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path().parent_path() / "escape.dat"));
}

TEST_F(LibrarySave, RefusalAfterALargeFileStartedLeavesNoFileBehind) {
    // Enough objects for the main file to go out to its temporary file before the last
    // one, whose customisation name is refused, is reached.
    for (int number = 0; number < 2'000; ++number) {
        LibObject object;
        object.id = "OBJ_" + std::to_string(number);
        object.author = "ann";
        test::objectsOf(libraries).append(std::move(object));
    }
    LibObject escaping;
    escaping.id = "OBJ:../escape";
    test::objectsOf(libraries).append(std::move(escaping));
    expectFailedSave("Error: The customisation name of OBJ:../escape would put");
}

TEST_F(LibrarySave, FilesWithNamesAsLongAsTheFileSystemAllowsAreReplaced) {
    // A file name of 240 bytes, whose temporary name would pass the 255 the file system
    // allows if it took the whole name.
    const std::string customName(227, 'L');
    const std::string file = "vude_lib_" + customName + ".dat";
    ASSERT_EQ(file.size(), 240u);
    LibObject customised;
    customised.id = "BTN_OK:" + customName;
    customised.author = "designer";
    test::objectsOf(libraries).find("BTN_OK")->addCustomisation(
        &test::objectsOf(libraries).append(std::move(customised)));
    ScriptedMessages messages;
    ASSERT_TRUE(libraries.saveLibraries()) << testing::PrintToString(messages.texts());
    const auto saved = test::folderContents(folder);
    ASSERT_EQ(saved.count(file), 1u);
    EXPECT_NE(saved.at(file).find("BTN_OK ;designer"), std::string::npos);

    libraries.markModified(); // the next save replaces the file
    ASSERT_TRUE(libraries.saveLibraries());
    EXPECT_EQ(test::folderContents(folder), saved);
}

TEST_F(LibrarySave, FailedRenamePutsEveryFileBack) {
    // The save writes five files and removes three: the third rename fails after
    // "vude_lib.dat" has been replaced and "vude_lib_RX7.dat" made.
    ScriptedFileCalls calls;
    calls.failingRenames = {3};
    const FileCallsOverride override(calls);
    expectFailedSave("Error: Could not replace " + folder +
                     "vude_lib_RX7C.dat: Input/output error. The libraries were not saved.");
}

TEST_F(LibrarySave, NewFilesThatCannotBeFlushedToTheDiskReplaceNothing) {
    ScriptedFileCalls calls;
    calls.failingFlushes = true;
    const FileCallsOverride override(calls);
    expectFailedSave("Error: Could not write " + folder +
                     ": Input/output error. The libraries were not saved.");
}

TEST_F(LibrarySave, FileThatCannotBePutBackIsNamedWithItsOldContents) {
    ScriptedFileCalls calls;
    calls.failingRenames = {3, 4}; // the save, then putting "vude_lib.dat" back
    const FileCallsOverride override(calls);
    ScriptedMessages messages;
    EXPECT_FALSE(libraries.saveLibraries());
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    const std::string notPutBack =
        " " + folder + "vude_lib.dat could not be put back: its old contents are in ";
    const std::size_t at = text.find(notPutBack);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string kept =
        text.substr(at + notPutBack.size(), text.size() - at - notPutBack.size() - 1);
    EXPECT_EQ(test::readBytes(kept), before.at("vude_lib.dat"));
    EXPECT_TRUE(libraries.modified);
}

TEST_F(LibrarySave, NothingPlantedAtATemporaryNameIsWrittenThrough) {
    // Someone else's file, and a link to it at the name each new and each kept file of
    // the save would take first.
    QTemporaryDir elsewhere;
    const std::string privateFile = elsewhere.path().toStdString() + "/private";
    test::writeBytes(privateFile, "private");
    fs::permissions(privateFile, fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name :
         {"vude_lib.dat", "vude_lib_RX7.dat", "vude_lib_RX7C.dat", "vude_scr.dat",
          "vude_scr_RX7.dat", "vude_lib_rx7.dat", "vude_lib_GONE.dat", "vude_scr_rx7.dat"})
        for (const char* use : {".saving", ".old"})
            fs::create_symlink(privateFile, folder + "." + name + ".planted" + use);

    ScriptedFileCalls calls;
    calls.offerPlantedNames = true;
    const FileCallsOverride override(calls);
    ScriptedMessages messages;
    ASSERT_TRUE(libraries.saveLibraries()) << testing::PrintToString(messages.texts());
    EXPECT_EQ(test::readBytes(privateFile), "private");
    EXPECT_EQ(fs::status(privateFile).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::is_symlink(folder + "vude_lib.dat"));
    EXPECT_NE(test::readBytes(folder + "vude_lib.dat").find("ICON_CHANGED"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(folder + ".vude_lib.dat.planted.saving"));
}

// Library files written as a save writes them come back byte for byte, however large.
TEST(LargeLibrarySave, FilesLargerThanTheBufferAreSavedByteForByte) {
    QTemporaryDir temporary;
    const std::string folder = temporary.path().toStdString() + "/";
    std::string mainFile;
    std::string customisationFile;
    for (int number = 0; number < 3'000; ++number) {
        const std::string n = std::to_string(number);
        const std::string record = "\n#object ;ann\nOBJ_" + n + " ;ann\nICON_" + n + " ;ann\n0 1 " +
                                   n + " 2 30 40 1 ;ann\nEVT_" + std::to_string(number % 7) +
                                   " ;ann\nPrompt " + n + " ;ann\n#endobject ;ann\n";
        mainFile += record;
        if (number % 2 == 0)
            customisationFile += record;
    }
    mainFile += "\n#event\n";
    for (int number = 0; number < 7; ++number)
        mainFile += "EVT_" + std::to_string(number) + " ;ann\n";
    mainFile += "#endevent\n";
    test::writeBytes(folder + "vude_lib.dat", test::crlf(mainFile));
    test::writeBytes(folder + "vude_lib_RX7.dat", test::crlf(customisationFile));

    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, folder);
    ScriptedMessages messages;
    libraries.loadLibraries();
    libraries.markModified();
    ASSERT_TRUE(libraries.saveLibraries()) << testing::PrintToString(messages.texts());
    const auto saved = test::folderContents(folder);
    EXPECT_EQ(saved.at("vude_lib.dat"), test::crlf(mainFile));
    EXPECT_EQ(saved.at("vude_lib_RX7.dat"), test::crlf(customisationFile));
}

} // namespace
} // namespace vude
