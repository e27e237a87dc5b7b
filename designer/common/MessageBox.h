#pragma once

#include <functional>
#include <string>

namespace vude {

// The kinds of message the designer shows. A question has Yes and No buttons and the
// question icon, a plain question the same buttons and no icon, and a question whose Yes
// gives something up has No as the answer that Enter gives; errors, information and
// exclamations have OK; any other kind is a plain box with OK.
enum MessageKind : int {
    MessageQuestion = 0,
    MessageError = 1,
    MessageInformation = 2,
    MessageExclamation = 3,
    MessagePlain = 4,
    MessagePlainQuestion = 5,
    MessageQuestionDefaultNo = 6,
};

// True for the kinds that ask Yes or No.
inline bool isQuestion(int kind) {
    return kind == MessageQuestion || kind == MessagePlainQuestion ||
           kind == MessageQuestionDefaultNo;
}

enum class MessageAnswer { Ok, Yes, No };

// Shows a message and returns the user's answer. Every message of the designer goes
// through here, so that the windows, the command-line tool and the tests each decide
// how a message reaches a person.
MessageAnswer messageBox(const std::string& text, int kind);

using MessageHandler = std::function<MessageAnswer(const std::string& text, int kind)>;

// Replaces the handler and returns the one it replaces. With no handler installed,
// messages go to standard error and every question is answered No.
MessageHandler installMessageHandler(MessageHandler handler);

} // namespace vude
