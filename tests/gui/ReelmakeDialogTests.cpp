/*
 * Drives the Reelmake dialog, its compressor and progress windows, and its file chooser by
 * simulated keys and clicks, then checks the widgets, the recorded error codes and the movies
 * written. Most tests first make a FrameFolder, because the dialog takes its frames from the
 * folder that is current when it is built. A click on Create returns only when the run has ended,
 * so whatever must happen during the run (answering a modal dialog, aborting) is set up before the
 * click. Finished movies are probed from disk.
 */
#include "DialogDriving.h"
#include "FrameFiles.h"
#include "GuiTests.h"
#include "MovieProbe.h"
#include "NonUtf8Folder.h"
#include "TestMedia.h"
#include "cli/CliOptions.h"
#include "core/ErrorMessages.h"
#include "core/MessagePump.h"
#include "ui/CompressorDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/ReelmakeDialog.h"
#include "ui/WindowSeams.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace reelmake {

using vude::child;
using vude::whenModal;

namespace {

// A folder of frames that is the current folder while it lives, as the dialog expects to
// find its frames there. Errors are recorded, and the run pumps the windows' events.
struct FrameFolder {
    // The old folder is saved in the initialiser list, before the body changes the current folder;
    // saved any later, it would be the temporary one.
    FrameFolder() : previousFolder(QDir::currentPath()) {
        QDir::setCurrent(folder.path());
        // During a run the test is stuck inside the click on Create. Timers and simulated clicks
        // get their turn there only because the run calls this pump.
        previousPump = installMessagePump([] { QCoreApplication::processEvents(); });
    }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time QTemporaryDir removes it.
    ~FrameFolder() {
        installMessagePump(previousPump);
        QDir::setCurrent(previousFolder);
    }
    // A copy would restore the pump and the current folder a second time.
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;

    // An empty name gives the folder itself with a slash at its end, which a test below uses to
    // measure the length of that prefix.
    std::string path(const std::string& name) const {
        return folder.path().toStdString() + "/" + name;
    }

    // The name may lead into a subfolder, as in "sub/f0.bmp", but that folder must exist already:
    // a stream creates the file, not the folders above it.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    // Frames PREFIX0000.bmp and on, every one different.
    void writeFrames(const std::string& prefix, int count, int width = 32, int height = 24) const {
        // The number is padded to four digits, so sorting by name keeps the frames in order up to
        // 9999. The buffer holds a prefix of up to 55 characters: 55 + 4 digits + ".bmp" + the
        // closing null = 64.
        for (int number = 0; number < count; ++number) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%04d.bmp", prefix.c_str(), number);
            write(name, test::bmpOf(test::testPicture(width, height, number, false), 24));
        }
    }

    QTemporaryDir folder;
    QString previousFolder;
    MessagePump previousPump;
    // The codes add up over a whole test, so a good run after a refused one leaves the count at
    // one.
    test::ErrorRecorder errors;
};

QLineEdit& edit(QWidget& dialog, const char* name) {
    return child<QLineEdit>(dialog, name);
}

