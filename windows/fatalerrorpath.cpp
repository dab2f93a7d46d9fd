#include "windows/fatalerrorpath.h"

#include "windows/programend.h"

#include <QMessageBox>
#include <cstdio>

namespace {

std::function<void(const FatalError &)> &customReporter()
{
    static std::function<void(const FatalError &)> reporter;
    return reporter;
}

// What the error knows beyond its number and description sits behind the
// box's details button, which Qt names in the user's language.
void showMessageBox(const FatalError &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Divet"),
                    FatalErrorPath::messageText(error), QMessageBox::Ok);
    if (!error.details().isEmpty())
        box.setDetailedText(error.details());
    box.exec();
}

// The message on standard error too, with the details, for whoever reads
// it there or finds it in a log.
void printMessage(const FatalError &error)
{
    QString text = FatalErrorPath::messageText(error).replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    if (!error.details().isEmpty())
        text += QLatin1Char('\n') + error.details();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

QString FatalErrorPath::messageText(const FatalError &error)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description());
}

void FatalErrorPath::handle(const FatalError &error)
{
    // The message box runs its own event loop; an error raised while it is
    // up must not stack a second message.
    static bool reporting = false;
    if (reporting || ProgramEnd::hasEnded())
        return;
    reporting = true;
    printMessage(error);
    if (customReporter())
        customReporter()(error);
    else
        showMessageBox(error);
    reporting = false;
    ProgramEnd::end(ExitStatus);
}

void FatalErrorPath::setReporter(std::function<void(const FatalError &)> reporter)
{
    customReporter() = std::move(reporter);
}
