#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Penwick beside FeatherPad and gedit on a large file, as a user sees it:
from the program started on the file to (1) its window mapped, (2) the
first screen of text drawn and (3) the whole text in: the end of the file
on the screen after Ctrl+End. Sizes of 1, 10 and 100 MiB of English prose
with CR LF; the programs in turn, run after run, each with a home and XDG
folders of its own, made for the run and removed after it, and ended
after it; each at its default settings, its window the size of the screen.
Prints the minimum and the median of each time, Penwick's ratio to each
peer (run by run, min and median), and the load average before and after.

Run by bench/editors/run.sh, which installs the peers and starts the X
server, the window manager (every window maximized) and a session bus.

Usage: peers.py PENWICK [--runs N] [--sizes 1,10,100] [--runs-at-100 N]
                [--timeout SECONDS] [--also NAME=PATH] [--keep DIR]
                [--programs penwick,featherpad,gedit] [--shape SHAPE]
  --also   another penwick build, run in turn beside the others
  --shape  prose (the default), wide (lines of 200,000 characters), giant
           (lines of 3 million), ansi (a byte that is not UTF-8 in
           every paragraph; the whole text is not looked for, as the end's
           full blocks have no byte in Windows-1252)
  --keep   writes there what was seen of each run (PPM): the first screen,
           the last look, and the whole screen when the end did not come

What is taken for text: the middle of the program's largest window (the
central half of its width, 30 % to 70 % of its height), which every
program's text area fills, with 0.5 % to 40 % of its pixels dark (blue,
green and red all below 128) and some in each quarter of it from top to
bottom, where an empty editor has none and a notice centred on the window
does not reach them all. The file ends with 60 lines of full blocks
(U+2588), so that its end is a middle a tenth of whose rows are dark
across nine tenths of their width, which no screen of prose is. Once the
first screen is drawn and the program's largest window has the focus (a
key that comes while the program shows a notice goes to the notice),
Ctrl+End is pressed (a notice with the focus is closed with Return first,
as its reader would) and the screen watched for the end for 0.3 s; when it
did not show, Ctrl+Home is pressed, and after 100 ms (or a twentieth of
the time so far, if longer) the same again, until the end shows. The caret
is put back at the start between the looks because gedit, loading with its
caret at the end, takes longer, and its view can stay short of the end.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import textwrap
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen as xscreen  # noqa: E402

MIB = 1024 * 1024
PUNCTUATION = ".,;:!?()\"'`"
END_LINES = 60
END_LINE = "\u2588" * 150
KEY_INTERVAL = 0.1
KEY_SHARE = 0.05
LOOK = 0.3
WIDE = 200_000
GIANT = 3_000_000
POLL = 0.005


def prose_once():
    """English prose, the same on every run of one machine: the paragraphs
    of the licence texts Debian ships and of the copyright files of
    /usr/share/doc, in name order, each paragraph's words wrapped at 96
    columns, a blank line between paragraphs."""
    paths = []
    licenses = "/usr/share/common-licenses"
    paths += [os.path.join(licenses, name) for name in sorted(os.listdir(licenses))]
    docs = "/usr/share/doc"
    for package in sorted(os.listdir(docs)):
        path = os.path.join(docs, package, "copyright")
        if os.path.isfile(path):
            paths.append(path)
    lines = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for paragraph in text.split("\n\n"):
            words = paragraph.split()
            # Prose only: paragraphs of at least a few lines' words, nearly
            # all of them words of letters (not lists of files or names).
            letters = sum(word.strip(PUNCTUATION).isalpha() for word in words)
            if len(words) < 40 or letters < 0.9 * len(words):
                continue
            lines += textwrap.wrap(" ".join(words), 96, break_long_words=True)
            lines.append("")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def shaped(once, shape):
    """The prose of prose_once in another shape: "prose" as it is; "wide",
    its lines joined into lines of about WIDE characters; "giant", into
    lines of about GIANT; "ansi", with a byte that is not UTF-8 (é in
    Windows-1252) in every paragraph, so that the file is read in the
    fallback encoding."""
    if shape == "prose":
        return once
    if shape == "ansi":
        return once.replace(b"\r\n\r\n", b" caf\xe9\r\n\r\n")
    width = {"wide": WIDE, "giant": GIANT}[shape]
    words = once.replace(b"\r\n", b" ")
    lines = []
    while len(b"".join(lines)) < width:
        lines.append(words)
    line = b"".join(lines)[:width]
    return line[:line.rfind(b" ")] + b"\r\n"


