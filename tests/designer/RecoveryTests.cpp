#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "common/BackgroundReading.h"
#include "library/LibraryEdit.h"
#include "library/LibrarySet.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/RecoveryWriter.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace vude {
namespace {

namespace fs = std::filesystem;
using test::ScriptedMessages;

TEST(RecoveryInfo, ReadsBackWhatItWrote) {
    RecoveryInfo info;
    info.libraryFolder = "/work/odd name %20\nwith a line break/";
    info.writtenAt = 1'797'000'000;
    info.format = {true, false};
    info.originalFiles["vude_lib.dat"] = {{64769, 1234567}, 4096, {1'796'999'000, 123456789}};
    info.originalFiles["vude_scr_a b.dat"] = {{1, 2}, 0, {0, 0}};

    const std::optional<RecoveryInfo> read = parseRecoveryInfo(recoveryInfoText(info));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->libraryFolder, info.libraryFolder);
    EXPECT_EQ(read->writtenAt, info.writtenAt);
    EXPECT_TRUE(read->format.newFormatOnSave);
    EXPECT_FALSE(read->format.knownNewFormat);
    EXPECT_EQ(read->originalFiles, info.originalFiles);
}

TEST(RecoveryInfo, RefusesWhatItDidNotWrite) {
    const std::string good = "vude recovery copy 1\nfolder %2Flib%2F\nwritten 5\n";
    ASSERT_TRUE(parseRecoveryInfo(good));
    for (const std::string& text : std::vector<std::string>{
             "",
             "vude recovery copy 2\nfolder %2Flib%2F\nwritten 5\n",
             "vude recovery copy 1\nfolder %2Flib%2F\nwritten 5", // cut short
             "vude recovery copy 1\nwritten 5\n",                 // whose folder?
             "vude recovery copy 1\nfolder %2Flib%2F\n",          // when?
             good + "written five\n",
             good + "format 1 2\n",
             good + "file 1 2 3 4 5\n",
             good + "file 1 2 3 4 5 vude_lib.dat\nfile 1 2 3 4 5 vude_lib.dat\n",
             good + "file -x 2 3 4 5 vude_lib.dat\n",
             good + "colour blue\n",
         })
        EXPECT_FALSE(parseRecoveryInfo(text)) << text;
}

TEST(RecoveryFolder, IsNamedByTheWholePathOfTheLibraryFolder) {
    const RecoveryFolder first("/state/", "/home/ann/product/lib/");
    const RecoveryFolder second("/state/", "/home/bob/product/lib/");
    EXPECT_NE(first.copyFolder(), second.copyFolder());
    EXPECT_TRUE(first.copyFolder().starts_with("/state/lib-")) << first.copyFolder();
    EXPECT_EQ(RecoveryFolder("/state/", "/../").copyFolder().find("..", 1), std::string::npos);
}

// A reading that has begun holds off every change until it ends; a change makes every
// state handed out before it stale.
TEST(BackgroundReading, AChangeWaitsForTheReadingToEndAndMakesEarlierStatesStale) {
    BackgroundReading reading;
    const std::uint64_t state = reading.state();
    ASSERT_TRUE(reading.beginReading(state));
    std::atomic<bool> readingEnded = false;
    std::thread reader([&] {
        while (!reading.stopRequested())
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        readingEnded = true;
        reading.endReading();
    });
    reading.beforeChange();
    EXPECT_TRUE(readingEnded);
    reader.join();

    EXPECT_FALSE(reading.beginReading(state));
    {
        const BackgroundReading::ChangeScope edit(reading);
        EXPECT_FALSE(reading.beginReading(reading.state()));
    }
    ASSERT_TRUE(reading.beginReading(reading.state()));
    reading.endReading();
}

// The library files of a golden case, loaded in one designer and kept as a recovery copy.
class Recovery : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        libraryFolder = temporary.path().toStdString() + "/library/";
        fs::create_directory(libraryFolder);
    }

