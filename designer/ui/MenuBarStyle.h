#pragma once

#include <QProxyStyle>

namespace vude {

// The menu bar's style: a separator in the menu bar puts the menus after it at the right,
// where Help belongs.
class MenuBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit MenuBarStyle(QObject* parent);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

} // namespace vude
