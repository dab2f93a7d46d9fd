#!/usr/bin/env python3
"""The built program on a real X server (run it under xvfb-run).

Copies divet into a fresh program folder with a fixture data pack that
remembers Turkish, starts it, and checks as a user would: both windows
appear with their titles, F2 in the reader rewrites the reader's title,
and closing the sura list window from outside (as a window manager's close
button does) ends the program with exit status 0, the settings untouched;
a warning Qt gives while connecting to the display reaches stderr.
Then, with no language remembered, F3 opens the sura information window,
whose empty caption reaches the window manager empty.

Usage: realprogram_test.py DIVET_PROGRAM FIXTURE_WRITER
"""

import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time
from ctypes import POINTER, byref, c_char_p, c_int, c_long, c_ubyte, c_uint, c_ulong, c_void_p

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")

x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [c_char_p]
x11.XDefaultRootWindow.restype = c_ulong
x11.XDefaultRootWindow.argtypes = [c_void_p]
x11.XInternAtom.restype = c_ulong
x11.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x11.XQueryTree.argtypes = [c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong),
                           POINTER(POINTER(c_ulong)), POINTER(c_uint)]
x11.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                                   POINTER(c_ulong), POINTER(c_int), POINTER(c_ulong),
                                   POINTER(c_ulong), POINTER(POINTER(c_ubyte))]
x11.XFree.argtypes = [c_void_p]
x11.XSync.argtypes = [c_void_p, c_int]
x11.XFlush.argtypes = [c_void_p]
x11.XSetInputFocus.argtypes = [c_void_p, c_ulong, c_int, c_ulong]
x11.XGetInputFocus.argtypes = [c_void_p, POINTER(c_ulong), POINTER(c_int)]
x11.XStringToKeysym.restype = c_ulong
x11.XStringToKeysym.argtypes = [c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [c_void_p, c_ulong]
x11.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
x11.XTranslateCoordinates.argtypes = [c_void_p, c_ulong, c_ulong, c_int, c_int, POINTER(c_int),
                                      POINTER(c_int), POINTER(c_ulong)]
xtest.XTestFakeKeyEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]
xtest.XTestFakeMotionEvent.argtypes = [c_void_p, c_int, c_int, c_int, c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("border_width", c_int), ("depth", c_int), ("visual", c_void_p),
                ("root", c_ulong), ("class_", c_int), ("bit_gravity", c_int),
                ("win_gravity", c_int), ("backing_store", c_int), ("backing_planes", c_ulong),
                ("backing_pixel", c_ulong), ("save_under", c_int), ("colormap", c_ulong),
                ("map_installed", c_int), ("map_state", c_int), ("all_event_masks", c_long),
                ("your_event_mask", c_long), ("do_not_propagate_mask", c_long),
                ("override_redirect", c_int), ("screen", c_void_p)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", c_long * 24)]


x11.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, POINTER(WindowAttributes)]

IS_VIEWABLE = 2
CLIENT_MESSAGE = 33
REVERT_TO_PARENT = 2


# A window may go between listing it and asking about it (a menu closing);
# Xlib's default handler would end the test for that.
X_ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [c_void_p]


class Screen:
    def __init__(self):
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("realprogram: no X display (run under xvfb-run)")
        x11.XSetErrorHandler(ctypes.cast(X_ERROR_HANDLER, c_void_p))
        self.root = x11.XDefaultRootWindow(self.display)

    def atom(self, name):
        return x11.XInternAtom(self.display, name.encode(), 0)

    def title(self, window):
        """The window's _NET_WM_NAME; None when it has none."""
        kind, size, count, after = c_ulong(), c_int(), c_ulong(), c_ulong()
        data = POINTER(c_ubyte)()
        if x11.XGetWindowProperty(self.display, window, self.atom("_NET_WM_NAME"), 0, 1024, 0, 0,
                                  byref(kind), byref(size), byref(count), byref(after),
                                  byref(data)) != 0 or kind.value == 0:
            return None
        text = ctypes.string_at(data, count.value).decode("utf-8") if data else ""
        if data:
            x11.XFree(data)
        return text

    def viewable(self):
        """Window -> (title, width) of every mapped top-level window."""
        x11.XSync(self.display, 0)
        root, parent = c_ulong(), c_ulong()
        children, count = POINTER(c_ulong)(), c_uint()
        x11.XQueryTree(self.display, self.root, byref(root), byref(parent), byref(children),
                       byref(count))
        found = {}
        for i in range(count.value):
            window = children[i]
            attributes = WindowAttributes()
            if (x11.XGetWindowAttributes(self.display, window, byref(attributes))
                    and attributes.map_state == IS_VIEWABLE):
                found[window] = (self.title(window), attributes.width)
        if children:
            x11.XFree(children)
        return found

    def windows(self):
        """Title -> window of every titled top-level window on the screen."""
        return {title: window for window, (title, _) in self.viewable().items() if title}

    def focused(self):
        window, revert = c_ulong(), c_int()
        x11.XGetInputFocus(self.display, byref(window), byref(revert))
        return window.value

    def focus(self, window):
        """Gives the window the keyboard and waits until the server says it has it."""
        def has_focus():
            x11.XSetInputFocus(self.display, window, REVERT_TO_PARENT, 0)
            x11.XSync(self.display, 0)
            return self.focused() == window
        return wait_for(has_focus, seconds=10)

    def press(self, window, key):
        if not self.focus(window):
            return False
        code = x11.XKeysymToKeycode(self.display, x11.XStringToKeysym(key.encode()))
        xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
        xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
        x11.XFlush(self.display)
        return True

    def click(self, window, x, y):
        """A left click at (x, y) of the window, as the mouse makes it."""
        root_x, root_y, child = c_int(), c_int(), c_ulong()
        x11.XTranslateCoordinates(self.display, window, self.root, x, y, byref(root_x),
                                  byref(root_y), byref(child))
        xtest.XTestFakeMotionEvent(self.display, -1, root_x.value, root_y.value, 0)
        xtest.XTestFakeButtonEvent(self.display, 1, 1, 0)
        xtest.XTestFakeButtonEvent(self.display, 1, 0, 0)
        x11.XFlush(self.display)

    def close(self, window):
        """What a window manager's close button sends."""
        event = Event()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.atom("WM_PROTOCOLS")
        event.client.format = 32
        event.client.data[0] = self.atom("WM_DELETE_WINDOW")
        x11.XSendEvent(self.display, window, 0, 0, byref(event))
        x11.XFlush(self.display)


