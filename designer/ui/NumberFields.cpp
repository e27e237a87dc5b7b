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

std::optional<std::uint32_t> takeUnsigned(QLineEdit& edit) {
    bool isNumber = false;
    const std::uint32_t value = edit.text().toUInt(&isNumber, 10);
    if (isNumber)
        return value;
    messageBox("Please enter a positive integer.", MessageExclamation);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    return std::nullopt;
}

} // namespace vude
