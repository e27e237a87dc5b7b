#include "icons/IconFileReader.h"

#include "common/LibraryStream.h"
#include "common/SystemNames.h"
#include "icons/IconLibrary.h"

namespace vude {

namespace {

// A value with an optional comment: where ";" stands past the first character, the value
// ends two characters before it (the blank before ";" goes too) and the comment follows it.
std::string valueOf(const std::string& line, std::string* comment = nullptr) {
    const auto semicolon = line.find(';');
    if (semicolon == std::string::npos || semicolon == 0)
        return line;
    if (comment)
        *comment = line.substr(semicolon + 1);
    return line.substr(0, semicolon - 1);
}

std::string withoutLeading(char c, const std::string& text) {
    const auto first = text.find_first_not_of(c);
    return first == std::string::npos ? std::string() : text.substr(first);
}

struct EntryHeader {
    std::string name;
    std::string author;
    std::string path;
    std::string group;
    std::string extra;
};

class IconFileParser {
public:
    // The parser of the main file.
    IconFileParser(IconLibrary& library, LibraryStream& file)
        : library(library), file(file), graphicsFolder("GRAPHICS") {}
    // The parser of the set file of `setName` (upper case).
    IconFileParser(IconLibrary& library, LibraryStream& file, const std::string& setName)
        : library(library), file(file), setName(setName), graphicsFolder("GRAPHICS." + setName) {}

    void readMainFile() {
        for (std::string line = file.readLine(); !line.empty(); line = file.readLine()) {
            if (line.starts_with("#iconset"))
                readSection(library.iconSets);
            else if (line.starts_with("#group"))
                readSection(library.groups);
            else if (line.starts_with("#icon"))
                readIcon();
            else if (line.starts_with("#libroot"))
                library.libRoot = file.readLine();
        }
    }

    void readSetFile() {
        for (std::string line = file.readLine(); !line.empty(); line = file.readLine())
            if (line.starts_with("#icon"))
                readSetEntry();
    }

private:
    void readSection(NameList& names) {
        for (std::string line = file.readLine(); !line.empty() && !line.starts_with('#');
             line = file.readLine()) {
            std::string name = valueOf(line);
            if (!name.empty() && !names.contains(name))
                names.append(std::move(name));
        }
    }

    // A bitmap path: a leading "+" stands for the library root; none when there is no root.
    std::optional<std::string> rootedPath(const std::string& line) const {
        if (!line.starts_with('+'))
            return line;
        if (library.libRoot.empty())
            return std::nullopt;
        return library.libRoot + withoutLeading('+', line);
    }

    // The four header lines of an entry; none when the file ends first or a rooted path
    // has no root, and the lines after that point are then read as top-level lines.
    std::optional<EntryHeader> readHeader() {
        EntryHeader header;
        const std::string nameLine = file.readLine();
        if (nameLine.empty())
            return std::nullopt;
        header.name = withoutLeading('$', valueOf(nameLine, &header.author));
        if (header.author.empty())
            header.author = loginName();

        const std::string pathLine = file.readLine();
        std::optional<std::string> path = pathLine.empty() ? std::nullopt : rootedPath(pathLine);
        if (!path)
            return std::nullopt;
        if (const auto tilde = path->find('~'); tilde != std::string::npos)
            path->replace(tilde, 1, graphicsFolder);
        header.path = valueOf(*path);

        const std::string groupLine = file.readLine();
        if (groupLine.empty())
            return std::nullopt;
        header.group = valueOf(groupLine);
        if (header.group.empty())
            header.group = "GENERAL";

        const std::string extraLine = file.readLine();
        if (extraLine.empty())
            return std::nullopt;
        header.extra = valueOf(extraLine);
        if (header.extra == "NIL")
            header.extra.clear();
        return header;
    }

    void readIcon() {
        std::optional<EntryHeader> header = readHeader();
        if (!header)
            return;
        IconEntry icon;
        icon.name = header->name;
        icon.bitmapPath = header->path;
        icon.group = header->group;
        icon.extra = header->extra;
        icon.author = header->author;
        library.entries.append(std::move(icon));
        // Of two icons with one name, the first is the one that lookups and bodies reach.
        readBody(library.FindIcon(header->name));
    }

    void readSetEntry() {
        const std::optional<EntryHeader> header = readHeader();
        if (!header)
            return;
        IconEntry* icon = library.FindIcon(header->name);
        if (icon)
            icon->setBitmaps.append(setName, header->path);
        readBody(icon);
    }

    // Description and icon set lines up to "#endicon"; applied to `icon` unless it is null.
    void readBody(IconEntry* icon) {
        for (std::string line = file.readLine(); !line.empty() && !line.starts_with("#endicon");
             line = file.readLine()) {
            if (line.starts_with('$')) {
                if (icon)
                    icon->description = valueOf(withoutLeading('$', line));
                continue;
            }
            const std::string pathLine = file.readLine();
            if (pathLine.empty() || pathLine.starts_with("#endicon"))
                return;
            const std::optional<std::string> path = rootedPath(pathLine);
            if (!path)
                return;
            if (icon)
                icon->setBitmaps.append(valueOf(line), valueOf(*path));
        }
    }

    IconLibrary& library;
    LibraryStream& file;
    std::string setName;
    std::string graphicsFolder; // what "~" stands for in an entry's path
};

} // namespace

void readIconFile(IconLibrary& library, LibraryStream& file) {
    IconFileParser(library, file).readMainFile();
}

void readIconSetFile(IconLibrary& library, LibraryStream& file, const std::string& setName) {
    IconFileParser(library, file, setName).readSetFile();
}

} // namespace vude
