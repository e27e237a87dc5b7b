/*
 * Checks the reading of library files in layers. The stream tests come first, because the record
 * readers take their lines and numbers from a LibraryStream. The object, event and screen tests
 * then feed text from memory through readObjects and readScreens, while the LibraryFolder tests
 * write real files and call loadLibraries on them. Messages and questions raised on the way are
 * caught by a ScriptedMessages object, which has to exist, with its answers queued, before the
 * reading call that raises them. Several tests also write a record and read it back, so the
 * written form and the reader have to change together.
 */
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "common/LibraryStream.h"
#include "common/SystemNames.h"
#include "library/IntegrityChecks.h"
#include "library/LibrarySet.h"
#include "library/ObjectLibraryFile.h"
#include "library/ScreenLibraryFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vude {
namespace {

namespace fs = std::filesystem;
using test::crlf;
using test::ScriptedMessages;

TEST(LibraryStream, LinesLoseTheirEndsAndBlankLinesAreSkipped) {
    // The line made of two carriage returns before b counts as blank, since nothing is left once
    // its end is cut. The space after a is not part of the line end and stays, and the final line
    // is given although no line feed follows it.
    LibraryStream stream = LibraryStream::fromText("a \r\n\r\n\n\r\r\nb\n\rc\r\r\n\n\nlast");
    EXPECT_EQ(stream.readLine(), "a ");
    EXPECT_EQ(stream.readLine(), "b");
    EXPECT_EQ(stream.readLine(), "\rc"); // only trailing carriage returns go
    EXPECT_EQ(stream.readLine(), "last");
    // An empty string stands for the end of the text. Blank lines are skipped, so it cannot be
    // confused with one, and reading again at the end gives it again.
    EXPECT_EQ(stream.readLine(), "");
    EXPECT_EQ(stream.readLine(), "");
}

TEST(LibraryStream, LongLinesComeInPiecesOf999) {
    LibraryStream stream = LibraryStream::fromText(std::string(2000, 'x') + "\r\nnext\r\n");
    EXPECT_EQ(stream.readLine().size(), 999u);
    EXPECT_EQ(stream.readLine().size(), 999u);
    // 2000 characters are 999 + 999 + 2, so the third piece is the rest of the same line. The line
    // end goes with that last piece and yields no empty line of its own.
    EXPECT_EQ(stream.readLine(), "xx");
    EXPECT_EQ(stream.readLine(), "next");
}

TEST(LibraryStream, FileReadInBlocksGivesTheLinesOfTheWholeText) {
    // Lines of every length, some past 999 characters, so that lines and their ends fall
    // across the boundaries of the blocks a file is read in.
    std::string text;
    // 37 and 1200 have no common factor, so the lengths run through every value from 0 to 1199 in
    // each 1200 lines. The remainders by 3 and 7 mix both kinds of line end and add blank lines in
    // between.
    for (int line = 0; line < 3000; ++line)
        text += std::string(static_cast<std::size_t>(line * 37 % 1200), char('a' + line % 26)) +
                (line % 3 == 0 ? "\r\n" : "\n") + (line % 7 == 0 ? "\r\n\n" : "");
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/lines.dat";
    test::writeBytes(path, text);

    LibraryStream fromFile(path);
    LibraryStream fromMemory = LibraryStream::fromText(text);
    // Guards the test itself: a text that fitted into one block would never put a line across a
    // boundary.
    ASSERT_GT(fromFile.size(), 3u * 65536u);
    int lines = 0;
    // Stopping at the first empty line is sound because the stream gives no blank lines before its
    // end. The file is read through readLineView and the memory through readLine, so the two ways
    // of reading are held against each other as well.
    for (std::string line = fromMemory.readLine(); !line.empty(); line = fromMemory.readLine()) {
        ASSERT_EQ(fromFile.readLineView(), line) << "line " << lines;
        ++lines;
    }
    EXPECT_EQ(fromFile.readLine(), "");
    EXPECT_GT(lines, 3000);
}

TEST(LibraryStream, TellsAMissingFileFromOneThatIsNotReadWhole) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/";
    // A file that is not there is no failure. The loader depends on the difference: a folder
    // without library files loads as empty and without a message.
    const LibraryStream missing(path + "none.dat");
    EXPECT_TRUE(missing.isMissing());
    EXPECT_FALSE(missing.failure());

