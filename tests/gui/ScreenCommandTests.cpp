/*
 * Runs the commands that act on a whole screen, such as bitmap export, the output flag,
 * orientation, clearing, resizing and refreshing, and checks the library records, the window's
 * matrix, the exported files and the messages afterwards. Apart from the comparison with the demo,
 * a test starts the designer, adds records straight to the library in memory and then opens a
 * window on the screen, in that order. Commands are triggered through action(), which first
 * refreshes the enabled and checked states, or by key. Answers to dialogs are queued before the
 * command that asks for them, because the dialog runs inside the trigger.
 */
#include "GuiTests.h"
#include "IconFolder.h"
#include "RunningDesigner.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "app/CVudeApp.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

namespace vude {

namespace {

namespace fs = std::filesystem;

// The designer started on the given library and icon folders, with the windows' answers
// scripted.
struct Designer : test::RunningDesigner {
    Designer(const std::string& libraryFolder, const std::string& iconFolder, int defaultZoom = 3)
        : RunningDesigner(libraryFolder, iconFolder, defaultZoom) {}

    // Shows exactly `layers` in the active window, through the layer commands.
    void showLayers(const CVudeView& view, std::uint8_t layers) {
        // Pairs the bit that the view reports with the command that switches it. A layer missing
        // here would keep whatever state the window had.
        const std::pair<std::uint8_t, int> commands[] = {
            {LAYER_PICTURE, ID_LAYER_PICTURE},
            {LAYER_ACTIVE_REGIONS, ID_LAYER_ACTIVE_REGIONS},
            {LAYER_GRAPHICS, ID_LAYER_GRAPHICS},
            {LAYER_ANCHORS, ID_LAYER_ANCHORS},
            {LAYER_UNUSED, ID_LAYER_UNUSED}};
        // The commands toggle, so one is triggered just where the shown state differs from the
        // wanted one. With picture and anchors shown and picture and graphics wanted, anchors and
        // graphics are triggered and picture is left alone. The state is read from `view` but the
        // commands go to the active window, so `view` has to be that window.
        for (const auto& [bit, id] : commands)
            if (view.isLayerShown(bit) != ((layers & bit) != 0))
                action(id)->trigger();
    }

    // Save as Bitmap in the active window, answered with `chosen`.
    void saveBitmap(const std::string& chosen) {
        // Replaces whatever answers were left over, so this export takes `chosen` and not an
        // answer from an earlier step.
        dialogs.saveFileAnswers = {chosen};
        action(ID_FILE_SAVE_BITMAP)->trigger();
    }
};

// A designer on a library folder of its own, icons from `icons`.
struct TemporaryDesigner {
    // The library path needs its closing slash added, as QTemporaryDir gives the path without one.
    explicit TemporaryDesigner(int defaultZoom = 3)
        : designer(folder.path().toStdString() + "/", icons.path(), defaultZoom) {}

    // The order of these members matters. The designer is built last because it takes the paths of
    // both folders, and it is destroyed first, so the folders still exist while it shuts down.
    QTemporaryDir folder;
    test::IconFolder icons;
    Designer designer;
};

std::string outputPath(const QTemporaryDir& folder, const std::string& name) {
    return folder.path().toStdString() + "/" + name;
}

// The current folder while it lives: the demo's icon file names its bitmaps relative to
// the repository's root.
class CurrentFolder {
public:
    // The old folder is noted before the switch. If the switch throws, the destructor does not run
    // and the current folder is still the old one.
    explicit CurrentFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    // A failed QVERIFY or QCOMPARE returns from the test, and the folder is put back on that way
    // out too, so later tests are not left in the wrong place.
    ~CurrentFolder() { fs::current_path(previous); }
    // A copy would put the folder back a second time, at some later moment.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path previous;
};

} // namespace

// Qt Test runs the private slots one by one. They each build a designer of their own, so no
// library, window or queued answer passes from one test to the next.
class ScreenCommandTests : public QObject {
    Q_OBJECT

private slots:
    // At zoom 4 the view measures 472 x 1024 for a screen of 118 x 256, so an export taken from
    // the magnified picture would give itself away by its size.
    void saveAsBitmapAddsBmpOnlyToANameWithoutExtensionAndIsNotMagnified() {
        TemporaryDesigner fixture(4);
        Designer& designer = fixture.designer;
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 118, 256);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        QCOMPARE(view->matrixViewSize(), QSize(118 * 4, 256 * 4));
        QTemporaryDir out;
        // The first name has no extension and becomes screen1.bmp. The second keeps its .png,
        // although what is written is still a bitmap.
        designer.saveBitmap(outputPath(out, "screen1"));
        designer.saveBitmap(outputPath(out, "screen1.png"));
        QCOMPARE(designer.dialogs.saveFileFilters,
                 std::vector<std::string>({"Bitmaps (*.bmp)", "Bitmaps (*.bmp)"}));

