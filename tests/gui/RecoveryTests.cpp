#include "DesignerToKill.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "library/LibraryEdit.h"
#include "recovery/RecoveryFolder.h"
#include "ui/CommandIds.h"

#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <thread>

namespace vude {

namespace test {

namespace {

const char* const RootVariable = "VUDE_TEST_DESIGNER_TO_KILL_RECOVERY";
const char* const LibraryVariable = "VUDE_TEST_DESIGNER_TO_KILL_LIBRARY";
constexpr int QuietMilliseconds = 50;

// A library of one screen, MAIN, that places BOX once, in the new format, with an empty
// icon library beside it.
void writeLibrary(const std::string& folder) {
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, folder);
    libraries.newFormatOnSave = true;
    addObject(libraries, "BOX");
    addScreen(libraries, "MAIN", 20, 10).addItem("BOX", {2, 2}, KindObject, PriorityNormal);
    libraries.markModified();
    QVERIFY(libraries.saveLibraries());
    writeBytes(folder + "im_icons.dat", ""); // else the designer makes it at its start
}

bool mainPlacesBox(const LibrarySet& libraries) {
    const LibScreen* main = libraries.screens().find("MAIN");
    return main && main->findItem(1) != nullptr;
}

} // namespace

bool isDesignerToKill() {
    return qEnvironmentVariableIsSet(RootVariable);
}

// The edit is the Remove command on the item in MAIN's window.
int runDesignerToKill() {
    const std::string library = qEnvironmentVariable(LibraryVariable).toStdString();
    RunningDesigner designer(library, library, 3, qEnvironmentVariable(RootVariable).toStdString());
    if (!designer.start())
        return 1;
    designer.app.recovery().setQuietInterval(QuietMilliseconds);
    CVudeView* view = designer.open("MAIN");
    if (!view)
        return 2;
    view->selectItem(1);
    designer.action(ID_REMOVE_OBJECT)->trigger();
    if (mainPlacesBox(designer.libraries()))
        return 3;
    const RecoveryFolder& folder = *designer.app.recovery().folder();
    while (!folder.hasCopy())
        QTest::qWait(QuietMilliseconds);
    designer.app.recovery().waitForWriter();
    std::puts("kept");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace test

class RecoveryTests : public QObject {
    Q_OBJECT

private:
    // Runs a designer in a process of its own until it has kept its edit for recovery,
    // and kills it.
    static void killDesignerAfterItsEdit(const std::string& root, const std::string& library) {
        QProcess designer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(test::RootVariable, QString::fromStdString(root));
        environment.insert(test::LibraryVariable, QString::fromStdString(library));
        designer.setProcessEnvironment(environment);
        designer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        designer.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(designer.waitForStarted());
        QVERIFY(designer.waitForReadyRead(60'000));
        QCOMPARE(designer.readLine(), QByteArray("kept\n"));
        ::kill(pid_t(designer.processId()), SIGKILL);
        QVERIFY(designer.waitForFinished());
        QCOMPARE(designer.exitStatus(), QProcess::CrashExit);
    }

    static std::string recoveryQuestionFor(const std::string& library, const std::string& asked) {
        const std::string start =
            "Vude did not close normally. Unsaved changes to " + library + " from ";
        const std::string end = " were kept. Recover them?";
        return asked.starts_with(start) && asked.ends_with(end) ? asked
                                                                : "not the question: " + asked;
    }

private slots:
    // The designer is killed after an edit. Started again, it asks first; No leaves the
    // library files as they were and puts the edit aside, where the message says. Killed
    // again, Yes brings the edit back, unsaved, and Save writes it; the copy goes with the
    // save, and the clean exit leaves none.
    void aKilledDesignersEditsAreOfferedAtTheNextStart() {
        test::TemporaryFolder library;
        test::TemporaryFolder root;
        test::writeLibrary(library.path());
        const auto unedited = test::folderContents(library.path());
        const RecoveryFolder folder(root.path(), library.path());

        killDesignerAfterItsEdit(root.path(), library.path());
        {
            test::RunningDesigner designer(library.path(), library.path(), 3, root.path());
            QVERIFY(designer.start());
            const std::vector<std::string> asked = designer.messages.texts();
            QCOMPARE(asked.size(), std::size_t(2));
            QCOMPARE(recoveryQuestionFor(library.path(), asked[0]), asked[0]);
            QVERIFY(asked[1].find(folder.declinedFolder()) != std::string::npos);
            QVERIFY(test::mainPlacesBox(designer.libraries()));
            QVERIFY(!designer.libraries().modified);
            QCOMPARE(test::folderContents(library.path()), unedited);
            QVERIFY(!folder.hasCopy());
            QVERIFY(std::filesystem::exists(folder.declinedFolder()));
        }

        killDesignerAfterItsEdit(root.path(), library.path());
        test::RunningDesigner designer(library.path(), library.path(), 3, root.path());
        const test::ScriptedMessages yes({MessageAnswer::Yes});
        QVERIFY(designer.start());
        QCOMPARE(yes.shown.size(), std::size_t(1));
        QVERIFY(!std::filesystem::exists(folder.declinedFolder())); // replaced by the new copy
        QVERIFY(!test::mainPlacesBox(designer.libraries()));
        QVERIFY(designer.libraries().modified);
        QCOMPARE(test::folderContents(library.path()), unedited);

        designer.action(ID_FILE_SAVE)->trigger();
        designer.app.recovery().waitForWriter();
        QVERIFY(!folder.hasCopy());
        LibrarySet saved;
        saved.settings.setString(Setting::LibPath, library.path());
        saved.loadLibraries();
        QVERIFY(!test::mainPlacesBox(saved));

        // A later edit is kept again, and closing without saving it leaves no copy.
        designer.app.recovery().setQuietInterval(test::QuietMilliseconds);
        {
            LibraryEdit edit(designer.libraries(), "Add EVT_LATER");
            edit.add(LibEvent{"EVT_LATER", ""});
            edit.commit();
        }
        QTRY_VERIFY(folder.hasCopy());
        designer.frame()->close();
        designer.app.exitInstance();
        QVERIFY(!std::filesystem::exists(folder.copyFolder()));
    }

    // The question says when another program changed the library files since the changes
    // began.
    void theQuestionNamesLibraryFilesChangedSince() {
        test::TemporaryFolder library;
        test::TemporaryFolder root;
        test::writeLibrary(library.path());
        const RecoveryFolder folder(root.path(), library.path());
        LibrarySet edited;
        edited.settings.setString(Setting::LibPath, library.path());
        edited.loadLibraries();
        edited.markModified();
        std::string error;
        std::optional<CustomFileTable> copy = folder.newFiles(error);
        QVERIFY(copy && folder.compose(*copy, edited, recoveryInfoOf(edited), {}, error) &&
                folder.place(*copy, error));
        const std::string screens = library.path() + "vude_scr.dat";
        const std::string text = test::readBytes(screens);
        std::filesystem::remove(screens);
        test::writeBytes(screens, text);

        test::RunningDesigner designer(library.path(), library.path(), 3, root.path());
        QVERIFY(designer.start());
        QVERIFY(!designer.messages.shown.empty());
        const std::string& question = designer.messages.shown.front().text;
        QVERIFY2(question.find("Recover them?\n\nThe library files " + screens +
                               " were changed by another program since these changes began") !=
                     std::string::npos,
                 question.c_str());
    }

    // A copy that cannot be read is not asked about, and not written over either: the first
    // copy of this run puts it aside, keeps it, and says where.
    void aCopyNobodyWasAskedAboutIsKeptAside() {
        test::TemporaryFolder library;
        test::TemporaryFolder root;
        test::writeLibrary(library.path());
        const RecoveryFolder folder(root.path(), library.path());
        std::filesystem::create_directories(folder.copyFolder());
        test::writeBytes(folder.copyFolder() + "recovery.txt", "not what a designer writes");

        test::RunningDesigner designer(library.path(), library.path(), 3, root.path());
        QVERIFY(designer.start());
        QVERIFY(designer.messages.shown.empty());
        designer.app.recovery().setQuietInterval(test::QuietMilliseconds);
        {
            LibraryEdit edit(designer.libraries(), "Add EVT_NEW");
            edit.add(LibEvent{"EVT_NEW", ""});
            edit.commit();
        }
        QTRY_VERIFY(folder.info().has_value());
        const QString status = designer.frame()->statusBar()->currentMessage();
        const qsizetype keptAt = status.indexOf(QStringLiteral(" put aside in "));
        QVERIFY2(keptAt > 0, qPrintable(status));
        const std::string kept = status.mid(keptAt + 14).chopped(1).toStdString();
        QVERIFY(kept.starts_with(root.path()));
        QCOMPARE(test::readBytes(kept + "recovery.txt"), std::string("not what a designer writes"));
    }

    // Undoing back to the saved point leaves nothing to recover. A second designer on the
    // same folder neither asks about the first one's copy, which is alive, nor keeps one.
    void theCopyFollowsTheUnsavedChangesOfOneDesigner() {
        test::TemporaryFolder library;
        test::TemporaryFolder root;
        test::writeLibrary(library.path());
        const RecoveryFolder folder(root.path(), library.path());
        test::RunningDesigner first(library.path(), library.path(), 3, root.path());
        QVERIFY(first.start());
        first.app.recovery().setQuietInterval(test::QuietMilliseconds);
        CVudeView* view = first.open("MAIN");
        QVERIFY(view);
        view->selectItem(1);
        first.action(ID_REMOVE_OBJECT)->trigger();
        QTRY_VERIFY(folder.hasCopy());

        {
            test::RunningDesigner second(library.path(), library.path(), 3, root.path());
            QVERIFY(second.start());
            QVERIFY(second.messages.shown.empty());
            QVERIFY(!second.app.recovery().folder());
        }

        first.press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!first.libraries().modified);
        first.app.recovery().waitForWriter();
        QTRY_VERIFY(!folder.hasCopy());
    }
};

static RegisterGuiTest<RecoveryTests> registration;

} // namespace vude

#include "RecoveryTests.moc"