    // A named pipe in a file's place is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((path + "pipe.dat").c_str(), 0666), 0);
    const LibraryStream pipe(path + "pipe.dat");
    ASSERT_TRUE(pipe.failure());
    EXPECT_EQ(pipe.failure()->message(),
              "Error: Could not read " + path + "pipe.dat: Not a regular file.");

    // A file that another program cuts short while it is read ends before its size.
    test::writeBytes(path + "long.dat", std::string(200000, 'x') + "\n");
    // The cut has to come while part of the file is still unread, or the stream would have nothing
    // to notice. 200001 bytes are more than three blocks of 65536.
    LibraryStream shrinking(path + "long.dat");
    EXPECT_EQ(shrinking.readLine().size(), 999u);
    std::filesystem::resize_file(path + "long.dat", 10);
    // An empty line ends this loop whether the text is finished or the reading broke off. That is
    // why failure() has to be asked afterwards to tell a whole file from a partial one.
    while (!shrinking.readLineView().empty()) {
    }
    ASSERT_TRUE(shrinking.failure());
    EXPECT_EQ(shrinking.failure()->reason, "The file became shorter while it was read");
    EXPECT_FALSE(shrinking.isMissing());
}

TEST(LibraryStream, NumbersAcrossLineEndsStopAtTheFirstOtherCharacter) {
    // White space, line ends included, is passed over before each number. Values beyond 32 bits
    // stop at the nearest limit instead of wrapping round.
    LibraryStream stream = LibraryStream::fromText(" 12\r\n -7 +3 99999999999 -99999999999 x1");
    EXPECT_EQ(stream.readInt(), 12);
    EXPECT_EQ(stream.readInt(), -7);
    EXPECT_EQ(stream.readInt(), 3);
    EXPECT_EQ(stream.readInt(), 2147483647);
    EXPECT_EQ(stream.readInt(), -2147483648LL);
    // A missing number gives nullopt and leaves the x in the stream, so the following readLine
    // still gets the whole of x1.
    EXPECT_EQ(stream.readInt(), std::nullopt);
    EXPECT_EQ(stream.readLine(), "x1");
}

TEST(LibraryStream, NumbersAcrossTheBoundaryOfTwoBlocksReadWhole) {
    // Shifted by every offset of the pattern, the first block ends once at each of its
    // characters: in the white space, on a sign and inside the digits.
    const std::string pattern = " -1234567 +89\r\n";
    QTemporaryDir folder;
    // The pattern has 15 characters and 65536 is 4369 * 15 + 1, so without a shift the first block
    // ends after the leading space. With a shift of 14 it ends after two characters, between the
    // minus sign and its digits.
    for (std::size_t shift = 0; shift < pattern.size(); ++shift) {
        std::string text(shift, ' ');
        while (text.size() < 65536 + pattern.size())
            text += pattern;
        const std::string path = folder.path().toStdString() + "/numbers.dat";
        test::writeBytes(path, text);

        LibraryStream stream(path);
        int numbers = 0;
        // A number cut in two at the boundary would come out as two wrong values and also upset
        // the alternation of even and odd places.
        for (std::optional<std::int32_t> number; (number = stream.readInt()); ++numbers)
            ASSERT_EQ(*number, numbers % 2 == 0 ? -1234567 : 89) << "shift " << shift;
        // Two numbers for each whole pattern: without a shift the text grows to 65565 characters,
        // which is 4371 patterns and 8742 numbers. The count catches a stream that stops early,
        // which the comparison in the loop would let pass.
        EXPECT_EQ(numbers, 2 * static_cast<int>((text.size() - shift) / pattern.size()))
            << "shift " << shift;
    }
}

// Reads the text as a main library file; the nullopt takes the place of the customisation name.
// Line ends are passed on as they are, so a test can use bare line feeds or apply crlf itself.
void readObjects(LibrarySet& libraries, const std::string& text) {
    LibraryStream stream = LibraryStream::fromText(text);
    readObjectEventFile(libraries, stream, std::nullopt);
}

