#!/usr/bin/env python3
"""Lists the translation keys the code uses and checks the language files.

A key is the English text handed to translation. The code's keys are found
three ways:
  * string literals among the arguments of a call of one of
    TRANSLATING_CALLS (adjacent literals joined, as the compiler joins them);
  * constants named among those arguments (kSavedNotice), read from their
    `constexpr char kName[] = "...";` definition anywhere in the sources;
  * assets/l10n/translated_by_variable.txt: texts that reach translation
    through a variable (messages raised by lower layers, rows of tables).
    Each must still stand in the sources, so a text removed from the code
    does not linger; a "{n}" in one stands for a number the code fills in.
assets/l10n/pending_keys.txt names keys of widgets still being written; they
count as used until the code has them.

Every non-English language of ui/language/supported_languages.h must have
assets/l10n/<code>.json, a JSON object holding every key, no other key, each
value a non-empty string keeping every placeholder ("{v}") of its key and
adding none.

Usage:
  list_translation_keys.py [--root DIR]           check; exit 1 on a mismatch
  list_translation_keys.py [--root DIR] --list    print the used keys
"""

import argparse
import json
import re
import sys
from pathlib import Path

# Functions that translate one of their arguments, and which (from 0).
TRANSLATING_CALLS = {
    "translate": 0, "translated": 0, "showNotice": 1, "iconButton": 1, "textButton": 2, "toolButton": 2,
}
SOURCE_FOLDERS = ("ui", "session", "signatures", "platform", "host")
SOURCE_SUFFIXES = (".cpp", ".h")
LANGUAGE_FOLDER = Path("assets/l10n")
LANGUAGE_LIST = Path("ui/language/supported_languages.h")
VARIABLE_KEYS_FILE = LANGUAGE_FOLDER / "translated_by_variable.txt"
PENDING_KEYS_FILE = LANGUAGE_FOLDER / "pending_keys.txt"
DEFAULT_LANGUAGE = "en"

PLACEHOLDER = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")
# What the code fills into a text: a placeholder or a number.
FILLED_IN = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}|\d[\d,.]*")
CONSTANT_NAME = re.compile(r"\bk[A-Z]\w*")
LANGUAGE_ENTRY = re.compile(r'\{\s*"([a-z]{2,3})"\s*,\s*"')
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0", "?": "?"}


class SourceText:
    """One source file with comments blanked and its string literals found."""

    def __init__(self, text):
        self.code, self.literals = _scan(text)

    def literal_groups(self, start, end):
        """The texts of the literal runs between two offsets of the code."""
        groups = []
        last_end = None
        for lit_start, lit_end, value in self.literals:
            if lit_start < start or lit_end > end:
                continue
            between = self.code[last_end:lit_start] if last_end is not None else None
            if between is not None and _joins(between):
                groups[-1] += value
            else:
                groups.append(value)
            last_end = lit_end
        return groups


def _joins(between):
    # Adjacent literals, maybe each wrapped: "a" "b", or u"a" u"b".
    return re.fullmatch(r"\s*(?:u8|u|U|L)?\s*", between) is not None


def _scan(text):
    """Blanks comments and literal contents; returns (code, literals) with
    each literal as (start, end, decoded text) over the blanked code."""
    code = list(text)
    literals = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            code[i:end] = " " * (end - i)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            code[i:end] = [ch if ch == "\n" else " " for ch in text[i:end]]
            i = end
        elif c == "'" and i >= 1 and text[i - 1].isdigit() and not text.endswith("u8", 0, i):
            i += 1  # a digit separator: 65'536
        elif c == "'":
            end = i + 1
            while end < n and text[end] != "'":
                end += 2 if text[end] == "\\" else 1
            i = end + 1
        elif c == '"':
            if i >= 1 and text[i - 1] == "R":
                close = text.find("(", i)
                delimiter = text[i + 1:close]
                end = text.find(")" + delimiter + '"', close)
                value = text[close + 1:end]
                stop = end + len(delimiter) + 2
            else:
                value, stop = _decode(text, i + 1)
            literals.append((i, stop, value))
            code[i + 1:stop - 1] = [" "] * (stop - 1 - (i + 1))
            i = stop
        else:
            i += 1
    return "".join(code), literals


