/*
 * Runs the source writer on libraries in temporary folders and compares the headers it leaves on
 * disk, and the messages it raises, with expected ones. Most tests share a fixture whose settings
 * point at the output folder; a test fills the library set, scripts the answers to questions, then
 * calls writeSource or checkSource. Events are handled in stage 1, objects in stage 2 and screens
 * in stage 3, and a failed run has to leave the output folder as it found it. The tests at the end
 * need no library folder: they cover path joining, array names, the buffered text writer and the
 * date format.
 */
#include "ChildProcess.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "codegen/FileBanner.h"
#include "codegen/ScreenTables.h"
#include "codegen/SourceCheck.h"
#include "codegen/SourceFile.h"
#include "codegen/SourceOutput.h"
#include "codegen/WriteSource.h"
#include "common/FileCalls.h"
#include "common/LongDateTime.h"
#include "common/SystemNames.h"
#include "common/WriteAll.h"
#include "library/LibrarySet.h"
#include "settings/MemoryProfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sys/stat.h>

namespace vude {
namespace {

namespace fs = std::filesystem;
using test::ScriptedMessages;

// Its "library" folder is the input that loadFullCase() copies, and its "expected" folder holds
// one file for each name in OutputNames.
const fs::path FullCase = fs::path(VUDE_FIXTURES) / "codegen" / "full";

// The order matters to AFailedReplacementPutsEveryHeaderBack, where the fourth replacement is that
// of the fourth name here. Each name needs at least six characters, as writeOldHeaders() reads
// name[5].
const char* const OutputNames[] = {"zgen03glob_events.hc", "zsys07_obj.hc",
                                   "zsys07_obj.hv",        "zsys07_screen.hc",
                                   "zsys07_screen.hv",     "zsys07_screendata.hv"};

// Stage 2 asks this once per run over the full case, so each writeSource or checkSource call that
// gets that far uses up one scripted answer.
const std::string MissingIconQuestion =
    "Error: Object BTN_BACK: Icon ICON_GONE not found in library.\nContinue using 'Dummy' icon?";

// Splits at line feeds alone, so the carriage return of a CRLF line stays at the end of its entry
// and has to appear in comparisons. A final line feed gives no extra empty entry: "a\r\nb\r\n"
// gives "a\r" and "b\r".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line, '\n');)
        lines.push_back(line);
    return lines;
}

// A library folder and an output folder. The library holds the fixture library, which
// exercises every rule of the generated files, with an event without a name appended
// after the events read, followed by one that must not be written.
class WriteSource : public testing::Test {
protected:
    // The library path ends in a slash because file names are appended to it directly. The output
    // path has none, so the settings get one added here: the writer joins folder and name as they
    // stand.
    void SetUp() override {
        ASSERT_TRUE(libraryFolder.isValid() && outputFolder.isValid());
        library = libraryFolder.path().toStdString() + "/";
        output = outputFolder.path().toStdString();
        libraries.settings.setString(Setting::EvtOutPath, output + "/");
        libraries.settings.setString(Setting::ObjOutPath, output + "/");
    }

    // Call this at most once in a test, as copying over files that already exist would throw. The
    // copy lets tests save or damage the library without touching the fixture files.
    void loadFullCase() {
        fs::copy(FullCase / "library", library);
        libraries.settings.setString(Setting::LibPath, library);
        libraries.settings.setString(Setting::IcoPath, library);
        // Lives only as long as this function, so the messages a test scripts afterwards start
        // with an empty list.
        ScriptedMessages quiet;
        libraries.loadIcons();
        libraries.loadLibraries();
        ASSERT_TRUE(quiet.shown.empty()) << testing::PrintToString(quiet.texts());
        test::eventsOf(libraries).append("", "designer");
        test::eventsOf(libraries).append("EVT_AFTER_EMPTY_NAME", "designer");
    }

    std::string outputPath(const std::string& name) const { return output + "/" + name; }

    // The expected file with its path filled in; its stamp line stands as written.
    std::string expected(const std::string& name) const {
        std::string text = test::readBytes(FullCase / "expected" / name);
        const std::string placeholder = "{OUT}";
        // A file without the placeholder makes replace() throw std::out_of_range, so such a
        // fixture cannot pass unnoticed. Just the first occurrence is filled in.
        text.replace(text.find(placeholder), placeholder.size(), output);
        return text;
    }