// Types as a user would, so the field sends its editing signals and the field that had the focus
// loses it. With an empty text the Delete key alone does the work and leaves the field empty.
void replaceText(QLineEdit& field, const QString& text) {
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

// The names in row order, so a comparison with a list checks the sorting as well.
QStringList listed(QWidget& dialog) {
    QStringList names;
    auto& list = child<QListWidget>(dialog, "fileList");
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

// Returns when the run is over or refused. Anything that has to answer a dialog in between must be
// waiting already.
void clickCreate(QWidget& dialog) {
    QTest::mouseClick(&child<QPushButton>(dialog, "createButton"), Qt::LeftButton);
}

// Answers the compressor dialog with the compressor of `code`.
void chooseCompressor(const QString& code) {
    // Call this before the click that opens the dialog. The code is captured by value because this
    // function has returned long before the answer is given. A code the box does not hold gives
    // index -1, which selects nothing.
    whenModal([code](QDialog& dialog) {
        auto& compressors = child<QComboBox>(dialog, "compressorBox");
        compressors.setCurrentIndex(compressors.findData(code));
        QTest::mouseClick(&child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
}

// Fails and closes any modal dialog that opens while it lives.
class NoDialogExpected {
public:
    NoDialogExpected() {
        // A modal dialog runs an event loop of its own, and the timer fires in it. Rejecting the
        // dialog ends that loop; otherwise the click that opened it would not return and the test
        // would hang.
        QObject::connect(&check, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
                // This returns from the lambda only. The test is marked as failed but runs on to
                // its end.
                QFAIL("a dialog opened");
            }
        });
        // An interval of 0 fires on every pass of the event loop, and repeats until the timer is
        // destroyed with this object.
        check.start(0);
    }

private:
    QTimer check;
};

// Finds the window by its object name, since the run owns it and the tests hold no pointer to it.
// Null means that no run is showing its progress, before a run as well as after one.
ProgressWindow* progressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("progressWindow") && window->isVisible())
            return static_cast<ProgressWindow*>(window);
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. Where a test has both, the FrameFolder is declared
// before the dialog, so the dialog is destroyed while its folder still exists and is still
// current.
class ReelmakeDialogTests : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheCurrentFolderWithTheDefaults() {
        FrameFolder frames;
        frames.writeFrames("clip_", 3);
        // Must stay out of the list and the count, which take only the chosen frame type.
        frames.write("notes.txt", "x");
        ReelmakeDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Reelmake"));
        QCOMPARE(edit(dialog, "folderEdit").text(), QDir::currentPath());
        QCOMPARE(edit(dialog, "aviEdit").text(), QStringLiteral("out.avi"));
        QCOMPARE(edit(dialog, "frameRateEdit").text(), QStringLiteral("15"));
        QCOMPARE(edit(dialog, "keyRateEdit").text(), QStringLiteral("1"));
        QVERIFY(child<QRadioButton>(dialog, "bmpButton").isChecked());
        QCOMPARE(listed(dialog), QStringList({"clip_0000.bmp", "clip_0001.bmp", "clip_0002.bmp"}));
        QCOMPARE(child<QLabel>(dialog, "fileCount").text(), QStringLiteral("3 files"));
    }

    void aFolderThatDoesNotExistReverts() {
        FrameFolder frames;
        QDir(frames.folder.path()).mkdir(QStringLiteral("sub"));
        frames.write("sub/f0.bmp", test::bmpOf(test::testPicture(4, 4, 0, false), 24));
        ReelmakeDialog dialog;
        dialog.show();
        // The folder is taken over when its field loses the focus, and focus moves between fields
        // only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QString start = QDir::currentPath();

        replaceText(edit(dialog, "folderEdit"), start + "/no such folder");
        edit(dialog, "nameEdit").setFocus(); // leaves the folder field
        QCOMPARE(edit(dialog, "folderEdit").text(), start);
        QCOMPARE(QDir::currentPath(), start);

        // A relative name is resolved against the current folder, and the field then shows the
        // full path.
        replaceText(edit(dialog, "folderEdit"), QStringLiteral("sub"));
        edit(dialog, "nameEdit").setFocus();
        QCOMPARE(QDir::currentPath(), start + "/sub");
        QCOMPARE(edit(dialog, "folderEdit").text(), start + "/sub");
        QCOMPARE(listed(dialog), QStringList({"f0.bmp"}));
    }

    void theNameAndTheFrameTypeChangeTheListAtOnce() {
        FrameFolder frames;
        frames.writeFrames("a_", 2);
        // Listing goes by the file name alone, so the content need not be a picture.
        frames.write("b_1.tga", "not read here");
        ReelmakeDialog dialog;
        dialog.show();
        QTest::mouseClick(&child<QRadioButton>(dialog, "tgaButton"), Qt::LeftButton);
        QCOMPARE(listed(dialog), QStringList({"b_1.tga"}));
        QCOMPARE(child<QLabel>(dialog, "fileCount").text(), QStringLiteral("1 file"));
        QTest::mouseClick(&child<QRadioButton>(dialog, "bmpButton"), Qt::LeftButton);
        QCOMPARE(listed(dialog).size(), 2);
        // The type and the name narrow the list together: of a_0000.bmp and a_0001.bmp only the
        // second is left.
        replaceText(edit(dialog, "nameEdit"), QStringLiteral("a_0001"));
        QCOMPARE(listed(dialog), QStringList({"a_0001.bmp"}));
        replaceText(edit(dialog, "nameEdit"), QStringLiteral("z"));
        QCOMPARE(child<QLabel>(dialog, "fileCount").text(), QStringLiteral("0 files"));
    }

    void theProgressWindowGrowsForALargeFrameAndNeverShrinks() {
        ProgressWindow progress(nullptr);
        QCOMPARE(progress.windowTitle(), QStringLiteral("Avi Creation Progress"));
        const QSize start = progress.size();
        const QRect area = progress.previewArea();
        const int left = area.left();
        const int top = area.top();

        progress.resizePreview(640, 480);
        // The area is the frame plus 4 pixels each way: 640 x 480 gives 644 x 484. Its corner
        // stays where it was.
        QCOMPARE(progress.previewArea(), QRect(left, top, 644, 484));
        // The left margin is repeated on the right and at the bottom, and a window that is already
        // larger keeps its size.
        QCOMPARE(progress.size(), QSize(std::max(start.width(), 644 + 2 * left),
                                        std::max(start.height(), 484 + top + left)));
        // Makes sure the frame really was too large for the starting size; otherwise the maximum
        // above would prove nothing about growing.
        QVERIFY(progress.width() > start.width() && progress.height() > start.height());

        const QSize large = progress.size();
        // The preview area follows the small frame down to 12 x 10 while the window keeps the size
        // it reached.
        progress.resizePreview(8, 6);
        QCOMPARE(progress.size(), large);
        QCOMPARE(progress.previewArea(), QRect(left, top, 12, 10));
    }

    void anEmptyFrameRateIsZeroAndIsRefusedBeforeTheRun() {
        FrameFolder frames;
        frames.writeFrames("f", 2);
        ReelmakeDialog dialog;
        dialog.show();
        replaceText(edit(dialog, "frameRateEdit"), QString());
        // Made after the typing and before the click, so it watches the whole run: the refusal has
        // to come before the compressor dialog.
        const NoDialogExpected noDialog;
        clickCreate(dialog);
        QCOMPARE(frames.errors.codes, std::vector<int>{ErrorNoFrameRate});
        QCOMPARE(frames.errors.texts[0],
                 std::string("Error : The frame rate must be at least 1 frame per second.\n"));
        QVERIFY(!QFile::exists(QStringLiteral("out.avi")));
        QVERIFY(dialog.isVisible());
    }

    void aFolderWithoutFramesSaysSoBeforeTheCompressorChoice() {
        FrameFolder frames;
        ReelmakeDialog dialog;
        dialog.show();
        const NoDialogExpected noDialog;
        clickCreate(dialog);
        QCOMPARE(frames.errors.codes, std::vector<int>{ErrorNoBmpFiles});
        QVERIFY(!progressWindow());
        // The button is usable again after a refused run, so the user can correct the folder and
        // retry.
        QVERIFY(child<QPushButton>(dialog, "createButton").isEnabled());
    }

    // Qt can show the current folder's name, Latin-1 rather than UTF-8, only with a
    // replacement character; the run still takes its frames from it.
    void aFolderWhoseNameIsNotUtf8GivesItsFrames() {
        FrameFolder frames;
        const vude::test::NonUtf8Folder latin1(frames.path(""));
        // writeFrames puts the temporary folder's path in front by itself, so only the part after
        // it is passed: the subfolder with its slash, then "f".
        frames.writeFrames(latin1.path().substr(frames.path("").size()) + "f", 2);
        // The system call takes the bytes of the name as they are. QDir::setCurrent takes a
        // QString, which cannot carry them unchanged.
        QCOMPARE(::chdir(latin1.path().c_str()), 0);
        ReelmakeDialog dialog;
        dialog.show();
        QCOMPARE(listed(dialog).size(), 2);
        chooseCompressor(QString::fromStdString(UncompressedCode));
        clickCreate(dialog);
        QVERIFY(frames.errors.codes.empty());
        // The movie field still holds the default out.avi, a relative name, so the movie lands in
        // the current folder, the one with the Latin-1 name.
        const test::ProbedMovie movie = test::probeMovie(latin1.path() + "out.avi");
        QVERIFY(movie.opened);
        QCOMPARE(int(movie.pictures.size()), 2);
    }

    void cancellingTheCompressorChoiceEndsTheRunQuietly() {
        FrameFolder frames;
        frames.writeFrames("f", 2);
        ReelmakeDialog dialog;
        dialog.show();
        // Runs inside the click below, while the compressor dialog is open. Escape rejects it, and
        // that must count as a choice, not as an error.
        whenModal([](QDialog& compressor) {
            QCOMPARE(compressor.windowTitle(), QStringLiteral("Video Compression"));
            QTest::keyClick(&compressor, Qt::Key_Escape);
        });
        clickCreate(dialog);
        QVERIFY(frames.errors.codes.empty());
        QVERIFY(!QFile::exists(QStringLiteral("out.avi")));
    }

    void theCompressorDialogPreviewsTheFirstFrame() {
        FrameFolder frames;
        frames.writeFrames("f", 1, 64, 48);
        FrameHeader header{};
        FrameBits bits;
        // The dialog is built directly from a frame read here, with no run around it, so its
        // settings can be checked at the end.
        QVERIFY(ReadFrameInto(frames.path("f0000.bmp"), header, bits));
        CompressorDialog dialog(header, bits, CompressorSettings{}, 15);
        dialog.show();
        // The preview appears some time after the dialog is shown, so the test waits for it.
        QTRY_VERIFY(!child<QLabel>(dialog, "previewPicture").pixmap().isNull());
        // An uncompressed frame takes 64 * 48 * 3 = 9216 bytes; a row of 192 bytes is a multiple
        // of 4 and needs no padding. The locale writes the number, with its own digit grouping.
        QCOMPARE(child<QLabel>(dialog, "previewSize").text(),
                 QStringLiteral("%1 bytes per frame").arg(QLocale().toString(64 * 48 * 3)));
        QCOMPARE(child<QComboBox>(dialog, "compressorBox").currentText(),
                 QStringLiteral("Full Frames (Uncompressed)"));

        auto& compressors = child<QComboBox>(dialog, "compressorBox");
        compressors.setCurrentIndex(compressors.findData(QStringLiteral("mjpeg")));
        // Only a change is awaited, since the compressed size depends on the encoder. Once the
        // label has changed, the picture is the Motion JPEG one.
        QTRY_VERIFY(child<QLabel>(dialog, "previewSize").text() !=
                    QStringLiteral("%1 bytes per frame").arg(QLocale().toString(64 * 48 * 3)));
        QCOMPARE(child<QLabel>(dialog, "previewPicture").pixmap().size(), QSize(64, 48));
        QCOMPARE(dialog.settings().code, std::string("mjpeg"));
    }

    void abortDuringARunKeepsAPlayableMovieOfTheFramesWrittenWithoutSound() {
        FrameFolder frames;
        // Enough frames that an abort at about the twentieth falls well inside the run.
        frames.writeFrames("f", 200);
        frames.write("sound.wav", test::wavOf(8000 * 20));
        ReelmakeDialog dialog;
        dialog.show();
        replaceText(edit(dialog, "wavEdit"), QString::fromStdString(frames.path("sound.wav")));
        chooseCompressor(QString::fromStdString(UncompressedCode));
        // Abort once a few frames are in, as the user would click it.
        QTimer abortLater;
        int progressSeen = 0;
        // Fires in the compressor dialog's event loop too, where there is no progress window yet,
        // and afterwards through the pump that FrameFolder installed.
        connect(&abortLater, &QTimer::timeout, [&] {
            ProgressWindow* progress = progressWindow();
            if (!progress)
                return;
            progressSeen = child<QProgressBar>(*progress, "progressBar").value();
            // Not an exact 20, because several frames may be written between two timeouts.
            if (progressSeen >= 20) {
                QTest::mouseClick(&child<QPushButton>(*progress, "abortButton"), Qt::LeftButton);
                // Stopped so that later timeouts do not click the button again.
                abortLater.stop();
            }
        });
        abortLater.start(0);
        clickCreate(dialog);

        QVERIFY(frames.errors.codes.empty());
        QVERIFY(!progressWindow());
        const test::ProbedMovie movie = test::probeMovie(frames.path("out.avi"));
        QVERIFY(movie.opened);
        // The sound stream is declared before the first frame; it holds nothing.
        const test::ProbedStream* audio = movie.streamOf(AVMEDIA_TYPE_AUDIO);
        // A file without a sound stream and one with an empty stream both pass.
        QCOMPARE(audio ? audio->packets : 0, 0);
        const int written = movie.streamOf(AVMEDIA_TYPE_VIDEO)->packets;
        // The lower bound follows from the progress seen before the click; the upper one proves
        // that the abort cut the run short.
        QVERIFY2(written >= 20 && written < 200, std::to_string(written).c_str());
        // Every packet decodes to a picture, so the movie was closed properly and the last frame
        // is whole.
        QCOMPARE(int(movie.pictures.size()), written);
    }

    void aRunFromTheDialogMakesTheMovieTheCommandLineMakes() {
        FrameFolder frames;
        frames.writeFrames("f", 12, 64, 48);
        ReelmakeDialog dialog;
        dialog.show();
        replaceText(edit(dialog, "aviEdit"), QStringLiteral("dialog.avi"));
        replaceText(edit(dialog, "frameRateEdit"), QStringLiteral("12"));
        replaceText(edit(dialog, "keyRateEdit"), QStringLiteral("5"));
        chooseCompressor(QStringLiteral("mjpeg"));
        clickCreate(dialog);
        QVERIFY(frames.errors.codes.empty());

        // The same frames and the same settings as typed into the dialog above, with only the
        // output name changed.
        const auto options = parseCliArguments({"--dir", frames.folder.path().toStdString(),
                                                "--name", "f", "--out", frames.path("cli.avi"),
                                                "--fps", "12", "--key", "5", "--codec", "mjpeg"});
        // std::get throws if the arguments were refused, so a parsing error cannot pass for a run.
        QCOMPARE(runCli(std::get<CliOptions>(options)), 0);

        const test::ProbedMovie fromDialog = test::probeMovie(frames.path("dialog.avi"));
        const test::ProbedMovie fromCli = test::probeMovie(frames.path("cli.avi"));
        QVERIFY(fromDialog.opened && fromCli.opened);
        // No soundtrack was given, so the picture stream must be the only one.
        QCOMPARE(fromDialog.streams.size(), std::size_t(1));
        const test::ProbedStream& video = *fromDialog.streamOf(AVMEDIA_TYPE_VIDEO);
        const test::ProbedStream& cliVideo = *fromCli.streamOf(AVMEDIA_TYPE_VIDEO);
        QCOMPARE(video.codec, std::string("mjpeg"));
        QCOMPARE(video.codec, cliVideo.codec);
        QCOMPARE(video.tag, cliVideo.tag);
        QCOMPARE(av_q2d(video.frameRate), 12.0);
        QCOMPARE(av_q2d(video.frameRate), av_q2d(cliVideo.frameRate));
        QCOMPARE(video.packets, 12);
        QCOMPARE(video.keyPackets, cliVideo.keyPackets);
        QCOMPARE(video.timestamps, cliVideo.timestamps);
        QCOMPARE(fromDialog.width, 64);
        QCOMPARE(fromDialog.height, fromCli.height);
        // Compares the decoded pictures, not the bytes of the two files.
        QVERIFY(fromDialog.pictures == fromCli.pictures);
    }

    // A frame that promises 2000 x 2000 pixels in 4 bytes is refused with its message when
    // it is read; a frame whose stored size leaves out the row padding is the frame it
    // plainly is, and the compressor dialog previews it with Motion JPEG.
    void framesWithBrokenSizesGiveAMessageOrTheirPicture() {
        FrameFolder frames;
        frames.write("f0000.bmp",
                     test::bmpHeaders({.width = 2000, .height = 2000, .sizeImage = 4}) + "abcd");
        // An odd width makes the padding matter: a row is 1001 * 3 = 3003 bytes, stored as 3004.
        // Three rows take 9012 bytes, but the header will say 9009.
        constexpr int Width = 1001;
        std::string unpadded = test::bmpOf(test::testPicture(Width, 3, 0, false), 24);
        const std::uint32_t pixelBytesWithoutPadding = Width * 3 * 3;
        // The field lies at 14 bytes of file header + 20 into the info header = 34, which is not a
        // multiple of 4, hence the byte copy. The pixel data keeps its padding; only the stated
        // size changes.
        std::memcpy(&unpadded[34], &pixelBytesWithoutPadding, 4); // biSizeImage
        frames.write("f0001.bmp", unpadded);
        ReelmakeDialog dialog;
        dialog.show();
        replaceText(edit(dialog, "aviEdit"), QStringLiteral("out.avi"));
        // A default QSize is empty, so the check after the run also fails if the compressor dialog
        // never opened.
        QSize previewed;
        whenModal([&previewed](QDialog& compressorDialog) {
            auto& compressors = child<QComboBox>(compressorDialog, "compressorBox");
            compressors.setCurrentIndex(compressors.findData(QStringLiteral("mjpeg")));
            QTRY_VERIFY(child<QLabel>(compressorDialog, "previewSize")
                            .text()
                            .contains(QStringLiteral("bytes per frame")));
            previewed = child<QLabel>(compressorDialog, "previewPicture").pixmap().size();
            QTest::mouseClick(&child<QPushButton>(compressorDialog, "okButton"), Qt::LeftButton);
        });
        clickCreate(dialog);
        // Once while the run looks for its first frame, once when the frame's turn comes.
        QCOMPARE(frames.errors.codes, (std::vector<int>{ErrorNotBitmap, ErrorNotBitmap}));
        QVERIFY(!previewed.isEmpty()); // the wide frame, scaled to the preview's width
        // The frame is 1001 x 3, about 333 times as wide as high. The factor 50 leaves room for
        // rounding a scaled height to whole pixels, yet rules out a picture of the wrong shape.
        QVERIFY(previewed.width() > 50 * previewed.height());
        const test::ProbedMovie movie = test::probeMovie(frames.path("out.avi"));
        QVERIFY(movie.opened);
        // Only the second frame is in the movie: the refused one is skipped and does not end the
        // run.
        QCOMPARE(movie.streamOf(AVMEDIA_TYPE_VIDEO)->packets, 1);
    }

    // A GIF needs no compressor choice; a soundtrack, which it cannot hold, is refused
    // before the run starts, and the movie is made once the soundtrack is left out.
    void aGifNeedsNoCompressorChoiceAndRefusesASoundtrack() {
        FrameFolder frames;
        frames.writeFrames("f", 3);
        frames.write("sound.wav", test::wavOf(800));
        ReelmakeDialog dialog;
        dialog.show();
        // QApplication::focusWidget is null while no window of the program is active, and the
        // focus is checked below.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        replaceText(edit(dialog, "aviEdit"), QStringLiteral("clip.gif"));
        replaceText(edit(dialog, "wavEdit"), QStringLiteral("sound.wav"));
        // Watches both runs: the refused one and the one that makes the GIF.
        const NoDialogExpected noDialog;
        clickCreate(dialog);
        QCOMPARE(frames.errors.codes, std::vector<int>{ErrorSoundtrackNotStored});
        QVERIFY(!progressWindow());
        QVERIFY(!QFile::exists(QStringLiteral("clip.gif")));
        // The refusal leads the user to the field that has to be changed.
        QCOMPARE(QApplication::focusWidget(), &edit(dialog, "wavEdit"));

        replaceText(edit(dialog, "wavEdit"), QString());
        clickCreate(dialog);
        // Still the one error of the first run; the second added none.
        QCOMPARE(frames.errors.codes.size(), std::size_t(1));
        const test::ProbedMovie gif = test::probeMovie(frames.path("clip.gif"));
        QVERIFY(gif.opened);
        QCOMPARE(gif.streamOf(AVMEDIA_TYPE_VIDEO)->codec, std::string("gif"));
        QCOMPARE(gif.pictures.size(), std::size_t(3));
    }

    // The movie chooser offers every kind of movie; the kind chosen gives the extension of
    // a name typed without one.
    void theMovieChooserOffersEveryKindAndItsExtension() {
        FrameFolder frames;
        ReelmakeDialog dialog;
        dialog.show();
        QStringList offered;
        whenModal([&](QDialog& chooser) {
            // This and the child names below rely on Qt's own file dialog; a native one of the
            // platform has no such widgets to drive.
            auto& fileDialog = static_cast<QFileDialog&>(chooser);
            offered = fileDialog.nameFilters();
            auto& kinds = child<QComboBox>(chooser, "fileTypeCombo");
            kinds.setFocus();
            QTest::keyClick(&kinds, Qt::Key_Down); // from AVI to MP4
            auto& name = child<QLineEdit>(chooser, "fileNameEdit");
            replaceText(name, QStringLiteral("clip"));
            QTest::keyClick(&name, Qt::Key_Return);
        });
        QTest::mouseClick(&child<QPushButton>(dialog, "aviButton"), Qt::LeftButton);
        QCOMPARE(offered, QStringList({QStringLiteral("Avi Movie Files (*.avi)"),
                                       QStringLiteral("MP4 Movie Files (*.mp4)"),
                                       QStringLiteral("Animated GIF Files (*.gif)"),
                                       QStringLiteral("Animated WebP Files (*.webp)")}));
        // Only the file name is compared, since the chooser may return it with its folder.
        QCOMPARE(QFileInfo(edit(dialog, "aviEdit").text()).fileName(), QStringLiteral("clip.mp4"));
    }

    void errorsShowInAWarningBoxCaptionedReelmakeError() {
        // There is no FrameFolder here, as its recorder would take the error instead of the box.
        // Installing empty handlers returns the previous ones, which are kept to be put back.
        const ErrorHandler previousErrors = installErrorHandler({});
        const MessagePump previousPump = installMessagePump({});
        installWindowSeams();
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QDialog& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // Blocks until the box is closed by the Return key sent above, so the captured values are
        // complete afterwards.
        ShowError(ErrorOpenWav);
        // Restored before the comparisons: a failing QCOMPARE returns at once and would leave the
        // real handlers in place for the tests that follow.
        installErrorHandler(previousErrors);
        installMessagePump(previousPump);
        QCOMPARE(title, QStringLiteral("Reelmake Error"));
        QCOMPARE(text, QStringLiteral("Error : Unable to open wav file.\n"));
        QCOMPARE(icon, QMessageBox::Warning);
    }
};

static RegisterGuiTest<ReelmakeDialogTests> registration;

} // namespace reelmake

#include "ReelmakeDialogTests.moc"
