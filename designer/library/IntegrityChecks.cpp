/*
 * Handles records that clash with what the library already holds while it is being read. A
 * duplicate object is compared field by field, and only a difference brings up the report and the
 * question. The answer decides which definition the existing object keeps; it is changed in place
 * and never replaced.
 */
#include "library/IntegrityChecks.h"

#include "common/MessageBox.h"
#include "library/LibrarySet.h"

namespace vude {

namespace {

// Adds one line with the library's value first, such as "GrID:", a tab and "5 / 7".
void compareLine(std::string& report, const char* label, const std::string& inLibrary,
                 const std::string& read) {
    report += label;
    report += ":\t" + inLibrary + " / " + read + "\n";
}

void compareLine(std::string& report, const char* label, int inLibrary, int read) {
    compareLine(report, label, std::to_string(inLibrary), std::to_string(read));
}

// The fields compared here are the ones that duplicateReport lists and checkDuplicateObject
// copies. A new field must go into all three, or a difference in it would pass unnoticed, unshown
// or uncopied.
bool sameDefinition(const LibObject& a, const LibObject& b) {
    return a.iconId == b.iconId && a.hasActiveRegion == b.hasActiveRegion &&
           a.activeTopLeft.x == b.activeTopLeft.x && a.activeTopLeft.y == b.activeTopLeft.y &&
           a.activeBottomRight.x == b.activeBottomRight.x &&
           a.activeBottomRight.y == b.activeBottomRight.y && a.event == b.event &&
           a.areaType == b.areaType;
}

} // namespace

std::string duplicateReport(const LibObject& existing, const LibObject& read) {
    std::string report = "LIBRARY FAULT:-\nDUPLICATE OBJECT DETECTED: " + existing.id +
                         "\n\nDIFFERENCES DETECTED (Lib/Read):-\n";
    compareLine(report, "GrID", existing.iconId, read.iconId);
    compareLine(report, "ARVa", existing.hasActiveRegion, read.hasActiveRegion);
    compareLine(report, "ARTx", existing.activeTopLeft.x, read.activeTopLeft.x);
    compareLine(report, "ARTy", existing.activeTopLeft.y, read.activeTopLeft.y);
    compareLine(report, "ARBx", existing.activeBottomRight.x, read.activeBottomRight.x);
    compareLine(report, "ARBy", existing.activeBottomRight.y, read.activeBottomRight.y);
    compareLine(report, "EVNT", existing.event, read.event);
    compareLine(report, "ATyp", existing.areaType, read.areaType);
    report += "\nDiscard new copy?";
    return report;
}

void checkDuplicateObject(LibrarySet& libraries, LibObject& existing, const LibObject& read) {
    // Set before the comparison, so an identical copy counts as a duplicate too, though the user
    // is not asked about it.
    libraries.duplicatesFound = true;
    if (sameDefinition(existing, read))
        return;
    // Only an explicit No takes over the read definition; any other answer keeps the library's.
    if (messageBox(duplicateReport(existing, read), MessageQuestion) == MessageAnswer::No) {
        // The identifier and the list of customisations stay as they are, so customisations
        // already attached to the existing object are kept.
        existing.iconId = read.iconId;
        existing.hasActiveRegion = read.hasActiveRegion;
        existing.activeTopLeft = read.activeTopLeft;
        existing.activeBottomRight = read.activeBottomRight;
        existing.event = read.event;
        existing.areaType = read.areaType;
    }
}

void reportCustomisationWithoutDefault(const std::string& id) {
    messageBox("Error: Found customisation " + id + " before default definition.", MessagePlain);
}

} // namespace vude
