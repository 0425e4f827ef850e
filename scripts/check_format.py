#!/usr/bin/env python3
"""Fails when a C++ file of the tree is off the style of the root's
.clang-format, naming each such file and its first line off the style.

Usage: check_format.py --root DIR [--clang-format PROGRAM]

The files are the .cpp and .h files git tracks below DIR, or every such file
when DIR is not a git checkout (a fixture tree). Build folders are skipped.
"""

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

from source_tree import cpp_files

# clang-format names every line off the style as "FILE:LINE:COLUMN: error: ...".
FINDING = re.compile(r"^(?P<file>.+?):(?P<line>\d+):\d+: (?:error|warning):")


def off_style(root, program, names):
    """The first line off the style of each file that has one."""
    first = {}
    for start in range(0, len(names), 200):
        batch = names[start:start + 200]
        result = subprocess.run([program, "--dry-run", "--style=file", *batch], cwd=root,
                                capture_output=True, text=True, check=False)
        if result.returncode != 0 and not result.stderr.strip():
            sys.exit(f"{program} failed with exit code {result.returncode}")
        for line in result.stderr.splitlines():
            match = FINDING.match(line)
            if match:
                first.setdefault(match["file"], int(match["line"]))
    return first


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=Path)
    parser.add_argument("--clang-format", default="clang-format")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    program = shutil.which(arguments.clang_format)
    if program is None:
        sys.exit(f"{arguments.clang_format} was not found; scripts/setup.sh installs it")
    if not (root / ".clang-format").is_file():
        sys.exit(f"{root} has no .clang-format")
    names = cpp_files(root)
    findings = off_style(root, program, names)
    for name in names:
        if name in findings:
            print(f"{name}:{findings[name]} is off the style; run: clang-format -i {name}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
