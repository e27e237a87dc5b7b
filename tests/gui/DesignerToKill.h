#pragma once

namespace vude::test {

// This program, started again by a test as a designer to be killed (see RecoveryTests).
bool isDesignerToKill();
// Starts the designer, makes its edits, waits until they are kept for recovery, says so on
// the standard output, and then runs until it is killed.
int runDesignerToKill();

} // namespace vude::test
