/*
 * Works the dialogs for a new identifier, the matrix size and the program's version by key and
 * mouse, and checks what they show, refuse and hand back. Some tests build a dialog and show it
 * without blocking. Others call askNewId or askMatrixParameters, which reach the dialogs through
 * the handlers that WidgetDialogsInstalled puts in place. Those calls return only after the dialog
 * has closed, so whenModal must receive the driving code beforehand.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "ScriptedMessages.h"
#include "common/DialogRequests.h"
#include "icons/kxDIB.h"
#include "ui/CAboutDlg.h"
#include "ui/CMatrixParamsDlg.h"
#include "ui/CNewIdDlg.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vude {

namespace {

// Types `text` key by key. QTest::keyClicks stops at ASCII; this also types the other
// Latin-1 letters, whose key codes are their capitals.
void typeLatin1(QWidget& widget, const QString& text) {
    // For é (E9) the key is its capital C9. For ÿ (FF) the capital is U+0178, beyond Latin-1, so
    // the key stays FF. The text sent along is the character as typed, which leaves the
    // upper-casing to the dialog under test.
    for (const QChar character : text) {
        const char16_t capital = character.toUpper().unicode();
        const auto key = Qt::Key(capital <= 0xFF ? capital : character.unicode());
        QTest::sendKeyEvent(QTest::Click, &widget, key, QString(character), Qt::NoModifier);
    }
}

// Installs the dialogs of the windows as answers to the core's questions while it lives.
class WidgetDialogsInstalled {
public:
    // installDialogHandlers returns the handlers it replaces. They are kept here and put back by
    // the destructor, so a test that ends early on a failed check restores them too.
    WidgetDialogsInstalled() : previous(installDialogHandlers(widgetDialogHandlers())) {}
    ~WidgetDialogsInstalled() { installDialogHandlers(std::move(previous)); }
    // A copy would put the previous handlers back a second time, at the end of its own life.
    WidgetDialogsInstalled(const WidgetDialogsInstalled&) = delete;
    WidgetDialogsInstalled& operator=(const WidgetDialogsInstalled&) = delete;

private:
    DialogHandlers previous;
};

} // namespace

class SmallDialogTests : public QObject {
    Q_OBJECT

private slots:
    void newIdUpperCasesAsTypedAndTurnsBlanksIntoUnderscores_data() {
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("accepted");
        // `shown` is the field while it is open, where blanks stay blanks. `accepted` is the
        // string handed back in Latin-1 bytes, where they have become underscores.
        QTest::newRow("empty field") << QByteArray() << "abc def"
                                     << "ABC DEF" << QByteArray("ABC_DEF");
        QTest::newRow("typed over the selected text") << QByteArray("DEFAULT_ID") << "my screen"
                                                      << "MY SCREEN" << QByteArray("MY_SCREEN");
        // E9 turns into C9, but FF stays as it is, because its capital has no Latin-1 code.
        QTest::newRow("latin-1 letters")
            << QByteArray() << QString::fromLatin1("\xe9t\xe9 \xff")
            << QString::fromLatin1("\xc9T\xc9 \xff") << QByteArray("\xc9T\xc9_\xff");
    }

    void newIdUpperCasesAsTypedAndTurnsBlanksIntoUnderscores() {
        QFETCH(QByteArray, initial);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, accepted);
        const WidgetDialogsInstalled dialogs;
        QString seen;
        whenModal([&](QDialog& dialog) {
            auto& edit = child<QLineEdit>(dialog, "idEdit");
            // The test sets neither focus nor selection itself. In the row with DEFAULT_ID the
            // first key replaces the whole text only because the dialog opens with it selected.
            QCOMPARE(dialog.focusWidget(), &edit);
            typeLatin1(edit, typed);
            // Copied before Return, because the dialog is gone by the time askNewId has returned
            // and the texts are compared.
            seen = edit.text();
            QTest::keyClick(&edit, Qt::Key_Return);
        });
        // One string carries the starting text in and the identifier out.
        std::string text = initial.toStdString();
        QVERIFY(askNewId("", text));
        QCOMPARE(seen, shown);
        QCOMPARE(QByteArray::fromStdString(text), accepted);
    }

    void newIdRefusesAnIdentifierLongerThan255CharactersAndAsksAgain() {
        const WidgetDialogsInstalled dialogs;
        test::ScriptedMessages messages;
        QString shownAgain;
        whenModal([&](QDialog& dialog) {
            auto& edit = child<QLineEdit>(dialog, "idEdit");
            // One letter above the limit of 255.
            QTest::keyClicks(&edit, QString(256, QLatin1Char('a')));
            // The driver for the second dialog must be waiting before Return is sent. The refusal
            // opens that dialog inside the same askNewId call, which would otherwise wait with
            // nobody to close it.
            whenModal([&](QDialog& again) {
                auto& editAgain = child<QLineEdit>(again, "idEdit");
                shownAgain = editAgain.text();
                // end(false) drops any selection and moves the cursor behind the last letter.
                // Backspace then removes one letter, from 256 to 255, and not the whole text.
                editAgain.end(false);
                QTest::keyClick(&editAgain, Qt::Key_Backspace);
                QTest::keyClick(&editAgain, Qt::Key_Return);
            });
            QTest::keyClick(&edit, Qt::Key_Return);
        });
        std::string text;
        QVERIFY(askNewId("", text));
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{
                     "Error: An identifier may have at most 255 characters; this one has 256."});
        QCOMPARE(shownAgain, QString(256, QLatin1Char('A')));
        QCOMPARE(text, std::string(255, 'A'));
    }

    void newIdKeepsTheCursorWhereTheLetterWasTyped() {
        CNewIdDlg dialog;
        dialog.show();
        auto& edit = child<QLineEdit>(dialog, "idEdit");
        // After "acd" the cursor is at 3, and two steps left bring it to 1. The b lands between A
        // and C and the cursor moves to 2. If the change to capitals sent the cursor to the end,
        // the next letter typed would go there.
        QTest::keyClicks(&edit, "acd");
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClicks(&edit, "b");
        QCOMPARE(edit.text(), QStringLiteral("ABCD"));
        QCOMPARE(edit.cursorPosition(), 2);
    }

    void escapeCancelsNewIdAndKeepsTheText() {
        const WidgetDialogsInstalled dialogs;
        whenModal([](QDialog& dialog) {
            auto& edit = child<QLineEdit>(dialog, "idEdit");
            QTest::keyClicks(&edit, "other");
            QTest::keyClick(&edit, Qt::Key_Escape);
        });
        // A cancelled dialog returns false and must leave this string alone, although "other" was
        // typed over it.
        std::string text = "DEFAULT_ID";
        QVERIFY(!askNewId("New Screen Id", text));
        QCOMPARE(text, std::string("DEFAULT_ID"));
    }

    void newIdShowsTheGivenCaptionOrElseNewId_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("none given") << QByteArray() << "New ID";
        QTest::newRow("given") << QByteArray("New Screen Id") << "New Screen Id";
    }

    void newIdShowsTheGivenCaptionOrElseNewId() {
        QFETCH(QByteArray, caption);
        QFETCH(QString, title);
        CNewIdDlg dialog;
        // Caption and text are members to be filled before show(), which takes the title and the
        // field's content from them. An empty caption gives "New ID".
        dialog.caption = caption.toStdString();
        dialog.text = "DEFAULT_ID";
        dialog.show();
        QCOMPARE(dialog.windowTitle(), title);
        const auto& edit = child<QLineEdit>(dialog, "idEdit");
        QCOMPARE(edit.selectedText(), QStringLiteral("DEFAULT_ID"));
        // As the default button, OK is what Return in the edit presses; the tests that end with
        // Return rely on it.
        QVERIFY(child<QPushButton>(dialog, "okButton").isDefault());
        QVERIFY(child<QPushButton>(dialog, "cancelButton").isEnabled());
    }

    void matrixEditsTakeDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A character that is not a digit is dropped by itself and typing goes on, so "-4 5+"
        // leaves 45. Of eleven digits the first nine stay; the largest such number, 999999999,
        // fits in 32 bits.
        QTest::newRow("letter") << "12a3"
                                << "123";
        QTest::newRow("sign and blank") << "-4 5+"
                                        << "45";
        QTest::newRow("more than nine digits") << "12345678901"
                                               << "123456789";
    }

    void matrixEditsTakeDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CMatrixParamsDlg dialog;
        dialog.show();
        for (const char* name : {"widthEdit", "heightEdit"}) {
            auto& edit = child<QLineEdit>(dialog, name);
            edit.clear();
            QTest::keyClicks(&edit, typed);
            QCOMPARE(edit.text(), shown);
            QCOMPARE(edit.alignment(), Qt::AlignCenter);
        }
    }

    void matrixParametersStartFromTheOpenerAndReturnWhatWasTyped() {
        CMatrixParamsDlg fresh;
        // The flags are false in a new dialog object, although both boxes come up checked once it
        // is shown.
        QCOMPARE(fresh.height, 0u);
        QCOMPARE(fresh.width, 0u);
        QVERIFY(!fresh.fullScreen && !fresh.includeInOutput);

        const WidgetDialogsInstalled dialogs;
        whenModal([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("LCD Matrix Parameters"));
            // QApplication::focusWidget() is null while no window of the program is active, so the
            // focus checks below need this activation and the wait for it.
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto& width = child<QLineEdit>(dialog, "widthEdit");
            auto& height = child<QLineEdit>(dialog, "heightEdit");
            auto& fullScreen = child<QCheckBox>(dialog, "fullScreenBox");
            auto& includeInOutput = child<QCheckBox>(dialog, "includeInOutputBox");
            // The opener passes {256, 118, ...} with the height first, so 118 belongs in the width
            // field.
            QCOMPARE(width.text(), QStringLiteral("118"));
            QCOMPARE(height.text(), QStringLiteral("256"));
            QVERIFY(fullScreen.isChecked());
            QVERIFY(includeInOutput.isChecked());

            // The width starts focused and selected, so typing replaces it.
            QCOMPARE(QApplication::focusWidget(), &width);
            QTest::keyClicks(&width, "64");
            // Moving on by Tab selects the content of the next edit, so "32" replaces the 256 and
            // is not added to it.
            QTest::keyClick(&width, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), &height);
            QTest::keyClicks(&height, "32");
            // A mnemonic focuses its box and clicks it as if by hand, which takes a moment.
            QTest::keyClick(&height, Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(!fullScreen.isChecked());
            QTest::keyClick(&fullScreen, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!includeInOutput.isChecked());
            // Return does not toggle a check box; it goes on to the dialog and accepts it.
            QTest::keyClick(&includeInOutput, Qt::Key_Return);
        });
        // Both boxes start checked whatever the opener asks for.
        MatrixParameters parameters{256, 118, false, false};
        QVERIFY(askMatrixParameters(parameters));
        QCOMPARE(parameters.width, 64u);
        QCOMPARE(parameters.height, 32u);
        QVERIFY(!parameters.fullScreen);
        QVERIFY(!parameters.includeInOutput);
    }

    void spaceTogglesTheFocusedBox() {
        CMatrixParamsDlg dialog;
        dialog.show();
        auto& includeInOutput = child<QCheckBox>(dialog, "includeInOutputBox");
        // The box starts checked, so the first Space clears it and the second sets it again.
        QTest::keyClick(&includeInOutput, Qt::Key_Space);
        QVERIFY(!includeInOutput.isChecked());
        QTest::keyClick(&includeInOutput, Qt::Key_Space);
        QVERIFY(includeInOutput.isChecked());
    }

    void anEmptyMatrixSizeIsRefusedAndTheDialogStaysOpen() {
        test::ScriptedMessages messages;
        CMatrixParamsDlg dialog;
        dialog.width = 118;
        dialog.height = 256;
        dialog.show();
        auto& height = child<QLineEdit>(dialog, "heightEdit");
        height.selectAll();
        // An empty field is no number and is refused: the focus stays in it and dialog.height
        // keeps 256, so the user can go on typing there.
        QTest::keyClick(&height, Qt::Key_Delete);
        QTest::keyClick(&height, Qt::Key_Return);
        QCOMPARE(messages.texts(), std::vector<std::string>{"Please enter a positive integer."});
        QCOMPARE(messages.shown[0].kind, int(MessageExclamation));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), &height);
        QCOMPARE(dialog.height, 256u);

        // Unlike an empty field, 0 is accepted and reaches dialog.height. The width was not edited
        // and comes back as the 118 it was given.
        QTest::keyClicks(&height, "0");
        QTest::keyClick(&height, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.height, 0u);
        QCOMPARE(dialog.width, 118u);
    }

    void aboutShowsTheVersionsAndTheCountsItIsGiven() {
        CAboutDlg dialog(AboutCounts{12, 3, 45, 678});
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About VUDE"));
        QCOMPARE(child<QLabel>(dialog, "productName").text(), QStringLiteral("Vude"));
        // Eight hexadecimal digits in capitals with zeros in front: a version of 0x2a would read
        // 0000002A.
        const QString bitmapVersion =
            QStringLiteral("%1").arg(kxDIB::GetLibVersion(), 8, 16, QLatin1Char('0')).toUpper();
        // The application version is compared with fixed text, so this entry must change along
        // with it. The counts follow the order of AboutCounts: objects, events, screens, icons.
        const std::pair<const char*, QString> fields[] = {
            {"applicationVersion", QStringLiteral("00000021")},
            {"dibVersion", bitmapVersion},
            {"objectLibrary", QStringLiteral("12")},
            {"eventLibrary", QStringLiteral("3")},
            {"screenLibrary", QStringLiteral("45")},
            {"iconLibrary", QStringLiteral("678")},
        };
        for (const auto& [name, value] : fields) {
            const auto& field = child<QLabel>(dialog, name);
            QCOMPARE(field.text(), value);
            // alignment() also carries the vertical part, so the flag is tested with & and not
            // with ==.
            QVERIFY(field.alignment() & Qt::AlignRight);
        }
        // Searched by type and not by name, to show that OK is the only button.
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }
};

static RegisterGuiTest<SmallDialogTests> registration;

} // namespace vude

#include "SmallDialogTests.moc"
