#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "codegen/WriteSource.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vude {
namespace {

namespace fs = std::filesystem;

// A library whose headers a firmware build includes: its folders, the symbols of its
// customisations, each of which builds a variant of the firmware, and whether Write Source
// asks whether to use the dummy icon for an icon that is not in the icon library.
struct FirmwareLibrary {
    const char* name;
    fs::path library;
    fs::path icons;
    std::vector<std::string> customisations;
    bool asksForTheDummyIcon;
};

// One name to a line, each followed by a comma: the rows of an enumeration or an array.
std::string listed(const std::set<std::string>& names, const char* before = "",
                   const char* after = "") {
    std::string text;
    for (const std::string& name : names)
        text += before + name + after + ",\n";
    return text;
}

// The arrays the screen data header declares, once each, whichever customisation they
// stand under.
std::set<std::string> screenArrays(const std::string& screenData) {
    const std::string declaration = "const st_MmiScreenObject ";
    std::set<std::string> arrays;
    std::istringstream lines(screenData);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t at = line.find(declaration); at != std::string::npos) {
            const std::size_t start = at + declaration.size();
            arrays.insert(line.substr(start, line.find('[', start) - start));
        }
    return arrays;
}

// What the firmware declares beside the headers and the harness cannot know: the names of
// the icons (its icon library), of the prompts (its texts) and the screen arrays to check.
void writeFirmwareNames(const LibrarySet& libraries, const std::string& folder) {
    std::set<std::string> icons;
    for (const IconEntry& icon : libraries.icons.entries)
        icons.insert(icon.name);
    std::set<std::string> prompts;
    for (const LibObject& object : libraries.objects())
        if (!object.defaultPrompt.empty())
            prompts.insert(object.defaultPrompt);
    test::writeBytes(folder + "icon_names.h", listed(icons));
    test::writeBytes(folder + "prompt_names.h", listed(prompts));
    test::writeBytes(
        folder + "screen_arrays.h",
        listed(screenArrays(test::readBytes(folder + "zsys07_screendata.hv")), "ARRAY(", ")"));
}

// The headers of the fixture library (object and screen customisations, nested screens,
// dummy rows) and of the demo compile as a firmware includes them, as C99 and as C++17
// with every warning an error, with no customisation symbol and with each one defined;
// and every table has as many rows as its labels.
TEST(GeneratedHeaders, CompileAsCAndCxxForEveryCustomisation) {
    const fs::path fixture = fs::path(VUDE_FIXTURES) / "codegen";
    const fs::path demo = fs::path(VUDE_SOURCE_ROOT) / "examples" / "demo";
    const FirmwareLibrary libraries[] = {
        {"fixture",
         fixture / "full" / "library",
         fixture / "full" / "library",
         {"RX7", "TX9"},
         true},
        {"demo", demo / "lib", demo / "icons", {"WIFI"}, false},
    };
    const struct {
        const char* compiler;
        const char* options;
    } languages[] = {
        {VUDE_C_COMPILER, "-x c -std=c99"},
        {VUDE_CXX_COMPILER, "-x c++ -std=c++17"},
    };
    const std::string harness = (fixture / "harness.c").string();
    for (const FirmwareLibrary& firmware : libraries) {
        SCOPED_TRACE(firmware.name);
        QTemporaryDir outputFolder;
        ASSERT_TRUE(outputFolder.isValid());
        const std::string output = outputFolder.path().toStdString() + "/";
        LibrarySet library;
        library.settings.setString(Setting::LibPath, firmware.library.string() + "/");
        library.settings.setString(Setting::IcoPath, firmware.icons.string() + "/");
        library.settings.setString(Setting::ObjOutPath, output);
        library.settings.setString(Setting::EvtOutPath, output);
        test::ScriptedMessages messages({MessageAnswer::Yes});
        library.loadIcons(IconLibrary::MissingFile::LeaveAlone);
        library.loadLibraries();
        ASSERT_TRUE(writeSource(library, false));
        EXPECT_EQ(messages.shown.size(), firmware.asksForTheDummyIcon ? 1u : 0u)
            << testing::PrintToString(messages.texts());
        writeFirmwareNames(library, output);

        std::vector<std::string> defines = {""};
        for (const std::string& customisation : firmware.customisations)
            defines.push_back(" -D" + customisation);
        for (const std::string& define : defines) {
            for (const auto& [compiler, options] : languages) {
                SCOPED_TRACE(options + define);
                const std::string program = output + "harness";
                const std::string compile = std::string(compiler) + " " + options +
                                            " -Wall -Wextra -pedantic -Werror" + define + " -I'" +
                                            output + "' '" + harness + "' -o '" + program + "'";
                ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
                EXPECT_EQ(std::system(("'" + program + "'").c_str()), 0);
            }
        }
    }
}

} // namespace
} // namespace vude
