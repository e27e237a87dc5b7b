#include "codegen/ScreenTables.h"

#include "codegen/CIdentifier.h"
#include "codegen/FileBanner.h"
#include "codegen/GeneratedNames.h"
#include "codegen/PlacementCount.h"
#include "codegen/PlacementWalk.h"
#include "codegen/SourceFile.h"
#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vude {

namespace {

constexpr std::size_t ArrayNameWidth = 40;
constexpr std::size_t SymbolWidth = 30;
constexpr std::size_t NameWidth = 30;
constexpr std::size_t NumberWidth = 5;

const char* orientationSymbol(std::int32_t orientation) {
    switch (orientation) {
    case Landscape:
        return "PDIS_DIR_HORIZONTAL";
    case Automatic:
        return "PDIS_DIR_AUTO";
    default:
        return "PDIS_DIR_VERTICAL";
    }
}

class ScreenTablesWriter {
public:
    ScreenTablesWriter(const LibrarySet& libraries, SourceFile& labels, SourceFile& addresses,
                       SourceFile& variables, GeneratedNames& names)
        : libraries(libraries), labels(labels), addresses(addresses), variables(variables),
          names(names), dummyObject(libraries.settings.getString(Setting::DummyObject)) {}

    // Writes one screen with its customisations to the three files; false when a screen
    // includes itself or a name is not a C identifier or is taken already.
    bool writeScreen(const LibScreen& screen) {
        if (!checkCIdentifier(screen.id, [&] { return "Screen " + screen.id; }))
            return false;
        const std::string arrayName = ScreenArrayName(screen.id);
        if (!names.declareScreen(screen, arrayName))
            return false;
        labels << screen.id << ",\n";
        // The array blocks begin with a line feed of their own, so the conditions that
        // precede them in the variables file end without one.
        bool isFirst = true;
        for (const LibScreen* customisation : screen.customisations) {
            const std::string_view customName = customNameOf(customisation->id);
            if (!checkCIdentifier(customName, [&] { return "Screen " + customisation->id; }))
                return false;
            names.declareCustomisation(customName, customisation->id, "Screen");
            addresses << (isFirst ? "#if defined " : "#elif defined ") << customName << "\n";
            variables << (isFirst ? "\n#if defined " : "#elif defined ") << customName;
            isFirst = false;
            if (!writeVariant(*customisation, arrayName))
                return false;
        }
        if (!screen.customisations.empty()) {
            addresses << "#else\n";
            variables << "#else";
        }
        if (!writeVariant(screen, arrayName))
            return false;
        if (!screen.customisations.empty()) {
            addresses << "#endif\n";
            variables << "#endif\n";
        }
        return true;
    }

private:
    // The array block and the descriptor row of the base screen or one customisation.
    bool writeVariant(const LibScreen& screen, const std::string& arrayName) {
        const std::optional<int> rows = WriteScreenArray(screen, arrayName);
        if (!rows)
            return false;
        addresses << "{ " << leftJustified(arrayName, ArrayNameWidth) << ", "
                  << leftJustified(orientationSymbol(screen.orientation), SymbolWidth);
        // The firmware keeps the row count in 16 bits.
        for (const long long number :
             {static_cast<long long>(static_cast<std::uint16_t>(*rows)),
              static_cast<long long>(screen.fullScreen), static_cast<long long>(screen.width),
              static_cast<long long>(screen.height), 0LL})
            addresses << ", " << rightJustified(number, NumberWidth);
        addresses << " },\n";
        return true;
    }

