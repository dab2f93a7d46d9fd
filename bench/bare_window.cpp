// The floor for start-up and memory: a Qt Widgets program built like divet
// that shows one empty window and ends once it has painted its first frame.
// Prints the time and the resident memory at that point.

#include "bench/firstframe.h"
#include "bench/startupreport.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    const FirstFrame shown([&] { return QList<QWidget *>{&window}; },
                           [] {
                               reportFirstFrame();
                               QCoreApplication::exit(0);
                           });
    window.resize(234, 388); // the sura list's size
    window.show();
    return app.exec();
}
