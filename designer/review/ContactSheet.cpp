/*
 * Builds an HTML page of rendered screens, and reads such a page back to learn which picture files
 * it lists. The constructor writes the head and introduction, addScreen appends one article per
 * screen and remembers its file names, and finish closes the page and writes those names into a
 * trailing HTML comment. The calls must come in that order, since the open section and the
 * collected names carry over from one to the next. contactSheetPictures goes the other way: it
 * loads a file and has picturesListedIn recognise the page by its generator line and decode the
 * list.
 */
#include "review/ContactSheet.h"

#include "common/Latin1.h"
#include "common/ReadOnlyFile.h"
#include "common/StagedFile.h"
#include "library/CustomisationName.h"
#include "library/Identifier.h"
#include "library/LibScreen.h"

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace vude {

namespace {

// The constructor writes this line and picturesListedIn demands it byte for byte, so changing it
// makes pages written earlier count as foreign. The same holds for the list markers below.
constexpr const char* GeneratorLine = "<meta name=\"generator\" content=\"vudegen --render-all\">";
constexpr const char* ListStart = "\n<!-- pictures\n";
constexpr const char* ListEnd = "-->";

// No page this program writes comes near this; a larger file is not one of them.
constexpr qint64 MaxSheetBytes = 256 * 1024 * 1024;

// Library text is bytes, shown as Latin-1; the page is UTF-8.
std::string html(const std::string& bytes) {
    // Double quotes are escaped too, because the result also goes into double-quoted attributes
    // such as alt.
    std::string escaped;
    for (const char c : bytes) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    // Converting after escaping is harmless, as the entities are plain ASCII. A byte E9 becomes
    // the two bytes C3 A9.
    return toQString(escaped).toUtf8().toStdString();
}

// A file name as a relative address, and as a line of the list of pictures: every byte
// but letters, digits and "-._~@" as %XX, so that no name can end the list or leave the
// address.
std::string percentEncoded(const std::string& name) {
    std::string encoded;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') ||
            std::string_view("-._~@").find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // Room for the percent sign, two digits and the terminating null. The unsigned byte
            // keeps it to two digits: E9 gives "%E9", where a negative char would be widened to
            // more.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return encoded;
}

// Takes upper-case digits only, which is how percentEncoded writes them; anything else gives -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reverse of percentEncoded. A cut-off or malformed escape yields none, while bytes that stand
// unescaped are taken as they are.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so at 0 the test 2 >= 2 rejects
        // it, while "%41" passes.
        if (at + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[at + 1]);
        const int low = hexValue(text[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "%E9" this is 14 * 16 + 9 = 233, the byte E9.
        decoded += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return decoded;
}

const char* orientationName(std::int32_t orientation) {
    switch (orientation) {
    case Portrait:
        return "portrait";
    case Landscape:
        return "landscape";
    case Automatic:
        return "automatic";
    default:
        return "no orientation";
    }
}

// Names the set bits in the table's order, joined by commas; "none" when no bit of the table is
// set.
std::string layerNames(std::uint8_t layers) {
    // With the colours the designer shows them in, so that a reader knows the marks.
    static const std::pair<std::uint8_t, const char*> names[] = {
        {LAYER_PICTURE, "Picture"},
        {LAYER_ACTIVE_REGIONS, "Active Regions (dark red)"},
        {LAYER_GRAPHICS, "Graphics (green)"},
        {LAYER_ANCHORS, "Anchors (blue)"},
        {LAYER_UNUSED, "Unused Pixels (red)"}};
    std::string shown;
    for (const auto& [bit, name] : names)
        if (layers & bit)
            shown += (shown.empty() ? "" : ", ") + std::string(name);
    return shown.empty() ? "none" : shown;
}

std::string scaleText(int scale) {
    if (scale == 1)
        return "One picture pixel for each matrix pixel.";
    const std::string side = std::to_string(scale);
    return side + " x " + side + " picture pixels for each matrix pixel.";
}

std::string sizeText(const ContactSheet::Picture& picture) {
    return std::to_string(picture.width) + " x " + std::to_string(picture.height) + ", " +
           orientationName(picture.orientation);
}

// Enlarging needs no script: a link to a figure's id makes it the :target, which doubles its width
// from twice to four times --w and swaps the two links. addScreen sets --w on each image from the
// picture's width, so the shown size does not depend on the pixels in the image file.
constexpr const char* Style = R"(<style>
body { font: 14px sans-serif; margin: 16px 24px; background: #f2f2f2; color: #222; }
h1 { font-size: 20px; }
body > p { max-width: 75ch; }
h2 { font-size: 16px; margin-top: 28px; border-bottom: 1px solid #aaa; }
.screens { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }
.screen { background: #fff; border: 1px solid #ccc; padding: 8px 10px; max-width: 100%;
          overflow-x: auto; box-sizing: border-box; }
.screen:has(figure:target) { flex-basis: 100%; }
.screen h3 { font: bold 14px monospace; margin: 0 0 6px; }
.screen p { margin: 0 0 6px; color: #555; }
.pictures { display: flex; flex-wrap: wrap; gap: 10px; }
figure { margin: 0; scroll-margin-top: 4em; }
figure img { display: block; image-rendering: pixelated; border: 1px solid #999;
             width: calc(var(--w) * 2); max-width: 90vw; height: auto; }
figure:target img { width: calc(var(--w) * 4); max-width: none; }
figure:target { outline: 2px solid #36c; outline-offset: 3px; }
figcaption { font-size: 12px; margin-top: 3px; }
figcaption a { padding: 2px 6px; }
figcaption .close { display: none; }
figure:target figcaption .close { display: inline; }
figure:target figcaption .enlarge { display: none; }
</style>
)";

} // namespace

ContactSheet::ContactSheet(StagedFile& page, const std::string& libraryFolder,
                           const PictureOptions& options)
    : page(page) {
    const std::string title = "Screens of " + html(libraryFolder);
    page.append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" +
                std::string(GeneratorLine) + "\n<title>" + title + "</title>\n" + Style +
                "</head>\n<body>\n<h1>" + title + "</h1>\n<p>Layers shown: " +
                layerNames(options.layers) + ". " + scaleText(options.scale) +
                " A customisation is drawn as the build for it compiles the screen. "
                "&ldquo;4x&rdquo; shows a picture four times as large as its screen.</p>\n");
}

// The first picture is taken as the default screen and the rest as its customisations.
void ContactSheet::addScreen(const std::string& group, const std::vector<Picture>& pictures) {
    if (pictures.empty())
        return;
    // A group left and met again gets a second section, so the screens of one group should be
    // added one after another. Before the first call openGroup holds nothing, which differs even
    // from an empty name, so screens in no group get their heading too.
    if (openGroup != group) {
        if (openGroup)
            page.append("</div>\n</section>\n");
        page.append("<section>\n<h2>" +
                    (group.empty() ? std::string("Screens in no group") : html(group)) +
                    "</h2>\n<div class=\"screens\">\n");
        openGroup = group;
    }
    const Picture& screen = pictures.front();
    std::string variants;
    for (std::size_t index = 1; index < pictures.size(); ++index)
        variants +=
            (index == 1 ? "" : ", ") + html(std::string(customNameOf(pictures[index].screenId)));
    std::string text = "<article class=\"screen\">\n<h3>" + html(screen.screenId) + "</h3>\n<p>" +
                       sizeText(screen) +
                       (variants.empty() ? std::string() : "; customisations: " + variants) +
                       "</p>\n<div class=\"pictures\">\n";
    for (const Picture& picture : pictures) {
        // The counter runs on across screens, which keeps the ids unique within the page.
        const std::string anchor = "p" + std::to_string(nextAnchor++);
        // A customisation's size is named where it differs from the default screen's.
        std::string name = &picture == &screen ? std::string("Default")
                                               : html(std::string(customNameOf(picture.screenId)));
        // The text compared includes the orientation, so a customisation of equal size but turned
        // the other way is labelled as well.
        if (sizeText(picture) != sizeText(screen))
            name += ", " + sizeText(picture);
        text += "<figure id=\"" + anchor + "\"><a href=\"#" + anchor + "\"><img src=\"" +
                percentEncoded(picture.file) + "\" alt=\"" + html(picture.screenId) +
                "\" loading=\"lazy\" style=\"--w: " + std::to_string(picture.width) +
                "px\"></a><figcaption>" + name + " &middot; <a class=\"enlarge\" href=\"#" +
                anchor + "\">4x</a><a class=\"close\" href=\"#\">1x</a></figcaption></figure>\n";
        // Kept unencoded; finish encodes the names when it writes the list.
        files.push_back(picture.file);
    }
    page.append(text + "</div>\n</article>\n");
}

// Call once, after the last addScreen. With no pictures the list is still written, and reads back
// as an empty list rather than as a foreign page.
void ContactSheet::finish() {
    if (openGroup)
        page.append("</div>\n</section>\n");
    std::string list = ListStart;
    for (const std::string& file : files)
        list += percentEncoded(file) + "\n";
    page.append(list + ListEnd + "\n</body>\n</html>\n");
}

FolderContactSheet contactSheetPictures(const std::string& path) {
    QFile file;
    // errno is looked at straight after the failed open, before another call can change it, to
    // tell a missing file from one that cannot be opened.
    if (!openForReading(file, path))
        return {errno == ENOENT ? FolderContactSheet::Kind::None
                                : FolderContactSheet::Kind::Unreadable,
                {}};
    // Checked before reading, so that a huge file is not loaded into memory.
    if (file.size() > MaxSheetBytes)
        return {FolderContactSheet::Kind::Foreign, {}};
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, and a page cut short would otherwise pass for a
    // foreign one.
    if (file.error() != QFileDevice::NoError)
        return {FolderContactSheet::Kind::Unreadable, {}};
    std::optional<std::vector<std::string>> pictures = picturesListedIn(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!pictures)
        return {FolderContactSheet::Kind::Foreign, {}};
    return {FolderContactSheet::Kind::Ours, std::move(*pictures)};
}

std::optional<std::vector<std::string>> picturesListedIn(std::string_view page) {
    // The list is the last thing finish writes, so the search runs from the end. Encoded names
    // contain no ">", so the first end marker after it closes the list.
    const std::size_t list = page.rfind(ListStart);
    const std::size_t end = list == std::string_view::npos ? list : page.find(ListEnd, list);
    if (page.find(GeneratorLine) == std::string_view::npos || end == std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> pictures;
    const std::size_t first = list + std::string_view(ListStart).size();
    std::string_view lines = page.substr(first, end - first);
    while (!lines.empty()) {
        const std::size_t lineEnd = lines.find('\n');
        const std::string_view line = lines.substr(0, lineEnd);
        // Drops the line with its newline, or all that is left when no newline follows:
        // "a.png\nb.png\n" loses 6 characters first.
        lines.remove_prefix(lineEnd == std::string_view::npos ? lines.size() : lineEnd + 1);
        // The names come from a file: one that would leave the folder is not taken.
        const std::optional<std::string> name = percentDecoded(line);
        // A line that does not decode or is refused is skipped, and the other names are still
        // returned.
        if (name && !name->empty() && canBePartOfFileName(*name))
            pictures.push_back(*name);
    }
    return pictures;
}

} // namespace vude
