#include "TestFiles.h"
#include "VudegenRun.h"
#include "library/LibrarySet.h"
#include "review/PictureDifference.h"
#include "settings/MemoryProfile.h"

#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace vude {
namespace {

namespace fs = std::filesystem;

// A picture file's rows as a reader of its own sees them: each pixel as RRGGBB.
std::string pictureRows(const fs::path& picture) {
    const char* reader = picture.extension() == ".png" ? "read_png.py" : "read_bmp.py";
    return test::commandOutput("python3 '" +
                               (fs::path(VUDE_FIXTURES) / "render" / reader).string() + "' '" +
                               picture.string() + "'");
}

// The pixels of those rows, row by row.
std::vector<std::vector<std::string>> pixelsOf(const std::string& rows) {
    std::vector<std::vector<std::string>> pixels;
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        pixels.emplace_back(std::istream_iterator<std::string>(row),
                            std::istream_iterator<std::string>());
    }
    return pixels;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : test::folderContents(folder))
        names.insert(name);
    return names;
}

const std::set<std::string> DemoPictures{"SCR_MAIN_MENU.png", "SCR_SETPOINT.png",
                                         "SCR_SETTINGS.png", "SCR_STATUS_BAR.png",
                                         "SCR_STATUS_BAR@WIFI.png"};

// vudegen on a copy of the demo thermostat, whose icons it reads from the repository (the
// icon library names them relative to its root), and an empty folder for what it writes.
class ScreenReview : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(libraryFolder.isValid() && outputFolder.isValid());
        library = libraryFolder.path().toStdString() + "/";
        output = outputFolder.path().toStdString() + "/";
        fs::copy(fs::path(VUDE_SOURCE_ROOT) / "examples" / "demo" / "lib", library);
        previousFolder = fs::current_path();
        fs::current_path(VUDE_SOURCE_ROOT);
    }
    void TearDown() override { fs::current_path(previousFolder); }

    int run(const std::vector<std::string>& testArguments) {
        std::vector<std::string> arguments{"--no-profile", "--set", "LibPath=" + library, "--set",
                                           "IcoPath=examples/demo/icons/"};
        arguments.insert(arguments.end(), testArguments.begin(), testArguments.end());
        return test::runVudegenOn(arguments, profile, out, err);
    }

    // Replaces the first `from` in a library file with `to`.
    void editLibrary(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = test::readBytes(library + file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        test::writeBytes(library + file, text.replace(at, from.size(), to));
    }

    QTemporaryDir libraryFolder;
    QTemporaryDir outputFolder;
    std::string library;
    std::string output;
    fs::path previousFolder;
    MemoryProfile profile;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScreenReview, RenderAllDrawsEachScreenAndCustomisationAsRenderDoes) {
    ASSERT_EQ(run({"--render-all", output + "sheet"}), VudegenSuccess) << err.str();
    EXPECT_EQ(err.str(), "");
    std::set<std::string> expected = DemoPictures;
    expected.insert("index.html");
    EXPECT_EQ(namesIn(output + "sheet"), expected);
    for (const char* screen : {"SCR_MAIN_MENU", "SCR_SETPOINT", "SCR_SETTINGS", "SCR_STATUS_BAR",
                               "SCR_STATUS_BAR:WIFI"}) {
        SCOPED_TRACE(screen);
        ASSERT_EQ(run({"--render", std::string(screen) + "=" + output + "one.bmp"}),
                  VudegenSuccess);
        std::string stem = screen;
        std::replace(stem.begin(), stem.end(), ':', '@');
        const std::string rows = pictureRows(output + "sheet/" + stem + ".png");
        EXPECT_EQ(rows, pictureRows(output + "one.bmp"));
        EXPECT_NE(rows.find("0000FF"), std::string::npos); // the anchors, in blue
    }
}

