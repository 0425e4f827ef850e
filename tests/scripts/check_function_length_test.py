#!/usr/bin/env python3
"""The function length check on small trees made here: functions of the limit
pass whatever surrounds them (a class, a namespace, a long table, braces in
strings, comments and lambdas); one line more fails, named with its file,
first line and length, wherever it is defined."""

import unittest

from planted_tree import run_check



def function(signature, lines):
    """A definition of `lines` lines in all, signature and braces included;
    its body holds a lambda, braces in a string and in comments."""
    body = ['    auto add = [](int a) {', '        return a + 1;', '    };',
            '    const char* brace = "{{ not a block";  // {', '    /* } */']
    filler = [f"    int value{i} = add({i});" for i in range(lines - 2 - len(body))]
    return "\n".join([signature + " {", *body, *filler, "}"]) + "\n"


def tree(length):
    table = ",\n".join(f"    {{{i}, {i + 1}}}" for i in range(80))
    return {
        "pdf/read/table.cpp": f"constexpr int kPairs[][2] = {{\n{table}\n}};\n",
        "pdf/read/walker.h": ("namespace quillet {\nclass Walker {\npublic:\n"
                              + function("    int walk(int start) const", 60).replace("\n", "\n    ")
                              + "};\n}  // namespace quillet\n"),
        "pdf/read/walker.cpp": ('#include "pdf/read/walker.h"\n\nnamespace quillet {\n\n'
                                + function("Walker::Walker(int start) : start_(start)", length)
                                + "\n}  // namespace quillet\n"),
    }


def check(files):
    return run_check("check_function_length.py", files)


class CheckFunctionLengthTest(unittest.TestCase):
    def test_functions_of_the_limit_pass(self):
        self.assertEqual(check(tree(60)), (0, []))

    def test_a_function_one_line_longer_fails_and_is_named(self):
        self.assertEqual(check(tree(61)), (1, [
            "pdf/read/walker.cpp:5 is a function of 61 lines; split it into named steps of 60 lines or fewer",
        ]))


if __name__ == "__main__":
    unittest.main()
