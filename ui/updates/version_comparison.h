#pragma once

#include <QStringView>

namespace quillet {

// Major, minor and patch; a build number after them is ignored.
constexpr int kComparedVersionParts = 3;

// Whether the remote version is newer: both are split at "." and "+", the
// first three parts compared as whole numbers in order (a part that is not
// a whole number, or is missing, counts as 0), the first difference decides.
bool isNewerVersion(QStringView remote, QStringView current);

}  // namespace quillet
