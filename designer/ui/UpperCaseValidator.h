#pragma once

#include <QValidator>

namespace vude {

// Makes an edit upper-case its letters as they are typed or pasted, without moving the
// cursor, and refuses characters that library text (Latin-1 bytes) cannot hold. A letter
// whose capital lies outside Latin-1 (such as "ÿ") is kept as typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace vude
