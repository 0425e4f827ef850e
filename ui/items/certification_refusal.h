#pragma once

#include "pdf/write/signature_permissions.h"

namespace quillet {

struct AppContext;

// Whether the open document's certification forbids the change the user is
// about to make; when it does, a notice says so with the sentence the save
// would refuse it with, at once rather than at the save.
bool refusedByCertification(AppContext& context, DocumentChange change);

}  // namespace quillet
