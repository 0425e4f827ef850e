#!/usr/bin/env python3
"""The key tool on small source trees made here: which keys it finds in the
code, and which faults of a language file it reports."""

import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "scripts"))
import list_translation_keys as tool  # noqa: E402

LANGUAGES = '{{"en", "English"}, {"de", "Deutsch"}}'

SOURCE = r'''
// translate("In a comment")
constexpr int kLimit = 65'536;  // a digit separator, not a character
constexpr char kQuote = '"';
inline constexpr char kSaved[] = "Saved.";
inline constexpr char kLong[] =
    "One line "
    "and the next.";
void build(Context& context) {
    label(context.translate(QStringLiteral("Undo")));
    label(context.translate(QString::fromUtf8("Drawing page\u2026")));
    label(context.translate(empty ? QStringLiteral("More") : QStringLiteral("Fields & more")));
    showNotice(context, QString(kSaved));
    showNotice(context, kLong);
    localisation.translate(QString(kUpdate), {{QStringLiteral("v"), v}});
    toolButton(context, IconKind::undo, QStringLiteral("Zoom in"), this);
    label(QStringLiteral("Load sample"));  /* translate("Not a call") */
    label(context.translate(QStringLiteral("Say \"hi\"")));
}
inline constexpr char kUpdate[] = "Version {v} is out.";
char notAKey[] = "The file is larger than %1 MB.";
'''

FOUND = {"Undo", "Drawing page…", "More", "Fields & more", "Saved.", "One line and the next.",
         "Version {v} is out.", "Zoom in", 'Say "hi"'}


class Tree:
    def __init__(self, by_variable=(), pending=()):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        (self.root / "ui/language").mkdir(parents=True)
        (self.root / "assets/l10n").mkdir(parents=True)
        (self.root / "ui/language/supported_languages.h").write_text(LANGUAGES)
        (self.root / "ui/screen.cpp").write_text(SOURCE, encoding="utf-8")
        (self.root / tool.VARIABLE_KEYS_FILE).write_text("# comment\n\n" + "\n".join(by_variable) + "\n")
        (self.root / tool.PENDING_KEYS_FILE).write_text("\n".join(pending) + "\n")

    def write_german(self, members):
        text = members if isinstance(members, str) else json.dumps(members, ensure_ascii=False)
        (self.root / "assets/l10n/de.json").write_text(text, encoding="utf-8")

    def check(self):
        return tool.check(self.root)


def complete(keys):
    return {key: "«" + key + "»" for key in keys}


class KeyToolTest(unittest.TestCase):
    def tree(self, **lists):
        made = Tree(**lists)
        self.addCleanup(made.folder.cleanup)
        return made

    def test_finds_the_keys_of_calls_constants_and_lists(self):
        tree = self.tree(by_variable=["The file is larger than {n} MB."], pending=["Sign here"])
        used, _, notes = tree.check()
        self.assertEqual(used, FOUND | {"The file is larger than {n} MB.", "Sign here"})
        self.assertEqual(notes, [])

    def test_reports_each_fault_of_a_language_file(self):
        keys = FOUND
        cases = [
            ("complete", complete(keys), []),
            ("a key missing", {k: v for k, v in complete(keys).items() if k != "Undo"},
             ["de.json: missing key 'Undo'"]),
            ("a stale key", {**complete(keys), "Gone": "Weg"}, ["de.json: stale key 'Gone'"]),
            ("a placeholder dropped", {**complete(keys), "Version {v} is out.": "Neu!"},
             ["de.json: 'Version {v} is out.' drops {v}"]),
            ("a placeholder added", {**complete(keys), "Undo": "{n} zurück"}, ["de.json: 'Undo' adds {n}"]),
            ("a number", {**complete(keys), "Undo": 3}, ["de.json: 'Undo' has no text"]),
            ("an empty string", {**complete(keys), "Undo": ""}, ["de.json: 'Undo' has no text"]),
            ("not an object", "[1, 2]", ["de.json: not a JSON object"]),
        ]
        for what, members, expected in cases:
            with self.subTest(what):
                tree = self.tree()
                tree.write_german(members)
                self.assertEqual(tree.check()[1], expected)

    def test_reports_a_missing_file_a_broken_file_and_a_file_of_no_language(self):
        tree = self.tree()
        self.assertEqual(tree.check()[1], ["de.json: missing"])
        tree.write_german('{"Undo": ')
        self.assertTrue(tree.check()[1][0].startswith("de.json: not valid UTF-8 JSON"))
        tree.write_german(complete(FOUND))
        (tree.root / "assets/l10n/xx.json").write_text("{}")
        self.assertEqual(tree.check()[1], ["xx.json: not a language of ui/language/supported_languages.h"])

    def test_a_listed_text_must_stand_in_the_code(self):
        tree = self.tree(by_variable=["The file is larger than 50 MB.", "Nowhere to be found."])
        tree.write_german(complete(FOUND | {"The file is larger than 50 MB.", "Nowhere to be found."}))
        self.assertEqual(tree.check()[1],
                         ["translated_by_variable.txt: 'Nowhere to be found.' is not in the code any more"])

    def test_notes_a_pending_key_the_code_now_uses(self):
        tree = self.tree(pending=["Undo"])
        tree.write_german(complete(FOUND))
        _, problems, notes = tree.check()
        self.assertEqual(problems, [])
        self.assertEqual(notes, ["pending_keys.txt: 'Undo' is used by the code now"])


if __name__ == "__main__":
    unittest.main()
