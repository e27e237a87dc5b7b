/*
 * Connects the core's error and message pump hooks to Qt; nothing is connected until
 * installWindowSeams runs.
 */
#include "ui/WindowSeams.h"

#include "core/ErrorMessages.h"
#include "core/MessagePump.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

namespace reelmake {

namespace {

void showErrorBox(int /*code*/, const std::string& text) {
    // decodeName converts the bytes with the encoding that Qt uses for file names.
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(ErrorCaption),
                    QFile::decodeName(text.c_str()), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void installWindowSeams() {
    installErrorHandler(showErrorBox);
    installMessagePump([] { QCoreApplication::processEvents(); });
}

} // namespace reelmake