def _decode(text, i):
    out = []
    while text[i] != '"':
        if text[i] != "\\":
            out.append(text[i])
            i += 1
            continue
        kind = text[i + 1]
        if kind in SIMPLE_ESCAPES:
            out.append(SIMPLE_ESCAPES[kind])
            i += 2
        elif kind in "uU":
            width = 4 if kind == "u" else 8
            out.append(chr(int(text[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif kind == "x":
            digits = re.match(r"[0-9a-fA-F]+", text[i + 2:]).group(0)
            out.append(chr(int(digits, 16)))
            i += 2 + len(digits)
        else:
            out.append(kind)
            i += 2
    return "".join(out), i + 1


def _closing_paren(code, open_at):
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def _argument_span(code, open_at, close_at, index):
    """Offsets of one top-level argument of the call, or None."""
    depth = 0
    start = open_at + 1
    current = 0
    for i in range(open_at + 1, close_at):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            if current == index:
                return start, i
            current += 1
            start = i + 1
    return (start, close_at) if current == index else None


def _constants(sources):
    """Every `constexpr char kName[] = "...";` of the sources."""
    found = {}
    pattern = re.compile(r"\bchar\s+(k[A-Z]\w*)\s*\[\s*\]\s*=")
    for source in sources:
        for match in pattern.finditer(source.code):
            end = source.code.find(";", match.end())
            groups = source.literal_groups(match.end(), end)
            if groups:
                found[match.group(1)] = groups[0]
    return found


def read_sources(root):
    sources = {}
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                sources[path.relative_to(root)] = SourceText(path.read_text(encoding="utf-8"))
    return sources


def keys_in_calls(sources):
    """Key -> the files whose translating calls name it."""
    constants = _constants(sources.values())
    call = re.compile(r"\b(%s)\s*\(" % "|".join(TRANSLATING_CALLS))
    keys = {}
    for path, source in sources.items():
        for match in call.finditer(source.code):
            open_at = match.end() - 1
            close_at = _closing_paren(source.code, open_at)
            span = _argument_span(source.code, open_at, close_at, TRANSLATING_CALLS[match.group(1)])
            if span is None:
                continue
            arguments = source.code[span[0]:span[1]]
            texts = source.literal_groups(*span)
            texts += [constants[name] for name in CONSTANT_NAME.findall(arguments) if name in constants]
            for text in texts:
                if text.strip():
                    keys.setdefault(text, set()).add(str(path))
    return keys


def read_key_list(path):
    """One text a line; blank lines and lines starting with "#" are skipped."""
    if not path.exists():
        return []
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line for line in lines if line.strip() and not line.startswith("#")]


# The numbers translation replaces by "{n}" when it finds no text as it is.
NUMBER = re.compile(r"\d[\d,.]*")


def stands_in_sources(key, all_literals):
    pieces = [piece for piece in FILLED_IN.split(key) if piece]
    return all(any(piece in literal for literal in all_literals) for piece in pieces)


def language_codes(root):
    codes = LANGUAGE_ENTRY.findall((root / LANGUAGE_LIST).read_text(encoding="utf-8"))
    return [code for code in codes if code != DEFAULT_LANGUAGE]


def check_language_file(path, used):
    """The problems of one language file, as lines."""
    if not path.exists():
        return [f"{path.name}: missing"]
    try:
        members = json.loads(path.read_text(encoding="utf-8"))
    except (ValueError, UnicodeDecodeError) as error:
        return [f"{path.name}: not valid UTF-8 JSON ({error})"]
    if not isinstance(members, dict):
        return [f"{path.name}: not a JSON object"]
    problems = []
    for key in sorted(used - members.keys()):
        problems.append(f"{path.name}: missing key {key!r}")
    for key in sorted(members.keys() - used):
        problems.append(f"{path.name}: stale key {key!r}")
    for key in sorted(members.keys() & used):
        value = members[key]
        if not isinstance(value, str) or not value.strip():
            problems.append(f"{path.name}: {key!r} has no text")
            continue
        wanted, given = set(PLACEHOLDER.findall(key)), set(PLACEHOLDER.findall(value))
        for name in sorted(wanted - given):
            problems.append(f"{path.name}: {key!r} drops {name}")
        for name in sorted(given - wanted):
            problems.append(f"{path.name}: {key!r} adds {name}")
    return problems


def as_looked_up(key):
    """The key under which translation finds a text: a text with a number in
    it is looked up with its first number as "{n}", the number filled in
    afterwards."""
    return NUMBER.sub("{n}", key, count=1)


def check(root):
    sources = read_sources(root)
    in_calls = {as_looked_up(key) for key in keys_in_calls(sources)}
    all_literals = [value for source in sources.values() for _, _, value in source.literals]
    problems = []
    by_variable = read_key_list(root / VARIABLE_KEYS_FILE)
    for key in by_variable:
        if not stands_in_sources(key, all_literals):
            problems.append(f"{VARIABLE_KEYS_FILE.name}: {key!r} is not in the code any more")
    pending = read_key_list(root / PENDING_KEYS_FILE)
    notes = [f"{PENDING_KEYS_FILE.name}: {key!r} is used by the code now" for key in pending if key in in_calls]
    used = set(in_calls) | set(by_variable) | set(pending)

    codes = language_codes(root)
    for code in codes:
        problems += check_language_file(root / LANGUAGE_FOLDER / f"{code}.json", used)
    for path in sorted((root / LANGUAGE_FOLDER).glob("*.json")):
        if path.stem not in codes:
            problems.append(f"{path.name}: not a language of {LANGUAGE_LIST}")
    return used, problems, notes


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--list", action="store_true", help="print the used keys, one a line")
    options = parser.parse_args(argv)
    used, problems, notes = check(options.root)
    if options.list:
        for key in sorted(used):
            print(key)
        return 0
    for line in notes:
        print("note:", line)
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} problem(s) in the language files", file=sys.stderr)
        return 1
    print(f"{len(used)} keys, every language file matches")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
