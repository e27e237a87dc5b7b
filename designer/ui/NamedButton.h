#pragma once

#include "ui/DialogUnits.h"

#include <QPushButton>

namespace vude {

// A push button with an object name, by which the dialog's tests find it.
inline QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// A "..." button beside an edit, about as wide as the three dots in `dialog`'s font.
inline QPushButton* browseButton(const QString& name, QWidget* parent, const QWidget& dialog) {
    QPushButton* button = namedButton(QStringLiteral("..."), name, parent);
    button->setFixedWidth(dialogUnitsToPixels(dialog, 16, 0).width());
    return button;
}

} // namespace vude
