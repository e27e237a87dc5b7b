/*
 * Checks vudegen's command line at two levels: the argument parser alone, and whole runs on
 * temporary folders. The fixture's run() puts its folders before a test's own arguments, passes
 * them on with an in-memory profile and two text streams, and returns the exit code. Tests compare
 * that code, the text and the files left behind, often against a snapshot taken just before the
 * run. After a second run the expected text is that of the latest run alone, while files and
 * profile carry over between the runs of one test.
 */
#include "IconFolder.h"
#include "NonUtf8Folder.h"
#include "TestFiles.h"
#include "VudegenRun.h"
#include "cli/Vudegen.h"
#include "cli/VudegenOptions.h"
#include "common/FileCalls.h"
#include "settings/MemoryProfile.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace vude {
namespace {

namespace fs = std::filesystem;

// Tests change copies of this folder, so the fixture itself has to stay as it is.
const fs::path FullLibrary = fs::path(VUDE_FIXTURES) / "codegen" / "full" / "library";

// The rows of a rendered bitmap as a reader of its own sees them: each pixel as RRGGBB.
std::string bitmapRows(const std::string& bitmap) {
    // The script prints one line for each row with spaces between the pixels, the form in which
    // the tests below write their expected rows.
    const fs::path reader = fs::path(VUDE_FIXTURES) / "render" / "read_bmp.py";
    return test::commandOutput("python3 '" + reader.string() + "' '" + bitmap + "'");
}

TEST(VudegenOptions, ReadsEveryOption) {
    const auto parsed = parseVudegenArguments({"--no-profile", "--set", "LibPath=/lib/", "--set",
                                               "DummyIcon=", "--yes", "--save", "--check"});
    // The message after << is evaluated only when the assertion fails, so std::get<std::string>
    // cannot throw here while the variant holds the options.
    ASSERT_TRUE(std::holds_alternative<VudegenOptions>(parsed)) << std::get<std::string>(parsed);
    const VudegenOptions& options = std::get<VudegenOptions>(parsed);
    EXPECT_FALSE(options.useProfile);
    // The pairs keep the order of the command line. "DummyIcon=" is a valid setting with an empty
    // value, unlike "LibPath" without its equals sign, which the next test refuses.
    EXPECT_EQ(options.settings, (std::vector<std::pair<std::string, std::string>>{
                                    {"LibPath", "/lib/"}, {"DummyIcon", ""}}));
    EXPECT_TRUE(options.answerYes);
    EXPECT_TRUE(options.save && options.check);
    EXPECT_FALSE(options.writesSource());

    // Writing source is what a run without arguments does. Naming --save or --check turns that
    // off, and later tests add --write-source to have it back.
    const auto none = parseVudegenArguments({});
    ASSERT_TRUE(std::holds_alternative<VudegenOptions>(none));
    EXPECT_TRUE(std::get<VudegenOptions>(none).writesSource());
    EXPECT_FALSE(std::get<VudegenOptions>(none).answerYes);
}

TEST(VudegenOptions, RefusesWhatItCannotUnderstand) {
    // The refusals cover missing values, a setting without a key or an equals sign, contradicting
    // answers, a render without its file, a stray word, and --diff-out without --compare-renders.
    // Numbers must parse to their end, so "9x" is wrong. Layers are bits from 1 to 16, which makes
    // 31 the largest sum and 32 a bit too many.
    const std::vector<std::string> wrong[] = {
        {"--set"},          {"--set", "LibPath"},  {"--set", "=x"},
        {"--yes", "--no"},  {"--render"},          {"--render", "MAIN"},
        {"--layers", "32"}, {"--layers", "9x"},    {"x"},
        {"--scale", "0"},   {"--scale", "17"},     {"--format", "gif"},
        {"--render-all"},   {"--compare-renders"}, {"--diff-out", "d"}};
    for (const auto& arguments : wrong)
        EXPECT_TRUE(std::holds_alternative<std::string>(parseVudegenArguments(arguments)))
            << testing::PrintToString(arguments);
}

// A copy of the fixture library and an empty output folder, named to vudegen through
// --set, as a build script would.
class Vudegen : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be made.
        ASSERT_TRUE(libraryFolder.isValid() && outputFolder.isValid());
        // Both paths end in a slash because the tests append file names to them directly.
        library = libraryFolder.path().toStdString() + "/";
        output = outputFolder.path().toStdString() + "/";
        fs::copy(FullLibrary, library);
    }

    // Runs with the folders set first, so that the arguments of a test can override them.
    int run(const std::vector<std::string>& testArguments) {
        std::vector<std::string> arguments;
        // The icons are looked for in the library folder too, since the fixture keeps im_icons.dat
        // beside the library files.
        for (const std::string& setting : {"LibPath=" + library, "IcoPath=" + library,
                                           "ObjOutPath=" + output, "EvtOutPath=" + output}) {
            arguments.push_back("--set");
            arguments.push_back(setting);
        }
        arguments.insert(arguments.end(), testArguments.begin(), testArguments.end());
        return test::runVudegenOn(arguments, profile, out, err);
    }

    // Each test gets a new fixture object, so folders and profile start afresh, and the temporary
    // folders are deleted with it.
    QTemporaryDir libraryFolder;
    QTemporaryDir outputFolder;
    std::string library;
    std::string output;
    MemoryProfile profile;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Vudegen, WritesSourceAnsweringQuestionsAsTold) {
    EXPECT_EQ(run({"--no-profile", "--yes"}), VudegenSuccess);
    EXPECT_EQ(out.str(), "Source Generation Complete.\n");
    // BTN_BACK of the fixture names an icon that its icon library lacks. Generating source from it
    // therefore asks this question, and most tests below that write source pass --yes for that
    // reason.
    EXPECT_EQ(err.str(), "Error: Object BTN_BACK: Icon ICON_GONE not found in library.\n"
                         "Continue using 'Dummy' icon?\nAnswer: Yes\n");
    EXPECT_EQ(test::folderContents(output).size(), 6u);

    // Without --yes the question is answered No, which ends the generation with an error instead
    // of using the dummy icon.
    EXPECT_EQ(run({"--no-profile"}), VudegenFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Answer: No\nError: Source generation failed at stage 2.\n"),
              std::string::npos)
        << err.str();
}

