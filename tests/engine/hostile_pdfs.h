#pragma once

// Small files that make PDFium work without end: each is made here, in a few
// kilobytes, and inflates or repeats to far more than any limit.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pdf_builder.h"

namespace testing_support {

constexpr uint64_t kGibibyte = uint64_t(1) << 30;

// zlib data that inflates to head followed by copies of unit, about size
// bytes in all, compressed twice so that the stream is a few kilobytes;
// written with /Filter [/FlateDecode /FlateDecode].
inline std::string twiceDeflated(const std::string& head, const std::string& unit, uint64_t size) {
    constexpr size_t kChunk = 1 << 20;
    auto deflateAll = [](auto&& feed) {
        z_stream stream{};
        deflateInit(&stream, Z_BEST_COMPRESSION);
        std::string out;
        std::vector<unsigned char> buffer(kChunk);
        auto pump = [&](const std::string& in, int flush) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
            stream.avail_in = static_cast<uInt>(in.size());
            do {
                stream.next_out = buffer.data();
                stream.avail_out = static_cast<uInt>(buffer.size());
                deflate(&stream, flush);
                out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - stream.avail_out);
            } while (stream.avail_out == 0);
        };
        feed(pump);
        deflateEnd(&stream);
        return out;
    };
    std::string chunk;
    while (chunk.size() + unit.size() <= kChunk) chunk += unit;
    const std::string inner = deflateAll([&](auto& pump) {
        pump(head, Z_NO_FLUSH);
        for (uint64_t written = head.size(); written < size; written += chunk.size()) pump(chunk, Z_NO_FLUSH);
        pump(std::string(), Z_FINISH);
    });
    return deflateAll([&](auto& pump) { pump(inner, Z_FINISH); });
}

// The operators a hostile page repeats: cheap each, endless together.
inline const std::string& bombUnit() {
    static const std::string unit = "q 1 0 0 1 0 0 cm Q\n";
    return unit;
}

inline const std::string& gibibyteOfContent() {
    static const std::string data = twiceDeflated("", bombUnit(), kGibibyte);
    return data;
}

inline std::string streamObject(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

constexpr const char* kTwoFlateLayers = "/Filter [/FlateDecode /FlateDecode]";

// Where the gibibyte of content hides.
enum class ContentBombPlace { pageContent, formXObject, contentArray, fieldAppearance };

inline std::string contentBomb(ContentBombPlace place) {
    PdfBuilder builder;
    const std::string bomb = streamObject(kTwoFlateLayers, gibibyteOfContent());
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] ";
    std::string catalog = "<< /Type /Catalog /Pages 2 0 R ";
    std::vector<std::string> objects;
    switch (place) {
        case ContentBombPlace::pageContent:
            page += "/Contents 4 0 R >>";
            objects = {bomb};
            break;
        case ContentBombPlace::formXObject:
            page += "/Contents 4 0 R /Resources << /XObject << /X 5 0 R >> >> >>";
            objects = {streamObject("", "/X Do"),
                       "<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] " + bomb.substr(3)};
            break;
        case ContentBombPlace::contentArray:
            page += "/Contents [4 0 R 5 0 R] >>";
            objects = {streamObject("", "q Q"), bomb};
            break;
        case ContentBombPlace::fieldAppearance:
            page += "/Annots [4 0 R] >>";
            catalog += "/AcroForm << /Fields [4 0 R] >> ";
            objects = {
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [0 0 200 200] /P 3 0 R "
                "/AP << /N 5 0 R >> >>",
                "<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] " + bomb.substr(3)};
            break;
    }
    builder.object(1, catalog + ">>").object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>").object(3, page);
    int64_t number = 4;
    for (const std::string& body : objects) builder.object(number++, body);
    return builder.withXrefTable();
}

// The page tree lives in an object stream that inflates to a gibibyte,
// reached through a cross-reference stream.
inline std::string objectStreamBomb() {
    const std::string objects =
        "<< /Type /Catalog /Pages 2 0 R >>\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\n"
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>\n";
    const std::string second = std::to_string(objects.find("<< /Type /Pages"));
    const std::string third = std::to_string(objects.find("<< /Type /Page /Parent"));
    const std::string header = "1 0 2 " + second + " 3 " + third + "\n";
    // The objects, then spaces to the gibibyte: the stream is inflated whole
    // before its objects are read.
    static const std::string data = twiceDeflated(header + objects, std::string(1 << 10, ' '), kGibibyte);
    PdfBuilder builder;
    builder.object(
        4, streamObject("/Type /ObjStm /N 3 /First " + std::to_string(header.size()) + " " + kTwoFlateLayers,
                        data));
    const size_t xrefOffset = builder.size();
    // Entries of 1 + 4 + 2 bytes: type, field 2, field 3.
    auto entry = [](uint8_t type, uint32_t second, uint16_t third) {
        std::string bytes(7, '\0');
        bytes[0] = static_cast<char>(type);
        for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<char>((second >> (8 * (3 - i))) & 0xFF);
        bytes[5] = static_cast<char>(third >> 8);
        bytes[6] = static_cast<char>(third & 0xFF);
        return bytes;
    };
    const std::string table = entry(0, 0, 65535) + entry(2, 4, 0) + entry(2, 4, 1) + entry(2, 4, 2) +
                              entry(1, static_cast<uint32_t>(builder.offsetOf(4)), 0) +
                              entry(1, static_cast<uint32_t>(xrefOffset), 0);
    builder.object(5, streamObject("/Type /XRef /Size 6 /W [1 4 2] /Root 1 0 R", table));
    return builder.finish(xrefOffset);
}

// A form whose field tree reaches its one widget through 2^depth paths: each
// node names the next one twice among its kids.
inline std::string repeatedFieldTree(int depth = 25) {
    PdfBuilder builder;
    const int64_t leaf = 4 + depth;
    builder.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + std::to_string(leaf) +
                       " 0 R] >>");
    for (int64_t node = 4; node < leaf; ++node) {
        const std::string next = std::to_string(node + 1) + " 0 R";
        builder.object(node, "<< /T (n" + std::to_string(node) + ") /Kids [" + next + " " + next + "] >>");
    }
    builder.object(leaf,
                   "<< /Type /Annot /Subtype /Widget /FT /Tx /T (leaf) /Rect [10 10 190 40] /P 3 0 R >>");
    return builder.withXrefTable();
}

// A 400 × 200 point page on which PDFium works in proportion to the pixels it
// draws: `fills` large triangles one over the other, then a red left half
// and a blue right half over them all. Nothing here is hostile; there is
// only much of it.
inline std::string heavyPage(int fills) {
    std::string content;
    for (int fill = 0; fill < fills; ++fill)
        content += fill % 2 ? "0 1 0 rg 0 0 m 400 0 l 0 200 l f\n" : "1 1 0 rg 400 200 m 0 200 l 400 0 l f\n";
    content += "1 0 0 rg 0 0 200 200 re f 0 0 1 rg 200 0 200 200 re f\n";
    PdfBuilder builder;
    builder.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Contents 4 0 R >>")
        .stream(4, "", content);
    return builder.withXrefTable();
}

// A damaged file of about `size` bytes: streams that never end, and no
// cross-reference data, so that PDFium's repair looks for the end of every
// stream through the rest of the file.
inline std::string unendedStreams(size_t size) {
    std::string bytes = "%PDF-1.7\n";
    for (int64_t number = 1; bytes.size() < size; ++number)
        bytes += std::to_string(number) + " 0 obj <<>> stream\n";
    return bytes;
}

}  // namespace testing_support
