/*
 * Stands in for the user while code under test asks questions: the constructor installs handlers
 * for the core and library dialogs, and the destructor puts the former ones back. A handler
 * typically records what it was shown, takes the front answer of its own script, writes it into
 * the caller's argument and returns whether there was one. A cancelled question leaves that
 * argument untouched. Answers must be queued before the question is asked, at the latest by
 * whileOpen, which runs before the answer is taken.
 */
#pragma once

#include "common/DialogRequests.h"
#include "library/LibObject.h"
#include "library/LibraryDialogs.h"
#include "library/ObjectPropertiesEdit.h"
#include "library/ScreenItem.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vude::test {

// Answers the core's questions from scripts while it lives, and records what each was
// shown. An answer of none cancels; a question whose script has run out is cancelled too.
class ScriptedDialogs {
public:
    // Text is the proposal as the dialog opened, copied before an answer overwrites it.
    struct NewIdShown {
        std::string caption;
        std::string text;
    };

    // What the user leaves in the object properties dialog before pressing OK.
    struct ObjectPropertiesAnswer {
        std::string idText;
        std::string eventText;
        std::string iconText;
        std::string promptText;
        std::uint8_t areaType = AreaActive;
    };

    // The handlers capture this, so they are valid only as long as the object lives and stays in
    // place.
    ScriptedDialogs() {
        DialogHandlers questions;
        questions.matrixParameters = [this](MatrixParameters& parameters) {
            // Recorded before the answer is written into the same object; afterwards the values
            // shown would be lost.
            matrixShown.push_back(parameters);
            const std::optional<MatrixParameters> answer = next(matrixAnswers);
            if (answer)
                parameters = *answer;
            return answer.has_value();
        };
        questions.newId = [this](const std::string& caption, std::string& text) {
            newIdShown.push_back({caption, text});
            // Comes after the recording and before the answer is taken, so the callback can still
            // queue the answer to this very question.
            runWhileOpen();
            const std::optional<std::string> answer = next(newIdAnswers);
            if (answer)
                text = *answer;
            return answer.has_value();
        };
        questions.matrixSize = [this](MatrixSize& size) {
            matrixSizeShown.push_back(size);
            const std::optional<MatrixSize> answer = next(matrixSizeAnswers);
            if (answer)
                size = *answer;
            return answer.has_value();
        };
        questions.saveFileName = [this](const std::string& filter, std::string& path) {
            saveFileFilters.push_back(filter);
            const std::optional<std::string> answer = next(saveFileAnswers);
            if (answer)
                path = *answer;
            return answer.has_value();
        };
        questions.openFileName = [this](const OpenFileRequest& request, std::string& path) {
            openFileShown.push_back(request);
            const std::optional<std::string> answer = next(openFileAnswers);
            if (answer)
                path = *answer;
            return answer.has_value();
        };
        // The former handlers are kept for the destructor. Objects that overlap must therefore end
        // in reverse order of creation, or an ended one's handlers would be put back.
        previous = installDialogHandlers(std::move(questions));
        LibraryDialogHandlers libraryDialogs;
        libraryDialogs.chooseEntry = [this](LibrarySet&, LibraryPart, const std::string& caption,
                                            LibraryChoice& choice) {
            choiceCaptions.push_back(caption);
            runWhileOpen();
            const std::optional<std::string> answer = next(choiceAnswers);
            if (answer)
                choice.chosen = *answer;
            return answer.has_value();
        };
        libraryDialogs.objectProperties = [this](LibrarySet&, ObjectProperties& properties) {
            objectPropertiesShown.push_back(properties);
            runWhileOpen();
            const std::optional<ObjectPropertiesAnswer> answer = next(objectPropertiesAnswers);
            // All five fields are replaced, so a text left out of the answer empties that field
            // rather than keeping what was shown. A test that changes one field has to fill in the
            // others too.
            if (answer) {
                properties.idText = answer->idText;
                properties.eventText = answer->eventText;
                properties.iconText = answer->iconText;
                properties.promptText = answer->promptText;
                properties.areaType = answer->areaType;
            }
            return answer.has_value();
        };
        libraryDialogs.chooseIcon = [this](LibrarySet&, std::string& iconName) {
            runWhileOpen();
            const std::optional<std::string> answer = next(iconAnswers);
            if (answer)
                iconName = *answer;
            return answer.has_value();
        };
        // A placed screen's properties: the answer is the priority OK writes.
        libraryDialogs.screenProperties = [this](LibrarySet& libraries, const PlacedItem& placed) {
            // Without an answer setPlacedPriority is not called and nothing is written. With one,
            // the dialog counts as confirmed only if that call succeeds.
            const std::optional<std::int32_t> answer = next(screenPriorityAnswers);
            return answer && setPlacedPriority(libraries, placed, *answer);
        };
        previousLibraryDialogs = installLibraryDialogHandlers(std::move(libraryDialogs));
    }
    ~ScriptedDialogs() {
        installDialogHandlers(std::move(previous));
        installLibraryDialogHandlers(std::move(previousLibraryDialogs));
    }
    // A copy would restore the former handlers a second time, and the installed lambdas would
    // still point at the original. Declaring these also rules out moving.
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // One script per kind of question, used from the front, so the order between different kinds
    // doesn't matter. With newIdAnswers holding none and then "X", the first New ID question is
    // cancelled, the second gets "X" and a third is cancelled again. What remains afterwards was
    // never asked for.
    std::deque<std::optional<MatrixParameters>> matrixAnswers;
    std::deque<std::optional<std::string>> newIdAnswers;
    std::deque<std::optional<std::string>> choiceAnswers;
    std::deque<std::optional<ObjectPropertiesAnswer>> objectPropertiesAnswers;
    std::deque<std::optional<MatrixSize>> matrixSizeAnswers;
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::deque<std::optional<std::string>> openFileAnswers;
    std::deque<std::optional<std::string>> iconAnswers;
    std::deque<std::optional<std::int32_t>> screenPriorityAnswers;

    // Entries stand in the order asked and include cancelled questions, so a list's size tells how
    // often its dialog opened. Icon and screen priority questions leave no entry.
    std::vector<MatrixParameters> matrixShown;
    std::vector<NewIdShown> newIdShown;
    std::vector<std::string> choiceCaptions;
    std::vector<ObjectProperties> objectPropertiesShown;
    std::vector<MatrixSize> matrixSizeShown;
    std::vector<std::string> saveFileFilters;
    std::vector<OpenFileRequest> openFileShown;

    // What another part of the designer does to the libraries while the next New ID, library
    // browser, object properties or icon dialog is open (the browser deletes or renames records):
    // run once.
    std::function<void()> whileOpen;

private:
    // Runs whileOpen, if set, and forgets it.
    void runWhileOpen() {
        // The member is emptied before the call, so a dialog opened by the callback itself doesn't
        // run it again, and a new callback it sets is kept for the next dialog.
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
    }

    // Returns none both for a scripted cancel and for a script that has run out; the handlers
    // treat the two alike.
    template <typename Answer>
    static std::optional<Answer> next(std::deque<std::optional<Answer>>& script) {
        if (script.empty())
            return std::nullopt;
        // Moved out first, because pop_front destroys the element.
        std::optional<Answer> answer = std::move(script.front());
        script.pop_front();
        return answer;
    }

    DialogHandlers previous;
    LibraryDialogHandlers previousLibraryDialogs;
};

} // namespace vude::test
