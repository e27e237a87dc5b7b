#include "ui/NumberFields.h"

#include "common/MessageBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vude {

void makeDigitsOnly(QLineEdit& edit) {
    // Spelled out rather than \d, which would let in the digits of every script.
    static const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    edit.setValidator(new QRegularExpressionValidator(digits, &edit));
}

namespace {

// Tells the user what the field needs and puts them back into it, ready to type over.
void refuse(QLineEdit& edit, const char* message) {
    messageBox(message, MessageExclamation);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
}

} // namespace

std::optional<std::uint32_t> takeUnsigned(QLineEdit& edit) {
    bool isNumber = false;
    const std::uint32_t value = edit.text().toUInt(&isNumber, 10);
    if (isNumber)
        return value;
    refuse(edit, "Please enter a positive integer.");
    return std::nullopt;
}

std::optional<std::int32_t> takeInteger(QLineEdit& edit) {
    bool isNumber = false;
    const std::int32_t value = edit.text().toInt(&isNumber, 10);
    if (isNumber)
        return value;
    refuse(edit, "Please enter an integer.");
    return std::nullopt;
}

} // namespace vude
