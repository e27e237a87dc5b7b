#include "ui/LockKeys.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace vude {

namespace {

// The state of the indicator the keyboard map names so; off when it has none.
bool indicatorIsOn(Display* display, const char* name) {
    const Atom indicator = XInternAtom(display, name, True);
    Bool on = False;
    return indicator != None &&
           XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
}

} // namespace

std::optional<LockKeyStates> readLockKeys() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockKeyStates{indicatorIsOn(display, "Caps Lock"), indicatorIsOn(display, "Num Lock"),
                         indicatorIsOn(display, "Scroll Lock")};
}

} // namespace vude