TEST(ObjectLibraryFile, ReadsTheDocumentedExample) {
    LibrarySet libraries;
    readObjects(libraries, test::readBytes(fs::path(VUDE_FIXTURES) / "library" / "object_example" /
                                           "input" / "vude_lib.dat"));
    ASSERT_EQ(libraries.objectCount(), 1);
    const LibObject& object = *libraries.objects().begin();
    EXPECT_EQ(object.id, "BTN_OK");
    EXPECT_EQ(object.author, "designer");
    EXPECT_EQ(object.iconId, "ICON_OK");
    EXPECT_EQ(object.hasActiveRegion, 1);
    EXPECT_EQ(object.activeTopLeft, (MatrixPoint{-2, -1}));
    EXPECT_EQ(object.activeBottomRight, (MatrixPoint{5, 3}));
    EXPECT_EQ(object.areaType, 1);
    EXPECT_EQ(object.event, "EVT_OK");
    EXPECT_EQ(object.defaultPrompt, "");
    ASSERT_EQ(libraries.eventCount(), 2);
    EXPECT_EQ(libraries.events().begin()->name, "EVT_OK");
    EXPECT_EQ(libraries.events().begin()->author, "designer");
}

TEST(ObjectLibraryFile, HandEditedLinesAndLineFeedsAlone) {
    LibrarySet libraries;
    readObjects(libraries, "#object\n"
                           "PLAIN\n"
                           "NIL ;x\n"
                           // With the comment right after the last number, ";x" is
                           // taken for the event line and the event for the prompt.
                           "300 0 1 2 3 4 257;x\n"
                           "EVT_A ; x\n"
                           "No semicolon here\n"
                           "#endobject\n"
                           "#object ;x\n"
                           "WHOLE\n"
                           "ICON WITHOUT COMMENT  \n"
                           "1 1 1 1 1 1 0 ;x\n"
                           "EVENT WITHOUT COMMENT\n"
                           "Prompt text  ;x\n"
                           "#event\n"
                           "EVT_ALONE\n"
                           "EVT_WRITTEN ;ann\n"
                           "#endevent\n");
    // The leftover line before the first #endobject starts no record, and WHOLE is kept although
    // no #endobject closes it before #event.
    ASSERT_EQ(libraries.objectCount(), 2);
    const LibObject& plain = *libraries.objects().find("PLAIN");
    EXPECT_EQ(plain.author, "");
    EXPECT_EQ(plain.iconId, "");
    // The first and the last of the seven numbers are kept modulo 256, so 300 becomes 44 and 257
    // becomes 1.
    EXPECT_EQ(plain.reserved, 300 % 256);
    EXPECT_EQ(plain.areaType, 257 % 256);
    EXPECT_EQ(plain.event, ";x");
    EXPECT_EQ(plain.defaultPrompt, "EVT_A");
    const LibObject& whole = *libraries.objects().find("WHOLE");
    // Without a comment the line is taken whole, with its trailing spaces. Where a comment
    // follows, as on the prompt line, the spaces in front of the semicolon go too.
    EXPECT_EQ(whole.iconId, "ICON WITHOUT COMMENT  ");
    EXPECT_EQ(whole.event, "EVENT WITHOUT COMMENT");
    EXPECT_EQ(whole.defaultPrompt, "Prompt text");

    ASSERT_EQ(libraries.eventCount(), 2);
    // An event line without an author gets the login name, unlike an object, whose author stays
    // empty as for PLAIN above.
    EXPECT_EQ(libraries.events().begin()->author, loginName());
    EXPECT_EQ(libraries.events().lookup("EVT_WRITTEN")->author, "ann");
}

