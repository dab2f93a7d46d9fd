/*
 * Between holdMessages and passMessagesOn, Qt's messages are stored instead of being passed on. A
 * fatal message ends the program at once with a one-line reason on stderr. That reason is "no
 * display" on Linux when neither display variable is set, and otherwise the first line of the
 * first held message, or of the fatal text when none is held. passMessagesOn puts the earlier
 * handler back and replays the held messages to it in their order.
 */
#include "windows/windowingstart.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
QList<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

bool environmentNamesNoDisplay()
{
#ifdef Q_OS_LINUX
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// Qt's own first word on what went wrong, on one line.
QString firstReason(const QString &fatalText)
{
    // The earliest message held is preferred to the fatal text itself; only its first line is
    // kept.
    const QString reason = held.isEmpty() ? fatalText : held.first().text;
    return reason.section(QLatin1Char('\n'), 0, 0).trimmed();
}

[[noreturn]] void endForNoWindowing(const QString &fatalText)
{
    const QString reason = environmentNamesNoDisplay() ? QStringLiteral("no display (DISPLAY is not set)")
                                                       : firstReason(fatalText);
    std::fprintf(stderr, "divet: cannot show the windows: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    // Straight out: the application object is half made, so nothing of it
    // may be torn down.
    std::_Exit(1);
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The lock is still held when the fatal path exits, so no other thread can add a message
    // meanwhile.
    const std::lock_guard<std::mutex> lock(heldLock);
    if (type == QtFatalMsg)
        endForNoWindowing(text);
    held.append({type, QByteArray(context.category), text});
}

} // namespace

void WindowingStart::holdMessages()
{
    // Keeps the handler it replaces, for passMessagesOn to restore.
    qtHandler = qInstallMessageHandler(hold);
}

void WindowingStart::passMessagesOn()
{
    qInstallMessageHandler(qtHandler);
    const std::lock_guard<std::mutex> lock(heldLock);
    for (const HeldMessage &message : std::as_const(held)) {
        // The replayed context carries only the category; file, line and function are not kept.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qtHandler(message.type, context, message.text);
    }
    held.clear();
}
