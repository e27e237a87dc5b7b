#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test class of the GUI program registers itself here; main() runs them all.
using GuiTestFactory = std::function<std::unique_ptr<QObject>()>;

std::vector<GuiTestFactory>& guiTestClasses();

template <typename TestClass> struct RegisterGuiTest {
    RegisterGuiTest() {
        guiTestClasses().push_back([] { return std::make_unique<TestClass>(); });
    }
};
