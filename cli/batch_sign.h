#pragma once

#include "cli/picture_reader.h"
#include "cli/sign_arguments.h"

namespace quillet {

// quillet sign IN -o PATTERN --answers ROWS.{csv,jsonl}: one checked copy
// per row, named by the pattern with the row's cells in its placeholders,
// the rows shared out over the machine's cores. A row that cannot be made
// (unreadable, a name leaving the output folder, naming the input or the
// copy of an earlier row, an answer the form refuses, a failed check) is
// refused with its sentence, leaves no file behind and stops no other row.
// A progress line goes to standard error when it is a terminal; a summary
// ends on standard output. Exit 0 when every row made its copy, 1 otherwise.
int runBatchSign(SignArguments& arguments, const char* argv0, PictureReader readPicture);

}  // namespace quillet
