#!/usr/bin/env python3
"""Fails when a function of the tree's C++ sources is longer than the limit,
naming each with its file, first line and length.

Usage: check_function_length.py --root DIR [--limit 60] [--list N]

A function's length runs from the first line of its signature to its closing
brace. Lambdas and blocks count toward the function they are in. The files
are the .cpp and .h files git tracks below DIR, or every such file when DIR is
not a git checkout (a fixture tree); build folders are skipped.
"""

import argparse
import re
import sys
from pathlib import Path

from source_tree import cpp_files

SCOPE_KEYWORD = re.compile(r"\b(namespace|class|struct|union|enum)\b|extern\s*\"C\"")


def code_only(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked out, line breaks kept, so that only code's braces remain."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continued lines.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                i += 1
            continue
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]{0,16})\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")  # a digit separator: 1'000'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def at_top_level(header, character):
    depth = 0
    for c in header:
        if c in "([<":
            depth += 1
        elif c in ")]>":
            depth -= 1
        elif c == character and depth <= 0:
            return True
    return False


def kind_of_block(header, inside_function):
    if inside_function:
        return "inner"
    if SCOPE_KEYWORD.search(header) and "(" not in header.split("{")[0][:SCOPE_KEYWORD.search(header).start()]:
        return "scope"
    if at_top_level(header.replace("==", "").replace("<=", "").replace(">=", "").replace("!=", ""), "="):
        return "data"
    return "function" if ")" in header else "data"


def long_functions(name, text, limit):
    code = code_only(text)
    stack = []  # (kind, first line) of each open brace
    header_start = 0
    found = []
    line = 1
    for index, c in enumerate(code):
        if c == "\n":
            line += 1
        elif c == "{":
            inside = any(kind in ("function", "inner", "data") for kind, _ in stack)
            header = code[header_start:index]
            kind = kind_of_block(header, inside)
            leading = len(header) - len(header.lstrip())
            first = code.count("\n", 0, header_start + leading) + 1
            stack.append((kind, first))
            header_start = index + 1
        elif c == "}":
            if stack:
                kind, first = stack.pop()
                if kind == "function" and line - first + 1 > limit:
                    found.append((name, first, line - first + 1))
            header_start = index + 1
        elif c == ";" or (c == ":" and code[index - 1:index + 1] != "::" and code[index:index + 2] != "::"
                          and re.search(r"\b(public|private|protected)\s*$", code[header_start:index])):
            header_start = index + 1
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=Path)
    parser.add_argument("--limit", type=int, default=60)
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    found = []
    for name in cpp_files(root):
        text = (root / name).read_text(encoding="utf-8", errors="replace")
        found.extend(long_functions(name, text, arguments.limit))
    for name, first, length in found:
        print(f"{name}:{first} is a function of {length} lines; split it into named steps of "
              f"{arguments.limit} lines or fewer")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
