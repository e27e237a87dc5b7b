/*
 * Checks that a library file which is there but cannot be read, or a main file missing beside its
 * customisation files, blocks saving and source generation instead of passing for an empty
 * library. Each case spoils one file in a copy of the fixture library, then runs load, save and
 * write source through LibrarySet and again through vudegen. The steps are recorded as one text,
 * which is compared with the expected one, and both folders are compared with their state before.
 * A last test shows that a complete reload lifts the block.
 */
#include "ChildProcess.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "cli/Vudegen.h"
#include "cli/VudegenOptions.h"
#include "codegen/WriteSource.h"
#include "common/FileCalls.h"
#include "library/LibrarySet.h"
#include "settings/MemoryProfile.h"

#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace vude {
namespace {

namespace fs = std::filesystem;
using test::ScriptedMessages;

// Reads of one file fail with an input/output error once its first block has been read,
// as a failing disk or network share does part way through a file.
class FailingReads : public FileCalls {
public:
    // The path is resolved because the links in /proc/self/fd name the real file; a temporary
    // folder reached through a symbolic link would not match otherwise. The file has to exist at
    // this point.
    explicit FailingReads(const fs::path& path) : path(fs::canonical(path)) {}

    ssize_t read(int descriptor, void* buffer, std::size_t size) override {
        std::error_code error;
        const fs::path read =
            fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
        // Seeking by 0 from the current place moves nothing and returns the offset. It is 0 at the
        // first read, which passes, and above 0 once a block has been read, which fails. If the
        // link cannot be read, the path is empty and does not match.
        if (read == path && ::lseek(descriptor, 0, SEEK_CUR) > 0) {
            errno = EIO;
            return -1;
        }
        return FileCalls::read(descriptor, buffer, size);
    }

private:
    fs::path path;
};

std::string lines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += text + "\n";
    return joined;
}

// One way for a file of the library to be there without being readable.
struct UnreadCase {
    const char* name;
    const char* file; // in the library folder, which is also the icon folder
    // The part of the message between the path and the closing full stop.
    const char* reason;
    // Called with the full path of the file, after the library has been copied and before its
    // state is recorded.
    std::function<void(const std::string& path)> spoil;
    bool asNobody = false;     // permissions only stop a user who is not root
    bool failingReads = false; // reads of the file fail part way
};

// googletest finds this function by its name and argument type and uses it in messages; without
// it, a case would be shown as raw bytes.
void PrintTo(const UnreadCase& unread, std::ostream* out) {
    *out << unread.name;
}

void withoutReadPermission(const std::string& path) {
    // Replaces the permissions, leaving read and write to the owner. The process that owns the
    // copy could still read it, so the cases with this function run as another user.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

// A file that anybody may write but nobody may read: a reader that took it for missing
// and created it afresh would empty it.
void writeOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::others_write);
}

const UnreadCase Cases[] = {
    {"MainFileWithoutReadPermission", "vude_lib.dat", "Permission denied", withoutReadPermission,
     true},
    {"CustomisationFileWithoutReadPermission", "vude_scr_rx7.dat", "Permission denied",
     withoutReadPermission, true},
    {"WriteOnlyIconFile", "im_icons.dat", "Permission denied", writeOnly, true},
    {"FolderWhereTheMainFileGoes", "vude_lib.dat", "Is a directory",
     [](const std::string& path) {
         // A folder takes the file's name, so the name exists but gives no bytes to read.
         fs::remove(path);
         fs::create_directory(path);
     }},
    {"ReadErrorPartWay", "vude_lib.dat", "Input/output error", [](const std::string&) {}, false,
     true},
    // Part-way through a copy, a sync or a checkout: a save would delete the customisations.
    {"ObjectMainFileMissingBesideItsCustomisationFiles", "vude_lib.dat",
     "it is missing, while its customisation files vude_lib_rx7.dat, vude_lib_tx9.dat are there",
     [](const std::string& path) { fs::remove(path); }},
    {"ScreenMainFileMissingBesideItsCustomisationFiles", "vude_scr.dat",
     "it is missing, while its customisation files vude_scr_rx7.dat, vude_scr_tx9.dat are there",
     [](const std::string& path) { fs::remove(path); }},
};

