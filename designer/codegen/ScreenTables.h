#pragma once

#include <string>
#include <string_view>

namespace vude {

class GeneratedNames;
class LibrarySet;
class SourceOutput;

// Stage 3: the screen labels, one per screen written; the screen addresses, one
// descriptor row per label; and the screen variables, for every screen an array of its
// object placements with nested screens flattened into it, followed by an index symbol
// per placement. A screen with customisations gets "#if defined" blocks that pick the
// customised descriptor and array by the customisation's name; all share one array name.
// Screens named "VOID_SCREEN" or not included in the output are left out. The labels,
// arrays, index symbols and customisation names are declared in `names`. False when a
// file could not be opened or written, or, after a message that names it, when a screen
// includes itself or a name is not a C identifier or is taken already.
bool WriteScreenTables(const LibrarySet& libraries, const std::string& labelsPath,
                       const std::string& addressesPath, const std::string& variablesPath,
                       SourceOutput& output, GeneratedNames& names);

// "v_" and the identifier with each word capitalised: SCR_MAIN_MENU gives v_Scr_Main_Menu.
std::string ScreenArrayName(std::string_view screenId);

} // namespace vude