TEST(ObjectLibraryFile, ManyEventsKeepTheirOrderAndTheFirstOfANameIsFound) {
    // Enough events for several of the batches the reader appends them in, with names
    // that come back in later batches.
    constexpr int Count = 50;
    std::string text = "#event\n";
    for (int line = 0; line < Count; ++line)
        text += "EVT_" + std::to_string(line % 20) + " ;author" + std::to_string(line) + "\n";
    LibrarySet libraries;
    readObjects(libraries, text + "#endevent\n");

    // Events that share a name are all kept, whereas a second object of the same name is treated
    // as a duplicate.
    ASSERT_EQ(libraries.eventCount(), Count);
    int line = 0;
    for (const LibEvent& event : libraries.events()) {
        EXPECT_EQ(event.name, "EVT_" + std::to_string(line % 20));
        EXPECT_EQ(event.author, "author" + std::to_string(line));
        ++line;
    }
    EXPECT_EQ(libraries.events().lookup("EVT_7")->author, "author7");
}

// The writer refuses exactly the lines that the reader would split: a line of 999
// characters still reads back whole, with every field of the record after it.
TEST(ObjectLibraryFile, LinesAreWrittenOnlyWhenTheyReadBackWhole) {
    for (const std::size_t idLength : {994u, 995u}) {
        LibObject object;
        object.id = std::string(idLength, 'B');
        object.author = "ann"; // the identifier line is the identifier and " ;ann"
        object.event = "EVT";
        std::string text;
        const bool written = writeObjectBlock(object, text);
        // " ;ann" adds 5 characters, so 994 gives a line of 999, which is still written, and 995
        // gives one of 1000, which the reader would split and the writer refuses.
        EXPECT_EQ(written, idLength + 5 <= LongestLibraryLine) << idLength;
        if (!written)
            continue;
        LibrarySet libraries;
        readObjects(libraries, text);
        const LibObject* read = libraries.objects().find(object.id);
        ASSERT_NE(read, nullptr) << idLength;
        EXPECT_EQ(read->author, "ann");
        EXPECT_EQ(read->event, "EVT");
    }
}

TEST(ObjectLibraryFile, EmptyFieldsWriteAsNilAndReadBackEmpty) {
    LibObject object;
    object.id = "BARE";
    object.author = "ann";
    std::string text;
    ASSERT_TRUE(writeObjectBlock(object, text));
    // The prompt line keeps its " ;ann" even when the prompt is empty. A blank line would be
    // skipped by the stream, and #endobject would then be read as the prompt.
    EXPECT_EQ(text, crlf("\n#object ;ann\nBARE ;ann\nNIL ;ann\n0 0 0 0 0 0 1 ;ann\nNIL ;ann\n"
                         " ;ann\n#endobject ;ann\n"));
    LibrarySet libraries;
    readObjects(libraries, text);
    const LibObject& read = *libraries.objects().find("BARE");
    EXPECT_EQ(read.iconId, "");
    EXPECT_EQ(read.event, "");
    EXPECT_EQ(read.defaultPrompt, "");
}

TEST(ObjectLibraryFile, CustomisationFileNameReplacesTheWrittenName) {
    ScriptedMessages messages;
    LibrarySet libraries;
    readObjects(libraries, crlf("#object\nBTN_OK\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n"));
    LibraryStream custom = LibraryStream::fromText(crlf("#object\nBTN_OK:OLD\nNIL\n0 0 0 0 0 0 1\n"
                                                        "NIL\n ;\n#object\nORPHAN\nNIL\n"
                                                        "0 0 0 0 0 0 1\nNIL\n ;\n"));
    // The main text has to be read first, since a customisation looks for its default definition
    // among the objects already there. The name given here replaces OLD and is added to ORPHAN,
    // which has no suffix.
    readObjectEventFile(libraries, custom, "RX7");
    const LibObject* customisation = libraries.objects().find("BTN_OK:RX7");
    ASSERT_NE(customisation, nullptr);
    EXPECT_EQ(customisation->parent, libraries.objects().find("BTN_OK"));
    // The link runs both ways: the customisation points to its parent and the parent lists its
    // customisations. The list holds non-const pointers, hence the lookup through objectsOf.
    EXPECT_EQ(libraries.objects().find("BTN_OK")->customisations,
              std::vector<LibObject*>{test::objectsOf(libraries).find("BTN_OK:RX7")});
    // A customisation without a default definition is reported but still kept, with a null parent,
    // so code that follows parent has to allow for that.
    const LibObject* orphan = libraries.objects().find("ORPHAN:RX7");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->parent, nullptr);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "Error: Found customisation ORPHAN:RX7 before default definition."});
}

