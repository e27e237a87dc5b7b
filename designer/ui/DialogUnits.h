#pragma once

#include <QSize>

class QWidget;

namespace vude {

// The designer's dialogs are measured in dialog units: a quarter of the average width and
// an eighth of the height of a character of the dialog's font. Sizing with them keeps a
// dialog's proportions whatever font the desktop uses.
QSize dialogUnitsToPixels(const QWidget& dialog, int width, int height);

} // namespace vude
