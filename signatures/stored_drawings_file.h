#pragma once

#include <QByteArray>
#include <optional>

#include "signatures/stored_drawings.h"
#include "signatures/stored_drawings_location.h"

namespace quillet {

// A record whose JSON text is longer is not written.
constexpr qsizetype kMaxStoredRecordChars = 8 * 1024 * 1024;
// A larger file is not read.
constexpr qint64 kMaxStoredFileBytes = 8 * 1024 * 1024;

// Reading and writing the record file, each on the calling thread. Nothing
// here reports a failure to the user: the drawings simply stay in memory, or
// are not there at the next start.

// The record, or nothing when the file is missing, too large, not UTF-8
// JSON or not an object; see decodeStoredDrawings for the members.
std::optional<StoredDrawings> readStoredDrawings(const StoredDrawingsLocation& location);

// Writes the whole record to the ".tmp" file, flushes it to the disk and
// renames it over the record, so a reader meets either the old record or the
// new one. Returns whether the record was replaced.
bool writeStoredDrawings(const StoredDrawingsLocation& location, const StoredDrawings& record);

// Removes the record file if there is one. Returns whether none is left.
bool removeStoredDrawings(const StoredDrawingsLocation& location);

}  // namespace quillet
