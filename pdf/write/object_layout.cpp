/*
 * Writes the pieces of a classic PDF file: indirect objects, a cross-reference table whose
 * subsections come from runs of consecutive object numbers, and the trailer that points back at
 * that table. Callers record each object's byte offset before writing it, and pass the entries in
 * increasing number order.
 */
#include "pdf/write/object_layout.h"

#include <cstdio>
#include <utility>

#include "pdf/write/pdf_serializer.h"

namespace quillet {

namespace {

// The standard entry for object 0. Like every in-use line, it is exactly 20 bytes long.
constexpr std::string_view kFreeListHead = "0000000000 65535 f \n";

}  // namespace

std::vector<std::pair<int64_t, int64_t>> consecutiveRuns(const std::vector<XrefTableEntry>& entries) {
    std::vector<std::pair<int64_t, int64_t>> runs;
    for (const XrefTableEntry& entry : entries) {
        // Numbers 3, 4, 5, 9 give the runs (3, 3) and (9, 1).
        if (!runs.empty() && runs.back().first + runs.back().second == entry.number)
            ++runs.back().second;
        else
            runs.emplace_back(entry.number, 1);
    }
    return runs;
}

void writeIndirectObject(std::string& out, int64_t number, int64_t generation, const PdfObjectPtr& value) {
    out += std::to_string(number) + " " + std::to_string(generation) + " obj\n";
    writeValue(out, value);
    out += "\nendobj\n";
}

void writeXrefTable(std::string& out, const std::vector<XrefTableEntry>& entries, bool freeListHead) {
    out += "xref\n";
    auto runs = consecutiveRuns(entries);
    if (freeListHead) {
        // Object 0 joins a run that starts at 1, so entries 1 to 14 give the single subsection "0
        // 15". Otherwise object 0 gets a subsection of its own.
        if (!runs.empty() && runs.front().first == 1)
            runs.front() = {0, runs.front().second + 1};
        else
            runs.insert(runs.begin(), {0, 1});
    }
    // Indexes `entries`, which never holds object 0, so it advances only on in-use lines.
    size_t next = 0;
    for (auto [first, count] : runs) {
        out += std::to_string(first) + " " + std::to_string(count) + "\n";
        for (int64_t number = first; number < first + count; ++number) {
            if (number == 0 && freeListHead) {
                out += kFreeListHead;
                continue;
            }
            char line[32];
            std::snprintf(line, sizeof line, "%010zu %05lld n \n", entries[next].offset,
                          static_cast<long long>(entries[next].generation));
            out += line;
            ++next;
        }
    }
}

void writeTrailer(std::string& out, const std::shared_ptr<PdfDict>& trailer, size_t xrefOffset) {
    out += "trailer\n";
    writeValue(out, trailer);
    out += "\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
}

}  // namespace quillet
