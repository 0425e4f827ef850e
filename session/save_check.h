#pragma once

namespace quillet {

// What the check after saving confirmed, for the line "Checked after saving: ...".
struct SaveCheck {
    int pages = 0;   // the signed copy's page count as the own reader counts it
    int items = 0;   // placed items of every kind
    int fields = 0;  // entries in the answers
};

}  // namespace quillet
