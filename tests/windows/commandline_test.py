#!/usr/bin/env python3
"""The program's command line, with no display at all.

--help and --version print and end with status 0, an unknown option or an
argument ends with status 2 and one line on stderr. None of them may touch
the windowing system (no display is set, so trying to would fail) or the
settings file beside the program. Started to show its windows, with no
display or one that cannot be reached, the program says so in one line on
stderr and ends with status 1, the settings file untouched.

Usage: commandline_test.py DIVET_PROGRAM VERSION
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from realprogram_test import Checks  # noqa: E402


def main(program, version):
    check = Checks()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "xcb"

    with tempfile.TemporaryDirectory() as folder:
        divet = os.path.join(folder, "divet")
        shutil.copy2(program, divet)

        def run(*arguments, environment=env):
            done = subprocess.run([divet, *arguments], env=environment, capture_output=True,
                                  text=True, timeout=30)
            return done.returncode, done.stdout, done.stderr

        for option in ("--help", "-h"):
            status, out, err = run(option)
            check(status == 0 and out.startswith("Usage: ") and "--version" in out and not err,
                  f"{option} prints the usage and ends with 0 (status {status}, stderr {err!r})")
        for option in ("--version", "-v"):
            status, out, err = run(option)
            check((status, out, err) == (0, f"divet {version}\n", ""),
                  f"{option} prints 'divet {version}' and ends with 0 (got {status}, {out!r}, {err!r})")
        for arguments, named in ((["--frobnicate"], "frobnicate"), (["-x"], "x"),
                                 (["Fatiha"], "Fatiha"), (["--help", "extra"], "extra")):
            status, out, err = run(*arguments)
            check(status == 2 and not out and err.count("\n") == 1 and named in err
                  and err.startswith("divet: "),
                  f"{arguments} is refused in one line with status 2 (got {status}, {err!r})")
        check(os.listdir(folder) == ["divet"], "no settings file is read or written for any of them")

        default_platform = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
        no_display = "divet: cannot show the windows: no display (DISPLAY is not set)\n"
        for named, environment, expected in (
                ("no DISPLAY", env, no_display),
                ("no DISPLAY, Qt's default platform", default_platform, no_display),
                ("a DISPLAY with no server", dict(env, DISPLAY=":4711"),
                 "divet: cannot show the windows: could not connect to display :4711\n")):
            status, out, err = run(environment=environment)
            check((status, out, err) == (1, "", expected),
                  f"started with {named}, it says so in one line and ends with 1 "
                  f"(got {status}, {out!r}, {err!r})")
        check(os.listdir(folder) == ["divet"], "nor when there is no display to start on")

    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
