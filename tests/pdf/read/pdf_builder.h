/*
 * Builds small PDF files as text by appending objects, recording the byte offset where each object
 * number's header begins. Those offsets are then used to write a classic table and startxref. An
 * object must be added before its offset is asked for. Adding a number again moves its recorded
 * offset to the newer copy. withXrefTable and finish return a copy of the bytes so far, and the
 * builder keeps them for further appends.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>

// Writes small test PDFs as readable text and fixes up the byte offsets.
class PdfBuilder {
public:
    explicit PdfBuilder(std::string header = "%PDF-1.7\n") : bytes_(std::move(header)) {}

    PdfBuilder& object(int64_t number, const std::string& body, int64_t generation = 0) {
        offsets_[number] = bytes_.size();
        bytes_ += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + body + "\nendobj\n";
        return *this;
    }

    // A stream object whose Length is the data's exact size.
    PdfBuilder& stream(int64_t number, const std::string& dictEntries, const std::string& data) {
        return object(number, "<< " + dictEntries + " /Length " + std::to_string(data.size()) +
                                  " >>\nstream\n" + data + "\nendstream");
    }

    PdfBuilder& raw(const std::string& text) {
        bytes_ += text;
        return *this;
    }

    // map::at throws for a number that was never added.
    size_t offsetOf(int64_t number) const { return offsets_.at(number); }
    size_t size() const { return bytes_.size(); }

    // Appends a classic table for every object added so far, its trailer and startxref.
    std::string withXrefTable(const std::string& trailerEntries = "/Root 1 0 R") {
        size_t xref = bytes_.size();
        int64_t highest = offsets_.empty() ? 0 : offsets_.rbegin()->first;
        bytes_ += "xref\n0 " + std::to_string(highest + 1) + "\n0000000000 65535 f\r\n";
        for (int64_t n = 1; n <= highest; ++n) {
            auto it = offsets_.find(n);
            bytes_ += it == offsets_.end() ? "0000000000 00000 f\r\n" : entry(it->second, 0, 'n');
        }
        bytes_ += "trailer\n<< /Size " + std::to_string(highest + 1) + " " + trailerEntries + " >>\n";
        return finish(xref);
    }

    // Appends "startxref\n<offset>\n%%EOF\n".
    std::string finish(size_t xrefOffset) {
        bytes_ += "startxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
        return bytes_;
    }

    const std::string& bytes() const { return bytes_; }

    // An offset of 9 gives "0000000009 00000 n\r\n": 20 characters, plus the terminator in the
    // 21-byte buffer.
    static std::string entry(size_t offset, int generation, char type) {
        char line[21];
        std::snprintf(line, sizeof line, "%010zu %05d %c\r\n", offset, generation, type);
        return line;
    }

private:
    std::string bytes_;
    std::map<int64_t, size_t> offsets_;
};

inline std::string zlibCompress(const std::string& data) {
    // compressBound gives the worst-case size; the buffer is then cut to the length compress2
    // reports, at level 6.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), 6);
    out.resize(size);
    return out;
}

// The three objects of a one-page document: catalog 1, pages 2, page 3.
inline PdfBuilder& minimalPages(PdfBuilder& builder,
                                const std::string& pageEntries = "/MediaBox [0 0 612 792]") {
    return builder.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R " + pageEntries + " >>");
}
