#include "platform/oneheap.h"
#include "windows/commandline.h"
#include "windows/divetapplication.h"
#include "windows/programend.h"
#include "windows/windowingstart.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> status = CommandLine::answer(argc, argv))
        return *status;

    // Before any thread is started: the start-up's threads leave what they
    // free to the windows.
    OneHeap::shareWithThreadsToCome();
    WindowingStart::holdMessages();
    DivetApplication app(argc, argv);
    WindowingStart::passMessagesOn();
    if (!DivetApplication::startUp())
        return ProgramEnd::exitStatus().value_or(1);
    return app.exec();
}
