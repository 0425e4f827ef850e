#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/write/placed_item.h"
#include "pdf/write/save_request.h"

namespace quillet {

// An item whose drawing or picture is read from a file once the arguments are known.
struct PendingFile {
    size_t itemIndex = 0;
    std::string path;
};

// A signature typed in a handwriting face, set once the arguments are known.
struct PendingTyped {
    size_t itemIndex = 0;
    std::string face;
    std::string name;  // UTF-8
};

struct SignArguments {
    std::string input;
    std::string output;
    std::vector<PlacedItem> items;
    std::vector<PendingFile> inks;
    std::vector<PendingFile> pictures;
    std::vector<PendingTyped> typed;
    // The answers given one by one; they override those of the answers file.
    FieldAnswers answers;
    // A JSON, FDF or XFDF file of answers, or a CSV or JSON Lines file of
    // rows (one copy per row, output then being a name pattern).
    std::optional<std::string> answersFile;
    bool lock = false;
    // Off only for benchmarks that time the writing alone.
    bool check = true;
    std::optional<std::string> password;
};

// Reads the sign command's arguments; nothing when they are malformed.
// Page numbers on the command line count from 1.
std::optional<SignArguments> parseSignArguments(const std::vector<std::string>& args);

}  // namespace quillet