    // The written file with its stamp line checked and replaced by the placeholder of
    // the expected files.
    std::string written(const std::string& name) const {
        std::string text = test::readBytes(outputPath(name));
        std::vector<std::string> lines = linesOf(text);
        // With fewer than four lines there is no full banner to check, so the text goes back
        // unchanged and the caller's comparison shows what was written.
        if (lines.size() < 4)
            return text;
        // The day of the month has no leading zero, while hours, minutes and seconds have two
        // digits. The carriage return closes the pattern because linesOf() leaves it on the line.
        const std::regex stamp("// Generated: [A-Z][a-z]+day, [A-Z][a-z]+ [1-9][0-9]?, "
                               "[0-9]{4}, [0-2][0-9]:[0-5][0-9]:[0-5][0-9] by (.*) on (.*)\r");
        std::smatch parts;
        EXPECT_TRUE(std::regex_match(lines[2], parts, stamp)) << lines[2];
        EXPECT_EQ(parts[1].str(), loginName());
        // The banner carries no more than the first 15 characters of the computer name.
        EXPECT_EQ(parts[2].str(), computerName().substr(0, 15));
        // The 2 stands for the line feeds that linesOf() removed after the first two lines; their
        // carriage returns are already in the sizes. Lines of 40 and 19 characters put the stamp
        // at offset 61.
        const std::size_t start = lines[0].size() + lines[1].size() + 2;
        return text.replace(start, lines[2].size(), "// Generated: {STAMP}\r");
    }

    // Both folders are deleted with their contents when the fixture goes. They are declared before
    // the library set, so they outlive it.
    QTemporaryDir libraryFolder;
    QTemporaryDir outputFolder;
    std::string library;
    std::string output;
    LibrarySet libraries;
};

TEST_F(WriteSource, WritesEveryFileExactly) {
    loadFullCase();
    // One answer is enough, and the count of shown messages below proves that nothing else was
    // asked or reported.
    ScriptedMessages messages({MessageAnswer::Yes});
    ASSERT_TRUE(writeSource(libraries, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, MissingIconQuestion);
    EXPECT_EQ(messages.shown[0].kind, MessageQuestion);
    for (const char* name : OutputNames)
        EXPECT_EQ(written(name), expected(name)) << name;
}

TEST_F(WriteSource, RefusedDummyIconStopsAtStageTwoAndWritesNothing) {
    loadFullCase();
    ScriptedMessages messages({MessageAnswer::No});
    EXPECT_FALSE(writeSource(libraries, false));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{MissingIconQuestion,
                                        "Error: Source generation failed at stage 2."}));
    // Stage 1 had already passed when stage 2 was refused, so an empty folder shows that finished
    // stages put nothing in place, not even a temporary file, until the whole run succeeds.
    EXPECT_TRUE(fs::is_empty(output));
}

