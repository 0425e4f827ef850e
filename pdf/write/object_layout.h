#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/read/pdf_object.h"

namespace quillet {

// The header of every file written whole: the version and a comment of bytes
// above 127, which marks the file as binary for programs that guess.
constexpr std::string_view kPdfFileHeader = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";

// "N G obj", the value, "endobj", each on its own line.
void writeIndirectObject(std::string& out, int64_t number, int64_t generation, const PdfObjectPtr& value);

struct XrefTableEntry {
    int64_t number = 0;
    int64_t generation = 0;
    size_t offset = 0;
};

// Consecutive object numbers grouped: the first number and the count of each
// run, as cross-reference subsections and a stream's Index list them.
std::vector<std::pair<int64_t, int64_t>> consecutiveRuns(const std::vector<XrefTableEntry>& entries);

// A classic cross-reference section: "xref", then one subsection per run of
// consecutive object numbers, each in-use entry on its 20-byte line. With
// `freeListHead`, object 0 (the head of the free list) opens the table.
// `entries` are in increasing number order.
void writeXrefTable(std::string& out, const std::vector<XrefTableEntry>& entries, bool freeListHead);

// "trailer", the dictionary, "startxref", the section's offset and "%%EOF".
void writeTrailer(std::string& out, const std::shared_ptr<PdfDict>& trailer, size_t xrefOffset);

}  // namespace quillet
