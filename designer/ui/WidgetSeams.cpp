/*
 * Connects the core's hooks for messages, the busy cursor, general dialogs and library dialogs to
 * Qt widgets. installWidgetSeams registers the handlers, and the core's later requests then arrive
 * here as plain function calls. The handlers work on the application's active window and cursor,
 * so a QApplication must exist when they run.
 */
#include "ui/WidgetSeams.h"

#include "common/Latin1.h"
#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "ui/CLibraryBrowserDlg.h"
#include "ui/CObjectPropertiesDlg.h"
#include "ui/LibraryWidgetDialogs.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace vude {

namespace {

MessageAnswer showMessageBox(const std::string& text, int kind) {
    const QString message = toQString(text);
    const QString title = QStringLiteral("Vude");
    QWidget* parent = QApplication::activeWindow();
    if (isQuestion(kind)) {
        QMessageBox question(kind == MessagePlainQuestion ? QMessageBox::NoIcon
                                                          : QMessageBox::Question,
                             title, message, QMessageBox::Yes | QMessageBox::No, parent);
        // Enter then answers No; for the other questions Qt picks the default button itself.
        if (kind == MessageQuestionDefaultNo)
            question.setDefaultButton(QMessageBox::No);
        // Closing the box in any way other than Yes counts as No.
        return question.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    switch (kind) {
    case MessageError:
        QMessageBox::critical(parent, title, message);
        break;
    case MessageInformation:
        QMessageBox::information(parent, title, message);
        break;
    case MessageExclamation:
        QMessageBox::warning(parent, title, message);
        break;
    default: {
        QMessageBox plain(QMessageBox::NoIcon, title, message, QMessageBox::Ok, parent);
        plain.exec();
    }
    }
    return MessageAnswer::Ok;
}

// Qt keeps override cursors on a stack, so each true needs one matching false, or the wait cursor
// stays on show.
void setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

void installWidgetSeams() {
    installMessageHandler(showMessageBox);
    WaitCursor::installHandler(setBusyCursor);
    installDialogHandlers(widgetDialogHandlers());
    LibraryDialogHandlers libraryDialogs;
    libraryDialogs.chooseEntry = chooseWithLibraryBrowser;
    libraryDialogs.objectProperties = runObjectPropertiesDlg;
    // This adds to the same struct, so it has to run before the struct is moved away below.
    addLibraryWidgetDialogs(libraryDialogs);
    installLibraryDialogHandlers(std::move(libraryDialogs));
}

} // namespace vude