// The WIFI model's status bar places IND_SIGNAL, which the battery model's does not, and
// shows IND_BATTERY as its customisation, with the plug: its picture differs there and
// nowhere else.
TEST_F(ScreenReview, TheWifiStatusBarDiffersInExactlyItsCustomisedObjects) {
    ASSERT_EQ(run({"--render-all", output}), VudegenSuccess) << err.str();
    const auto base = pixelsOf(pictureRows(output + "SCR_STATUS_BAR.png"));
    const auto wifi = pixelsOf(pictureRows(output + "SCR_STATUS_BAR@WIFI.png"));
    ASSERT_EQ(base.size(), 10u);
    ASSERT_EQ(wifi.size(), base.size());

    LibrarySet demo;
    demo.settings.setString(Setting::LibPath, library);
    demo.settings.setString(Setting::IcoPath, "examples/demo/icons/");
    demo.loadIcons(IconLibrary::MissingFile::LeaveAlone);
    demo.loadLibraries();
    // Where an object stands on the bar: its anchor and icon, from the extent the
    // libraries give it.
    const auto area = [&](const std::string& object, MatrixPoint location) {
        const Extent extent = demo.objects().find(object)->extent("WIFI", demo.icons);
        return QRect(QPoint(location.x + extent.topLeft.x, location.y + extent.topLeft.y),
                     QPoint(location.x + extent.bottomRight.x, location.y + extent.bottomRight.y));
    };
    const QRect signal = area("IND_SIGNAL", {97, 1});
    const QRect battery = area("IND_BATTERY", {112, 1}).united(area("IND_BATTERY:WIFI", {112, 1}));
    int inSignal = 0;
    int inBattery = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 128; ++x)
            if (base[y][x] != wifi[y][x]) {
                EXPECT_TRUE(signal.contains(x, y) || battery.contains(x, y)) << x << ", " << y;
                inSignal += signal.contains(x, y);
                inBattery += battery.contains(x, y);
            }
    EXPECT_GT(inSignal, 0);
    EXPECT_GT(inBattery, 0);
}

// The clock sits on the status bar, which the three other screens place: moved by two
// pixels, it changes those four pictures alike, and the WIFI model's bar, a screen of its
// own, not at all.
TEST_F(ScreenReview, CompareRendersNamesTheScreensThatPlaceAMovedObject) {
    const std::string baseline = output + "baseline";
    ASSERT_EQ(run({"--render-all", baseline}), VudegenSuccess) << err.str();
    EXPECT_EQ(run({"--compare-renders", baseline}), VudegenSuccess) << err.str();
    EXPECT_EQ(out.str(), "The pictures match the baseline.\n");

    editLibrary("vude_scr.dat", "TXT_CLOCK ;hbrandt\r\n2 1 1", "TXT_CLOCK ;hbrandt\r\n4 1 1");
    const auto before = test::folderContents(baseline);
    EXPECT_EQ(run({"--compare-renders", baseline, "--diff-out", output + "diff"}), VudegenOutOfDate)
        << err.str();
    EXPECT_EQ(err.str(), "");
    const std::regex line(
        "Differs: (\\S+): (\\d+) pixels from (\\(\\d+, \\d+\\) to \\(\\d+, \\d+\\))");
    std::vector<std::string> named;
    std::set<std::string> differences;
    std::istringstream lines(out.str());
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        named.push_back(match[1]);
        differences.insert(match[2].str() + " " + match[3].str());
    }
    // In the order of the contact sheet: the group of bars first, as the library browser has it.
    EXPECT_EQ(named, (std::vector<std::string>{"SCR_STATUS_BAR.png", "SCR_MAIN_MENU.png",
                                               "SCR_SETPOINT.png", "SCR_SETTINGS.png"}));
    EXPECT_EQ(differences.size(), 1u) << out.str();
    EXPECT_EQ(test::folderContents(baseline), before);

    const std::string count = differences.begin()->substr(0, differences.begin()->find(' '));
    EXPECT_EQ(namesIn(output + "diff"), (std::set<std::string>(named.begin(), named.end())));
    for (const std::string& picture : named) {
        const std::string rows = pictureRows(output + "diff/" + picture);
        std::size_t marked = 0;
        for (std::size_t at = rows.find("FF00FF"); at != std::string::npos;
             at = rows.find("FF00FF", at + 1))
            ++marked;
        EXPECT_EQ(std::to_string(marked), count) << picture;
    }
}

