#!/usr/bin/env python3
"""The built program as a screen reader sees it, through the AT-SPI tree.

Run it on a private D-Bus session under an X server:
  dbus-run-session -- xvfb-run -a python3 screenreader_test.py DIVET FIXTURE_WRITER

Starts divet in a fresh program folder with a fixture data pack that
remembers Turkish, and checks what a screen reader such as Orca is given:
every window of the program, opened as a user opens it, is a window (a
frame) named by its caption, and About, whose caption is never shown, by
what it is; the sura list and the reader's verse box carry their Turkish
names; the sura list's unseen program icon takes no focus, so Tab leaves
the focus in the list; a sura chosen with the arrow key shows its verse as
text the reader can read out; English from the language menu renames the
sura list and the verse box; and a line cut at a list's edge, a long
English sura name or a result line, is read whole.

Usage: screenreader_test.py DIVET_PROGRAM FIXTURE_WRITER
"""

import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from realprogram_test import Checks, wait_for  # noqa: E402


def divet_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Divet" and app.childCount >= 2:
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def first(app, role, name=None):
    for node in descendants(app):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def shown_windows(app):
    """(role, name) of each top-level window of the program on the screen."""
    return sorted((w.getRoleName(), w.name) for w in children(app)
                  if w is not None and w.getState().contains(pyatspi.STATE_SHOWING))


def xdotool_on(window_name, *actions):
    subprocess.run(["xdotool", "search", "--name", window_name, "windowfocus", "--sync", *actions],
                   check=True)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def every_window_is_a_named_window(app, check):
    """Opens the search dialog, the results, the information and About as a user does."""
    reader = "^Divet - Sure 1- 7$"
    xdotool_on(reader, "key", "F4")
    dialog = wait_for(lambda: ("frame", "Aranacak Kelime") in shown_windows(app))
    check(dialog is not None, f"F4 opens the search dialog, a window named 'Aranacak Kelime' "
                              f"(got {shown_windows(app)})")
    xdotool_on("^Aranacak Kelime$", "type", "tr 2:5")
    xdotool_on("^Aranacak Kelime$", "key", "Return")
    xdotool_on(reader, "key", "F3")
    about = first(app, "menu item", "Hakkında")
    if check(about is not None, "the menu offers 'Hakkında'"):
        about.queryAction().doAction(0)
    expected = [("frame", "Divet"), ("frame", "Divet - Sure 1- 7"), ("frame", "Divet Hakkında"),
                ("frame", "Sure Bilgisi"), ("frame", "Sureler")]
    opened = wait_for(lambda: shown_windows(app) == expected)
    check(opened is not None, "the results, the information and About are windows too, About named "
                              f"'Divet Hakkında' (got {shown_windows(app)})")
    check(first(app, "image", "Manzara fotoğrafı") is not None, "About's photograph has a name")


# Sura 5's English name and first verse in the fixture pack, as long as the
# data pack's: both lists cut them at their right edge.
LONG_ENGLISH_NAME = "Al-Ma'idah (The Table Spread)"
LONG_ENGLISH_VERSE = ("1. O you who have believed, fulfill [all] contracts. Lawful for you are the animals "
                      "of grazing livestock except for that which is recited to you [in this Qur'an] - "
                      "hunting not being permitted while you are in the state of ihram. Indeed, Allah "
                      "ordains what He intends.")


def item_name(app, list_name, row):
    node = first(app, "list", list_name)
    if node is None or node.childCount <= row:
        return None
    return node.getChildAtIndex(row).name


def cut_lines_are_read_whole(app, check):
    """Under English: the long sura name in the sura list, and its verse found by a search."""
    check(item_name(app, "Sura list", 4) == LONG_ENGLISH_NAME,
          f"the sura list reads the fifth sura whole, '{LONG_ENGLISH_NAME}' "
          f"(got {item_name(app, 'Sura list', 4)!r})")
    # Searched as a screen reader's user can: the menu item, the text box's
    # text and the button through their accessible actions.
    find = first(app, "menu item", "Find")
    if not check(find is not None, "the English menu offers 'Find'"):
        return
    find.queryAction().doAction(0)
    term = wait_for(lambda: first(app, "text", "Text to search for"))
    search = first(app, "push button", "Search")
    if not check(term is not None and search is not None,
                 "Find opens the search dialog with its box and its 'Search' button"):
        return
    term.queryEditableText().setTextContents("contracts")
    search.queryAction().doAction(0)
    line = f"{LONG_ENGLISH_NAME}   {LONG_ENGLISH_VERSE}"
    read = wait_for(lambda: item_name(app, "Verses found", 0) == line)
    check(read is not None, "the results list reads the line of the hit whole "
                            f"(got {item_name(app, 'Verses found', 0)!r})")


def main(program, fixture_writer):
    check = Checks()
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy2(program, folder)
        subprocess.run([fixture_writer, folder, "Divet"], check=True)
        with open(os.path.join(folder, "sureler.dat"), "wb") as f:
            f.write("Giriş<".encode("cp1254"))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        divet = subprocess.Popen([os.path.join(folder, os.path.basename(program))], env=env)
        try:
            app = wait_for(divet_application)
            if not check(app is not None, "the program 'Divet' is in the accessibility tree"):
                return check.finish()

            sura_list = wait_for(lambda: first(app, "list", "Sure listesi"))
            check(sura_list is not None and sura_list.childCount == 114,
                  "the sura list is named 'Sure listesi' and holds 114 suras")
            verse_box = first(app, "text", "Ayet")
            check(verse_box is not None, "the reader's verse box is named 'Ayet'")

            windows = shown_windows(app)
            check(windows == [("frame", "Divet"), ("frame", "Sureler")],
                  f"the sura list and the reader are windows named by their captions (got {windows})")

            icon = first(app, "image", "Divet simgesi")
            check(icon is not None and not icon.getState().contains(pyatspi.STATE_FOCUSABLE),
                  "the sura list's program icon takes no focus")
            # Had Tab moved the focus to the icon, Down would choose nothing.
            xdotool_on("^Sureler$", "key", "Tab", "Down")
            shown = wait_for(lambda: verse_box is not None and text_of(verse_box) == "tr 1:1")
            check(shown is not None, "after Tab and Down in the sura list the verse box reads 'tr 1:1'")

            every_window_is_a_named_window(app, check)

            english = first(app, "menu item", "İngilizce")
            if check(english is not None, "the language menu offers 'İngilizce'"):
                english.queryAction().doAction(0)
                renamed = wait_for(lambda: first(app, "list", "Sura list") and first(app, "text", "Verse"))
                check(renamed is not None, "English renames them 'Sura list' and 'Verse'")
                if renamed is not None:
                    cut_lines_are_read_whole(app, check)
        finally:
            if divet.poll() is None:
                divet.kill()
                divet.wait()
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