    // One array block: the declaration, the placement rows, then the index symbols that
    // number the object rows. Answers the number of rows, or none when a screen includes
    // itself or an index symbol is taken already.
    std::optional<int> WriteScreenArray(const LibScreen& screen, const std::string& arrayName) {
        if (!FlattenScreenPlacements(libraries, screen, dummyObject, rows))
            return std::nullopt;
        variables << "\n_GLOB_EXT_ const st_MmiScreenObject " << arrayName << "[]";
        variables << "\n#ifdef _screens_owner_\n=\n{\n";
        for (const PlacementRow& row : rows) {
            if (row.kind == PlacementRow::Object)
                variables << "\t{ " << leftJustified(row.name, NameWidth) << ", "
                          << rightJustified(row.x, NumberWidth) << ", "
                          << rightJustified(row.y, NumberWidth) << " },\n";
            else // the dummy of the screen itself ends the array as it always has
                variables << "\t{ " << row.name
                          << (row.kind == PlacementRow::IncludedDummy ? ", 0, 0 },\n"
                                                                      : ", 0, 0 }\n");
        }
        variables << "}\n#endif\n;\n";
        const std::string_view baseScreenId = baseOf(screen.id);
        int index = 0;
        for (const PlacementRow& row : rows) {
            if (row.kind != PlacementRow::Object)
                continue;
            if (!names.defineIndex(baseScreenId, row.name))
                return std::nullopt;
            variables << "#undef\tMSOI__" << baseScreenId << "__" << row.name << "\n";
            variables << "#define\tMSOI__" << baseScreenId << "__" << row.name << " " << index++
                      << "\n";
        }
        return static_cast<int>(rows.size());
    }

    const LibrarySet& libraries;
    SourceFile& labels;
    SourceFile& addresses;
    SourceFile& variables;
    GeneratedNames& names;
    const std::string dummyObject;
    std::vector<PlacementRow> rows; // of the array being written; kept for the next one
};

// The tables keep a screen's row count in 16 bits. Every screen is counted before any
// file is opened, so that a screen whose placements are too many to count, or to write,
// leaves the headers there are as they were. Counting every placed object bounds the
// count without looking each one up; only a screen over the limit by that count is
// counted exactly.
bool countsFitTheTables(const LibrarySet& libraries) {
    constexpr std::uint64_t MostRows = UINT16_MAX;
    PlacementCount bounds(libraries, PlacementCount::Placed);
    PlacementCount counts(libraries, PlacementCount::Found);
    for (const LibScreen& screen : libraries.screens()) {
        if (!isWrittenScreen(screen))
            continue;
        std::vector<const LibScreen*> variants(screen.customisations.begin(),
                                               screen.customisations.end());
        variants.push_back(&screen);
        for (const LibScreen* variant : variants) {
            if (bounds.rowsOf(*variant) <= MostRows)
                continue;
            const std::uint64_t rows = counts.rowsOf(*variant);
            if (rows <= MostRows)
                continue;
            messageBox("Error: Screen " + variant->id + " flattens into " +
                           (rows >= PlacementCount::CountLimit ? "more than " : "") +
                           std::to_string(rows) + " rows, more than the screen tables can count (" +
                           std::to_string(MostRows) + ").",
                       MessageError);
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteScreenTables(const LibrarySet& libraries, const std::string& labelsPath,
                       const std::string& addressesPath, const std::string& variablesPath,
                       SourceOutput& output, GeneratedNames& names) {
    if (!countsFitTheTables(libraries))
        return false;
    SourceFile labels(output, labelsPath);
    SourceFile addresses(output, addressesPath);
    SourceFile variables(output, variablesPath);
    if (!labels.open() || !addresses.open() || !variables.open())
        return false;
    WriteFileBanner(labels, labelsPath);
    WriteFileBanner(addresses, addressesPath);
    WriteFileBanner(variables, variablesPath);

    ScreenTablesWriter writer(libraries, labels, addresses, variables, names);
    for (const LibScreen& screen : libraries.screens()) {
        if (isWrittenScreen(screen) && !writer.writeScreen(screen))
            return false;
    }
    if (!names.checkCustomisationNames())
        return false;
    const bool labelsWritten = labels.close();
    const bool addressesWritten = addresses.close();
    return variables.close() && labelsWritten && addressesWritten;
}

std::string ScreenArrayName(std::string_view screenId) {
    std::string name = "v_";
    name.reserve(name.size() + screenId.size());
    bool startsWord = true;
    for (const char c : screenId) {
        if (c == '_') {
            name += c;
            startsWord = true;
            continue;
        }
        const bool isUpper = c >= 'A' && c <= 'Z';
        const bool isLower = c >= 'a' && c <= 'z';
        if (startsWord && isLower)
            name += static_cast<char>(c - 'a' + 'A');
        else if (!startsWord && isUpper)
            name += static_cast<char>(c - 'A' + 'a');
        else
            name += c;
        startsWord = false;
    }
    return name;
}

} // namespace vude
