#!/usr/bin/env python3
"""The format check on small trees made here with the project's own
.clang-format: a tree on the style passes, and a file planted off it (a
brace on its own line) fails the check with its name and
first line off the style, while the files on the style are not named."""

import unittest

from planted_tree import run_check


ON_STYLE = {
    "pdf/read/number.h": "#pragma once\n\nnamespace quillet {\n\nint twice(int value);\n\n}  // namespace quillet\n",
    "pdf/read/number.cpp": ('#include "pdf/read/number.h"\n\nnamespace quillet {\n\n'
                            "int twice(int value) {\n    return value * 2;\n}\n\n}  // namespace quillet\n"),
}

OFF_STYLE = ('#include "pdf/read/number.h"\n\nnamespace quillet {\n\n'
             "int thrice(int value)\n{\n    return value * 3;\n}\n\n}  // namespace quillet\n")


def check(files):
    return run_check("check_format.py", files, copied=(".clang-format",))


class CheckFormatTest(unittest.TestCase):
    def test_a_tree_on_the_style_passes(self):
        self.assertEqual(check(ON_STYLE), (0, []))

    def test_a_planted_file_off_the_style_fails_and_is_named(self):
        planted = dict(ON_STYLE)
        planted["pdf/read/thrice.cpp"] = OFF_STYLE
        self.assertEqual(check(planted), (1, [
            "pdf/read/thrice.cpp:5 is off the style; run: clang-format -i pdf/read/thrice.cpp",
        ]))


if __name__ == "__main__":
    unittest.main()