        // Exactly two files rules out a stray one, such as a plain screen1 or a screen1.png.bmp.
        QCOMPARE(test::folderContents(out.path().toStdString()).size(), std::size_t(2));
        const std::string bitmap = test::readBytes(outputPath(out, "screen1.bmp"));
        QCOMPARE(bitmap.substr(0, 2), std::string("BM"));
        QCOMPARE(test::readBytes(outputPath(out, "screen1.png")), bitmap);
        // The format is named outright because the file's extension says PNG while its bytes are
        // BMP.
        const QImage image(QString::fromStdString(outputPath(out, "screen1.png")), "BMP");
        QCOMPARE(image.size(), QSize(118, 256));
        // The last column of the last row: the export reaches the far corner of the screen.
        QCOMPARE(image.pixelColor(117, 255), QColor(Qt::white));
        QVERIFY(designer.messages.shown.empty());
        // Exporting reads the screen and must not leave the library asking to be saved.
        QVERIFY(!designer.libraries().modified);
    }

    void theGraphicsLayerExportsGraphicPixelsInTheHighlightColour() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        // Icon colours carry red in the lowest byte, so 0x0000FF is the QColor(255, 0, 0) expected
        // of the picture below.
        fixture.icons.addIcon("BOX", 3, 2, 0x0000FF);
        QVERIFY(designer.start());
        test::addObject(designer.libraries(), "BOX").iconId = "BOX";
        test::addScreen(designer.libraries(), "MAIN", 6, 4)
            .addItem("BOX", {2, 1}, KindObject, PriorityNormal);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        QTemporaryDir out;
        designer.saveBitmap(outputPath(out, "picture.bmp"));
        // The first file used the layers the window opened with. This one adds the graphics layer
        // to the picture, and the same pixels must turn from red to green.
        designer.showLayers(*view, LAYER_PICTURE | LAYER_GRAPHICS | LAYER_ANCHORS);
        designer.saveBitmap(outputPath(out, "graphics.bmp"));

        const QImage picture(QString::fromStdString(outputPath(out, "picture.bmp")), "BMP");
        const QImage graphics(QString::fromStdString(outputPath(out, "graphics.bmp")), "BMP");
        QCOMPARE(graphics.size(), QSize(6, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                if (x == 2 && y == 1)
                    continue; // the anchor shows in its own colour
                // The 3 x 2 icon placed at (2, 1) covers columns 2 to 4 and rows 1 to 2.
                const bool isGraphic = x >= 2 && x <= 4 && y >= 1 && y <= 2;
                QCOMPARE(graphics.pixelColor(x, y),
                         isGraphic ? QColor(0, 255, 0) : QColor(Qt::white));
                QCOMPARE(picture.pixelColor(x, y),
                         isGraphic ? QColor(255, 0, 0) : QColor(Qt::white));
            }
    }

