#include "library/ObjectLibraryFile.h"

#include "common/AsciiCase.h"
#include "common/FileSearch.h"
#include "common/LibraryStream.h"
#include "common/SystemNames.h"
#include "common/WaitCursor.h"
#include "library/CustomFileTable.h"
#include "library/Identifier.h"
#include "library/IntegrityChecks.h"
#include "library/LibraryFileAccess.h"
#include "library/LibraryText.h"

#include <algorithm>

namespace vude {

namespace {

// Reads the block of an object that is going into `objects`.
LibObject readObjectBlock(LibraryStream& file, const ObjectList& objects,
                          const std::optional<std::string>& custom) {
    LibObject object;
    object.id = splitIdLine(file.readLineView(), object.author);
    if (custom)
        object.id = customisedId(object.id, *custom);
    // The identifier is looked up once the block is read; until then the index can fetch.
    objects.prefetch(object.id);
    object.iconId = nilToEmpty(cutComment(file.readLineView()));

    // Seven numbers straight from the stream; the one-byte fields keep the low eight bits.
    auto number = [&file](auto& field) {
        if (const auto value = file.readInt())
            field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
    };
    number(object.reserved);
    number(object.hasActiveRegion);
    number(object.activeTopLeft.x);
    number(object.activeTopLeft.y);
    number(object.activeBottomRight.x);
    number(object.activeBottomRight.y);
    number(object.areaType);

    std::string_view eventLine = file.readLineView();
    if (eventLine.size() > 1 && eventLine[1] == ';')
        eventLine = file.readLineView(); // that was the comment of the numbers line
    object.event = nilToEmpty(cutComment(eventLine));

    const std::string_view promptLine = file.readLineView();
    const auto semicolon = promptLine.find(';');
    if (semicolon != std::string_view::npos && semicolon > 0)
        object.defaultPrompt = cutComment(promptLine);
    return object;
}

void addObject(LibrarySet& libraries, LibObject object) {
    if (LibObject* existing = LibraryFileAccess::objects(libraries).find(object.id)) {
        checkDuplicateObject(libraries, *existing, object);
        return;
    }
    LibObject* parent = nullptr;
    if (isCustomisation(object.id)) {
        parent = LibraryFileAccess::objects(libraries).find(baseOf(object.id));
        if (!parent)
            reportCustomisationWithoutDefault(object.id);
    }
    LibObject& added = LibraryFileAccess::objects(libraries).append(std::move(object));
    if (parent) {
        parent->addCustomisation(&added);
        added.parent = parent;
    }
}

LibEvent eventOfLine(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos || space == 0)
        return {std::string(line), loginName()};
    // The writer puts " ;" between the name and its author.
    const std::size_t author = std::min(space + 2, line.size());
    return {std::string(line.substr(0, space)), std::string(line.substr(author))};
}

void readEventBlock(LibrarySet& libraries, LibraryStream& file) {
    // A large library has events by the hundred thousand, one a line: appended in batches,
    // they wait for the index's memory far less often.
    constexpr std::size_t BatchSize = 16;
    std::vector<LibEvent> batch;
    batch.reserve(BatchSize);
    for (std::string_view line = file.readLineView(); !line.empty() && line.front() != '#';
         line = file.readLineView()) {
        batch.push_back(eventOfLine(line));
        if (batch.size() == BatchSize)
            LibraryFileAccess::events(libraries).appendAll(batch);
    }
    LibraryFileAccess::events(libraries).appendAll(batch);
}

} // namespace

void readObjectEventFile(LibrarySet& libraries, LibraryStream& file,
                         const std::optional<std::string>& custom) {
    // Each line is looked at before the block readers read on, so a view of it will do.
    for (std::string_view line = file.readLineView(); !line.empty(); line = file.readLineView()) {
        if (line.starts_with("#object"))
            addObject(libraries, readObjectBlock(file, libraries.objects(), custom));
        else if (line.starts_with("#event"))
            readEventBlock(libraries, file);
    }
}

