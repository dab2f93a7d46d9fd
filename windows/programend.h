#pragma once

#include <optional>

// The end of the program. The first end() lets every window go without
// running its handlers and leaves the event loop with the given status;
// the program has ended from then on and later calls change nothing.
namespace ProgramEnd {

void end(int exitStatus);
bool hasEnded();
// The status of the end, nothing while the program runs.
std::optional<int> exitStatus();

// Back to running (tests).
void reset();

} // namespace ProgramEnd
