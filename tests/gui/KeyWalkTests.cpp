// Every key the commands list, and the key each menu shows, runs its command in every state
// where the command is enabled, with and without a screen window, and no key is claimed by
// two shortcuts at once.
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "ui/CommandIds.h"
#include "ui/CommandTable.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTimer>
#include <filesystem>

namespace vude {

namespace {

// Collects Qt's complaints about a key claimed by two shortcuts while it lives.
class AmbiguityWatch {
public:
    AmbiguityWatch() {
        complaints().clear();
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) {
                if (message.contains(QLatin1String("Ambiguous shortcut")))
                    complaints() << message;
            });
    }
    ~AmbiguityWatch() { qInstallMessageHandler(previous); }
    AmbiguityWatch(const AmbiguityWatch&) = delete;
    AmbiguityWatch& operator=(const AmbiguityWatch&) = delete;

    static QStringList& complaints() {
        static QStringList heard;
        return heard;
    }

private:
    QtMessageHandler previous = nullptr;
};

// Closes every modal dialog a command opens, so the walk goes on.
class DialogCloser {
public:
    DialogCloser() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        timer.start(0);
    }

private:
    QTimer timer;
};

// The keys of a command and the one its menu text shows after the tab.
std::vector<QKeySequence> keysOf(const Command& command) {
    std::vector<QKeySequence> keys = command.keys;
    const QString text = QString::fromUtf8(command.text ? command.text : "");
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QKeySequence shown =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::PortableText);
        if (!shown.isEmpty())
            keys.push_back(shown);
    }
    return keys;
}

} // namespace

class KeyWalkTests : public QObject {
    Q_OBJECT

private slots:
    void everyListedKeyRunsItsCommand() {
        const test::TemporaryFolder folder;
        const std::filesystem::path demo = VUDE_SOURCE_ROOT "/examples/demo";
        std::filesystem::copy(demo, folder.path(), std::filesystem::copy_options::recursive);
        test::RunningDesigner designer(folder.path() + "lib/", folder.path() + "icons/", 3);
        designer.profile.writeString("Settings\\Output", "ObjOutPath", folder.path());
        designer.profile.writeString("Settings\\Output", "EvtOutPath", folder.path());
        QVERIFY(designer.start());
        const AmbiguityWatch ambiguity;
        const DialogCloser closer;

        for (const bool withScreen : {false, true}) {
            for (const Command& command : designerCommands()) {
                if (command.id == ID_APP_EXIT)
                    continue; // ends the walk
                for (const QKeySequence& key : keysOf(command)) {
                    // The state the key is pressed in: one screen window or none, and no
                    // mouse tool left running by the key before.
                    designer.press(Qt::Key_Escape);
                    if (withScreen && designer.openWindows() == 0)
                        QVERIFY(designer.open("SCR_MAIN_MENU"));
                    if (!withScreen)
                        designer.frame()->screenWindows().closeAllSubWindows();
                    QCOMPARE(designer.openWindows(), withScreen ? 1 : 0);

                    QAction* action = designer.action(command.id);
                    const bool enabled = action->isEnabled();
                    const QSignalSpy ran(action, &QAction::triggered);
                    designer.press(key[0].key(), key[0].keyboardModifiers());
                    const QString what = QString::fromUtf8(command.text) + QLatin1String(" by ") +
                                         key.toString() +
                                         (withScreen ? QLatin1String(" with a screen")
                                                     : QLatin1String(" without a screen"));
                    QVERIFY2(ran.count() == (enabled ? 1 : 0), qPrintable(what));
                }
            }
        }
        QVERIFY2(AmbiguityWatch::complaints().isEmpty(),
                 qPrintable(AmbiguityWatch::complaints().join(QLatin1Char('\n'))));

        // The screen window closes with Ctrl+F4, which Write Source leaves it.
        designer.press(Qt::Key_Escape);
        if (designer.openWindows() == 0)
            QVERIFY(designer.open("SCR_MAIN_MENU"));
        designer.press(Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(designer.openWindows(), 0);
    }
};

static RegisterGuiTest<KeyWalkTests> registration;

} // namespace vude

#include "KeyWalkTests.moc"
