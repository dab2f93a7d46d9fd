#pragma once

#include "errors/fatalerror.h"

#include <functional>

// Where every FatalError ends up: one message with the error's number and
// description (its details behind the box's details button), printed on
// standard error as well, then the program ends with a non-zero status.
// Nothing is saved on the way out.
namespace FatalErrorPath {

inline constexpr int ExitStatus = 1;

// "Run-time error '9':\n\nSubscript out of range"
QString messageText(const FatalError &error);

// Shows the message (once, however many errors follow) and ends the program.
void handle(const FatalError &error);

// Replaces the message box, e.g. to record the message in a test; an empty
// function restores the message box.
void setReporter(std::function<void(const FatalError &)> reporter);

} // namespace FatalErrorPath
