#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>

// Watches every paint in the application and calls `done` once, from the
// event loop, after each of the windows that `windows` names has painted its
// first frame. `windows` may name nothing yet (the windows are not there);
// the watch then simply goes on.
class FirstFrame : public QObject {
public:
    FirstFrame(std::function<QList<QWidget *>()> windows, std::function<void()> done)
        : m_windows(std::move(windows)), m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window whose children cover it is painted through them alone.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_finished) {
            m_painted.insert(static_cast<QWidget *>(watched)->window());
            if (allPainted()) {
                m_finished = true;
                // Once this frame has been flushed.
                QTimer::singleShot(0, this, m_done);
            }
        }
        return false;
    }

private:
    bool allPainted() const
    {
        const QList<QWidget *> windows = m_windows();
        if (windows.isEmpty())
            return false;
        for (QWidget *window : windows)
            if (!m_painted.contains(window))
                return false;
        return true;
    }

    std::function<QList<QWidget *>()> m_windows;
    std::function<void()> m_done;
    QSet<QWidget *> m_painted;
    bool m_finished = false;
};
