#pragma once

#include "ui/UpperCaseValidator.h"

#include <QString>

class QLineEdit;

namespace vude {

// Upper-cases what the user types or pastes into an edit that also shows library text,
// and leaves that text as it stands: identifiers are case-sensitive, so a record read
// with lower-case letters must not be renamed just because a dialog showed it. Text put
// in by the program goes through setLibraryText.
class TypedUpperCaseValidator : public UpperCaseValidator {
public:
    using UpperCaseValidator::UpperCaseValidator;

    State validate(QString& input, int& position) const override;

private:
    friend void setLibraryText(QLineEdit& edit, const QString& text);

    // The edit's text as it stood after its last change; what differs from it before the
    // cursor is what was just entered.
    mutable QString shown;
};

// Shows `text` in the edit as it stands, whatever its validator would make of typing it.
void setLibraryText(QLineEdit& edit, const QString& text);

} // namespace vude
