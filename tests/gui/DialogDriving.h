#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vude {

// Runs `interact` on the modal dialog once its event loop is running. A dialog that the
// interaction leaves open is rejected and the test fails, so that a broken dialog cannot
// hang the test program.
inline void whenModal(std::function<void(QDialog&)> interact) {
    QTimer::singleShot(0, [interact] {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no modal dialog is open");
        interact(*dialog);
        if (dialog && dialog->isVisible()) {
            dialog->reject();
            QFAIL("the interaction left the dialog open");
        }
    });
}

template <typename Widget> Widget& child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("the dialog has no %s", name);
    return *widget;
}

} // namespace vude