// Without a contact sheet, the baseline's pictures are its .png and .bmp files, in either
// format; a picture that is there and cannot be read fails the run instead of differing.
TEST_F(ScreenReview, CompareRendersListsNewAndGonePictures) {
    const std::string baseline = output + "baseline/";
    ASSERT_EQ(run({"--render-all", baseline, "--format", "bmp"}), VudegenSuccess) << err.str();
    fs::remove(baseline + "index.html");
    fs::remove(baseline + "SCR_SETTINGS.bmp");
    fs::copy(baseline + "SCR_SETPOINT.bmp", baseline + "SCR_OLD.png");
    test::writeBytes(baseline + "notes.txt", "not a picture");
    EXPECT_EQ(run({"--compare-renders", baseline}), VudegenOutOfDate) << err.str();
    EXPECT_EQ(out.str(), "New: SCR_SETTINGS.png\nGone: SCR_OLD.png\n");

    test::writeBytes(baseline + "SCR_SETPOINT.bmp", "BM broken");
    EXPECT_EQ(run({"--compare-renders", baseline}), VudegenFailed);
    EXPECT_NE(err.str().find("Error: Could not read the picture " + baseline + "SCR_SETPOINT.bmp"),
              std::string::npos)
        << err.str();

    EXPECT_EQ(run({"--compare-renders", baseline, "--diff-out", baseline + "."}), VudegenFailed);
    EXPECT_EQ(err.str(), "Error: The difference pictures would replace the pictures of the "
                         "baseline in " +
                             baseline + ". Write them into another folder.\n");

    EXPECT_EQ(run({"--compare-renders", output + "none"}), VudegenFailed);
    EXPECT_EQ(err.str(), "Error: The baseline folder " + output + "none/ does not exist.\n");
}

// A later run replaces the pictures its contact sheet showed, and removes those of screens
// that have gone; every other file of the folder stays as it was, and a folder whose
// index.html is somebody else's is not written at all.
TEST_F(ScreenReview, RenderAllTouchesOnlyTheFilesItWrote) {
    const std::string sheet = output + "sheet/";
    ASSERT_EQ(run({"--render-all", sheet}), VudegenSuccess) << err.str();
    test::writeBytes(sheet + "notes.txt", "mine");
    test::writeBytes(sheet + "mine.png", "mine too");
    editLibrary("vude_scr.dat", "SCR_SETTINGS ;hbrandt", "SCR_OPTIONS ;hbrandt");
    ASSERT_EQ(run({"--render-all", sheet}), VudegenSuccess) << err.str();
    std::set<std::string> expected = DemoPictures;
    expected.erase("SCR_SETTINGS.png");
    expected.insert({"SCR_OPTIONS.png", "index.html", "notes.txt", "mine.png"});
    EXPECT_EQ(namesIn(sheet), expected);
    EXPECT_EQ(test::readBytes(sheet + "mine.png"), "mine too");

    test::writeBytes(sheet + "index.html", "<html>my own page</html>");
    const auto before = test::folderContents(sheet);
    EXPECT_EQ(run({"--render-all", sheet}), VudegenFailed);
    EXPECT_EQ(err.str(), "Error: " + sheet +
                             "index.html is no contact sheet of screen pictures, and is not "
                             "replaced. Draw the screens into another folder.\n");
    EXPECT_EQ(test::folderContents(sheet), before);
}

TEST_F(ScreenReview, ScreensWhosePicturesCannotBeNamedAreRefusedBeforeAnythingIsWritten) {
    for (const std::string& id :
         {std::string("SCR/X"), std::string("SCR..X"), std::string(300, 'S')}) {
        SCOPED_TRACE(id.substr(0, 10));
        editLibrary("vude_scr.dat", "SCR_SETTINGS ;hbrandt", id + " ;hbrandt");
        EXPECT_EQ(run({"--render-all", output + "sheet"}), VudegenFailed);
        EXPECT_EQ(
            err.str().find("Error: Screen " + id + " cannot be drawn into a file of its name"), 0u)
            << err.str();
        EXPECT_FALSE(fs::exists(output + "sheet"));
        editLibrary("vude_scr.dat", id + " ;hbrandt", "SCR_SETTINGS ;hbrandt");
    }
}