    void load(LibrarySet& libraries, const char* golden, std::deque<MessageAnswer> answers = {}) {
        fs::copy(fs::path(VUDE_FIXTURES) / "library" / golden / "input", libraryFolder);
        ScriptedMessages messages(std::move(answers));
        libraries.settings.setString(Setting::LibPath, libraryFolder);
        libraries.loadLibraries();
    }

    void keepCopy(const LibrarySet& libraries) {
        std::string error;
        std::optional<CustomFileTable> files = folder.newFiles(error);
        ASSERT_TRUE(files) << error;
        ASSERT_TRUE(folder.compose(*files, libraries, recoveryInfoOf(libraries), {}, error))
            << error;
        ASSERT_TRUE(folder.place(*files, error)) << error;
    }

    // Another designer on the same folder, started on the copy.
    bool recover(LibrarySet& libraries) {
        libraries.settings.setString(Setting::LibPath, libraryFolder);
        const std::optional<RecoveryInfo> info = folder.info();
        return info && libraries.loadRecoveredChanges(folder.copyFolder(), info->originalFiles,
                                                      info->format);
    }

    QTemporaryDir temporary;
    std::string libraryFolder;
    RecoveryFolder folder{temporary.path().toStdString() + "/recovery/",
                          temporary.path().toStdString() + "/library/"};
};

struct GoldenCase {
    const char* name;
    std::deque<MessageAnswer> answers; // to the questions loading asks
};

class RecoveryOfGoldenCase : public Recovery, public testing::WithParamInterface<GoldenCase> {};

// A copy recovered and saved writes what the save of the libraries it was made from would
// have written, down to the byte and the screen library's format; until that save the
// library files stay as they were.
TEST_P(RecoveryOfGoldenCase, SavesExactlyWhatTheLibrariesItCopiedWouldHave) {
    const fs::path caseFolder = fs::path(VUDE_FIXTURES) / "library" / GetParam().name;
    LibrarySet original;
    load(original, GetParam().name, GetParam().answers);
    original.markModified();
    keepCopy(original);

    LibrarySet recovered;
    ScriptedMessages messages;
    ASSERT_TRUE(recover(recovered)) << testing::PrintToString(messages.texts());
    EXPECT_TRUE(recovered.modified);
    EXPECT_EQ(test::folderContents(libraryFolder), test::folderContents(caseFolder / "input"));
    ASSERT_TRUE(recovered.saveLibraries()) << testing::PrintToString(messages.texts());
    EXPECT_EQ(test::folderContents(libraryFolder), test::folderContents(caseFolder / "expected"));
    EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.texts());
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryOfGoldenCase,
                         testing::Values(GoldenCase{"screen_new", {}},
                                         GoldenCase{"screen_old_kept", {MessageAnswer::No}},
                                         GoldenCase{"screen_old_converted", {MessageAnswer::Yes}},
                                         GoldenCase{"customisations", {}}),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Recovery, KeepsEveryKindOfEditAndAsksBeforeSavingOverFilesChangedSince) {
    LibrarySet original;
    load(original, "customisations");
    {
        LibraryEdit edit(original, "Several");
        edit.rename(*original.objects().find("BTN_OK:RX7C"), "BTN_OK:RX9");
        edit.add(LibEvent{"EVT_RECOVERED", ""});
        edit.remove(*original.events().lookup("EVT_BACK"));
        edit.screen(original.screens().begin()->id)->width += 3;
        edit.commit();
    }
    keepCopy(original);

    LibrarySet recovered;
    ASSERT_TRUE(recover(recovered));
    EXPECT_TRUE(recovered.objects().find("BTN_OK:RX9"));
    EXPECT_FALSE(recovered.objects().find("BTN_OK:RX7C"));
    EXPECT_TRUE(recovered.events().lookup("EVT_RECOVERED"));
    EXPECT_FALSE(recovered.events().lookup("EVT_BACK"));
    EXPECT_EQ(recovered.screens().begin()->width, original.screens().begin()->width);

    // Another program changes a library file after the copy was made: the save asks.
    test::writeBytes(libraryFolder + "vude_lib.dat", "changed elsewhere");
    {
        ScriptedMessages messages({MessageAnswer::No});
        EXPECT_FALSE(recovered.saveLibraries());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("were changed by another program"),
                  std::string::npos);
    }
    // Yes, twice: each save finds the files changed since the other's load.
    ScriptedMessages yes({MessageAnswer::Yes, MessageAnswer::Yes});
    ASSERT_TRUE(recovered.saveLibraries());
    const auto savedFromCopy = test::folderContents(libraryFolder);
    ASSERT_TRUE(original.saveLibraries());
    EXPECT_EQ(test::folderContents(libraryFolder), savedFromCopy);
}