    // What a window exports is what vudegen renders, for every screen of the demo and
    // several layer sets: the two share no code above the matrix.
    void everyDemoScreenExportsAsVudegenRendersIt() {
        // Declared before the designer, so the relative paths hold for as long as the designer
        // lives. The command run below inherits the same current folder and uses the same relative
        // paths.
        const CurrentFolder root(VUDE_SOURCE_ROOT);
        Designer designer("examples/demo/lib/", "examples/demo/icons/");
        QVERIFY(designer.start());
        std::vector<std::string> screens;
        for (const LibScreen& screen : designer.libraries().screens())
            screens.push_back(screen.id);
        // Guards against a comparison over an empty list. A screen added to the demo has to be
        // counted here.
        QCOMPARE(screens.size(), std::size_t(5));
        QTemporaryDir out;
        // Four layer sets over five screens make twenty comparisons. The number passed to --layers
        // is the same bit set that showLayers() receives.
        for (const int layers : {LAYER_PICTURE | LAYER_ANCHORS, LAYER_PICTURE | LAYER_GRAPHICS,
                                 LAYER_ACTIVE_REGIONS | LAYER_UNUSED, 31}) {
            std::string command = std::string("'") + VUDEGEN_PROGRAM +
                                  "' --no-profile --set LibPath=examples/demo/lib/"
                                  " --set IcoPath=examples/demo/icons/ --layers " +
                                  std::to_string(layers);
            // One run renders all the screens. The index names the files, so render2.bmp and
            // window2.bmp show the same screen, and the quotes keep the shell from splitting an id
            // or a path.
            for (std::size_t index = 0; index < screens.size(); ++index)
                command += " --render '" + screens[index] + "=" +
                           outputPath(out, "render" + std::to_string(index) + ".bmp") + "'";
            test::commandOutput(command + " 2>&1");

            for (std::size_t index = 0; index < screens.size(); ++index) {
                CVudeView* view = designer.open(screens[index]);
                QVERIFY(view);
                designer.showLayers(*view, std::uint8_t(layers));
                const std::string exported =
                    outputPath(out, "window" + std::to_string(index) + ".bmp");
                designer.saveBitmap(exported);
                // Closed before the next screen is opened, so that windows do not pile up over the
                // twenty exports.
                view->OnFileClose();
                const std::string rendered =
                    test::readBytes(outputPath(out, "render" + std::to_string(index) + ".bmp"));
                // A BMP with the usual headers spends 14 + 40 = 54 bytes before its pixels.
                // Without this check two empty files would count as equal.
                QVERIFY2(rendered.size() > 54, screens[index].c_str());
                QVERIFY2(test::readBytes(exported) == rendered,
                         (screens[index] + " with layers " + std::to_string(layers)).c_str());
            }
        }
        QVERIFY(designer.messages.shown.empty());
    }