// Old headers of another library, longer than the new ones, so that any of them spliced
// with a new text would show.
std::map<std::string, std::string> writeOldHeaders(const std::string& output) {
    // Each file is filled with the sixth character of its name: '3' for the events file and '7'
    // for the five others. The returned contents are what a test compares the folder with after
    // its run.
    for (const char* name : OutputNames)
        test::writeBytes(output + "/" + name, std::string(300'000, name[5]));
    return test::folderContents(output);
}

TEST_F(WriteSource, AFailedRunLeavesEveryOldHeaderAsItWas) {
    loadFullCase();
    const auto before = writeOldHeaders(output);
    ScriptedMessages refused({MessageAnswer::No}); // stage 2 fails
    EXPECT_FALSE(writeSource(libraries, false));
    // Comparing the whole folder also catches files left over from the run, besides changes to the
    // old headers.
    EXPECT_EQ(test::folderContents(output), before);
}

// Swaps of a file with another that fail from the call a test names on.
class FailingExchanges : public FileCalls {
public:
    // Calls are counted from 1: with 4, three exchanges go through and the fourth and all later
    // ones fail.
    explicit FailingExchanges(int firstFailing) : firstFailing(firstFailing) {}

    int exchange(const char* first, const char* second) override {
        if (++calls >= firstFailing) {
            // The caller reads the reason from errno, which is how "Input/output error" gets into
            // the expected message.
            errno = EIO;
            return -1;
        }
        return FileCalls::exchange(first, second);
    }

private:
    int firstFailing;
    int calls = 0;
};

TEST_F(WriteSource, AFailedReplacementPutsEveryHeaderBack) {
    loadFullCase();
    const auto before = writeOldHeaders(output);
    // The events file and both object files are exchanged before the fourth call, for
    // zsys07_screen.hc, fails. As exchanges keep failing from then on, putting the three back
    // cannot depend on another exchange.
    FailingExchanges failing(4);
    // Declared after the object it refers to, so it is destroyed first and never points at a dead
    // one.
    const FileCallsOverride failingCalls(failing);
    ScriptedMessages messages({MessageAnswer::Yes});
    EXPECT_FALSE(writeSource(libraries, false));
    EXPECT_EQ(messages.texts().back(), "Error: Could not replace " +
                                           outputPath("zsys07_screen.hc") +
                                           ": Input/output error. The generated files were left "
                                           "as they were.");
    EXPECT_EQ(test::folderContents(output), before);
}

// A file-size limit stops the writes part-way, as a full disk does, in a child process
// that the limit does not end, as the programs arrange.
TEST_F(WriteSource, ARunCutShortByTheDiskLeavesEveryOldHeaderAsItWas) {
    loadFullCase();
    test::addDoublingScreens(libraries, 12); // screen data far past the limit
    // Written here by the parent, before any limit holds, since these files of 300,000 bytes are
    // themselves larger than the limit.
    const auto before = writeOldHeaders(output);
    // The limit belongs in a child because an ordinary process cannot raise a lowered hard limit
    // again, and later tests would run under it. The child's memory is its own, so the result
    // comes back as a string; its files are seen in the shared folder.
    const test::ChildRun run = test::runInChild(
        [] {
            const rlimit limit{200'000, 200'000};
            // By default a write past the limit raises SIGXFSZ, which ends the process, so this
            // has to come before the limit is set and before the run writes anything.
            failWritesPastTheFileSizeLimit();
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        [this] {
            ScriptedMessages messages({MessageAnswer::Yes});
            const bool written = writeSource(libraries, false).has_value();
            // The prefix tells a refused run from a successful one, and the last message tells at
            // which stage it stopped.
            return (written ? "written: " : "refused: ") + messages.texts().back();
        });
    // A child that could not be set up fails the test here too; it is not passed over as skipped.
    ASSERT_TRUE(run.skipReason.empty() && run.failure.empty()) << run.skipReason << run.failure;
    EXPECT_EQ(run.answer, "refused: Error: Source generation failed at stage 3.");
    EXPECT_EQ(test::folderContents(output), before);
}

TEST_F(WriteSource, EmptyLibrariesGiveBannersOnly) {
    ScriptedMessages messages;
    ASSERT_TRUE(writeSource(libraries, false));
    for (const char* name : OutputNames) {
        const std::vector<std::string> lines = linesOf(written(name));
        // The third line is not compared below because written() has already checked it and put
        // the placeholder there.
        ASSERT_EQ(lines.size(), 4u) << name;
        EXPECT_EQ(lines[0], "// VUDE Generated File: " + outputPath(name) + "\r");
        EXPECT_EQ(lines[1], "// AppVer 00000021\r");
        EXPECT_EQ(lines[3], "//\r");
    }
}

TEST_F(WriteSource, ReadOnlyOutputIsOverwrittenAndMadeWritable) {
    loadFullCase();
    const std::string labels = outputPath("zsys07_obj.hc");
    test::writeBytes(labels, "old labels");
    // Mode 0440 has to become 0640: the owner gains write permission, and the group's read
    // permission is carried over to the new file.
    fs::permissions(labels, fs::perms::owner_read | fs::perms::group_read);
    ScriptedMessages messages({MessageAnswer::Yes});
    ASSERT_TRUE(writeSource(libraries, false));
    EXPECT_EQ(written("zsys07_obj.hc"), expected("zsys07_obj.hc"));
    EXPECT_EQ(fs::status(labels).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(WriteSource, SavesChangedLibrariesAndSettingsBeforeAnyOutputEvenWhenAStageFails) {
    loadFullCase();
    MemoryProfile profile;
    libraries.settings.setProfile(&profile);
    // The folder does not exist, so the events file cannot be written and stage 1 fails. The
    // question about the missing icon belongs to stage 2 and is never reached, which leaves the
    // scripted Yes unused.
    libraries.settings.setString(Setting::EvtOutPath, output + "/no such folder/");
    // The object is changed directly through the pointer, and markModified() below tells the set
    // that there is something to save.
    test::objectsOf(libraries).find("BTN_OK")->iconId = "ICON_BACK";
    libraries.markModified();

    ScriptedMessages messages({MessageAnswer::Yes});
    // The second argument asks for the save before the output. It has to hold although the run
    // fails: the flag is cleared, the library file has the new icon and the profile has the path.
    EXPECT_FALSE(writeSource(libraries, true));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error: Source generation failed at stage 1."});
    EXPECT_FALSE(libraries.modified);
    // In an object's record the icon follows on the line after the name and its author, so this
    // text proves that BTN_OK was saved with its new icon.
    EXPECT_NE(test::readBytes(library + "vude_lib.dat").find("BTN_OK ;designer\r\nICON_BACK"),
              std::string::npos);
    EXPECT_TRUE(profile.contains("Settings\\Output", "EvtOutPath"));
}

TEST_F(WriteSource, SettingsThatCannotBeWrittenAreReportedAndTheFilesWrittenAllTheSame) {
    MemoryProfile profile;
    profile.refuseWrite("Settings\\Output", "ObjOutPath");
    libraries.settings.setProfile(&profile);
    ScriptedMessages messages;
    // The refused setting becomes a warning in the returned text and not a message, so the run
    // counts as a success and the six files are there.
    EXPECT_EQ(writeSource(libraries, true),
              "Source Generation Complete.\nWarning: The settings could not be written to the "
              "profile.");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(test::folderContents(output).size(), 6u);
}

// Library files that replace or join those of a valid library, whose headers would not
// compile, and what Write Source says of them.
struct NameCase {
    // A file with the name of one from the valid library replaces it; one with another name is
    // loaded beside it.
    std::vector<std::pair<std::string, std::string>> files; // name, text with LF line ends
    std::string message;
    // The stage expected to fail: 1 for events, 2 for objects, 3 for screens and for clashes that
    // involve them.
    int stage;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its message
// instead of dumping the bytes of the struct.
void PrintTo(const NameCase& names, std::ostream* out) {
    *out << names.message;
}

// WriteSource already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UncompilableName : public WriteSource, public testing::WithParamInterface<NameCase> {};

// The first NIL is the place of the icon and the second that of the event, as the cases with
// ICON-1 and EVT.OK show by filling them.
std::string objectBlock(const std::string& id) {
    return "#object\n" + id + "\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n#endobject\n";
}

// Each placement in the items takes two lines, the name and then three numbers, and must end in a
// line feed because #endscreen follows directly.
std::string screenBlock(const std::string& id, const std::string& items = "") {
    return "#screen\n" + id + "\n8 8 1\n" + items + "#endscreen\n";
}

// Has to stay above NameCases, which copies it while the globals are initialised in the order of
// their definition.
const std::string ObjectOk = objectBlock("OK");

// Names fail for not being identifiers, for being keywords, or for meeting another generated name.
// Some meet only once built: SCR_MAIN and Scr_Main are different labels but both give the array
// v_Scr_Main, and screen A__B with object C gives the same index as screen A with object B__C,
// MSOI__A__B__C. A customisation comes from the library's file name in capitals, so
// vude_lib_x-y.dat gives X-Y. The zero byte is added as its own string because a literal would end
// there.
const NameCase NameCases[] = {
    {{{"vude_lib.dat", objectBlock("C D")}},
     "Error: Object C D: \"C D\" is not a C identifier.",
     2},
    {{{"vude_lib.dat", "#object\n ;x\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n#endobject\n"}},
     "Error: Object : \"\" is not a C identifier.",
     2},
    {{{"vude_lib_x-y.dat", ObjectOk}}, "Error: Object OK:X-Y: \"X-Y\" is not a C identifier.", 2},
    {{{"vude_lib_a b.dat", ObjectOk}}, "Error: Object OK:A B: \"A B\" is not a C identifier.", 2},
    {{{"vude_lib.dat", "#object\nOK\nICON-1\n0 0 0 0 0 0 1\nNIL\n ;\n#endobject\n"}},
     "Error: Object OK: \"ICON-1\" is not a C identifier.",
     2},
    {{{"vude_lib.dat", "#object\nOK\nNIL\n0 1 0 0 0 0 1\nEVT.OK\n ;\n#endobject\n"}},
     "Error: Object OK: \"EVT.OK\" is not a C identifier.",
     2},
    {{{"vude_lib.dat", "#event\nA" + std::string(1, '\0') + "B ;x\n#endevent\n"}},
     "Error: Event A\\x00B: \"A\\x00B\" is not a C identifier.",
     1},
    {{{"vude_scr.dat", "LVER1\n" + screenBlock("1ST")}},
     "Error: Screen 1ST: \"1ST\" is not a C identifier.",
     3},
    // Keywords of C, and of C++ alone.
    {{{"vude_lib.dat", objectBlock("default")}},
     "Error: Object default: \"default\" is a keyword of C or C++.",
     2},
    {{{"vude_lib.dat", ObjectOk + "#event\nclass ;x\n#endevent\n"}},
     "Error: Event class: \"class\" is a keyword of C or C++.",
     1},
    // Two records that would give one name.
    {{{"vude_lib.dat", ObjectOk + "#event\nEVT_A ;x\nEVT_A ;x\n#endevent\n"}},
     "Error: Event EVT_A and Event EVT_A would both be named EVT_A in the generated headers.",
     1},
    {{{"vude_lib.dat", ObjectOk + "#event\nOK ;x\n#endevent\n"}},
     "Error: Event OK and Object OK would both be named OK in the generated headers.",
     2},
    {{{"vude_scr.dat", "LVER1\n" + screenBlock("MAIN") + screenBlock("MAIN")}},
     "Error: Screen MAIN and Screen MAIN would both be named MAIN in the generated headers.",
     3},
    {{{"vude_scr.dat", "LVER1\n" + screenBlock("SCR_MAIN") + screenBlock("Scr_Main")}},
     "Error: The array of Screen SCR_MAIN and the array of Screen Scr_Main would both be named "
     "v_Scr_Main in the generated headers.",
     3},
    {{{"vude_scr.dat", "LVER1\n" + screenBlock("OK")}},
     "Error: Object OK and Screen OK would both be named OK in the generated headers.",
     3},
    {{{"vude_lib.dat", ObjectOk + "#event\nEVT_A ;x\n#endevent\n"},
      {"vude_scr.dat", "LVER1\n" + screenBlock("EVT_A")}},
     "Error: Event EVT_A and Screen EVT_A would both be named EVT_A in the generated headers.",
     3},
    {{{"vude_lib.dat", objectBlock("v_Main")}},
     "Error: Object v_Main and the array of Screen MAIN would both be named v_Main in the "
     "generated headers.",
     3},
    {{{"vude_lib.dat", objectBlock("C") + objectBlock("B__C")},
      {"vude_scr.dat",
       "LVER1\n" + screenBlock("A__B", "C\n0 0 1\n") + screenBlock("A", "B__C\n0 0 1\n")}},
     "Error: The index of Object C in Screen A__B and the index of Object B__C in Screen A would "
     "both be named MSOI__A__B__C in the generated headers.",
     3},
    // Building the variant OK (-DOK) would make the object's label a number.
    {{{"vude_lib_ok.dat", ObjectOk}},
     "Error: Object OK and the customisation of Object OK:OK would both be named OK in the "
     "generated headers.",
     3},
};

TEST_P(UncompilableName, FailsTheStageThatWouldWriteItAndWritesNothing) {
    // A valid library with one object placed on one screen; the case adds or replaces files.
    test::writeBytes(library + "vude_lib.dat", test::crlf(ObjectOk));
    // Cases that replace just vude_lib.dat keep this screen. The object v_Main needs it, as it
    // clashes with the array that MAIN gives.
    test::writeBytes(library + "vude_scr.dat",
                     test::crlf("LVER1\n" + screenBlock("MAIN", "OK\n1 1 1\n")));
    // ICON-1 exists, so the case that uses it gets past the question about missing icons and fails
    // on the name itself.
    test::writeBytes(library + "im_icons.dat",
                     test::crlf("#icon\nICON-1\nicon.bmp\nGENERAL\nNIL\n#endicon\n"));
    for (const auto& [name, text] : GetParam().files)
        test::writeBytes(library + name, test::crlf(text));
    libraries.settings.setString(Setting::LibPath, library);
    libraries.settings.setString(Setting::IcoPath, library);
    ScriptedMessages messages;
    libraries.loadIcons();
    libraries.loadLibraries();
    // Loading has to accept these names without a message; finding them is the task of the run
    // that follows. The same message object serves both, so the list compared below starts out
    // empty.
    ASSERT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.texts());
    EXPECT_FALSE(writeSource(libraries, false));
    // Exactly two messages: the first fault found, then the stage it stopped. Further faults in
    // the same library are not listed.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{GetParam().message, stageFailure(GetParam().stage)}));
    EXPECT_TRUE(fs::is_empty(output));
}

INSTANTIATE_TEST_SUITE_P(Names, UncompilableName, testing::ValuesIn(NameCases));

TEST_F(WriteSource, FailedLibrarySaveStopsBeforeAnyOutput) {
    loadFullCase();
    // Set after loading, so the libraries are in memory, but the save would go below a regular
    // file as if it were a folder, which cannot be opened.
    libraries.settings.setString(Setting::LibPath, library + "vude_lib.dat/");
    libraries.markModified();
    ScriptedMessages messages;
    EXPECT_FALSE(writeSource(libraries, true));
    // A failed save ends the run before stage 1, so no message about a stage follows.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.starts_with("Error: Could not write"))
        << messages.texts()[0];
    EXPECT_TRUE(fs::is_empty(output));
}

TEST_F(WriteSource, ScreenThatIncludesItselfStopsStageThree) {
    loadFullCase();
    LibScreen& status = *test::screensOf(libraries).find("STATUS");
    // The two added links lead from STATUS through SCR_2ND_EMPTY to MAIN; the fixture's own
    // screens lead from there back to STATUS and close the ring.
    test::screensOf(libraries).find("SCR_2ND_EMPTY")->addItem("MAIN", {}, KindScreen, PriorityLow);
    status.addItem("SCR_2ND_EMPTY", {}, KindScreen, PriorityLow);
    ScriptedMessages messages({MessageAnswer::Yes});
    EXPECT_FALSE(writeSource(libraries, false));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  MissingIconQuestion,
                  "Error: Screen STATUS includes itself, directly or through other screens.",
                  "Error: Source generation failed at stage 3."}));
}

TEST_F(WriteSource, DeeplyNestedScreensAreFlattenedWithTheirOffsetsAdded) {
    // A walk that called itself once per level would go 20,000 calls deep here.
    constexpr int Depth = 20000;
    test::addObject(libraries, "DOT");
    for (int level = 0; level < Depth; ++level) {
        LibScreen& screen = test::addScreen(libraries, "S" + std::to_string(level));
        // Just S0 is put out. The other levels exist to be included, and would otherwise each get
        // a table of their own.
        screen.includeInOutput = level == 0;
        // Each level shifts by 1 down, and by 1 across when its number is odd. Levels 0 to 19999
        // add up to 10000 across and 20000 down, including the last level's own offset for DOT.
        screen.addItem(level + 1 < Depth ? "S" + std::to_string(level + 1) : "DOT", {level % 2, 1},
                       level + 1 < Depth ? KindScreen : KindObject, PriorityNormal);
    }
    ScriptedMessages messages;
    ASSERT_TRUE(writeSource(libraries, false));
    EXPECT_NE(test::readBytes(outputPath("zsys07_screendata.hv"))
                  .find("\t{ DOT                           , 10000, 20000 },\r\n"),
              std::string::npos);
}

TEST_F(WriteSource, ScreenWithMorePlacementsThanTheTablesCountFailsBeforeAnyScreenHeader) {
    // Each level doubles the rows, so 40 levels stand for 2 to the power of 40. The run has to
    // refuse them by counting, since a table of that size could not be built first.
    test::addDoublingScreens(libraries, 40);
    const std::string screenLabels = outputPath("zsys07_screen.hc");
    // Its survival, and the absence of the screen data file, show that the count is checked before
    // either screen file is put in place.
    test::writeBytes(screenLabels, "the labels of the last good run");
    ScriptedMessages messages;
    EXPECT_FALSE(writeSource(libraries, false));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Error: Screen S0 flattens into more than 1099511627776 "
                                        "rows, more than the screen tables can count (65535).",
                                        stageFailure(3)}));
    EXPECT_EQ(test::readBytes(screenLabels), "the labels of the last good run");
    EXPECT_FALSE(fs::exists(outputPath("zsys07_screendata.hv")));

    // Fifteen levels, 32768 rows, fit.
    LibrarySet fitting;
    // A fresh set, because the first one still holds the screen that is too large. One level more
    // than the fifteen below would give 65536 rows, one above the limit.
    fitting.settings.setString(Setting::EvtOutPath, output + "/");
    fitting.settings.setString(Setting::ObjOutPath, output + "/");
    test::addDoublingScreens(fitting, 15);
    EXPECT_TRUE(writeSource(fitting, false));
}