// The numbers are, in order, the reserved value, hasActiveRegion, the x and y of the top left and
// bottom right corners, and the area type. The reserved value and the empty prompt are the same in
// both copies and do not appear in the report.
const char* const twoCopiesOfOneObject = "#object\nDUP\nICON_A\n0 1 -1 -2 3 4 1\nEVT\n ;\n"
                                         "#object\nDUP\nICON_B\n0 0 1 2 5 6 0\nEVT2\n ;\n";

TEST(IntegrityChecks, DuplicateReportShowsBothCopiesOfEveryComparedField) {
    // The question is asked in the middle of readObjects, so the answer has to be queued
    // beforehand.
    ScriptedMessages messages({MessageAnswer::Yes});
    LibrarySet libraries;
    readObjects(libraries, twoCopiesOfOneObject);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageQuestion);
    EXPECT_EQ(messages.shown[0].text, "LIBRARY FAULT:-\n"
                                      "DUPLICATE OBJECT DETECTED: DUP\n"
                                      "\n"
                                      "DIFFERENCES DETECTED (Lib/Read):-\n"
                                      "GrID:\tICON_A / ICON_B\n"
                                      "ARVa:\t1 / 0\n"
                                      "ARTx:\t-1 / 1\n"
                                      "ARTy:\t-2 / 2\n"
                                      "ARBx:\t3 / 5\n"
                                      "ARBy:\t4 / 6\n"
                                      "EVNT:\tEVT / EVT2\n"
                                      "ATyp:\t1 / 0\n"
                                      "\n"
                                      "Discard new copy?");
    ASSERT_EQ(libraries.objectCount(), 1);
    EXPECT_EQ(libraries.objects().find("DUP")->iconId, "ICON_A"); // Yes keeps the library copy
    EXPECT_TRUE(libraries.duplicatesFound);
}

TEST(IntegrityChecks, AnsweringNoTakesTheDefinitionOfTheSecondCopy) {
    ScriptedMessages messages({MessageAnswer::No});
    LibrarySet libraries;
    readObjects(libraries, twoCopiesOfOneObject);
    ASSERT_EQ(libraries.objectCount(), 1);
    const LibObject& kept = *libraries.objects().find("DUP");
    // No makes the second copy win in every field that differs, while the count stays at one
    // object.
    EXPECT_EQ(kept.iconId, "ICON_B");
    EXPECT_EQ(kept.hasActiveRegion, 0);
    EXPECT_EQ(kept.activeTopLeft, (MatrixPoint{1, 2}));
    EXPECT_EQ(kept.activeBottomRight, (MatrixPoint{5, 6}));
    EXPECT_EQ(kept.event, "EVT2");
    EXPECT_EQ(kept.areaType, 0);
}

// Gives each test an empty folder of its own and a LibrarySet whose LibPath points to it. Tests
// write their files first and then call loadLibraries, which may be repeated on the same set.
class LibraryFolder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        // The slash at the end is needed because file names are appended to the folder directly,
        // here and in the expected messages.
        folder = temporary.path().toStdString() + "/";
        libraries.settings.setString(Setting::LibPath, folder);
    }
    void write(const std::string& name, const std::string& text) {
        test::writeBytes(folder + name, crlf(text));
    }

    // Declared before the libraries and so destroyed after them; the folder is deleted with this
    // object.
    QTemporaryDir temporary;
    std::string folder;
    LibrarySet libraries;
};

TEST_F(LibraryFolder, IdenticalDuplicatesAreDroppedQuietlyAndReportedOnceAtTheEnd) {
    const std::string block = "#object\nSAME\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n";
    write("vude_lib.dat", block + block);
    ScriptedMessages messages;
    libraries.loadLibraries();
    EXPECT_EQ(libraries.objectCount(), 1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "WARNING: Duplicate objects have been detected and removed."});
    // Dropping a copy leaves the libraries different from the file, so they count as modified
    // although nobody edited them.
    EXPECT_TRUE(libraries.modified);

    // Loads a file without duplicates into the same set, to show that the flags and objects of the
    // first load do not carry over.
    write("vude_lib.dat", block);
    ScriptedMessages secondLoad;
    libraries.loadLibraries();
    EXPECT_TRUE(secondLoad.shown.empty());
    EXPECT_FALSE(libraries.modified);
    EXPECT_FALSE(libraries.duplicatesFound);
}