void readObjectEventLibrary(LibrarySet& libraries, const std::string& folder) {
    WaitCursor wait;
    LibraryFileAccess::objects(libraries).clear();
    LibraryFileAccess::events(libraries).clear();

    const std::vector<NamedFile> customFiles = findNamedFiles(folder, "vude_lib");
    LibraryStream mainFile(folder + "vude_lib.dat");
    // Without the default definitions, a customisation file would bring only errors.
    if (!mainFile.isOpen()) {
        if (!libraries.noteUnreadFile(mainFile))
            libraries.noteMissingMainFile(folder + "vude_lib.dat", customFiles);
        return;
    }
    libraries.noteReadFile("vude_lib.dat", mainFile);
    // Sizing the indexes up front spares them growing step by step while a large library
    // loads. A record of the main file takes a hundred bytes or more. The guess is capped:
    // the size of a file says nothing of what it holds, and past half a million records
    // the indexes growing as they fill costs little against the load itself.
    constexpr std::size_t MostRecordsReserved = std::size_t(1) << 19;
    const std::size_t expectedRecords = std::min(mainFile.size() / 100, MostRecordsReserved);
    LibraryFileAccess::objects(libraries).reserve(expectedRecords);
    LibraryFileAccess::events(libraries).reserve(expectedRecords);
    readObjectEventFile(libraries, mainFile, std::nullopt);
    if (libraries.noteUnreadFile(mainFile))
        return;

    for (const NamedFile& file : customFiles) {
        LibraryStream customFile(file.path);
        readObjectEventFile(libraries, customFile, upperCase(file.name));
        libraries.noteUnreadFile(customFile);
        libraries.noteReadFile(file.path.substr(folder.size()), customFile);
    }
}

bool writeObjectBlock(const LibObject& object, std::string& text) {
    LibraryTextWriter out(text);
    const std::string& author = object.author;
    out.blankLine();
    out.commented("#object", author);
    out.commented(baseOf(object.id), author);
    out.commented(emptyToNil(object.iconId), author);
    out.line(int(object.reserved), ' ', int(object.hasActiveRegion), ' ', object.activeTopLeft.x,
             ' ', object.activeTopLeft.y, ' ', object.activeBottomRight.x, ' ',
             object.activeBottomRight.y, ' ', int(object.areaType), " ;", author);
    out.commented(emptyToNil(object.event), author);
    out.commented(object.defaultPrompt, author);
    out.commented("#endobject", author);
    return out.readsBack();
}

void stampObjectEventAuthors(LibrarySet& libraries) {
    for (LibObject& object : LibraryFileAccess::objects(libraries))
        stampAuthor(object.author);
    for (LibEvent& event : LibraryFileAccess::events(libraries))
        stampAuthor(event.author);
}

bool writeObjectEventLibrary(const LibrarySet& libraries, CustomFileTable& files,
                             const WriteStop& stop) {
    StagedFile* mainFile = files.openCustomFile(CustomFileTable::ObjectLibrary, std::nullopt, {});
    std::string text; // one record's lines at a time
    for (const LibObject& object : libraries.objects()) {
        if (stop && stop())
            return files.stopped();
        StagedFile* file = files.fileOf(CustomFileTable::ObjectLibrary, object.id);
        if (!file)
            return false;
        text.clear();
        if (!writeObjectBlock(object, text))
            return files.fail(lineTooLongError("Object " + object.id));
        file->append(text);
    }

    text.clear();
    LibraryTextWriter out(text);
    out.blankLine();
    out.line("#event");
    for (const LibEvent& event : libraries.events()) {
        if (stop && stop())
            return files.stopped();
        out.commented(event.name, event.author);
        if (!out.readsBack())
            return files.fail(lineTooLongError("Event " + event.name));
        mainFile->append(text);
        text.clear();
    }
    out.line("#endevent");
    mainFile->append(text);
    return true;
}

} // namespace vude
