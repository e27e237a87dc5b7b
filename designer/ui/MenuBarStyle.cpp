/*
 * Overrides one style hint, for separators in the menu bar, and leaves the others to the proxied
 * style.
 */
#include "ui/MenuBarStyle.h"

#include <QApplication>

namespace vude {

MenuBarStyle::MenuBarStyle(QObject* parent) : QProxyStyle() {
    // QProxyStyle's constructors take a base style, not a parent.
    setParent(parent);
}

int MenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_DrawMenuBarSeparator)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace vude