TEST_F(WriteSource, RowLimitCountsOnlyObjectsTheLibrariesHold) {
    test::addObject(libraries, "DOT");
    LibScreen& screen = test::addScreen(libraries, "BIG", 8, 8);
    // Exactly the limit. The ten ghosts make 65,545 placements, yet the run has to pass because no
    // object has their name; one more DOT then makes 65,536 rows and fails.
    for (int row = 0; row < 65'535; ++row)
        screen.addItem("DOT", {0, 0}, KindObject, PriorityNormal);
    for (int ghost = 0; ghost < 10; ++ghost) // left out of the rows
        screen.addItem("GHOST", {0, 0}, KindObject, PriorityNormal);
    ScriptedMessages messages;
    EXPECT_TRUE(writeSource(libraries, false)) << testing::PrintToString(messages.texts());

    screen.addItem("DOT", {0, 0}, KindObject, PriorityNormal);
    EXPECT_FALSE(writeSource(libraries, false));
    // The run that passed added no message, so the list holds those of the second run alone.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Error: Screen BIG flattens into 65536 "
                                                          "rows, more than the screen tables can "
                                                          "count (65535).",
                                                          stageFailure(3)}));
}

TEST_F(WriteSource, CheckComparesEverythingButTheStampLine) {
    loadFullCase();
    // Each run asks about the missing icon.
    ScriptedMessages messages({MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes});
    ASSERT_TRUE(writeSource(libraries, false));
    // Written a moment later by someone else: only the stamp line differs.
    const std::string events = outputPath("zgen03glob_events.hc");
    std::string restamped = test::readBytes(events);
    std::vector<std::string> lines = linesOf(restamped);
    // The replaced line includes its carriage return, so the new one ends in it too; otherwise the
    // line end would count as a difference.
    restamped.replace(restamped.find(lines[2]), lines[2].size(), "// Generated: then by x on y\r");
    test::writeBytes(events, restamped);
    EXPECT_TRUE(checkSource(libraries).isCurrent());

    fs::remove(outputPath("zsys07_screen.hc"));
    // Two bytes added at the end leave all the earlier text equal, so the check has to compare
    // lengths or read to the end of both.
    test::writeBytes(outputPath("zsys07_obj.hv"),
                     test::readBytes(outputPath("zsys07_obj.hv")) + "\r\n");
    const SourceCheck check = checkSource(libraries);
    EXPECT_FALSE(check.isCurrent());
    EXPECT_EQ(check.missing, std::vector<std::string>{outputPath("zsys07_screen.hc")});
    EXPECT_EQ(check.differing, std::vector<std::string>{outputPath("zsys07_obj.hv")});
    EXPECT_FALSE(fs::exists(outputPath("zsys07_screen.hc"))); // a check writes nothing
}

