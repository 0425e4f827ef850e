#pragma once

#include <string>

#include "session/save_check.h"

namespace quillet {

// "Checked after saving: 2 pages intact, 1 item placed, 1 field saved."
std::string describeSaveCheck(const SaveCheck& check);

}  // namespace quillet