    void aBitmapThatCannotBeWrittenIsReportedByPath() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 20, 10);
        QVERIFY(designer.open("MAIN"));
        // A folder that is a regular file cannot be written into, even by root.
        QTemporaryDir out;
        test::writeBytes(outputPath(out, "file"), "x");
        designer.saveBitmap(outputPath(out, "file/screen1"));
        // The message names the file with the added .bmp, so the path it reports is the one that
        // was tried and not the one typed.
        QCOMPARE(designer.messages.texts(),
                 std::vector<std::string>(
                     {"Could not write the bitmap " + outputPath(out, "file/screen1.bmp") + "."}));
        designer.dialogs.saveFileAnswers = {std::nullopt}; // cancelled: nothing more
        designer.action(ID_FILE_SAVE_BITMAP)->trigger();
        // Still the one message from the failed write above.
        QCOMPARE(designer.messages.shown.size(), std::size_t(1));
    }

    void includeInOutputReachesTheCustomisationsAndOnlyTheDefaultHasIt() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        QVERIFY(designer.start());
        // SUBMAIN:RX7 contains the text MAIN:RX7, so a command that looked for its customisations
        // by a loose text match would change the wrong screen and fail below.
        for (const char* id : {"MAIN", "MAIN:RX7", "SUBMAIN", "SUBMAIN:RX7"})
            test::addScreen(designer.libraries(), id, 20, 10);
        QVERIFY(designer.open("MAIN"));
        QVERIFY(designer.action(ID_INCLUDE_IN_OUTPUT)->isEnabled());
        QVERIFY(designer.action(ID_INCLUDE_IN_OUTPUT)->isChecked());
        designer.action(ID_INCLUDE_IN_OUTPUT)->trigger();
        QVERIFY(!designer.action(ID_INCLUDE_IN_OUTPUT)->isChecked());
        const ScreenList& screens = designer.libraries().screens();
        QCOMPARE(screens.find("MAIN")->includeInOutput, std::uint8_t(0));
        QCOMPARE(screens.find("MAIN:RX7")->includeInOutput, std::uint8_t(0));
        QCOMPARE(screens.find("SUBMAIN:RX7")->includeInOutput, std::uint8_t(1));
        // Taking a screen out of the output sets this flag in addition to `modified`.
        QVERIFY(designer.libraries().newFormatOnSave);
        QVERIFY(designer.libraries().modified);

        QVERIFY(designer.open("MAIN:RX7"));
        // The window on the customisation cannot change the flag, while Full Screen stays
        // available there. The window therefore still has its commands, and just this one is
        // withheld.
        QVERIFY(!designer.action(ID_INCLUDE_IN_OUTPUT)->isEnabled());
        QVERIFY(designer.action(ID_FULL_SCREEN)->isEnabled());
    }

    void flagsAndOrientationShowTheirCheckMarksAndEnableSave() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        QVERIFY(designer.start());
        // `main` refers to the library's own record, so the checks below read what the commands
        // wrote.
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 20, 10);
        QVERIFY(designer.open("MAIN"));
        // Adding the screen straight to the library does not count as an unsaved change, so Save
        // becoming available later is due to the command.
        QVERIFY(!designer.action(ID_FILE_SAVE)->isEnabled());
        QVERIFY(designer.action(ID_FULL_SCREEN)->isChecked());

        designer.press(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(main.fullScreen, std::uint8_t(0));
        QVERIFY(!designer.action(ID_FULL_SCREEN)->isChecked());
        QVERIFY(designer.action(ID_FILE_SAVE)->isEnabled());
        designer.press(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(main.fullScreen, std::uint8_t(1));

        const std::pair<int, std::int32_t> orientations[] = {
            {ID_LANDSCAPE, Landscape}, {ID_AUTOMATIC, Automatic}, {ID_PORTRAIT, Portrait}};
        // After each choice all three check marks are compared, so exactly one may be set. A mark
        // left behind by the previous orientation would fail here.
        for (const auto& [chosen, orientation] : orientations) {
            designer.action(chosen)->trigger();
            QCOMPARE(main.orientation, orientation);
            for (const auto& [id, unused] : orientations)
                QCOMPARE(designer.action(id)->isChecked(), id == chosen);
        }
    }

    void clearMatrixEmptiesEveryWindowOnTheScreen() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        QVERIFY(designer.start());
        test::addObject(designer.libraries(), "ABC");
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 20, 10);
        const std::int16_t abc = main.addItem("ABC", {3, 2}, KindObject, PriorityNormal);
        CVudeView* first = designer.open("MAIN");
        // The window opened last is the active one and takes the command. The first has to be
        // brought up to date without being active.
        CVudeView* second = designer.open("MAIN");
        QVERIFY(first && second);
        second->selectItem(abc);
        // Shows that the placed object did draw something at its anchor. Otherwise the white pixel
        // checked after clearing would prove nothing.
        QVERIFY(first->pixelMatrix().matrixBitmap.GetPixel(3, 2) != 0xFFFFFFu);

        designer.action(ID_CLEAR_MATRIX)->trigger();
        // Clearing removes the placements alone: the screen keeps its size and the object stays in
        // the library.
        QVERIFY(main.items.empty());
        QCOMPARE(main.width, 20);
        QVERIFY(designer.libraries().objects().find("ABC"));
        QVERIFY(designer.libraries().modified);
        for (const CVudeView* view : {first, second}) {
            QCOMPARE(view->pixelMatrix().matrixBitmap.GetPixel(3, 2), 0xFFFFFFu);
            QCOMPARE(view->pixelMatrix().selectedItem, NoItem);
        }
    }

    void resizeRefusesAnEmptySideAndGrowsBackToAnItemThatDoesNotFit() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        fixture.icons.addIcon("WIDE", 60, 5);
        QVERIFY(designer.start());
        test::addObject(designer.libraries(), "WIDE").iconId = "WIDE";
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 80, 20);
        main.orientation = Landscape;
        main.addItem("WIDE", {10, 3}, KindObject, PriorityNormal);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);

        // One Ctrl+R uses up both answers. The side of 0 is refused with a message and the dialog
        // comes back for the second.
        designer.dialogs.matrixSizeAnswers = {MatrixSize{20, 0}, MatrixSize{20, 50}};
        designer.press(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(designer.dialogs.matrixSizeShown.size(), std::size_t(2));
        QCOMPARE(designer.dialogs.matrixSizeShown[0].width, 80);
        QCOMPARE(designer.dialogs.matrixSizeShown[0].height, 20);
        QCOMPARE(designer.dialogs.matrixSizeShown[1].width, 0); // as typed
        QCOMPARE(
            designer.messages.texts(),
            std::vector<std::string>({"A screen needs a width and a height of at least 1 pixel."}));
        // The 60 pixel wide icon sets the least width. 20 x 50 was asked for, and the screen ends
        // 60 wide, not 70, although the item stood at x 10.
        QCOMPARE(main.width, 60);
        QCOMPARE(main.height, 20);
        QCOMPARE(main.orientation, std::int32_t(Landscape));
        QCOMPARE(view->pixelMatrix().width, 60u);

        // Cancelling the dialog leaves the grown size as it is.
        designer.dialogs.matrixSizeAnswers = {std::nullopt};
        designer.press(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(main.width, 60);
    }

    void refreshMatrixReloadsTheIconsAndDeselects() {
        TemporaryDesigner fixture;
        Designer& designer = fixture.designer;
        fixture.icons.addIcon("DOT", 3, 3, 0x0000FF);
        QVERIFY(designer.start());
        LibrarySet& libraries = designer.libraries();
        test::addObject(libraries, "DOT").iconId = "DOT";
        LibObject& ring = test::addObject(libraries, "RING");
        LibScreen& main = test::addScreen(libraries, "MAIN", 8, 8);
        const std::int16_t dot = main.addItem("DOT", {1, 1}, KindObject, PriorityNormal);
        main.addItem("RING", {5, 5}, KindObject, PriorityNormal);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        view->selectItem(dot);
        // DOT covers (1, 1) to (3, 3), so (2, 2) is its middle. (6, 6) lies where a 2 x 2 icon at
        // (5, 5) would end, and is still white because RING has no icon yet.
        QCOMPARE(view->pixelMatrix().matrixBitmap.GetPixel(2, 2), 0x0000FFu);
        QCOMPARE(view->pixelMatrix().matrixBitmap.GetPixel(6, 6), 0xFFFFFFu);

        // An icon added to the folder since start-up and given to an object: only a reload
        // knows it, a plain redraw would report it missing and take it off the object.
        fixture.icons.addIcon("RING", 2, 2, 0xFF0000);
        ring.iconId = "RING";
        designer.press(Qt::Key_F5);
        QCOMPARE(libraries.icons.CountIcons(), 2);
        // RING now shows in its colour and DOT, checked next, is still drawn: the reload adds the
        // new icon without losing the old one.
        QCOMPARE(view->pixelMatrix().matrixBitmap.GetPixel(6, 6), 0xFF0000u);
        QCOMPARE(view->pixelMatrix().matrixBitmap.GetPixel(2, 2), 0x0000FFu);
        QCOMPARE(view->pixelMatrix().selectedItem, NoItem);
        QCOMPARE(ring.iconId, std::string("RING"));
        QVERIFY(designer.messages.shown.empty());
    }
};

static RegisterGuiTest<ScreenCommandTests> registration;

} // namespace vude

#include "ScreenCommandTests.moc"