TEST_F(Vudegen, CheckNamesTheFilesThatDriftedAndWritesNothing) {
    ASSERT_EQ(run({"--no-profile", "--yes"}), VudegenSuccess);
    EXPECT_EQ(run({"--no-profile", "--yes", "--check"}), VudegenSuccess);
    EXPECT_EQ(out.str(), "The generated files are up to date.\n");

    // Two kinds of drift at once: a removed header is reported as missing, and the event added to
    // the library makes just the events header out of date.
    fs::remove(output + "zsys07_obj.hc");
    test::writeBytes(library + "vude_lib.dat",
                     test::readBytes(library + "vude_lib.dat") +
                         test::crlf("\n#event\nEVT_NEW ;designer\n#endevent\n"));
    // Taken after the header was removed, so the comparison below would also notice a check that
    // put it back.
    const auto before = test::folderContents(output);
    EXPECT_EQ(run({"--no-profile", "--yes", "--check"}), VudegenOutOfDate);
    EXPECT_EQ(out.str(), "Missing: " + output + "zsys07_obj.hc\nOut of date: " + output +
                             "zgen03glob_events.hc\n");
    EXPECT_EQ(test::folderContents(output), before);
    EXPECT_EQ(run({"--no-profile", "--check"}), VudegenFailed); // the icon question: No
}

TEST_F(Vudegen, WritesNothingTheActionDoesNotSay) {
    // An icon folder without its main file, which the designer would create.
    QTemporaryDir iconFolder;
    const std::string icons = iconFolder.path().toStdString() + "/";
    const auto libraryBefore = test::folderContents(library);
    // This IcoPath comes after the one from run() and wins. No header exists yet, so the check
    // finds the outputs out of date, and it must create neither them nor an icon file.
    EXPECT_EQ(run({"--no-profile", "--yes", "--set", "IcoPath=" + icons, "--check"}),
              VudegenOutOfDate);
    EXPECT_TRUE(fs::is_empty(icons));
    EXPECT_TRUE(fs::is_empty(output));
    EXPECT_EQ(test::folderContents(library), libraryBefore);

    EXPECT_EQ(run({"--no-profile", "--yes", "--set", "IcoPath=" + icons, "--write-source"}),
              VudegenSuccess);
    EXPECT_TRUE(fs::is_empty(icons));
    EXPECT_EQ(test::folderContents(output).size(), 6u);
}

