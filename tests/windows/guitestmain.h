#pragma once

#include "windows/divetapplication.h"

#include <QTest>

// QTEST_MAIN with the program's own application object, so that a
// FatalError raised by a handler takes the fatal-error path as it does in
// the program.
#define DIVET_GUI_TEST_MAIN(TestClass)                   \
    int main(int argc, char **argv)                      \
    {                                                    \
        DivetApplication app(argc, argv);                \
        app.setAttribute(Qt::AA_Use96Dpi, true);         \
        TestClass test;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                       \
        return QTest::qExec(&test, argc, argv);          \
    }
