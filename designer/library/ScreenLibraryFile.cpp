/*
 * Turns the screen files into linked LibScreen records and back into text. Reading takes the main
 * file first, then each customisation file, whose name is joined to the identifiers it holds;
 * blocks are parsed line by line, with the numbers read straight from the stream. Writing drops
 * the customisation name again, since the file a block goes to supplies it. Reader and writer must
 * agree on the order of the fields and on where each semicolon stands, so a change to one needs
 * the same change in the other.
 */
#include "library/ScreenLibraryFile.h"

#include "common/AsciiCase.h"
#include "common/FileSearch.h"
#include "common/LibraryStream.h"
#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/CustomFileTable.h"
#include "library/Identifier.h"
#include "library/IntegrityChecks.h"
#include "library/LibraryFileAccess.h"
#include "library/LibraryText.h"

#include <algorithm>

namespace vude {

namespace {

constexpr const char* NewFormatHeader = "LVER1";

// Reading numbers stops short of the comment behind them, which then arrives as a line of its own:
// ";author" after a size, " ;author" after an item. Hence the test of the first two characters.
// The line must not be empty.
bool isCommentOfNumbersLine(std::string_view line) {
    return line.front() == ';' || (line.size() > 1 && line[1] == ';');
}

// Height comes before width in the file. A missing or unknown orientation is derived from the
// size: "240 320" gives height 240 and width 320, so Landscape, as does a square screen.
void readSize(LibScreen& screen, LibraryStream& file) {
    std::int32_t* fields[] = {&screen.height, &screen.width, &screen.orientation};
    int read = 0;
    for (std::int32_t* field : fields) {
        const auto value = file.readInt();
        if (!value)
            break;
        *field = *value;
        ++read;
    }
    file.skipWhiteSpace();
    if (read < 3 || screen.orientation < Portrait || screen.orientation > Automatic)
        screen.orientation =
            static_cast<std::uint32_t>(screen.width) >= static_cast<std::uint32_t>(screen.height)
                ? Landscape
                : Portrait;
}

// A failed number ends the reading of the item's remaining ones, and those count as 0. In the old
// format the pixel index is turned into a point by the screen itself, so its size must have been
// read already.
void readItem(LibrarySet& libraries, LibScreen& screen, LibraryStream& file, bool oldFormat,
              const std::optional<std::string>& custom, std::string line) {
    std::uint8_t kind = KindObject;
    if (line.starts_with('*')) {
        kind = KindScreen;
        // A line of nothing but stars becomes an empty identifier.
        line.erase(0, line.find_first_not_of('*'));
    }
    MatrixPoint location;
    std::int32_t priority = 0;
    if (oldFormat) {
        const auto index = file.readInt();
        const auto readPriority = index ? file.readInt() : std::nullopt;
        location = screen.pointOf(static_cast<std::uint32_t>(index.value_or(0)));
        priority = readPriority.value_or(0);
    } else {
        const auto x = file.readInt();
        const auto y = x ? file.readInt() : std::nullopt;
        const auto readPriority = y ? file.readInt() : std::nullopt;
        location.set(x.value_or(0), y.value_or(0));
        priority = readPriority.value_or(0);
    }
    if (custom)
        screen.addCustomisedItem(line, location, kind, priority, *custom, libraries.objects());
    else
        screen.addItem(line, location, kind, priority);
}

// Nested screens read from a customisation file point at that customisation; where no
// such screen exists they show the default definition.
void fallBackToDefaultScreens(LibrarySet& libraries) {
    // An item "MENU:RED" becomes "MENU" when no screen "MENU:RED" exists. This can be decided only
    // after all files are read, as a later block may still bring that screen.
    for (LibScreen& screen : LibraryFileAccess::screens(libraries))
        for (ScreenItem& item : screen.items)
            if (item.kind == KindScreen && isCustomisation(item.id) &&
                LibraryFileAccess::screens(libraries).isIdFree(item.id))
                item.id = baseOf(item.id);
}

} // namespace

LibScreen& readScreenBlock(LibrarySet& libraries, LibraryStream& file, bool oldFormat,
                           const std::optional<std::string>& custom) {
    LibScreen read;
    std::string_view idLine = file.readLineView();
    read.includeInOutput = idLine.starts_with('!') ? 0 : 1;
    // The search gives npos when the line is empty or all "!", and remove_prefix must not go past
    // the end.
    idLine.remove_prefix(std::min(idLine.find_first_not_of('!'), idLine.size()));
    read.id = splitIdLine(idLine, read.author);
    if (custom) // an identifier with nothing before its colon keeps the whole of it
        read.id =
            baseOf(read.id).empty() ? read.id + ':' + *custom : customisedId(read.id, *custom);
    // Its default definition is looked up before the screen joins the list, as a
    // customisation cannot be its own default.
    LibScreen* parent = nullptr;
    if (isCustomisation(read.id)) {
        parent = LibraryFileAccess::screens(libraries).find(baseOf(read.id));
        if (!parent)
            reportCustomisationWithoutDefault(read.id);
    }
    // The items are read into the screen where it lives in the list.
    LibScreen& screen = LibraryFileAccess::screens(libraries).append(std::move(read));
    // `parent` was found before the append and the link stores the new screen's address, so both
    // rely on the list not moving its records.
    if (parent)
        parent->addCustomisation(&screen);
    readSize(screen, file);

    // Room for the items of a usual screen; shrinkToFit gives back what they leave over.
    constexpr std::size_t UsualItemCount = 64;
    screen.items.reserve(UsualItemCount);
    for (std::string_view line = file.readLineView(); !line.empty(); line = file.readLineView()) {
        if (isCommentOfNumbersLine(line))
            continue;
        if (line.front() == '$') {
            screen.fullScreen = 0;
            continue;
        }
        // Whatever line starts with "#" ends the block, and it is consumed here.
        if (line.front() == '#')
            break;
        readItem(libraries, screen, file, oldFormat, custom, cutComment(line));
    }
    screen.items.shrinkToFit();
    return screen;
}

void readScreenFile(LibrarySet& libraries, LibraryStream& file, bool oldFormat,
                    const std::optional<std::string>& custom) {
    // Lines between blocks are passed over; the lines of a block are consumed by readScreenBlock,
    // so the loop goes on behind it.
    for (std::string_view line = file.readLineView(); !line.empty(); line = file.readLineView())
        if (line.starts_with("#screen"))
            readScreenBlock(libraries, file, oldFormat, custom);
}

void readScreenLibrary(LibrarySet& libraries, const std::string& folder) {
    WaitCursor wait;
    LibraryFileAccess::screens(libraries).clear();

    const std::vector<NamedFile> customFiles = findNamedFiles(folder, "vude_scr");
    LibraryStream mainFile(folder + "vude_scr.dat");
    if (!mainFile.isOpen()) {
        if (!libraries.noteUnreadFile(mainFile))
            libraries.noteMissingMainFile(folder + "vude_scr.dat", customFiles);
        return;
    }
    libraries.noteReadFile("vude_scr.dat", mainFile);

    libraries.newFormatOnSave = true;
    libraries.screenFileNewFormat = false;
    // Seven is the length of "LVER1\n\r", so a new-format file is left just behind its header. An
    // old-format file has no header and must be rewound, or its first record would lose its start.
    const bool oldFormat = !mainFile.readBytes(7).starts_with(NewFormatHeader);
    if (oldFormat) {
        // With the setting at 0 the question is skipped and the old format is kept, just as when
        // the answer is No.
        if (libraries.settings.getInt(Setting::LibFmtWarn) == 0 ||
            messageBox("Warning: Screen library is stored in an old format. Convert to new "
                       "format when saving?",
                       MessageQuestion) == MessageAnswer::No)
            libraries.newFormatOnSave = false;
        mainFile.rewind();
    } else {
        libraries.screenFileNewFormat = true;
    }
    readScreenFile(libraries, mainFile, oldFormat, std::nullopt);
    // The customisations need their default definitions from the main file, so none are read when
    // it was not read whole.
    if (libraries.noteUnreadFile(mainFile))
        return;

    // These files carry no header and follow the format of the main file. One that cannot be read
    // whole is noted, and the next is still read.
    for (const NamedFile& file : customFiles) {
        LibraryStream customFile(file.path);
        readScreenFile(libraries, customFile, oldFormat, upperCase(file.name));
        libraries.noteUnreadFile(customFile);
        libraries.noteReadFile(file.path.substr(folder.size()), customFile);
    }
    fallBackToDefaultScreens(libraries);
}

bool writeScreenBlock(const LibScreen& screen, bool newFormat, std::string& text) {
    LibraryTextWriter out(text);
    const std::string& author = screen.author;
    out.blankLine();
    out.commented("#screen", author);
    // The space before the semicolon matters: "A ;" has it in third place, whereas "A;" would be
    // skipped as the comment of a numbers line when an item is read back.
    out.line(screen.includeInOutput == 0 ? "!" : "", baseOf(screen.id), " ;", author);
    out.line(screen.height, ' ', screen.width, ' ', screen.orientation, ';', author);
    if (screen.fullScreen == 0)
        out.commented("$", author);
    for (const ScreenItem& item : screen.items) {
        out.line(item.kind == KindScreen ? "*" : "", baseOf(item.id), " ;", author);
        // The old format stores one pixel index in place of column and row, counted by this
        // screen's own size.
        if (newFormat)
            out.line(item.location.x, ' ', item.location.y, ' ', item.priority, " ;", author);
        else
            out.line(static_cast<std::int32_t>(screen.indexOf(item.location.x, item.location.y)),
                     ' ', item.priority, " ;", author);
    }
    out.commented("#endscreen", author);
    return out.readsBack();
}

void stampScreenAuthors(LibrarySet& libraries) {
    for (LibScreen& screen : LibraryFileAccess::screens(libraries))
        stampAuthor(screen.author);
}

bool writeScreenLibrary(const LibrarySet& libraries, bool newFormat, CustomFileTable& files,
                        const WriteStop& stop) {
    // Opened before the loop so that the header precedes the first block. Customisation files get
    // none.
    StagedFile* mainFile = files.openCustomFile(CustomFileTable::ScreenLibrary, std::nullopt, {});
    // Written as "LVER1\n\r" through a text-mode stream.
    if (newFormat)
        mainFile->append(std::string(NewFormatHeader) + "\r\n\r");
    std::string text; // one record's lines at a time
    for (const LibScreen& screen : libraries.screens()) {
        // `stop` may be empty, so it is tested before it is called.
        if (stop && stop())
            return files.stopped();
        // The identifier picks the file, so blocks keep library order within each file.
        StagedFile* file = files.fileOf(CustomFileTable::ScreenLibrary, screen.id);
        if (!file)
            return false;
        text.clear();
        if (!writeScreenBlock(screen, newFormat, text))
            return files.fail(lineTooLongError("Screen " + screen.id));
        file->append(text);
    }
    return true;
}

} // namespace vude
