#include "ui/UpperCaseValidator.h"

namespace vude {

namespace {

constexpr char16_t LastLatin1 = 0xFF;

} // namespace

QValidator::State UpperCaseValidator::validate(QString& input, int& /*position*/) const {
    // Each character maps to exactly one, so the cursor stays where it was.
    for (QChar& character : input) {
        if (character.unicode() > LastLatin1)
            return Invalid;
        const QChar capital = character.toUpper();
        if (capital.unicode() <= LastLatin1)
            character = capital;
    }
    return Acceptable;
}

} // namespace vude