TEST_F(WriteSource, CheckFindsADifferenceAnywhereAndNeverWaitsOnAPipe) {
    loadFullCase();
    // Screen data many times the size of a read, so that differences lie far past the stamp.
    test::addDoublingScreens(libraries, 12);
    // Each run asks about the missing icon.
    ScriptedMessages messages(std::deque<MessageAnswer>(6, MessageAnswer::Yes));
    ASSERT_TRUE(writeSource(libraries, false));
    ASSERT_TRUE(checkSource(libraries).isCurrent());
    const std::string data = outputPath("zsys07_screendata.hv");
    const std::string text = test::readBytes(data);
    ASSERT_GT(text.size(), 4 * 64 * 1024u);
    std::string changed = text;
    // Flipping one bit in the middle keeps the length, so nothing but comparing the bytes can find
    // it.
    changed[text.size() / 2] ^= 1;
    // One byte short, one byte changed, and empty. An empty file has to be reported as differing,
    // not as missing, because it exists.
    const std::string cases[] = {text.substr(0, text.size() - 1), changed, ""};
    for (const std::string& onDisk : cases) {
        test::writeBytes(data, onDisk);
        const SourceCheck check = checkSource(libraries);
        EXPECT_EQ(check.differing, std::vector<std::string>{data}) << onDisk.size();
        EXPECT_TRUE(check.missing.empty());
    }
    fs::remove(data);
    // Opening a pipe to read normally waits for a writer, and there is none here, so a check that
    // did so would hang. Anything at the path other than a regular file has to count as missing.
    // The file is removed first because mkfifo fails on a path that exists.
    ASSERT_EQ(::mkfifo(data.c_str(), 0666), 0);
    const SourceCheck check = checkSource(libraries);
    EXPECT_EQ(check.missing, std::vector<std::string>{data});
}