TEST_F(Vudegen, FolderSettingsWithoutTheirSeparatorNameTheFolder) {
    ASSERT_EQ(run({"--no-profile", "--yes"}), VudegenSuccess);
    const auto withSeparators = test::folderContents(output);
    // Drops the final slash, so "/tmp/a/" becomes "/tmp/a".
    const std::string bareLibrary = library.substr(0, library.size() - 1);
    const std::string bareOutput = output.substr(0, output.size() - 1);
    EXPECT_EQ(run({"--no-profile", "--yes", "--save", "--write-source", "--set",
                   "LibPath=" + bareLibrary, "--set", "IcoPath=" + bareLibrary, "--set",
                   "ObjOutPath=" + bareOutput, "--set", "EvtOutPath=" + bareOutput}),
              VudegenSuccess);
    // If the setting were used as a bare prefix, the save would write "/tmp/avude_lib.dat" beside
    // the folder instead of a file inside it.
    EXPECT_FALSE(fs::exists(bareLibrary + "vude_lib.dat"));
    EXPECT_EQ(test::folderContents(output).size(), withSeparators.size());
    EXPECT_EQ(test::folderContents(output).at("zsys07_obj.hc").size(),
              withSeparators.at("zsys07_obj.hc").size());

    QTemporaryDir empty;
    const std::string emptyLibrary = empty.path().toStdString() + "/";
    // A folder that exists but holds no library is worth a warning and still succeeds; a folder
    // that does not exist fails the run, as the last test shows.
    EXPECT_EQ(run({"--no-profile", "--set", "LibPath=" + emptyLibrary}), VudegenSuccess);
    EXPECT_EQ(err.str(), "Warning: no library files in " + emptyLibrary + "\n");
}

