#!/usr/bin/env python3
"""Checks the includes between the sources against the layers.

Reads the `#include "..."` lines of every C++ source and header under the
root and fails when
  * a file includes across an arrow the layers do not draw (MAY_INCLUDE), or
  * units include each other in a circle, directly or through other units.
    A unit is a .cpp with the .h of the same name, or a file alone.

An include names the file beside the including one when there is one, else
the file at that path from the root. Includes of files the tree does not hold
(a test's helpers found through its own include folders, say) are not judged.

Usage:
  check_includes.py [--root DIR]    name each fault; exit 1 when there is one
"""

import argparse
import os
import re
import sys
from collections import defaultdict, deque
from pathlib import Path

from source_tree import cpp_files

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)

# Folders that anyone may include; they include nothing of ours.
LEAVES = ("errors", "unicode", "platform")
# What sits below the interface.
BELOW_UI = ("session", "signatures", "formdata", "pdf/write", "pdf/read", "text", "fonts")
# Anything at all: tests, fuzzers and benchmarks include what they try.
ANYTHING = ("",)

# The layers, each a folder or a single file, and what their files may include
# besides their own layer and the leaves. A file belongs to the longest layer
# that holds it: ui/shell/theme.h to ui/shell, ui/app_entry.h to ui.
MAY_INCLUDE = {
    "errors": (),
    "unicode": (),
    "platform": (),
    # The readers and writers: no application, no Qt. The reader knows
    # nothing of writing.
    "pdf/read": (),
    "fonts": (),
    # Shaping and bidi: HarfBuzz and FriBidi over the fonts, no Qt.
    "text": ("fonts",),
    "pdf/write": ("pdf/read", "fonts", "signatures/ink_drawing.h"),
    # The ink model: plain data that the writer draws.
    "signatures/ink_drawing.h": (),
    # Ink, photos, stored drawings and names typed in handwriting faces: no
    # session, no PDF, no widget.
    "signatures": ("signatures/ink_drawing.h", "fonts"),
    # PDFium, its process and the client that drives it.
    "engine": ("pdf/read", "pdf/write"),
    "session": ("engine", "signatures", "pdf/write", "pdf/read", "text", "fonts"),
    # Form answers in and out of files: the fields they answer and the save's answers.
    "formdata": ("pdf/read", "pdf/write"),
    # The widget-free state the screens share, the interface's language and
    # the update check: they know no screen and not each other.
    "ui/state": BELOW_UI,
    "ui/language": (),
    "ui/updates": (),
    # The reusable controls: Qt's widgets only, nothing of the application.
    "ui/controls": (),
    # The screens and the frame.
    **{screen: BELOW_UI + ("ui",) for screen in (
        "ui/shell", "ui/home", "ui/editor", "ui/items", "ui/fields", "ui/pad", "ui/photo", "ui/save")},
    # The entry point the host calls, which starts the frame, and the
    # services the host hands over.
    "ui": ("ui/shell",),
    "cli": ("engine",) + BELOW_UI,
    "host": ("ui/app_entry.h", "ui/url_opener.h", "host/win32"),
    "host/win32": (),
    "tests": ANYTHING,
    "fuzz": ANYTHING,
    "bench": ANYTHING,
}


class Include:
    def __init__(self, source, line, spelled, target):
        self.source = source
        self.line = line
        self.spelled = spelled
        self.target = target

    def __str__(self):
        return f'{self.source}:{self.line} includes "{self.spelled}"'


def resolve(source, spelled, files):
    beside = os.path.normpath(os.path.join(os.path.dirname(source), spelled))
    if beside in files:
        return beside
    from_root = os.path.normpath(spelled)
    return from_root if from_root in files else None


def read_includes(root, files):
    includes = []
    for source in sorted(files):
        text = (root / source).read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = resolve(source, match.group(1), files)
            if target:
                line = text.count("\n", 0, match.start()) + 1
                includes.append(Include(source, line, match.group(1), target))
    return includes


def within(path, layer):
    return layer == "" or path == layer or path.startswith(layer + "/")


def layer_of(path):
    holding = [layer for layer in MAY_INCLUDE if within(path, layer)]
    return max(holding, key=len) if holding else None


def arrow_faults(files, includes):
    faults = [f"{path}: in no layer of MAY_INCLUDE" for path in sorted(files) if layer_of(path) is None]
    for include in includes:
        source, target = layer_of(include.source), layer_of(include.target)
        if source is None or target is None or source == target or target in LEAVES:
            continue
        if not any(within(include.target, allowed) for allowed in MAY_INCLUDE[source]):
            faults.append(f"{include}: {source} -> {target} is not an arrow of the layers")
    return faults


def unit_of(path):
    return os.path.splitext(path)[0]


def unit_links(includes):
    """Unit to unit, with one include that makes each link."""
    links = defaultdict(dict)
    for include in includes:
        source, target = unit_of(include.source), unit_of(include.target)
        if source != target:
            links[source].setdefault(target, include)
    return links


def strongly_connected(links):
    """Tarjan's algorithm, without recursion: the groups of units that reach each other."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    for start in sorted(links):
        if start in index:
            continue
        work = [(start, iter(sorted(links[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, successors = work[-1]
            successor = next(successors, None)
            if successor is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == unit:
                            break
                    groups.append(sorted(group))
            elif successor not in index:
                index[successor] = low[successor] = len(index)
                stack.append(successor)
                on_stack.add(successor)
                work.append((successor, iter(sorted(links.get(successor, ())))))
            elif successor in on_stack:
                low[unit] = min(low[unit], index[successor])
    return groups


def shortest_circle(links, group):
    """The shortest way from the group's first unit back to itself, inside the group."""
    start, members = group[0], set(group)
    came_from = {}
    queue = deque([start])
    while queue:
        unit = queue.popleft()
        for successor in sorted(links[unit]):
            if successor not in members or successor in came_from:
                continue
            came_from[successor] = unit
            if successor == start:
                queue.clear()
                break
            queue.append(successor)
    circle = [start]
    while True:
        circle.append(came_from[circle[-1]])
        if circle[-1] == start:
            return circle[::-1]


def circle_faults(includes):
    links = unit_links(includes)
    faults = []
    for group in sorted(strongly_connected(links)):
        if len(group) < 2:
            continue
        circle = shortest_circle(links, group)
        steps = "; ".join(str(links[a][b]) for a, b in zip(circle, circle[1:]))
        faults.append(f"include circle {' -> '.join(circle)}: {steps}")
    return faults


def check(root):
    root = Path(root)
    files = set(cpp_files(root))
    includes = read_includes(root, files)
    return arrow_faults(files, includes) + circle_faults(includes)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    arguments = parser.parse_args()
    faults = check(arguments.root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
