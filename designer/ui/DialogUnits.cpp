#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace vude {

QSize dialogUnitsToPixels(const QWidget& dialog, int width, int height) {
    const QFontMetrics metrics(dialog.font());
    // The average width is taken over the 52 letters, rounded to the nearest pixel.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int averageWidth = (letters / 26 + 1) / 2;
    return QSize(width * averageWidth / 4, height * metrics.height() / 8);
}

} // namespace vude