def wait_for(condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return None


class Checks:
    """Records named checks, prints each, and sums them up in the plain closing line."""

    def __init__(self):
        self.names = []
        self.failures = []

    def __call__(self, ok, what):
        self.names.append(what)
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures.append(what)
        return ok

    def finish(self):
        print(f"{len(self.names) - len(self.failures)} passed, {len(self.failures)} failed")
        return 1 if self.failures else 0


def prepare(program, fixture_writer, folder, title_word):
    shutil.copy2(program, folder)
    subprocess.run([fixture_writer, folder, title_word], check=True)


def start(program, folder, env=None, stderr=None):
    env = dict(os.environ if env is None else env, QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([os.path.join(folder, os.path.basename(program))], env=env,
                            stderr=stderr)


def stop(divet):
    if divet.poll() is None:
        divet.kill()
        divet.wait()


def empty_caption_stays_empty(program, fixture_writer, check):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "sureler.dat"), "wb") as f:
            f.write("Giriş<".encode("cp1254"))
        screen = Screen()
        prepare(program, fixture_writer, folder, "none")
        divet = start(program, folder)
        try:
            # No language: both main windows are titled "Divet"; the reader is the wider.
            def main_windows():
                found = [(width, window) for window, (title, width) in screen.viewable().items()
                         if title == "Divet"]
                return sorted(found) if len(found) == 2 else None
            shown = wait_for(main_windows)
            if not check(shown is not None, "with no language both windows appear titled 'Divet'"):
                return
            before = set(screen.viewable())
            screen.press(shown[-1][1], "F3")
            opened = wait_for(lambda: [w for w in screen.viewable() if w not in before])
            titles = [screen.title(w) for w in opened or []]
            check(titles == [""], f"F3 opens the information window with an empty _NET_WM_NAME (got {titles})")
        finally:
            stop(divet)


def main(program, fixture_writer):
    check = Checks()

    with tempfile.TemporaryDirectory() as folder:
        prepare(program, fixture_writer, folder, "Divet")
        setting = os.path.join(folder, "divet.dat")

        screen = Screen()
        # A setting Qt warns about while the program connects to the display.
        env = dict(os.environ, QT_SCALE_FACTOR_ROUNDING_POLICY="Bogus")
        errors = tempfile.TemporaryFile(mode="w+")
        divet = start(program, folder, env, errors)
        try:
            shown = wait_for(lambda: (lambda w: w if {"Sureler", "Divet"} <= w.keys() else None)(
                screen.windows()))
            if check(shown is not None, "the sura list 'Sureler' and the reader 'Divet' appear"):
                # Start-up has saved the language; from here on nothing may.
                # "Divet" in a record whose length runs past the file's end:
                # any save would rewrite the length byte.
                setting_before = b"\x07\x00Divet"
                with open(setting, "wb") as f:
                    f.write(setting_before)
                check(screen.press(shown["Divet"], "F2"), "the reader takes the keyboard focus")
                check(wait_for(lambda: "Divet - - 0" in screen.windows()) is not None,
                      "F2 in the reader rewrites its title to 'Divet - - 0'")
                screen.close(shown["Sureler"])
            try:
                status = divet.wait(timeout=20)
            except subprocess.TimeoutExpired:
                status = None
            check(status == 0, f"closing the sura list ends the program with status 0 (got {status})")
            check(not ({"Sureler", "Divet", "Divet - - 0"} & screen.windows().keys()),
                  "no window of the program is left")
            if shown is not None:
                with open(setting, "rb") as f:
                    check(f.read() == setting_before, "the settings file is not written at shut-down")
            errors.seek(0)
            warned = errors.read()
            check(warned.count("Unknown scale factor rounding policy: Bogus") == 1,
                  f"Qt's warnings while connecting to the display still reach stderr, once (got {warned!r})")
        finally:
            stop(divet)

    empty_caption_stays_empty(program, fixture_writer, check)
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
