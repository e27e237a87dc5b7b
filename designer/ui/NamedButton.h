#pragma once

#include <QPushButton>

namespace vude {

// A push button with an object name, by which the dialog's tests find it.
inline QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace vude
