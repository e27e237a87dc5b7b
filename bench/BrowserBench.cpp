// How long the library browser takes over a large library: opening it until the tree
// shows with the remembered entry selected, and one type-ahead jump in it.

#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "ui/CLibraryBrowserDlg.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>

namespace vude::bench {

namespace {

constexpr int Groups = 50;

// Objects GROUP07_OBJECT0001234 and so on, a group file with one pattern for each of the
// 50 groups, and an object in the middle remembered as chosen last time.
struct LargeObjectLibrary {
    explicit LargeObjectLibrary(int objects) {
        const std::string folder = directory.path().toStdString() + "/";
        libraries.settings.setString(Setting::LibPath, folder);
        std::ofstream groupFile(folder + "vude_grp.dat", std::ios::binary);
        for (int group = 0; group < Groups; ++group)
            groupFile << groupName(group) << " " << groupName(group) << "_\r\n";
        for (int object = 0; object < objects; ++object) {
            LibObject record;
            char id[40];
            std::snprintf(id, sizeof id, "%s_OBJECT%07d", groupName(object % Groups).c_str(),
                          object);
            record.id = id;
            test::objectsOf(libraries).append(std::move(record));
            if (object == objects / 2)
                libraries.settings.setString(Setting::LastSelObj, id);
        }
    }

    static std::string groupName(int group) {
        char name[16];
        std::snprintf(name, sizeof name, "GROUP%02d", group);
        return name;
    }

    QTemporaryDir directory;
    LibrarySet libraries;
};

bool showsRemembered(CLibraryBrowserDlg& browser, const LibrarySet& libraries) {
    const auto* tree = browser.findChild<QTreeView*>(QStringLiteral("libraryTree"));
    return tree && tree->currentIndex().data().toString().toStdString() ==
                       libraries.settings.getString(Setting::LastSelObj);
}

void openBrowser(benchmark::State& state) {
    LargeObjectLibrary large(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CLibraryBrowserDlg browser(large.libraries, LibraryPart::Objects, "Select Library Object");
        browser.show();
        QApplication::processEvents(); // lays the tree out and paints it
        state.PauseTiming();
        if (!showsRemembered(browser, large.libraries)) {
            state.SkipWithError("the remembered object is not selected");
            break;
        }
        browser.reject();
        state.ResumeTiming();
    }
}

// Typing a group's name in the tree moves the selection to that group. The remembered object
// is in group 0, whose entries are shown, so the jumps go to the other groups.
void typeAheadJump(benchmark::State& state) {
    LargeObjectLibrary large(static_cast<int>(state.range(0)));
    CLibraryBrowserDlg browser(large.libraries, LibraryPart::Objects, "Select Library Object");
    browser.show();
    QApplication::processEvents();
    auto* tree = browser.findChild<QTreeView*>(QStringLiteral("libraryTree"));
    // Each search a new one, as after a pause in typing: the pause is made short, and taken
    // outside the time measured.
    const int typingInterval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(1);
    int group = 1;
    for (auto _ : state) {
        tree->keyboardSearch(QString::fromStdString(LargeObjectLibrary::groupName(group)));
        QApplication::processEvents();
        state.PauseTiming();
        const std::string found = tree->currentIndex().data().toString().toStdString();
        if (found != LargeObjectLibrary::groupName(group)) {
            state.SkipWithError(("the search found " + found).c_str());
            break;
        }
        group = 1 + (group + 7) % (Groups - 1);
        QThread::msleep(3);
        state.ResumeTiming();
    }
    QApplication::setKeyboardInputInterval(typingInterval);
}

} // namespace

BENCHMARK(openBrowser)->Arg(10)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(typeAheadJump)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace vude::bench
