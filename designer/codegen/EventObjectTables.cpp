/*
 * Writes the rows of three generated files: the event names, the object labels and the object
 * data. Objects are taken in library order, each giving one label and, in the data file, either
 * one row or a preprocessor choice between rows. Labels, icons, events and prompts are checked as
 * C identifiers before they are written. The first refusal or failed open ends the table with
 * false.
 */
#include "codegen/EventObjectTables.h"

#include "codegen/CIdentifier.h"
#include "codegen/FileBanner.h"
#include "codegen/GeneratedNames.h"
#include "codegen/SourceFile.h"
#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <optional>

namespace vude {

namespace {

constexpr std::size_t LabelWidth = 30;
constexpr std::size_t NumberWidth = 5;

// The settings the rows show for what an object leaves out, read once per stage.
struct Placeholders {
    explicit Placeholders(const SettingsStore& settings)
        : icon(settings.getString(Setting::DummyIcon)),
          event(settings.getString(Setting::DummyEvent)),
          prompt(settings.getString(Setting::DummyPrompt)),
          unionCast(settings.getString(Setting::UnionCast)) {}

    // The label functions return views into these strings, so the record must outlive the row
    // being written.
    const std::string icon;
    const std::string event;
    const std::string prompt;
    const std::string unionCast;
};

// The icon column: the dummy icon for an object without one, and, when the user agrees,
// for one whose icon is missing from the icon library. None when the user refused.
std::optional<std::string_view> iconLabel(const LibObject& object, const LibrarySet& libraries,
                                          const Placeholders& placeholders) {
    if (object.iconId.empty())
        return placeholders.icon;
    if (!libraries.icons.IsMissing(object.iconId))
        return object.iconId;
    // Nothing remembers the answer, so each row with a missing icon asks again. Anything but Yes
    // refuses the row, and with it the whole table.
    const MessageAnswer answer =
        messageBox("Error: Object " + object.id + ": Icon " + object.iconId +
                       " not found in library.\nContinue using 'Dummy' icon?",
                   MessageQuestion);
    if (answer != MessageAnswer::Yes)
        return std::nullopt;
    return placeholders.icon;
}

// The event or prompt column: what the active region raises, or the prompt it shows.
std::string_view eventOrPromptLabel(const LibObject& object, const Placeholders& placeholders) {
    if (!object.hasActiveRegion)
        return placeholders.event;
    // The area type decides which text counts: an active area shows its event, any other type its
    // prompt, each with its own dummy when empty.
    if (object.areaType == AreaActive)
        return object.event.empty() ? std::string_view(placeholders.event) : object.event;
    return object.defaultPrompt.empty() ? std::string_view(placeholders.prompt)
                                        : object.defaultPrompt;
}

// Writes the data row of `object` with the identifier of the object it describes. The
// row's labels are settled first, so that a refused row leaves nothing of itself behind.
bool writeRow(SourceFile& data, const LibObject& object, const LibrarySet& libraries,
              const Placeholders& placeholders) {
    const auto record = [&] { return "Object " + object.id; };
    const std::optional<std::string_view> icon = iconLabel(object, libraries, placeholders);
    // The check covers the dummy icon too, since it comes from a setting and not from the icon
    // library.
    if (!icon || !checkCIdentifier(*icon, record))
        return false;
    const std::string_view eventOrPrompt = eventOrPromptLabel(object, placeholders);
    if (!checkCIdentifier(eventOrPrompt, record))
        return false;
    // An icon name of 7 letters is followed by 23 blanks, so the columns line up; a label over 30
    // bytes is written whole and shifts the rest of its row.
    data << "{ " << leftJustified(*icon, LabelWidth) << ", (" << placeholders.unionCast << ") "
         << leftJustified(eventOrPrompt, LabelWidth);
    for (const int number : {int(object.areaType), object.activeTopLeft.x, object.activeTopLeft.y,
                             object.activeBottomRight.x, object.activeBottomRight.y})
        data << ", " << rightJustified(number, NumberWidth);
    data << " }, // " << object.id << "\n";
    return true;
}

bool writeObject(const LibObject& object, SourceFile& labels, SourceFile& data,
                 const LibrarySet& libraries, const Placeholders& placeholders,
                 GeneratedNames& names) {
    if (!checkCIdentifier(object.id, [&] { return "Object " + object.id; }))
        return false;
    // Declared before the label is written, so a refused name leaves no label behind.
    if (!names.declareObject(object))
        return false;
    labels << object.id << ",\n";
    // The first customisation opens the chain with #if and later ones continue it. Customisations
    // A and B give #if defined A, #elif defined B, #else with the object's own row, then #endif,
    // so one row survives compilation and the data stays in step with the single label above.
    const char* condition = "#if defined ";
    for (const LibObject* customisation : object.customisations) {
        if (!checkCIdentifier(customNameOf(customisation->id),
                              [&] { return "Object " + customisation->id; }))
            return false;
        names.declareCustomisation(customNameOf(customisation->id), customisation->id, "Object");
        data << condition << customNameOf(customisation->id) << "\n";
        condition = "#elif defined ";
        if (!writeRow(data, *customisation, libraries, placeholders))
            return false;
    }
    if (!object.customisations.empty())
        data << "#else\n";
    if (!writeRow(data, object, libraries, placeholders))
        return false;
    if (!object.customisations.empty())
        data << "#endif\n";
    return true;
}

} // namespace

bool WriteEventTable(const LibrarySet& libraries, const std::string& eventsPath,
                     SourceOutput& output, GeneratedNames& names) {
    SourceFile events(output, eventsPath);
    if (!events.open())
        return false;
    WriteFileBanner(events, eventsPath);
    for (const LibEvent& event : libraries.events()) {
        // An event with an empty name ends the table: the events after it are not written, even
        // when they have names.
        if (event.name.empty())
            break;
        if (!checkCIdentifier(event.name, [&] { return "Event " + event.name; }) ||
            !names.declareEvent(event))
            return false;
        events << event.name << ",\n";
    }
    return events.close();
}

bool WriteObjectTables(const LibrarySet& libraries, const std::string& labelsPath,
                       const std::string& dataPath, SourceOutput& output, GeneratedNames& names) {
    SourceFile labels(output, labelsPath);
    SourceFile data(output, dataPath);
    if (!labels.open() || !data.open())
        return false;
    WriteFileBanner(labels, labelsPath);
    WriteFileBanner(data, dataPath);
    const Placeholders placeholders(libraries.settings);
    for (const LibObject& object : libraries.objects()) {
        if (isCustomisation(object.id))
            continue; // written with its default definition
        if (!writeObject(object, labels, data, libraries, placeholders, names))
            return false;
    }
    // Closed in a statement of its own so that the data file is closed even when this one fails;
    // labels.close() && data.close() would skip the second call.
    const bool labelsWritten = labels.close();
    return data.close() && labelsWritten;
}

} // namespace vude
