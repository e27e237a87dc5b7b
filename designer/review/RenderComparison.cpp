/*
 * Draws the screens as they are now and sorts each picture into changed, added or equal against a
 * baseline folder. The baseline's names are held in a set from which each drawn screen takes its
 * own, so what remains at the end is what no screen draws any more. Baseline pictures are read one
 * at a time, and difference pictures are staged as they are made and committed after the last
 * screen.
 */
#include "review/RenderComparison.h"

#include "common/FileSearch.h"
#include "common/Latin1.h"
#include "common/MessageBox.h"
#include "common/ReadOnlyFile.h"
#include "library/LibrarySet.h"
#include "review/ContactSheet.h"
#include "review/PictureFolder.h"
#include "review/ScreenPictures.h"

#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

namespace vude {

namespace {

// A baseline picture is never larger than the pictures drawn.
constexpr int MaxPictureMegabytes = static_cast<int>(MaxPicturePixels * 4 / (1024 * 1024)) + 1;

// The names of the baseline's pictures; none, after a message, when there is no such folder
// or its contact sheet cannot be read.
std::optional<std::set<std::string>> baselinePictures(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        messageBox("Error: The baseline folder " + folder + " does not exist.", MessageError);
        return std::nullopt;
    }
    const std::string sheetPath = folder + ContactSheet::FileName;
    const FolderContactSheet sheet = contactSheetPictures(sheetPath);
    if (sheet.kind == FolderContactSheet::Kind::Unreadable) {
        messageBox("Error: Could not read " + sheetPath + ".", MessageError);
        return std::nullopt;
    }
    // A sheet limits the baseline to the pictures it lists, so other images in the folder are not
    // reported as gone. Without a sheet, or with a foreign "index.html", the files are searched by
    // extension instead; the foreign page is no obstacle here, as it is not replaced.
    if (sheet.kind == FolderContactSheet::Kind::Ours)
        return std::set<std::string>(sheet.pictures.begin(), sheet.pictures.end());
    std::set<std::string> pictures;
    for (const char* extension : {".png", ".bmp"})
        for (std::string& name : findFiles(folder, "", extension))
            pictures.insert(std::move(name));
    return pictures;
}

// The baseline's picture of `stem`, taken from `baseline`: of the format drawn, or else of
// the other one.
std::optional<std::string> takeBaselinePicture(std::set<std::string>& baseline,
                                               const std::string& stem, PictureFormat format) {
    const PictureFormat other =
        format == PictureFormat::Png ? PictureFormat::Bmp : PictureFormat::Png;
    // The drawn format goes first. In a PNG run, a baseline with only "a.bmp" still gives a match;
    // one with both "a.png" and "a.bmp" gives the first, and "a.bmp" stays in the set and counts
    // as gone.
    for (const PictureFormat tried : {format, other})
        if (auto found = baseline.find(stem + extensionOf(tried)); found != baseline.end()) {
            // The name is copied out first, because erasing the entry destroys the string that
            // `found` points at.
            std::string name = *found;
            baseline.erase(found);
            return name;
        }
    return std::nullopt;
}

std::optional<QImage> readPicture(const std::string& path) {
    QFile file;
    std::string reason;
    if (openForReading(file, path)) {
        QImageReader reader(&file);
        // The limit is a static setting of QImageReader and so holds for later readers of the
        // process too. 8192 x 8192 pixels of 4 bytes are 256 MB, which with the one added makes
        // 257.
        reader.setAllocationLimit(MaxPictureMegabytes);
        const QImage picture = reader.read();
        if (!picture.isNull())
            return picture.convertToFormat(QImage::Format_RGB32);
        reason = toLatin1Bytes(reader.errorString());
    } else {
        reason = std::strerror(errno);
    }
    messageBox("Error: Could not read the picture " + path + ": " + reason + ".", MessageError);
    return std::nullopt;
}

} // namespace

std::optional<RenderComparison> compareRenders(LibrarySet& libraries, const PictureOptions& options,
                                               const std::string& baselineFolder,
                                               const std::string& differenceFolder) {
    const std::string folder = withFinalSeparator(baselineFolder);
    // The baseline is looked up before the difference folder is made, so a wrong baseline path
    // creates nothing.
    std::optional<std::set<std::string>> baseline = baselinePictures(folder);
    if (!baseline)
        return std::nullopt;
    const std::vector<ReviewedScreen> screens = screensForReview(
        libraries, loadLibraryGroups(libraries.settings.getString(Setting::LibPath)));
    if (const std::optional<std::string> refusal = pictureNameRefusal(screens, options.format)) {
        messageBox(*refusal, MessageError);
        return std::nullopt;
    }
    // Stays empty when no difference folder is asked for; the later steps test it before they
    // write or commit.
    std::optional<PictureFolder> differences;
    if (!differenceFolder.empty() && !differences.emplace(differenceFolder).make())
        return std::nullopt;
    std::error_code error;
    // equivalent compares the folders themselves, not their spelling, so a relative path or a link
    // to the baseline is caught too. It needs both to exist, which is why it comes after make.
    if (differences && std::filesystem::equivalent(differences->path(), folder, error)) {
        messageBox("Error: The difference pictures would replace the pictures of the baseline "
                   "in " +
                       folder + ". Write them into another folder.",
                   MessageError);
        return std::nullopt;
    }

    RenderComparison comparison;
    PixelMatrix matrix(libraries);
    for (const ReviewedScreen& screen : screens) {
        for (const std::string& id : screen.ids) {
            const std::optional<QImage> picture =
                drawScreenPicture(matrix, id, options, DrawnFor::Build);
            if (!picture)
                return std::nullopt;
            const std::string stem = pictureStem(id);
            const std::optional<std::string> before =
                takeBaselinePicture(*baseline, stem, options.format);
            if (!before) {
                comparison.added.push_back(stem + extensionOf(options.format));
                // An added picture has nothing to be compared with, so no difference picture is
                // written for it.
                continue;
            }
            const std::optional<QImage> beforePicture = readPicture(folder + *before);
            if (!beforePicture)
                return std::nullopt;
            const PictureDifference difference = differenceBetween(*beforePicture, *picture);
            if (difference.pixels == 0)
                continue;
            // The change is listed under the baseline's file name, while the difference picture
            // gets the extension of the drawn format: "a.bmp" can be listed and its difference
            // written as "a.png".
            comparison.changed.push_back({*before, difference});
            if (differences &&
                !differences->write(
                    stem + extensionOf(options.format),
                    encodePicture(differencePicture(*beforePicture, *picture), options.format)))
                return std::nullopt;
        }
    }
    // Every drawn screen has taken its picture out of the set by now, and a std::set is sorted,
    // which gives `gone` its order.
    comparison.gone.assign(baseline->begin(), baseline->end());
    if (differences && !differences->commit())
        return std::nullopt;
    return comparison;
}

} // namespace vude
