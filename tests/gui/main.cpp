/*
 * Runs the registered GUI test classes one after another under one QApplication, unless the
 * process is to act as the designer to kill.
 */
#include "DesignerToKill.h"
#include "GuiTests.h"

#include <QApplication>
#include <QTest>

std::vector<GuiTestFactory>& guiTestClasses() {
    // Built on the first call, so static initialisers can use it before main starts.
    static std::vector<GuiTestFactory> classes;
    return classes;
}

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (vude::test::isDesignerToKill())
        return vude::test::runDesignerToKill();
    int failures = 0;
    for (const GuiTestFactory& makeTest : guiTestClasses()) {
        const std::unique_ptr<QObject> test = makeTest();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
