/*
 * Holds the help text and the version line. printUsage writes the text to the stream given and
 * returns the exit code given, so a caller can return its result directly: standard error with 2
 * for wrong usage, standard output with 0 for --help.
 */
#include "cli/usage.h"

#include <iostream>

#include "cli/tool_version.h"

namespace quillet {

int printUsage(std::ostream& out, int exitCode) {
    // The defaults shown (12-point text, the long date, 14-point marks) are written into the text,
    // not read from kDefaultFontSize, DateStyle or kMarkSide, so they must be changed together
    // with them.
    out << "usage: quillet info FILE\n"
           "       quillet sample -o FILE\n"
           "       quillet sign IN -o OUT [items and answers]\n"
           "       quillet render FILE --page N [--scale S] [--password PW] -o OUT.png\n"
           "\n"
           "  info FILE     print the pages and form fields of a PDF as JSON\n"
           "  sample -o F   write the sample agreement\n"
           "  sign          save a signed copy of IN as OUT, checked before it is written; IN is never "
           "changed\n"
           "  render        draw one page of FILE as a PNG image\n"
           "\n"
           "items (P is the page number from 1; X,Y the top-left corner in points of the page as shown):\n"
           "  --text P:X,Y:TEXT        text; \\n starts a new line\n"
           "  --font-size N            font size of the text items that follow (12)\n"
           "  --date P:X,Y[:STYLE]     today's date; STYLE is long, us, day or iso (long)\n"
           "  --check P:X,Y            a check mark, 14 points\n"
           "  --cross P:X,Y            a cross, 14 points\n"
           "  --ink P:X,Y,W:FILE.json  a drawn signature W points wide\n"
           "  --image P:X,Y,W:PICTURE  the signature in a photo (PNG, JPEG, WebP), W points wide\n"
           "answers and options:\n"
           "  --answer NAME=VALUE      answer a form field (repeatable)\n"
           "  --lock                   lock the answers into the pages\n"
           "  --password PW            the password of a protected file\n"
           "  --no-check               skip the check before writing (for benchmarks only: an unchecked\n"
           "                           copy is written even when another program could not read it)\n"
           "\n"
           "  quillet --help           this text\n"
           "  quillet --version        the version\n";
    return exitCode;
}

std::string versionLine() {
    // kToolVersion is set by the build, so the line is "quillet " followed by that version.
    return std::string("quillet ") + kToolVersion;
}

}  // namespace quillet
