#include "ui/TypedUpperCaseValidator.h"

#include <QLineEdit>
#include <algorithm>

namespace vude {

QValidator::State TypedUpperCaseValidator::validate(QString& input, int& position) const {
    // Typing and pasting leave the cursor after what they put in, and the text before the
    // entry as it was.
    const qsizetype end = std::clamp<qsizetype>(position, 0, input.size());
    const qsizetype limit = std::min(end, shown.size());
    qsizetype start = 0;
    while (start < limit && input[start] == shown[start])
        ++start;
    QString entered = input.mid(start, end - start);
    int enteredPosition = 0;
    if (UpperCaseValidator::validate(entered, enteredPosition) == Invalid)
        return Invalid;
    input.replace(start, entered.size(), entered);
    shown = input;
    return Acceptable;
}

void setLibraryText(QLineEdit& edit, const QString& text) {
    if (const auto* validator = dynamic_cast<const TypedUpperCaseValidator*>(edit.validator()))
        validator->shown = text;
    edit.setText(text);
}

} // namespace vude
