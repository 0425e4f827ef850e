#include "cli/usage.h"

#include <iostream>

#include "cli/tool_version.h"

namespace quillet {

int printUsage(std::ostream& out, int exitCode) {
    out << "usage: quillet info FILE [--answers]\n"
           "       quillet sample -o FILE\n"
           "       quillet export FILE -o OUT.{json,fdf,xfdf}\n"
           "       quillet sign IN -o OUT [items and answers]\n"
           "       quillet render FILE --page N [--scale S] [--password PW] -o OUT.png\n"
           "\n"
           "  info FILE     print the pages and form fields of a PDF as JSON; with --answers, only the\n"
           "                form's answers, field name to answer\n"
           "  export        write the form's answers to a JSON, FDF or XFDF file\n"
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
           "  --ink P:X,Y,W:FILE.json  a drawn or typed signature W points wide\n"
           "  --typed P:X,Y,W:FACE:NAME\n"
           "                           NAME typed in a handwriting face, W points wide; FACE is one of\n"
           "                           those quillet sign --help lists\n"
           "  --image P:X,Y,W:PICTURE  the signature in a photo (PNG, JPEG, WebP), W points wide\n"
           "answers and options:\n"
           "  --answer NAME=VALUE      answer a form field (repeatable); \\n starts a new line\n"
           "  --answers FILE           answer the fields a JSON, FDF or XFDF file names; --answer overrides\n"
           "                           it. With a CSV or JSON Lines file, one copy per row: OUT is a\n"
           "                           pattern such as \"out/{name}.pdf\" taking the row's columns\n"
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
    return std::string("quillet ") + kToolVersion;
}

}  // namespace quillet
