#pragma once

#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "app/CVudeApp.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <string>

namespace vude::test {

// The designer started on the given library and icon folders, with the windows' messages
// and questions answered from scripts.
struct RunningDesigner {
    // With `recoveryRoot`, the designer keeps recovery copies of unsaved changes there.
    RunningDesigner(const std::string& libraryFolder, const std::string& iconFolder,
                    int defaultZoom, std::string recoveryRoot = {})
        : recoveryRoot(std::move(recoveryRoot)) {
        profile.writeString("Settings\\Libraries", "LibPath", libraryFolder);
        profile.writeString("Settings\\Libraries", "IcoPath", iconFolder);
        profile.writeInt("Settings\\Application", "DefaultZoom", defaultZoom);
    }

    bool start() {
        if (!app.initInstance())
            return false;
        frame()->activateWindow();
        return QTest::qWaitForWindowActive(frame());
    }

    CMainFrame* frame() const { return app.mainFrame(); }
    LibrarySet& libraries() { return app.libraries(); }

    // A window onto library screen `screenId`, as File Open makes one.
    CVudeView* open(const std::string& screenId) {
        libraries().pendingNew = false;
        libraries().pendingScreenId = screenId;
        CVudeDoc* document = frame()->createScreenWindow();
        return document ? &document->frame().view() : nullptr;
    }

    // A command's action, its state as the idle pass after the last input leaves it.
    QAction* action(int id) {
        frame()->updateCommandUi();
        return frame()->action(id);
    }

    bool enabled(int id) { return action(id)->isEnabled(); }

    QString pane(int id) {
        frame()->updateCommandUi();
        return frame()->paneText(id);
    }

    // Keys reach the commands of the active window; a dialog that closed may have left
    // none active.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!frame()->isActiveWindow()) {
            frame()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame()));
        }
        QTest::keyClick(frame(), Qt::Key(key), modifiers);
    }

    // Screen windows still open, once those that closed have gone.
    int openWindows() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(frame()->screenWindows().subWindowList().size());
    }

    std::string recoveryRoot;
    MemoryProfile profile;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    CVudeApp app{profile, recoveryRoot};
};

// A folder that lives as long as what holds it, made before anything else of it.
struct TemporaryFolder {
    std::string path() const { return folder.path().toStdString() + "/"; }
    QTemporaryDir folder;
};

// The designer started on an empty library and icon folder of its own.
struct FreshDesigner : TemporaryFolder, RunningDesigner {
    explicit FreshDesigner(int defaultZoom = 3) : RunningDesigner(path(), path(), defaultZoom) {}
};

} // namespace vude::test