// The page of the pictures: the library browser's groups in its order, each screen with its
// size, orientation and customisations, and every library text escaped, so that no
// identifier can break the page or lead a link out of the folder.
TEST_F(ScreenReview, TheContactSheetShowsTheScreensAsTheBrowserGroupsThem) {
    editLibrary("vude_scr.dat", "SCR_SETTINGS ;hbrandt", "SCR_<A&\"B\"> ;hbrandt");
    ASSERT_EQ(run({"--render-all", output, "--scale", "2"}), VudegenSuccess) << err.str();
    const std::string page = test::readBytes(output + "index.html");
    const std::regex heading("<h[23]>([^<]*)</h[23]>");
    std::vector<std::string> headings;
    for (auto match = std::sregex_iterator(page.begin(), page.end(), heading);
         match != std::sregex_iterator(); ++match)
        headings.push_back((*match)[1]);
    EXPECT_EQ(headings, (std::vector<std::string>{
                            "BARS", "SCR_STATUS_BAR", "SCREENS", "SCR_MAIN_MENU", "SCR_SETPOINT",
                            "Screens in no group", "SCR_&lt;A&amp;&quot;B&quot;&gt;"}));
    EXPECT_NE(page.find("<p>128 x 10, landscape; customisations: WIFI</p>"), std::string::npos);
    EXPECT_NE(page.find("src=\"SCR_STATUS_BAR@WIFI.png\""), std::string::npos);
    EXPECT_NE(page.find("src=\"SCR_%3CA%26%22B%22%3E.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(output + "SCR_<A&\"B\">.png"));
    EXPECT_EQ(page.find("<script"), std::string::npos);

    // The picture at scale 2 is twice as wide and high, each pixel a 2 x 2 square.
    const auto pixels = pixelsOf(pictureRows(output + "SCR_MAIN_MENU.png"));
    ASSERT_EQ(run({"--render", "SCR_MAIN_MENU=" + output + "one.bmp"}), VudegenSuccess);
    const auto unscaled = pixelsOf(pictureRows(output + "one.bmp"));
    ASSERT_EQ(pixels.size(), 128u);
    for (std::size_t y = 0; y < pixels.size(); ++y) {
        ASSERT_EQ(pixels[y].size(), 256u);
        for (std::size_t x = 0; x < pixels[y].size(); ++x)
            ASSERT_EQ(pixels[y][x], unscaled[y / 2][x / 2]) << x << ", " << y;
    }

    // Its list of pictures names the escaped file too: when the screen goes, so does it.
    editLibrary("vude_scr.dat", "SCR_<A&\"B\"> ;hbrandt", "SCR_SETTINGS ;hbrandt");
    ASSERT_EQ(run({"--render-all", output}), VudegenSuccess) << err.str();
    EXPECT_FALSE(fs::exists(output + "SCR_<A&\"B\">.png"));
}

TEST(VudegenPictureOptions, TheFormatFollowsTheFileThenTheFormatOption) {
    const auto parsed =
        parseVudegenArguments({"--render-all", "all", "--compare-renders", "base", "--diff-out",
                               "diff", "--scale", "3", "--layers", "2", "--format", "bmp"});
    ASSERT_TRUE(std::holds_alternative<VudegenOptions>(parsed)) << std::get<std::string>(parsed);
    const VudegenOptions& options = std::get<VudegenOptions>(parsed);
    EXPECT_FALSE(options.writesSource());
    EXPECT_EQ(options.renderAllFolder, "all");
    EXPECT_EQ(options.baselineFolder, "base");
    EXPECT_EQ(options.differenceFolder, "diff");
    EXPECT_EQ(options.pictureOptions().scale, 3);
    EXPECT_EQ(options.pictureOptions().layers, LAYER_ACTIVE_REGIONS);
    EXPECT_EQ(options.pictureOptions().format, PictureFormat::Bmp);
    EXPECT_EQ(options.pictureOptionsFor("x.PNG").format, PictureFormat::Png);
    EXPECT_EQ(options.pictureOptionsFor("x.img").format, PictureFormat::Bmp);

    const VudegenOptions plain = std::get<VudegenOptions>(parseVudegenArguments({}));
    EXPECT_EQ(plain.pictureOptions().format, PictureFormat::Png);
    EXPECT_EQ(plain.pictureOptionsFor("x.img").format,
              PictureFormat::Bmp); // as --render always did
}

// Pictures of different sizes lie over each other at their top-left corners.
TEST(PictureDifference, CountsAndBoundsThePixelsThatDiffer) {
    QImage before(3, 2, QImage::Format_RGB32);
    before.fill(Qt::white);
    QImage after(4, 2, QImage::Format_RGB32);
    after.fill(Qt::white);
    EXPECT_EQ(differenceBetween(before, before).pixels, 0u);
    EXPECT_TRUE(differenceBetween(before, before).box.isNull());
    after.setPixel(1, 0, qRgb(0, 0, 0));
    const PictureDifference difference = differenceBetween(before, after);
    EXPECT_EQ(difference.pixels, 3u); // one changed, two only `after` has
    EXPECT_EQ(difference.box, QRect(1, 0, 3, 2));

    const QImage marked = differencePicture(before, after);
    ASSERT_EQ(marked.size(), QSize(4, 2));
    EXPECT_EQ(marked.pixel(1, 0), qRgb(255, 0, 255));
    EXPECT_EQ(marked.pixel(3, 1), qRgb(255, 0, 255));
    EXPECT_EQ(marked.pixel(0, 0), qRgb(255, 255, 255)); // white stays white when faded
}

} // namespace
} // namespace vude