TEST_F(LibraryFolder, NoLibraryFilesGiveEmptyLibrariesWithoutAMessage) {
    ScriptedMessages messages;
    libraries.loadLibraries();
    EXPECT_EQ(libraries.objectCount() + libraries.eventCount() + libraries.screenCount(), 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(libraries.isReadWhole());
    EXPECT_FALSE(libraries.newFormatOnSave);
}

// A folder half-way through a copy or a checkout: the customisations are not read without
// their default definitions, and a save would lose them.
TEST_F(LibraryFolder, CustomisationFilesWithoutTheirMainFileAreALibraryNotReadWhole) {
    write("vude_lib_RX7.dat", "#object\nLONELY\nNIL\n0 0 0 0 0 0 1\nNIL\n ;\n");
    write("vude_scr_RX7.dat", "#screen\nLONELY\n1 1 0\n");
    ScriptedMessages messages;
    libraries.loadLibraries();
    // LONELY is left out altogether, not kept without a parent as a customisation is when the main
    // file was read but lacks its definition.
    EXPECT_EQ(libraries.objectCount() + libraries.eventCount() + libraries.screenCount(), 0);
    EXPECT_EQ(
        messages.texts(),
        (std::vector<std::string>{"Error: Could not read " + folder +
                                      "vude_lib.dat: it is missing, while its customisation files "
                                      "vude_lib_RX7.dat are there.",
                                  "Error: Could not read " + folder +
                                      "vude_scr.dat: it is missing, while its customisation files "
                                      "vude_scr_RX7.dat are there."}));
    EXPECT_FALSE(libraries.isReadWhole());
}

TEST_F(LibraryFolder, OldAndNewFormatOfTheSameScreensLoadTheSame) {
    const fs::path cases = fs::path(VUDE_FIXTURES) / "library";
    // Puts the given file in the place of the previous one, loads it and flattens each item into a
    // tuple that can be compared. The scripted Yes is there for the question that an old-format
    // file can raise.
    auto load = [this](const fs::path& screenFile) {
        fs::copy_file(screenFile, folder + "vude_scr.dat", fs::copy_options::overwrite_existing);
        ScriptedMessages messages({MessageAnswer::Yes});
        libraries.loadLibraries();
        std::vector<std::tuple<std::string, int, int, int, int, int, int>> items;
        for (const LibScreen& screen : libraries.screens())
            for (const ScreenItem& item : screen.items)
                items.emplace_back(screen.id + "/" + item.id, screen.width, screen.height,
                                   item.kind, item.location.x, item.location.y, item.priority);
        return items;
    };
    const auto fromNew = load(cases / "screen_new" / "input" / "vude_scr.dat");
    // Has to be checked before the next load, which sets the flag anew for its own file.
    EXPECT_TRUE(libraries.screenFileNewFormat);
    const auto fromOld = load(cases / "screen_old_kept" / "input" / "vude_scr.dat");
    EXPECT_FALSE(libraries.screenFileNewFormat);
    ASSERT_EQ(fromNew.size(), 2u);
    EXPECT_EQ(fromNew, fromOld);
    // The old format gives an item's place as a single index, which has to come out as the same
    // column 3 and row 40 that the new format states separately.
    EXPECT_EQ(std::get<4>(fromOld[0]), 3);
    EXPECT_EQ(std::get<5>(fromOld[0]), 40);
}

TEST_F(LibraryFolder, OldFormatWithoutTheQuestionWhenLibFmtWarnIsOff) {
    // There is no LVER1 line at the top, so the file counts as old format.
    write("vude_scr.dat", "#screen ;a\nS ;a\n2 3 1;a\n");
    libraries.settings.setInt(Setting::LibFmtWarn, 0);
    ScriptedMessages messages;
    libraries.loadLibraries();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(libraries.newFormatOnSave);
    EXPECT_EQ(libraries.screenCount(), 1);
}

TEST_F(LibraryFolder, ScreenCustomisationsAndTheirNestedScreens) {
    write("vude_scr.dat", "LVER1\n\r\n#screen\nMAIN\n5 5 0\n#endscreen\n"
                          "#screen\nSTATUS\n1 1 0\n#endscreen\n"
                          "#screen\nLOGO\n1 1 0\n#endscreen\n");
    // The name part is in lower case here but becomes RX7 in the identifiers, and it also replaces
    // the ANY written after STATUS. MAIN refers to STATUS before the customised STATUS appears
    // further down in the file.
    write("vude_scr_rx7.dat", "#screen\nMAIN\n5 5 0\n*STATUS\n0 0 1\n*LOGO\n1 1 1\n#endscreen\n"
                              "#screen\nSTATUS:ANY\n1 1 0\n#endscreen\n"
                              "#screen\nNOBASE\n1 1 0\n#endscreen\n");
    ScriptedMessages messages;
    libraries.loadLibraries();
    const LibScreen* custom = libraries.screens().find("MAIN:RX7");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->parent, libraries.screens().find("MAIN"));
    std::vector<std::string> nested;
    for (const ScreenItem& item : custom->items)
        nested.push_back(item.id);
    // A nested screen is exchanged for its customisation where one exists, even one defined later
    // in the file. LOGO has none and keeps its default name.
    EXPECT_EQ(nested, (std::vector<std::string>{"STATUS:RX7", "LOGO"}));
    ASSERT_NE(libraries.screens().find("NOBASE:RX7"), nullptr);
    EXPECT_EQ(libraries.screens().find("NOBASE:RX7")->parent, nullptr);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "Error: Found customisation NOBASE:RX7 before default definition."});
}

