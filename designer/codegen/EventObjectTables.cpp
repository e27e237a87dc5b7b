#include "codegen/EventObjectTables.h"

#include "codegen/CIdentifier.h"
#include "codegen/Columns.h"
#include "codegen/FileBanner.h"
#include "codegen/SourceFile.h"
#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <optional>

namespace vude {

namespace {

constexpr std::size_t LabelWidth = 30;
constexpr std::size_t NumberWidth = 5;

// The icon column: the dummy icon for an object without one, and, when the user agrees,
// for one whose icon is missing from the icon library. None when the user refused.
std::optional<std::string> iconLabel(const LibObject& object, const LibrarySet& libraries) {
    const std::string dummyIcon = libraries.settings.getString(Setting::DummyIcon);
    if (object.iconId.empty())
        return dummyIcon;
    if (!libraries.icons.IsMissing(object.iconId))
        return object.iconId;
    const MessageAnswer answer =
        messageBox("Error: Object " + object.id + ": Icon " + object.iconId +
                       " not found in library.\nContinue using 'Dummy' icon?",
                   MessageQuestion);
    if (answer != MessageAnswer::Yes)
        return std::nullopt;
    return dummyIcon;
}

// The event or prompt column: what the active region raises, or the prompt it shows.
std::string eventOrPromptLabel(const LibObject& object, const LibrarySet& libraries) {
    const SettingsStore& settings = libraries.settings;
    if (!object.hasActiveRegion)
        return settings.getString(Setting::DummyEvent);
    if (object.areaType == AreaActive)
        return object.event.empty() ? settings.getString(Setting::DummyEvent) : object.event;
    return object.defaultPrompt.empty() ? settings.getString(Setting::DummyPrompt)
                                        : object.defaultPrompt;
}

// Writes a row with the identifier of the object it describes; false when it is empty.
bool writeRow(SourceFile& data, const std::string& row, const std::string& id) {
    if (row.empty())
        return false;
    data << row << " // " << id << "\n";
    return true;
}

bool writeObject(const LibObject& object, SourceFile& labels, SourceFile& data,
                 const LibrarySet& libraries) {
    if (!checkCIdentifier(object.id, "Object " + object.id))
        return false;
    labels << object.id << ",\n";
    const char* condition = "#if defined ";
    for (const LibObject* customisation : object.customisations) {
        if (!checkCIdentifier(customNameOf(customisation->id), "Object " + customisation->id))
            return false;
        data << condition << customNameOf(customisation->id) << "\n";
        condition = "#elif defined ";
        if (!writeRow(data, FormatObjectRow(*customisation, libraries), customisation->id))
            return false;
    }
    if (!object.customisations.empty())
        data << "#else\n";
    if (!writeRow(data, FormatObjectRow(object, libraries), object.id))
        return false;
    if (!object.customisations.empty())
        data << "#endif\n";
    return true;
}

} // namespace

bool WriteEventTable(const LibrarySet& libraries, const std::string& eventsPath,
                     SourceOutput& output) {
    SourceFile events(output, eventsPath);
    if (!events.open())
        return false;
    WriteFileBanner(events, eventsPath);
    for (const LibEvent& event : libraries.events) {
        if (event.name.empty())
            break;
        if (!checkCIdentifier(event.name, "Event " + event.name))
            return false;
        events << event.name << ",\n";
    }
    return events.close();
}

bool WriteObjectTables(const LibrarySet& libraries, const std::string& labelsPath,
                       const std::string& dataPath, SourceOutput& output) {
    SourceFile labels(output, labelsPath);
    SourceFile data(output, dataPath);
    if (!labels.open() || !data.open())
        return false;
    WriteFileBanner(labels, labelsPath);
    WriteFileBanner(data, dataPath);
    for (const LibObject& object : libraries.objects) {
        if (isCustomisation(object.id))
            continue; // written with its default definition
        if (!writeObject(object, labels, data, libraries))
            return false;
    }
    const bool labelsWritten = labels.close();
    return data.close() && labelsWritten;
}

std::string FormatObjectRow(const LibObject& object, const LibrarySet& libraries) {
    const std::optional<std::string> icon = iconLabel(object, libraries);
    if (!icon || !checkCIdentifier(*icon, "Object " + object.id))
        return {};
    const std::string eventOrPrompt = eventOrPromptLabel(object, libraries);
    if (!checkCIdentifier(eventOrPrompt, "Object " + object.id))
        return {};
    std::string row = "{ " + leftJustified(*icon, LabelWidth);
    row += ", (" + libraries.settings.getString(Setting::UnionCast) + ") ";
    row += leftJustified(eventOrPrompt, LabelWidth);
    for (const int number : {int(object.areaType), object.activeTopLeft.x, object.activeTopLeft.y,
                             object.activeBottomRight.x, object.activeBottomRight.y})
        row += ", " + rightJustified(number, NumberWidth);
    return row + " },";
}

} // namespace vude
