/*
 * Compares dotted version strings by their first three numeric parts.
 */
#include "ui/updates/version_comparison.h"

#include <QRegularExpression>
#include <QString>
#include <array>

namespace quillet {

namespace {

using VersionNumbers = std::array<qulonglong, kComparedVersionParts>;

VersionNumbers versionNumbers(QStringView version) {
    static const QRegularExpression separators(QStringLiteral("[.+]"));
    const QList<QStringView> parts = version.split(separators);
    VersionNumbers numbers{};
    // Example: "1.2.3+45" splits into 1, 2, 3, 45 and keeps 1, 2, 3; "1.0" gives 1, 0, 0; "1.x.3"
    // gives 1, 0, 3.
    for (int i = 0; i < kComparedVersionParts && i < parts.size(); ++i) {
        bool whole = false;
        const qulonglong number = parts[i].toULongLong(&whole);
        numbers[static_cast<size_t>(i)] = whole ? number : 0;
    }
    return numbers;
}

}  // namespace

bool isNewerVersion(QStringView remote, QStringView current) {
    const VersionNumbers ours = versionNumbers(current);
    const VersionNumbers theirs = versionNumbers(remote);
    for (size_t i = 0; i < theirs.size(); ++i)
        if (theirs[i] != ours[i]) return theirs[i] > ours[i];
    // Equal versions are not newer; example: "1.0.10" against "1.0.4" is newer, since 10 > 4 as
    // numbers.
    return false;
}

}  // namespace quillet
