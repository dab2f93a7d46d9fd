#pragma once

#include <QPointer>
#include <QWidget>

// Holds the single instance of one window class. The first use creates the
// window and runs its Form_Load; later uses return the same window without
// loading it again, whether it is shown or hidden. Closing the window (or
// discard()) destroys it, so the next use creates it afresh.
template <typename Window>
class WindowSlot {
public:
    Window &get()
    {
        if (!m_window) {
            auto *window = new Window;
            window->setAttribute(Qt::WA_DeleteOnClose);
            m_window = window;
            window->Form_Load();
        }
        return *static_cast<Window *>(m_window.data());
    }

    Window *operator->() { return &get(); }

    bool isLoaded() const { return !m_window.isNull(); }

    // Destroys the window without running any of its handlers.
    void discard()
    {
        if (QWidget *window = m_window.data()) {
            m_window = nullptr;
            window->hide();
            delete window;
        }
    }

private:
    QPointer<QWidget> m_window;
};
