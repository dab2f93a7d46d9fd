#include "windows/fatalerrorpath.h"

#include "windows/programend.h"

#include <QMessageBox>

namespace {

std::function<void(const FatalError &)> &customReporter()
{
    static std::function<void(const FatalError &)> reporter;
    return reporter;
}

void showMessageBox(const FatalError &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Divet"),
                    FatalErrorPath::messageText(error), QMessageBox::Ok);
    box.exec();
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
