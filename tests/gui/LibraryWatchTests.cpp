/*
 * Runs a designer on a temporary folder, rewrites its library files as another program would, and
 * checks how the designer responds. Each test builds the fixture, which puts the starting files on
 * disk, calls start(), then alters memory or disk. With nothing modified the designer reads the
 * files again and reports it in the status bar; with unsaved changes it asks first. Waiting goes
 * through the QTRY macros and qWait because they keep the event loop running, without which no
 * change could be noticed.
 */
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "TestFiles.h"
#include "TestLibrary.h"

#include <QStatusBar>
#include <QTest>

namespace vude {

namespace {

// Holds the single object BTN. Its icon and event can be altered in memory and then told apart
// from what a fresh read of this text would bring back.
const std::string ObjectLibrary = test::crlf("\n#object ;ann\nBTN ;ann\nNIL ;ann\n"
                                             "0 0 0 0 0 0 1 ;ann\nNIL ;ann\n ;ann\n"
                                             "#endobject ;ann\n");
// GONE has to stay the last screen: the first test drops it by cutting the text where its block
// begins.
const std::string ScreenLibrary = test::crlf("LVER1\n\n#screen ;ann\nMAIN ;ann\n8 16 0;ann\n"
                                             "BTN ;ann\n1 1 0 ;ann\n#endscreen ;ann\n"
                                             "\n#screen ;ann\nGONE ;ann\n8 16 0;ann\n"
                                             "#endscreen ;ann\n");

// Another program's change to vude_lib.dat: a second object after the first.
std::string withNewObject() {
    // The whole file is returned with BTN unchanged, so a reload shows itself by BTN_NEW alone and
    // the same text can be compared with the bytes on disk later.
    return ObjectLibrary + test::crlf("\n#object ;bob\nBTN_NEW ;bob\nNIL ;bob\n"
                                      "0 0 0 0 0 0 1 ;bob\nNIL ;bob\n ;bob\n#endobject ;bob\n");
}

// The designer started on a library of screens MAIN (placing object BTN) and GONE.
struct DesignerOnSharedFolder : test::TemporaryFolder {
    // The member designer already exists when this body writes the files, so a test has to call
    // start() after building the fixture.
    DesignerOnSharedFolder() {
        test::writeBytes(path() + "vude_lib.dat", ObjectLibrary);
        test::writeBytes(path() + "vude_scr.dat", ScreenLibrary);
    }
    // The folder is the base class, so it exists before path() is used here and is destroyed only
    // after the designer.
    test::RunningDesigner designer{path(), path(), 3};
};

} // namespace

// Q_OBJECT in a .cpp file needs the .moc included at the end of the file; without it the slots are
// not linked in.
class LibraryWatchTests : public QObject {
    Q_OBJECT

private slots:
    // Both screens are opened so that the reload has a window to close: the count must fall from 2
    // to 1 once GONE is no longer in the library.
    void filesChangedWhileNothingIsModifiedAreReadAgain() {
        DesignerOnSharedFolder shared;
        test::RunningDesigner& designer = shared.designer;
        QVERIFY(designer.start());
        QVERIFY(designer.open("MAIN"));
        QVERIFY(designer.open("GONE"));

        // Written in place, and replaced by a rename as version control does.
        test::writeBytes(shared.path() + "vude_lib.dat", withNewObject());
        // The match starts at the line end after MAIN's #endscreen, so the new file stops at
        // "#endscreen ;ann" with no line break. Including GONE in the pattern keeps it from
        // matching at MAIN's own #screen line.
        test::writeBytes(
            shared.path() + "vude_scr.new",
            ScreenLibrary.substr(0, ScreenLibrary.find("\r\n\r\n#screen ;ann\r\nGONE")));
        std::filesystem::rename(shared.path() + "vude_scr.new", shared.path() + "vude_scr.dat");

        // The two files may be noticed at different moments, so the object and the window count
        // are each waited for before the plain checks.
        QTRY_VERIFY(designer.libraries().objects().find("BTN_NEW") != nullptr);
        QTRY_COMPARE(designer.openWindows(), 1);
        QVERIFY(!designer.libraries().screens().find("GONE"));
        // A reload must leave the libraries unmodified, or the next change on disk would raise the
        // question instead of being read silently.
        QVERIFY(!designer.libraries().modified);
        QCOMPARE(designer.frame()->statusBar()->currentMessage(),
                 QStringLiteral("The library files were changed by another program and have "
                                "been read again."));
        QCOMPARE(designer.messages.texts(), std::vector<std::string>());
    }

