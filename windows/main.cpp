#include "windows/divetapplication.h"
#include "windows/programend.h"

int main(int argc, char **argv)
{
    DivetApplication app(argc, argv);
    if (!DivetApplication::startUp())
        return ProgramEnd::exitStatus().value_or(1);
    return app.exec();
}
