#pragma once

#include <QPointer>
#include <QWidget>

// Holds the single instance of one window class. The first use creates the
// window and runs its Form_Load; later uses return the same window without
// loading it again, whether it is shown or hidden. Closing the window
// (unload()) or discard() lets it go, so the next use creates it afresh.
//
// A window is never deleted on the spot: it may be in the middle of one of
// its own handlers (closing a main window shuts the whole program down from
// inside that window's close event), so it is deleted once control is back
// in the event loop.
template <typename Window>
class WindowSlot {
public:
    Window &get()
    {
        if (!isLoaded()) {
            auto *window = new Window;
            window->setAttribute(Qt::WA_DeleteOnClose);
            m_window = window;
            window->Form_Load();
        }
        return *static_cast<Window *>(m_window.data());
    }

    Window *operator->() { return &get(); }

    // A window whose close was accepted is on its way out: Qt clears
    // WA_DeleteOnClose when it schedules the deletion.
    bool isLoaded() const
    {
        return m_window && m_window->testAttribute(Qt::WA_DeleteOnClose);
    }

    // Closes the window the way the user would, running its close handler.
    void unload()
    {
        if (isLoaded())
            m_window->close();
    }

    // Lets the window go without running any of its handlers.
    void discard()
    {
        if (QWidget *window = m_window.data()) {
            m_window = nullptr;
            window->hide();
            window->deleteLater();
        }
    }

private:
    QPointer<QWidget> m_window;
};