    void filesChangedUnderUnsavedChangesAskOnceAndNoKeepsTheChanges() {
        DesignerOnSharedFolder shared;
        test::RunningDesigner& designer = shared.designer;
        QVERIFY(designer.start());
        // Writing straight into the object tells nobody, so markModified() has to follow for the
        // change to count as unsaved.
        test::objectsOf(designer.libraries()).find("BTN")->iconId = "ICON_MINE";
        designer.libraries().markModified();

        test::writeBytes(shared.path() + "vude_lib.dat", withNewObject());
        QTRY_COMPARE(designer.messages.shown.size(), std::size_t(1));
        QCOMPARE(designer.messages.shown[0].text,
                 std::string("The library files were changed by another program. Reload them "
                             "and lose your changes?"));
        QCOMPARE(designer.messages.shown[0].kind, int(MessageQuestionDefaultNo));
        // BTN keeps the edited icon and BTN_NEW is absent, so nothing from the changed file was
        // merged in after the No.
        QCOMPARE(designer.libraries().objects().find("BTN")->iconId, std::string("ICON_MINE"));
        QVERIFY(!designer.libraries().objects().find("BTN_NEW"));
        QVERIFY(designer.libraries().modified);

        // Nothing new on disk: not asked again. The save still asks before replacing.
        test::writeBytes(shared.path() + "unrelated.txt", "x");
        // That nothing happens cannot be polled for, so the test gives the designer a full second
        // to raise a wrong second question.
        QTest::qWait(1000);
        QCOMPARE(designer.messages.shown.size(), std::size_t(1));
        // The save raises a question of its own, the second one shown, and returns false; the file
        // must still hold the other program's text byte for byte.
        QVERIFY(!designer.libraries().saveLibraries());
        QCOMPARE(designer.messages.shown.size(), std::size_t(2));
        QCOMPARE(test::readBytes(shared.path() + "vude_lib.dat"), withNewObject());
    }

    void theDesignersOwnSaveIsNotTakenForAnotherProgramsChange() {
        DesignerOnSharedFolder shared;
        test::RunningDesigner& designer = shared.designer;
        QVERIFY(designer.start());
        test::objectsOf(designer.libraries()).find("BTN")->iconId = "ICON_MINE";
        designer.libraries().markModified();
        QVERIFY(designer.libraries().saveLibraries());
        // A second unsaved edit makes a mistake visible: were the save taken for a foreign change,
        // the designer would now ask, and the list of messages would not be empty.
        test::objectsOf(designer.libraries()).find("BTN")->event = "EVT_MINE";
        designer.libraries().markModified();
        QTest::qWait(1000);
        QCOMPARE(designer.messages.texts(), std::vector<std::string>());
        QCOMPARE(designer.libraries().objects().find("BTN")->event, std::string("EVT_MINE"));
    }

    void changedIconFilesAreReadAgain() {
        DesignerOnSharedFolder shared;
        test::RunningDesigner& designer = shared.designer;
        QVERIFY(designer.start());
        // The fixture writes no icon library, so the name starts out missing and the wait below
        // cannot succeed before the new file is read.
        QVERIFY(designer.libraries().icons.IsMissing("ICON_NEW"));
        test::writeBytes(shared.path() + "im_icons.dat",
                         test::crlf("#icon\nICON_NEW\n" + shared.path() +
                                    "new.bmp\nGENERAL\nNIL\n"
                                    "#endicon\n"));
        QTRY_VERIFY(!designer.libraries().icons.IsMissing("ICON_NEW"));
        QCOMPARE(designer.frame()->statusBar()->currentMessage(),
                 QStringLiteral("The icon library was changed by another program and has been "
                                "read again."));
    }
};

static RegisterGuiTest<LibraryWatchTests> registration;

} // namespace vude

#include "LibraryWatchTests.moc"
