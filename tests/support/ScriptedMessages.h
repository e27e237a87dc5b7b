#pragma once

#include "common/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

namespace vude::test {

// Answers the core's messages while it lives: questions from a script (No when the
// script has run out), everything else with OK. Records every message shown.
class ScriptedMessages {
public:
    struct Shown {
        std::string text;
        int kind;
    };

    explicit ScriptedMessages(std::deque<MessageAnswer> answers = {})
        : answers(std::move(answers)) {
        previous = installMessageHandler([this](const std::string& text, int kind) {
            shown.push_back({text, kind});
            if (!isQuestion(kind))
                return MessageAnswer::Ok;
            if (this->answers.empty())
                return MessageAnswer::No;
            const MessageAnswer answer = this->answers.front();
            this->answers.pop_front();
            return answer;
        });
    }
    ~ScriptedMessages() { installMessageHandler(std::move(previous)); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Shown& message : shown)
            result.push_back(message.text);
        return result;
    }

    std::vector<Shown> shown;

private:
    std::deque<MessageAnswer> answers;
    MessageHandler previous;
};

} // namespace vude::test