// The library of the source generation case, in a folder that any user may change, and an
// output folder likewise: only the one spoiled file stands in anybody's way.
class UnreadLibrary : public testing::TestWithParam<UnreadCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(libraryFolder.isValid() && outputFolder.isValid());
        library = libraryFolder.path().toStdString() + "/";
        output = outputFolder.path().toStdString() + "/";
        fs::copy(fs::path(VUDE_FIXTURES) / "codegen" / "full" / "library", library);
        for (const std::string& folder : {library, output})
            fs::permissions(folder, fs::perms::all);
        // The folders are opened to everyone before this, so the spoiled file alone causes the
        // failure. The state is recorded after it, since the spoiling itself may remove or replace
        // a file.
        GetParam().spoil(library + GetParam().file);
        before = test::folderContents(library);
    }

    // Everything a user can do with the libraries loaded, told as a transcript.
    std::string loadSaveAndWriteSource() {
        // The result is a text rather than a set of assertions because the function may run in a
        // child process, from which only the text comes back.
        std::string transcript;
        LibrarySet libraries;
        for (const int folder : {Setting::LibPath, Setting::IcoPath})
            libraries.settings.setString(folder, library);
        for (const int folder : {Setting::ObjOutPath, Setting::EvtOutPath})
            libraries.settings.setString(folder, output);
        {
            // Each step has its own message recorder, so its messages stand under its own heading.
            ScriptedMessages messages;
            libraries.loadIcons();
            libraries.loadLibraries();
            transcript += "load:\n" + lines(messages.texts());
        }
        // Marks a change, so that the refused save has something to lose: the transcript shows
        // whether the mark is still there afterwards.
        libraries.markModified();
        {
            ScriptedMessages messages;
            const bool saved = libraries.saveLibraries();
            transcript += std::string("save: ") + (saved ? "saved" : "refused") +
                          (libraries.modified ? ", still modified\n" : "\n") +
                          lines(messages.texts());
        }
        {
            ScriptedMessages messages;
            const bool written = writeSource(libraries, true).has_value();
            transcript += std::string("write source: ") + (written ? "written\n" : "refused\n") +
                          lines(messages.texts());
        }
        // The same two actions through the command line, which loads the library anew each time.
        for (const char* action : {"--save", "--write-source"}) {
            const auto options =
                parseVudegenArguments({"--no-profile", "--yes", action, "--set",
                                       "LibPath=" + library, "--set", "IcoPath=" + library, "--set",
                                       "ObjOutPath=" + output, "--set", "EvtOutPath=" + output});
            MemoryProfile profile;
            std::ostringstream out;
            std::ostringstream err;
            const int status = runVudegen(std::get<VudegenOptions>(options), profile, out, err);
            transcript += "vudegen " + std::string(action) + ": " + std::to_string(status) + "\n" +
                          out.str() + err.str();
        }
        return transcript;
    }

    std::string expectedTranscript() const {
        const std::string path = library + GetParam().file;
        const std::string unread =
            "Error: Could not read " + path + ": " + GetParam().reason + ".\n";
        const std::string because =
            ": " + path +
            " could not be read when the libraries were loaded. Nothing was written.\n";
        // In the designer's steps, the load reports the file and the save and the generation each
        // refuse with their own message. vudegen ends with status 1 after the load, so its runs
        // show the load error alone.
        return "load:\n" + unread + "save: refused, still modified\n" +
               "Error: The libraries were not saved" + because + "write source: refused\n" +
               "Error: No source was generated" + because + "vudegen --save: 1\n" + unread +
               "vudegen --write-source: 1\n" + unread;
    }

    QTemporaryDir libraryFolder;
    QTemporaryDir outputFolder;
    std::string library;
    std::string output;
    std::map<std::string, std::string> before;
};

TEST_P(UnreadLibrary, IsReportedAndNothingIsSavedOrGenerated) {
    std::string transcript;
    // Permissions do not hold back root, so these cases run in a child process with another user's
    // rights, and are skipped with a reason where that cannot be done.
    if (GetParam().asNobody) {
        const test::ChildRun child = test::runAsNobody([this] { return loadSaveAndWriteSource(); });
        if (!child.skipReason.empty())
            GTEST_SKIP() << child.skipReason;
        ASSERT_EQ(child.failure, "");
        transcript = child.answer;
    } else if (GetParam().failingReads) {
        // Declared before the override that refers to it, so it is still there when the override
        // ends.
        FailingReads failing(library + GetParam().file);
        const FileCallsOverride override(failing);
        transcript = loadSaveAndWriteSource();
    } else {
        transcript = loadSaveAndWriteSource();
    }
    EXPECT_EQ(transcript, expectedTranscript());
    EXPECT_EQ(test::folderContents(library), before);
    EXPECT_TRUE(fs::is_empty(output));
}

// The case names become part of the test names, which is why they consist of letters only.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadLibrary, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadLibrary, ASuccessfulReloadAllowsSavingAgain) {
    QTemporaryDir folder;
    const std::string library = folder.path().toStdString() + "/";
    fs::copy(fs::path(VUDE_FIXTURES) / "codegen" / "full" / "library", library);
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, library);
    {
        // One customisation file fails here, not a main file: that too leaves the library
        // incompletely read. The override ends with the block, so the second load reads the file
        // normally.
        FailingReads failing(library + "vude_lib_tx9.dat");
        const FileCallsOverride override(failing);
        ScriptedMessages quiet;
        libraries.loadLibraries();
    }
    EXPECT_FALSE(libraries.isReadWhole());
    ScriptedMessages messages;
    libraries.loadLibraries();
    EXPECT_TRUE(libraries.isReadWhole());
    libraries.markModified();
    EXPECT_TRUE(libraries.saveLibraries());
    EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.texts());
}

} // namespace
} // namespace vude