// The writer reads the records on its own thread while edits go on here: each edit stops
// the copy under way or makes the one waiting stale, and the copy asked for after the last
// edit holds exactly the records as they then are. (Under the sanitizers, a reading that an
// edit did not stop would show as a use of freed memory.)
TEST_F(Recovery, EditsStopTheWriterAndTheLastCopyHoldsTheLastState) {
    LibrarySet libraries;
    load(libraries, "customisations");
    for (int number = 0; number < 5000; ++number)
        test::addObject(libraries, "OBJ_" + std::to_string(number)).defaultPrompt = "Prompt";
    libraries.markModified();

    std::atomic<int> stopped = 0;
    std::atomic<int> failed = 0;
    std::atomic<bool> lastWritten = false;
    RecoveryWriter writer(libraries, libraries.backgroundReading,
                          [&](RecoveryWriter::Outcome outcome, const std::string&) {
                              stopped += outcome == RecoveryWriter::Outcome::Stopped;
                              failed += outcome == RecoveryWriter::Outcome::Failed;
                              lastWritten = outcome == RecoveryWriter::Outcome::Written;
                          });
    const auto postCopy = [&] {
        writer.post({RecoveryWriter::Job::Kind::Write, folder, recoveryInfoOf(libraries),
                     libraries.backgroundReading.state()});
    };
    for (int round = 0; round < 200; ++round) {
        postCopy();
        std::this_thread::sleep_for(std::chrono::microseconds(round % 4 * 200));
        LibraryEdit edit(libraries, "Round");
        edit.rename(*libraries.objects().find("OBJ_" + std::to_string(round)),
                    "RENAMED_" + std::to_string(round));
        edit.remove(*libraries.objects().find("OBJ_" + std::to_string(4999 - round)));
        edit.add(LibEvent{"EVT_" + std::to_string(round), ""});
        edit.commit();
    }
    postCopy();
    writer.waitUntilIdle();
    EXPECT_GT(stopped, 0);
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(lastWritten);

    LibrarySet recovered;
    ASSERT_TRUE(recover(recovered));
    // The files hold customisations apart, so the records come back by file, not in order.
    const auto idsOf = [](const LibrarySet& set) {
        std::multiset<std::string> ids;
        for (const LibObject& object : set.objects())
            ids.insert(object.id);
        for (const LibEvent& event : set.events())
            ids.insert(event.name);
        return ids;
    };
    EXPECT_EQ(idsOf(recovered), idsOf(libraries));
}

TEST_F(Recovery, ACopyThatCannotBeReadWholeIsNotTakenForTheLibraries) {
    LibrarySet original;
    load(original, "customisations");
    original.markModified();
    keepCopy(original);
    // A file that is there and cannot be read: a folder in its place.
    fs::remove(folder.copyFolder() + "vude_scr.dat");
    fs::create_directory(folder.copyFolder() + "vude_scr.dat");

    LibrarySet recovered;
    ScriptedMessages messages;
    EXPECT_FALSE(recover(recovered));
    EXPECT_FALSE(messages.shown.empty());
}

} // namespace
} // namespace vude