// The names of every entry of a folder, whatever its kind.
std::set<std::string> entryNames(const std::string& folder) {
    // Names are gathered without opening the entries, because opening a FIFO for reading would
    // wait for a writer. The set also makes the result independent of the order in which the file
    // system lists them.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Outputs that Write Source must not replace, each refused before anything is written:
// the test readies the output folder and names the outputs through settings.
TEST_F(Vudegen, RefusesOutputsThatAreNoHeadersOfTheirOwn) {
    // The first two cases put a FIFO and a folder where a header belongs. The next four reach a
    // library file by its plain name, by a path with "./", by a symbolic link and by a hard link,
    // so comparing path texts would not be enough. The last gives two outputs the same file.
    const struct {
        // Returns void because ASSERT_EQ needs that. A failed assertion leaves just this function,
        // and the case still goes on.
        std::function<void()> ready;
        std::vector<std::string> settings;
        std::string message;
    } cases[] = {
        {[&] { ASSERT_EQ(::mkfifo((output + "zsys07_obj.hv").c_str(), 0666), 0); },
         {},
         "Error: The output " + output + "zsys07_obj.hv is not a regular file."},
        {[&] { fs::create_directory(output + "zsys07_screen.hc"); },
         {},
         "Error: The output " + output + "zsys07_screen.hc is not a regular file."},
        {[] {},
         {"ObjOutPath=" + library, "fileObjEnu=vude_lib.dat"},
         "Error: The output " + library + "vude_lib.dat would replace the library file " + library +
             "vude_lib.dat."},
        {[] {}, // not there yet: the next load would read it
         {"ObjOutPath=" + library + "./", "fileScrVar=vude_scr_NEW.dat"},
         "Error: The output " + library + "./vude_scr_NEW.dat would replace the library file " +
             library + "vude_scr_NEW.dat."},
        {[&] { fs::create_symlink(library + "vude_scr.dat", output + "zsys07_screen.hv"); },
         {},
         "Error: The output " + output + "zsys07_screen.hv would replace the library file " +
             library + "vude_scr.dat."},
        {[&] { fs::create_hard_link(library + "im_icons.dat", output + "zsys07_obj.hc"); },
         {},
         "Error: The output " + output + "zsys07_obj.hc would replace the library file " + library +
             "im_icons.dat."},
        {[] {},
         {"EvtOutPath=" + output + "./", "fileEvents=zsys07_screen.hv"},
         "Error: The outputs " + output + "./zsys07_screen.hv and " + output +
             "zsys07_screen.hv are the same file."},
    };
    for (const auto& [ready, settings, message] : cases) {
        SCOPED_TRACE(message);
        // Clears what the previous case left. Removing a symbolic link removes the link and not
        // the library file it points to.
        for (const std::string& name : entryNames(output))
            fs::remove_all(output + name);
        // Runs before the snapshots, so that the entries it prepares count as already there.
        ready();
        const auto libraryBefore = test::folderContents(library);
        const auto outputBefore = entryNames(output);
        std::vector<std::string> arguments{"--no-profile", "--yes"};
        for (const std::string& setting : settings)
            arguments.insert(arguments.end(), {"--set", setting});
        EXPECT_EQ(run(arguments), VudegenFailed);
        // The whole error text is this message, with no icon question in it although --yes is
        // given: the outputs are refused without asking anything.
        EXPECT_EQ(err.str(), message + " Nothing was written.\n");
        EXPECT_EQ(test::folderContents(library), libraryBefore);
        EXPECT_EQ(entryNames(output), outputBefore);
    }
}

// Another program writes a library file while vudegen is loading the library: once the
// screen library is being read, the object library that was read before gets a line more.
class WritesTheObjectLibraryDuringTheLoad : public FileCalls {
public:
    explicit WritesTheObjectLibraryDuringTheLoad(std::string library)
        : library(std::move(library)) {}

    ssize_t read(int descriptor, void* buffer, std::size_t size) override {
        std::error_code error;
        // On Linux this link gives the path of the file behind the descriptor. If it cannot be
        // read, the path is empty and matches no name, so the read simply goes on.
        const auto read = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
        // A file usually takes several reads, the last of them finding its end; the flag makes the
        // change happen once for each object of this class.
        if (!written && read.filename() == "vude_scr.dat") {
            written = true;
            test::writeBytes(library + "vude_lib.dat",
                             test::readBytes(library + "vude_lib.dat") + "\r\n");
        }
        return FileCalls::read(descriptor, buffer, size);
    }

private:
    std::string library;
    bool written = false;
};

TEST_F(Vudegen, SaveAsksBeforeReplacingFilesChangedSinceTheLoad) {
    // The refused save comes first and leaves the changed file in place, so the second round
    // starts from a library that is already one line longer.
    for (const bool answerYes : {false, true}) {
        // A new object in each round starts with its flag unset. It is declared before the
        // override that refers to it, and so outlives it.
        WritesTheObjectLibraryDuringTheLoad otherProgram(library);
        const FileCallsOverride during(otherProgram);
        // Worked out before the run, this is what the file holds once the other program has added
        // its line.
        const std::string changed = test::readBytes(library + "vude_lib.dat") + "\r\n";
        EXPECT_EQ(run({"--no-profile", "--save", answerYes ? "--yes" : "--no"}),
                  answerYes ? VudegenSuccess : VudegenFailed);
        EXPECT_EQ(err.str(), "The library files " + library +
                                 "vude_lib.dat were changed by another program since they were "
                                 "loaded. Save anyway and replace them?\nAnswer: " +
                                 (answerYes ? "Yes\n" : "No\n"));
        // One comparison serves both answers: after No the other program's line must still be
        // there, after Yes the save must have replaced it.
        EXPECT_EQ(test::readBytes(library + "vude_lib.dat") == changed, !answerYes);
    }
}

TEST_F(Vudegen, SaveRewritesTheLibrariesEvenWhenNothingChanged) {
    // No --yes is needed, as saving does not ask about the missing icon.
    EXPECT_EQ(run({"--no-profile", "--save"}), VudegenSuccess);
    EXPECT_TRUE(fs::is_empty(output));
    EXPECT_TRUE(fs::exists(library + "vude_lib_RX7.dat")); // the save names files in capitals
    EXPECT_FALSE(fs::exists(library + "vude_lib_rx7.dat"));
}

TEST_F(Vudegen, ReadsTheProfileButNeverWritesIt) {
    // DummyIcon is set in the profile alone and UnionCast on the command line as well, so the
    // header shows both that the profile is read and that --set goes before it.
    profile.writeString("Settings\\Output", "DummyIcon", "PICO_FROM_PROFILE");
    profile.writeString("Settings\\Output", "UnionCast", "CAST_FROM_PROFILE");
    profile.refuseWrite("Settings\\Output", "DummyIcon"); // any write would now fail
    ASSERT_EQ(run({"--yes", "--set", "UnionCast=CAST_FROM_COMMAND_LINE"}), VudegenSuccess);
    const std::string data = test::readBytes(output + "zsys07_obj.hv");
    EXPECT_NE(data.find("PICO_FROM_PROFILE"), std::string::npos);
    EXPECT_NE(data.find("(CAST_FROM_COMMAND_LINE)"), std::string::npos);
    EXPECT_EQ(profile.readString("Settings\\Output", "UnionCast", ""), "CAST_FROM_PROFILE");
    // The folders that run() passes through --set must not end up in the profile either.
    EXPECT_FALSE(profile.contains("Settings\\Libraries", "LibPath"));
}

// The rendered bitmap, read by a reader of its own: a 6 x 4 screen with an object whose
// active region is 2 x 2 at (1, 1), and one with a 3 x 2 icon at (3, 0), shown with the
// picture, active region, graphics and anchor layers, and with the unused pixels alone,
// which marks every pixel no icon covers, touched by an item or not.
TEST_F(Vudegen, RenderWritesTheMatrixAsAWindowShowsIt) {
    test::IconFolder icons;
    icons.addIcon("ICON_BOX", 3, 2);
    test::writeBytes(library + "vude_lib.dat",
                     test::crlf("\n#object ;t\nDOT ;t\nNIL ;t\n0 1 0 0 1 1 1 ;t\nNIL ;t\n ;t\n"
                                "#endobject ;t\n\n#object ;t\nBOX ;t\nICON_BOX ;t\n"
                                "0 0 0 0 0 0 1 ;t\nNIL ;t\n ;t\n#endobject ;t\n"));
    // A screen gives its height first, so "4 6" is 4 rows of 6 pixels, while an object's place
    // gives x first: "3 0" is column 3 of the top row.
    test::writeBytes(library + "vude_scr.dat",
                     "LVER1\r\n\r" + test::crlf("\n#screen ;t\nTINY ;t\n4 6 1;t\nDOT ;t\n"
                                                "1 1 1 ;t\nBOX ;t\n3 0 1 ;t\n"
                                                "#endscreen ;t\n"));
    // These files of the fixture belong to the library that was just replaced.
    for (const char* stale :
         {"vude_lib_rx7.dat", "vude_lib_tx9.dat", "vude_scr_rx7.dat", "vude_scr_tx9.dat"})
        fs::remove(library + stale);
    // 15 is 1 + 2 + 4 + 8, the four layers together. Anchors lie on top: (3, 0) is blue although
    // the icon covers it, and (1, 1) although it is in the active region. With 16, DOT's region is
    // marked like the empty pixels because DOT has no icon.
    const struct {
        const char* layers;
        const char* rows;
    } cases[] = {
        {"15", "FFFFFF FFFFFF FFFFFF 0000FF 00FF00 00FF00\n"
               "FFFFFF 0000FF 600000 00FF00 00FF00 00FF00\n"
               "FFFFFF 600000 600000 FFFFFF FFFFFF FFFFFF\n"
               "FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF\n"},
        {"16", "FF0000 FF0000 FF0000 FFFFFF FFFFFF FFFFFF\n"
               "FF0000 FF0000 FF0000 FFFFFF FFFFFF FFFFFF\n"
               "FF0000 FF0000 FF0000 FF0000 FF0000 FF0000\n"
               "FF0000 FF0000 FF0000 FF0000 FF0000 FF0000\n"},
    };
    for (const auto& [layers, rows] : cases) {
        SCOPED_TRACE(layers);
        const std::string bitmap = output + "tiny" + layers + ".bmp";
        ASSERT_EQ(run({"--no-profile", "--set", "IcoPath=" + icons.path(), "--render",
                       "TINY=" + bitmap, "--layers", layers}),
                  VudegenSuccess)
            << err.str();
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(bitmapRows(bitmap), rows);
    }
    EXPECT_EQ(test::folderContents(output).size(), 2u); // the bitmaps, no source
}

// Paths reach the file system as the bytes given, here below a folder whose name is
// Latin-1, not UTF-8: the library and the icons are read from there, and the headers and
// the bitmap written there, the bitmap showing the 3 x 2 icon of BTN_OK, placed once on
// screen MAIN, in its colour.
TEST_F(Vudegen, FoldersWhoseNamesAreNotUtf8AreTakenAsTheyStand) {
    const test::NonUtf8Folder latin1(output);
    const std::string& folder = latin1.path();
    ASSERT_TRUE(fs::create_directory(folder + "icons"));
    fs::copy(library, folder + "lib");
    test::IconFolder icons(folder + "icons/");
    // The lowest byte of the colour is red: 0x563412 has red 12, green 34 and blue 56, which the
    // reader prints as 123456.
    icons.addIcon("ICON_OK", 3, 2, 0x563412);
    icons.addIcon("ICON_BACK", 3, 2);
    const std::string bitmap = folder + "main.bmp";
    // These settings replace all four folders from run(). Layer 1 is the picture alone; with the
    // anchor layer on, an anchor could cover a pixel of the icon and spoil the count.
    ASSERT_EQ(run({"--no-profile", "--yes", "--set", "LibPath=" + folder + "lib/", "--set",
                   "IcoPath=" + icons.path(), "--set", "ObjOutPath=" + folder, "--set",
                   "EvtOutPath=" + folder, "--write-source", "--render", "MAIN=" + bitmap,
                   "--layers", "1"}),
              VudegenSuccess)
        << err.str();
    EXPECT_EQ(test::folderContents(folder).size(), 7u); // the six headers and the bitmap
    const std::string pixels = bitmapRows(bitmap);
    // The icon is placed once, so 3 x 2 gives 6 pixels of its colour. ICON_BACK was added without
    // this colour.
    std::size_t iconPixels = 0;
    for (std::size_t at = pixels.find("123456"); at != std::string::npos;
         at = pixels.find("123456", at + 1))
        ++iconPixels;
    EXPECT_EQ(iconPixels, 6u) << pixels;
}

TEST_F(Vudegen, RenderOfAScreenThatIsNotThereFails) {
    EXPECT_EQ(run({"--no-profile", "--render", "NO_SUCH=" + output + "x.bmp"}), VudegenFailed);
    EXPECT_EQ(err.str(), "Error: Screen NO_SUCH is not in the library.\n");
    // The screen is looked up before the bitmap is created, so a wrong name leaves no empty file
    // behind.
    EXPECT_TRUE(fs::is_empty(output));
}

TEST_F(Vudegen, BadSettingsAndAMissingLibraryFolderStopTheRun) {
    // An unknown key or a value that does not parse is a usage error; a well-formed setting that
    // names a missing folder is a failed run, with a different exit code.
    EXPECT_EQ(run({"--no-profile", "--set", "NoSuchKey=1"}), VudegenUsageError);
    EXPECT_EQ(err.str(), "vudegen: there is no setting \"NoSuchKey\"\n");
    EXPECT_EQ(run({"--no-profile", "--set", "DefaultZoom=3x"}), VudegenUsageError);
    EXPECT_EQ(run({"--no-profile", "--set", "LibPath=" + library + "none/"}), VudegenFailed);
    EXPECT_EQ(err.str(), "Error: The library folder " + library + "none/ does not exist.\n");
    EXPECT_TRUE(fs::is_empty(output));
}

} // namespace
} // namespace vude