// The caller states the format, since the text passed in has no version line. The nullopt again
// means a main file.
void readScreens(LibrarySet& libraries, const std::string& text, bool oldFormat) {
    LibraryStream stream = LibraryStream::fromText(crlf(text));
    readScreenFile(libraries, stream, oldFormat, std::nullopt);
}

TEST(ScreenLibraryFile, SizeLinesIdLinesAndFlags) {
    LibrarySet libraries;
    readScreens(libraries,
                "#screen\n!!WIDE\n10 20\nA ;x\n0 0 1 ;x\n#endscreen\n"
                "#screen\nODD ID LINE\n20 10 7;x\n$\n#endscreen\n",
                false);
    ASSERT_EQ(libraries.screenCount(), 2);
    const LibScreen& wide = *libraries.screens().find("WIDE");
    // The two exclamation marks keep the screen out of the output and are not part of its
    // identifier.
    EXPECT_EQ(wide.includeInOutput, 0);
    // The size line gives the height before the width: 10 20 is 20 wide and 10 high, hence
    // landscape, and 20 10 is portrait.
    EXPECT_EQ(wide.orientation, Landscape);
    EXPECT_EQ(wide.items.count(), 1);
    const LibScreen& odd = *libraries.screens().find("ODD ID LINE");
    EXPECT_EQ(odd.includeInOutput, 1);
    EXPECT_EQ(odd.orientation, Portrait);
    // A flag of 7 is not stored as it stands but comes out as 0.
    EXPECT_EQ(odd.fullScreen, 0);
}

TEST(ScreenLibraryFile, OldFormatOnAScreenWithoutWidthKeepsTheIndexAsColumn) {
    LibrarySet libraries;
    readScreens(libraries, "#screen\nZERO\n4 0 0;x\nA ;x\n7 1 ;x\n#endscreen\n", true);
    const LibScreen& screen = *libraries.screens().find("ZERO");
    ASSERT_EQ(screen.items.count(), 1);
    // An index cannot be divided by a width of 0 to get a column and a row, so 7 is kept as the
    // column and the row is 0.
    EXPECT_EQ(screen.items.begin()->location, (MatrixPoint{7, 0}));
    std::string text;
    ASSERT_TRUE(writeScreenBlock(screen, false, text));
    // Written back in the old format, the item has to give the index 7 and the priority 1 again.
    // The line end in the search makes sure that 7 starts its line.
    EXPECT_NE(text.find("\r\n7 1 ;"), std::string::npos);
}

} // namespace
} // namespace vude