def write_text(path, size, once):
    """About size bytes: prose cut at a line end, then the end block."""
    end = ("\r\n".join([END_LINE] * END_LINES) + "\r\n").encode("utf-8")
    left = size - len(end)
    with open(path, "wb") as f:
        while left > 0:
            piece = once[:left]
            if len(piece) < len(once):
                cut = piece.rfind(b"\r\n")
                if cut < 0:
                    break
                piece = piece[:cut + 2]
            f.write(piece)
            left -= len(piece)
        f.write(end)


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def visible_windows(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return result.stdout.split()


def focused():
    result = subprocess.run(["xdotool", "getwindowfocus"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    return int(result.stdout) if result.stdout.strip().isdigit() else None


def press(keys):
    subprocess.run(["xdotool", "key"] + keys, stderr=subprocess.DEVNULL)


def write_ppm(path, image, width, height):
    rgb = bytearray(width * height * 3)
    rgb[0::3] = image[2::4]
    rgb[1::3] = image[1::4]
    rgb[2::3] = image[0::4]
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(rgb)


class Program:
    def __init__(self, name, command, extra_env=None, prepare=None):
        self.name = name
        self.command = command
        self.extra_env = extra_env or {}
        self.prepare = prepare


def penwick_settings(env, shot):
    """The ten stored values at their defaults, the window the size of the
    screen: the size the peers are given, maximized by the window manager
    (Penwick places its window from its settings, not maximized)."""
    folder = os.path.join(env["XDG_CONFIG_HOME"], "Penwick")
    os.makedirs(folder)
    with open(os.path.join(folder, "Penwick.ini"), "w") as f:
        f.write("[General]\nlfFontFace=Courier\nlfFontSize=10\nlfFontBold=0\nlfFontItalic=0\n"
                "lfWordWrap=0\nlfSpellCheck=0\npgHeight=%d\npgWidth=%d\nxPos=0\nyPos=0\n"
                % (shot.height * 15, shot.width * 15))


def world_env(world):
    env = dict(os.environ)
    for key, folder in [("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                        ("XDG_CACHE_HOME", "cache"), ("XDG_STATE_HOME", "state"),
                        ("XDG_RUNTIME_DIR", "runtime")]:
        path = os.path.join(world, folder)
        os.makedirs(path, mode=0o700)
        env[key] = path
    # Defaults only, kept in memory: no settings written anywhere.
    env["GSETTINGS_BACKEND"] = "memory"
    # No accessibility bus is running: no toolkit waits for one.
    env["NO_AT_BRIDGE"] = "1"
    return env


def end(process):
    """Ends the program and whatever it started."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def middle(shot, window):
    """The middle of the window (the central half of its width, 30 % to
    70 % of its height) on the screen, or None once it is gone."""
    geometry = shot.geometry(window)
    if geometry is None:
        return None
    x, y, width, height = geometry
    left, top = max(0, x + width // 4), max(0, y + height * 3 // 10)
    right, bottom = min(shot.width, x + width * 3 // 4), min(shot.height, y + height * 7 // 10)
    if right - left < 16 or bottom - top < 16:
        return None
    return left, top, right - left, bottom - top


def main_window(shot, pid):
    """The largest window the process shows, or None."""
    best, area = None, 0
    for window in visible_windows(pid):
        geometry = shot.geometry(int(window))
        if geometry and geometry[2] * geometry[3] > area:
            best, area = int(window), geometry[2] * geometry[3]
    return best


BANDS = 4


def shows_prose(image, width, height):
    """Text in every quarter of the middle, from top to bottom (a box
    centred on the window does not reach them all), and no more than 40 %
    of it dark."""
    band = width * (height // BANDS) * 4
    if not 0.005 <= xscreen.dark_fraction(image) <= 0.4:
        return False
    return all(xscreen.dark_fraction(image[k * band:(k + 1) * band]) >= 0.002
               for k in range(BANDS))


def shows_end(image, width, height):
    """A tenth of the middle's rows dark across nine tenths of their width."""
    return xscreen.dark_rows(image, width, 0.9) >= height // 10


def one_run(program, path, shot, timeout, keep, look_for_end=True):
    """(mapped, first screen, whole text) in seconds from the start; None
    for each that did not come within timeout."""
    world = tempfile.mkdtemp(prefix="penwick-peer-")
    env = world_env(world)
    env.update(program.extra_env)
    if program.prepare:
        program.prepare(env, shot)
    mapped = first = whole = None
    looks = []
    start = time.monotonic()
    process = subprocess.Popen(program.command + [path], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True,
                               cwd=env["HOME"])

    def look():
        """The middle of the main window now, or None."""
        window = main_window(shot, process.pid)
        area = middle(shot, window) if window else None
        if area is None:
            return None
        image = shot.grab(*area)
        looks[:] = [(image, area[2], area[3])]
        return image, area[2], area[3]

    try:
        deadline = start + timeout
        while time.monotonic() < deadline and process.poll() is None:
            if visible_windows(process.pid):
                mapped = time.monotonic() - start
                break
            time.sleep(POLL)
        while mapped is not None and time.monotonic() < deadline and process.poll() is None:
            seen = look()
            if seen and shows_prose(*seen):
                first = time.monotonic() - start
                if keep:
                    write_ppm(keep + "-first.ppm", *seen)
                break
            time.sleep(POLL)
        parked = 0.0
        while (look_for_end and first is not None and time.monotonic() < deadline
               and process.poll() is None):
            now = time.monotonic()
            if now - parked < max(KEY_INTERVAL, KEY_SHARE * (now - start)):
                time.sleep(POLL)
                continue
            # A key that comes while a notice of the program's has the focus
            # goes to the notice.
            window = main_window(shot, process.pid)
            if window is None or focused() != window:
                # A notice of the program's is closed, as its reader would.
                if window is not None and focused() in map(int, visible_windows(process.pid)):
                    press(["Return"])
                    parked = time.monotonic()
                time.sleep(POLL)
                continue
            # A look at the end, then the caret back at the start: a program
            # still loading is not left with its caret at the end.
            press(["ctrl+End"])
            while time.monotonic() - now < LOOK and time.monotonic() < deadline:
                seen = look()
                if seen and shows_end(*seen):
                    whole = time.monotonic() - start
                    break
                time.sleep(POLL)
            if whole is not None:
                break
            press(["ctrl+Home"])
            parked = time.monotonic()
        if keep and whole is None:
            write_ppm(keep + "-screen.ppm", shot.grab(0, 0, shot.width, shot.height),
                      shot.width, shot.height)
    finally:
        end(process)
        shutil.rmtree(world, ignore_errors=True)
    if keep and looks:
        write_ppm(keep + "-last.ppm", *looks[0])
    return mapped, first, whole


def summary(values):
    if any(v is None for v in values):
        done = [v for v in values if v is not None]
        return "%d of %d did not come" % (len(values) - len(done), len(values))
    return "min %7.3f s  median %7.3f s" % (min(values), statistics.median(values))


def ratio_summary(ours, theirs):
    pairs = [(a, b) for a, b in zip(ours, theirs) if a is not None and b is not None]
    if len(pairs) < len(ours):
        return "n/a (runs missing)"
    ratios = [a / b for a, b in pairs]
    return "min %.2f  median %.2f" % (min(ratios), statistics.median(ratios))


def cell(values):
    """median (min) in seconds, or how many did not come."""
    if any(v is None for v in values):
        return "%d of %d did not come" % (sum(v is None for v in values), len(values))
    return "%.2f (%.2f)" % (statistics.median(values), min(values))


def ratio_cell(ours, theirs):
    pairs = [(a, b) for a, b in zip(ours, theirs) if a is not None and b is not None]
    if len(pairs) < len(ours):
        return "n/a"
    ratios = [a / b for a, b in pairs]
    return "%.2f (%.2f)" % (statistics.median(ratios), min(ratios))


def print_table(table, programs):
    """The figures again as one Markdown table: medians, minimums in
    brackets; Penwick's ratios run by run."""
    peers = [p.name for p in programs if p.name != "penwick"]
    names = [p.name for p in programs]
    print("\n| s, median (min) | " + " | ".join(names)
          + "".join(" | penwick / %s" % peer for peer in peers if "penwick" in names) + " |")
    print("|---" * (1 + len(names) + (len(peers) if "penwick" in names else 0)) + "|")
    for mib, runs, before, after, times in table:
        for k, what in enumerate(["window mapped", "first screen", "whole text"]):
            row = "| %d MiB, %s | " % (mib, what)
            row += " | ".join(cell([t[k] for t in times[name]]) for name in names)
            if "penwick" in names:
                row += "".join(" | " + ratio_cell([t[k] for t in times["penwick"]],
                                                  [t[k] for t in times[peer]]) for peer in peers)
            print(row + " |")
    for mib, runs, before, after, times in table:
        print("%d MiB: %d alternating runs, load average %s before, %s after"
              % (mib, runs, before, after))


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("penwick")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--runs-at-100", type=int, default=None)
    parser.add_argument("--sizes", default="1,10,100")
    parser.add_argument("--timeout", type=float, default=180)
    parser.add_argument("--also", action="append", default=[])
    parser.add_argument("--keep", default=None)
    parser.add_argument("--programs", default="penwick,featherpad,gedit")
    parser.add_argument("--shape", default="prose", choices=["prose", "wide", "giant", "ansi"])
    args = parser.parse_args()

    chosen = args.programs.split(",")
    programs = []
    if "penwick" in chosen:
        programs.append(Program("penwick", [os.path.abspath(args.penwick)],
                                prepare=penwick_settings))
    for also in args.also:
        name, _, path = also.partition("=")
        programs.append(Program(name, [os.path.abspath(path)], prepare=penwick_settings))
    if "featherpad" in chosen:
        programs.append(Program("featherpad", ["featherpad", "--standalone"]))
    if "gedit" in chosen:
        programs.append(Program("gedit", ["gedit", "--standalone"]))

    shot = xscreen.Screen()
    shot.whiten()
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    work = tempfile.mkdtemp(prefix="penwick-peer-texts-")
    once = shaped(prose_once(), args.shape)
    table = []
    print("screen %dx%d; %s text; programs in turn: %s"
          % (shot.width, shot.height, args.shape, ", ".join(p.name for p in programs)))
    try:
        for mib in [int(s) for s in args.sizes.split(",")]:
            path = os.path.join(work, "text-%dmib.txt" % mib)
            write_text(path, mib * MIB, once)
            runs = args.runs_at_100 if (mib >= 100 and args.runs_at_100) else args.runs
            times = {p.name: [] for p in programs}
            before = load_average()
            for run in range(runs):
                for program in programs:
                    keep = (os.path.join(args.keep, "%s-%dmib-%d" % (program.name, mib, run))
                            if args.keep else None)
                    times[program.name].append(one_run(program, path, shot, args.timeout, keep,
                                                       look_for_end=args.shape != "ansi"))
            after = load_average()
            print("\n== %d MiB (%d bytes), %d alternating runs; load average %s before, %s after"
                  % (mib, os.path.getsize(path), runs, before, after))
            for program in programs:
                mapped, first, whole = zip(*times[program.name])
                print("  %-12s window mapped %s | first screen %s | whole text %s"
                      % (program.name, summary(mapped), summary(first), summary(whole)))
            ours = times["penwick"] if "penwick" in times else None
            for program in programs:
                if ours is None or program.name == "penwick":
                    continue
                theirs = times[program.name]
                print("  penwick / %-10s window mapped %s | first screen %s | whole text %s"
                      " (run by run)"
                      % (program.name, ratio_summary([t[0] for t in ours], [t[0] for t in theirs]),
                         ratio_summary([t[1] for t in ours], [t[1] for t in theirs]),
                         ratio_summary([t[2] for t in ours], [t[2] for t in theirs])))
            table.append((mib, runs, before, after, times))
            os.remove(path)
            sys.stdout.flush()
        print_table(table, programs)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shot.close()


if __name__ == "__main__":
    main()