TEST(SourcePaths, FolderAndNameAreJoinedAsTheyStand) {
    SettingsStore settings;
    settings.setString(Setting::EvtOutPath, "/out/events");
    settings.setString(Setting::ObjOutPath, "/out/");
    const SourcePaths paths = SourcePaths::fromSettings(settings);
    // No slash is added between the two, so a folder set without one runs into the file name.
    EXPECT_EQ(paths.events, "/out/eventszgen03glob_events.hc");
    EXPECT_EQ(paths.screenVariables, "/out/zsys07_screendata.hv");
}

// The name is "v_" and the id in lower case, with a capital at the start and after each
// underscore. In SCR_2ND the digit follows the underscore, so N and D both become small:
// v_Scr_2nd. The last check shows that a long id is not cut short.
TEST(ScreenArrayName, CapitalisesEachWordAfterAnUnderscore) {
    const std::pair<std::string, std::string> cases[] = {
        {"SCR_MAIN_MENU", "v_Scr_Main_Menu"},
        {"main_menu", "v_Main_Menu"},
        {"SCR_2ND", "v_Scr_2nd"}, // a digit takes the capital's place
        {"_A__B", "v__A__B"},     // so does an underscore
        {"X", "v_X"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(ScreenArrayName(id), name) << id;
    EXPECT_EQ(ScreenArrayName(std::string(300, 'A')), "v_A" + std::string(299, 'a'));
}

// Keeps what each file receives.
class TextOutput : public SourceOutput {
public:
    std::unique_ptr<File> open(const std::string& path) override {
        // The file keeps a reference to its map entry, which stays valid when other paths are
        // added. Opening a path creates its entry, and opening it again would append to the same
        // text.
        return std::make_unique<Text>(texts[path]);
    }
    std::map<std::string, std::string> texts;

private:
    class Text : public File {
    public:
        explicit Text(std::string& text) : text(text) {}
        void write(std::string_view bytes) override { text += bytes; }
        // Nothing here can fail, so a close() that returns false would point to SourceFile itself.
        bool finish() override { return true; }

    private:
        std::string& text;
    };
};

TEST(SourceFile, EveryLineEndBecomesCrLfWhereverItFalls) {
    // Lines of every length from 0 to 20, so that line feeds fall at every place in a
    // word, side by side and across the buffer's ends, in pieces of every size up to 9.
    std::string text;
    for (int line = 0; text.size() < 300'000; ++line)
        text += std::string(line % 21, static_cast<char>('a' + line % 26)) + "\n";
    // A text that does not end in a line feed must not gain one.
    text += "no line end";
    TextOutput output;
    SourceFile file(output, "out.h");
    ASSERT_TRUE(file.open());
    // Piece sizes run from 1 to 9 and start again. The last piece may be shorter, as substr stops
    // at the end of the text.
    for (std::size_t at = 0, size = 1; at < text.size(); at += size, size = size % 9 + 1)
        file << std::string_view(text).substr(at, size);
    // The output is complete only after close(), which hands on what is still in the buffer.
    ASSERT_TRUE(file.close());
    std::string expected;
    // Built one character at a time, so that the expected text shares no shortcut with the code
    // under test.
    for (const char c : text)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(output.texts["out.h"], expected);
}

TEST(SourceFile, ColumnsArePaddedAcrossTheBuffersEnds) {
    // Columns a little wider than their texts, and a few far wider than the buffer, so
    // that both the text and the blanks of some columns reach past the buffer's end.
    TextOutput output;
    SourceFile file(output, "out.h");
    ASSERT_TRUE(file.open());
    std::string expected;
    for (std::size_t column = 0; expected.size() < 300'000; ++column) {
        const std::string text(column % 7, 'x');
        // Some widths are smaller than the text, which must then come out whole and without
        // blanks. Column 13 has six letters and width 0, so the six letters are followed directly
        // by its number.
        const std::size_t width = column % 500 == 0 ? 100'000 : column % 13;
        file << leftJustified(text, width) << rightJustified(static_cast<long long>(column), 6);
        const std::string number = std::to_string(column);
        // Both paddings are held at zero before subtracting, as the sizes are unsigned and would
        // wrap round. Column 8 gives one letter, seven blanks, then five blanks and the 8.
        expected += text + std::string(width > text.size() ? width - text.size() : 0, ' ') +
                    std::string(6 - std::min<std::size_t>(6, number.size()), ' ') + number;
    }
    ASSERT_TRUE(file.close());
    EXPECT_EQ(output.texts["out.h"], expected);
}

TEST(FileBanner, DateReadsAlikeInEveryLocale) {
    const QDateTime time(QDate(2026, 12, 6), QTime(5, 15, 22));
    // The day has no leading zero but the hour has one, which is the form that the stamp pattern
    // in written() accepts.
    EXPECT_EQ(longDateTime(time), "Sunday, December 6, 2026, 05:15:22");
}

} // namespace
} // namespace vude
