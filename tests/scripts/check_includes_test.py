#!/usr/bin/env python3
"""The include check on small trees made here: an include against the layers
and a circle of units, planted in a layered tree, fail it with the file, the
line and the arrow named; the layered tree alone passes."""

import unittest

from planted_tree import run_check



def including(*headers):
    return "".join(f'#include "{header}"\n' for header in headers)


# Arrows the layers draw: the reader to a leaf, the writer to the reader and
# to the ink model, the state to the session, a screen to the state and to
# another screen, the host to the interface's entry point, a test to
# anything, and a test's helper found beside it.
LAYERED = {
    "errors/user_message_error.h": "",
    "pdf/read/pdf_document.h": including("errors/user_message_error.h"),
    "pdf/read/pdf_document.cpp": including("pdf/read/pdf_document.h"),
    "signatures/ink_drawing.h": "",
    "pdf/write/placed_item.h": including("pdf/read/pdf_document.h", "signatures/ink_drawing.h"),
    "session/render_page.h": including("pdf/write/placed_item.h"),
    "ui/state/editing_session.h": including("session/render_page.h"),
    "ui/shell/theme.h": "",
    "ui/editor/page_view.cpp": including("ui/state/editing_session.h", "ui/shell/theme.h"),
    "ui/app_entry.h": "",
    "host/main.cpp": including("ui/app_entry.h"),
    "tests/pdf/read/pdf_builder.h": "",
    "tests/pdf/read/page_view_test.cpp": including("pdf_builder.h", "ui/editor/page_view.cpp"),
}


def check(files):
    return run_check("check_includes.py", files)


class CheckIncludesTest(unittest.TestCase):
    def test_a_layered_tree_passes(self):
        self.assertEqual(check(LAYERED), (0, []))

    def test_a_planted_include_against_the_layers_and_a_circle_fail(self):
        planted = dict(LAYERED)
        planted["pdf/read/xref_reader.cpp"] = including("pdf/read/pdf_document.h", "ui/shell/theme.h")
        planted["fonts/font_units.h"] = ""
        planted["fonts/font_units.cpp"] = including("fonts/font_units.h", "fonts/glyph_outlines.h")
        planted["fonts/glyph_outlines.h"] = including("fonts/truetype_font.h")
        planted["fonts/truetype_font.h"] = including("fonts/font_units.h")
        self.assertEqual(check(planted), (1, [
            'pdf/read/xref_reader.cpp:2 includes "ui/shell/theme.h": pdf/read -> ui/shell is not an arrow of the layers',
            "include circle fonts/font_units -> fonts/glyph_outlines -> fonts/truetype_font -> fonts/font_units: "
            'fonts/font_units.cpp:2 includes "fonts/glyph_outlines.h"; '
            'fonts/glyph_outlines.h:1 includes "fonts/truetype_font.h"; '
            'fonts/truetype_font.h:1 includes "fonts/font_units.h"',
        ]))

    def test_the_interface_is_layered_within(self):
        # The state and the controls under ui/ share no arrow with the screens
        # beside them, and the host reaches only the entry point of the
        # interface.
        cases = [
            ("ui/state/editing_session.cpp", "ui/shell/theme.h", "ui/state -> ui/shell"),
            ("ui/controls/card.cpp", "ui/state/editing_session.h", "ui/controls -> ui/state"),
            ("host/main.cpp", "ui/shell/theme.h", "host -> ui/shell"),
        ]
        for source, target, arrow in cases:
            planted = dict(LAYERED)
            planted[source] = planted.get(source, "") + including(target)
            line = planted[source].count("\n")
            self.assertEqual(check(planted), (1, [
                f'{source}:{line} includes "{target}": {arrow} is not an arrow of the layers',
            ]), source)

    def test_a_folder_outside_the_layers_is_named(self):
        planted = dict(LAYERED)
        planted["layout/line_breaker.cpp"] = including("fonts/truetype_font.h")
        self.assertEqual(check(planted), (1, ["layout/line_breaker.cpp: in no layer of MAY_INCLUDE"]))


if __name__ == "__main__":
    unittest.main()
