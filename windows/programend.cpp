/*
 * The end status lives in a function-local static optional, and its having a value is what "ended"
 * means. end records the status before discarding the windows, so any handler that runs during the
 * discard already sees the program as ended.
 */
#include "windows/programend.h"

#include "windowparts/forms.h"

#include <QCoreApplication>

namespace {
std::optional<int> &endStatus()
{
    static std::optional<int> status;
    return status;
}
}

void ProgramEnd::end(int exitStatus)
{
    if (hasEnded())
        return;
    endStatus() = exitStatus;
    forms().discardAll();
    QCoreApplication::exit(exitStatus);
}

bool ProgramEnd::hasEnded()
{
    return endStatus().has_value();
}

std::optional<int> ProgramEnd::exitStatus()
{
    return endStatus();
}

void ProgramEnd::reset()
{
    endStatus().reset();
}
