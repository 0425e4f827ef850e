/*
 * Decompresses DEFLATE data through zlib into a size-capped buffer. inflateWithLimit first drops
 * an apparent two-byte zlib header and decodes the rest as raw DEFLATE, then falls back to
 * decoding all of it as raw. inflateRawCapped feeds input in pieces that fit zlib's unsigned
 * counters and drains output through one 64 KiB chunk into a CappedSink. It keeps whatever came
 * out before damaged or truncated data.
 */
#include "pdf/read/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

#include "errors/user_message_error.h"
#include "pdf/read/pdf_errors.h"

namespace quillet {

namespace {

// Negative window bits ask zlib for raw DEFLATE with a 32 KiB window, no header and no checksum.
constexpr int kRawDeflateWindowBits = -15;
constexpr size_t kChunkSize = 64 * 1024;
// An empty output counts as no result only for inputs at least this long.
constexpr size_t kEmptyOutputMinimumInput = 3;

// Growable output that refuses any write that would take it past its limit,
// before anything of that write is kept.
class CappedSink {
public:
    explicit CappedSink(size_t limit) : limit_(limit) {}
    bool write(const unsigned char* bytes, size_t count) {
        // Compares against the room left, and the held size never exceeds limit, so nothing
        // overflows. Example: limit 100, held 90, count 11 is refused and nothing is appended.
        if (count > limit_ - bytes_.size()) return false;
        bytes_.append(reinterpret_cast<const char*>(bytes), count);
        return true;
    }
    std::string take() { return std::move(bytes_); }

private:
    size_t limit_;
    std::string bytes_;
};

class InflateStream {
public:
    // inflateEnd runs only when init succeeded. Copying is deleted so that one z_stream is
    // released exactly once.
    InflateStream() { ok_ = inflateInit2(&stream_, kRawDeflateWindowBits) == Z_OK; }
    ~InflateStream() {
        if (ok_) inflateEnd(&stream_);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    bool ok() const { return ok_; }
    z_stream& get() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

bool hasZlibHeader(std::string_view data) {
    if (data.size() < 2) return false;
    auto first = static_cast<unsigned char>(data[0]);
    auto second = static_cast<unsigned char>(data[1]);
    // Compression method 8 in the low nibble, and the two bytes read as a big-endian number
    // divisible by 31. Example: 0x78 0x9C gives 30876 = 31 × 996.
    return (first & 0x0F) == 8 && (first * 256 + second) % 31 == 0;
}

}  // namespace

std::optional<std::string> inflateRawCapped(std::string_view data, size_t limit) {
    InflateStream inflater;
    if (!inflater.ok()) return std::nullopt;
    z_stream& stream = inflater.get();
    CappedSink sink(limit);
    std::array<unsigned char, kChunkSize> chunk;
    auto* next = reinterpret_cast<const unsigned char*>(data.data());
    size_t remaining = data.size();
    for (;;) {
        // New input is fed only once zlib has used up the last piece. Each piece is capped at
        // UINT_MAX because avail_in is a uInt.
        if (stream.avail_in == 0 && remaining > 0) {
            auto feed = static_cast<uInt>(std::min<size_t>(remaining, UINT_MAX));
            stream.next_in = const_cast<unsigned char*>(next);
            stream.avail_in = feed;
            next += feed;
            remaining -= feed;
        }
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        int status = inflate(&stream, Z_NO_FLUSH);
        size_t produced = chunk.size() - stream.avail_out;
        // Output is written before the status is examined, so bytes produced together with stream
        // end or a data error are kept.
        if (produced > 0 && !sink.write(chunk.data(), produced)) throw PdfBeyondDecodeLimitError();
        if (status == Z_STREAM_END) break;
        if (status == Z_DATA_ERROR) break;  // damaged data: keep what came before it
        if (status == Z_MEM_ERROR || status == Z_STREAM_ERROR || status == Z_NEED_DICT) return std::nullopt;
        // No progress with all input consumed: if nothing remains to feed, the stream was cut
        // short and the partial output stands; otherwise the loop feeds more.
        if (status == Z_BUF_ERROR || (produced == 0 && stream.avail_in == 0)) {
            if (stream.avail_in == 0 && remaining == 0) break;  // input cut short
        }
    }
    std::string output = sink.take();
    // Empty output from three or more input bytes counts as failure, so the caller tries the other
    // form or throws. Inputs of zero to two bytes give an empty string.
    if (output.empty() && data.size() >= kEmptyOutputMinimumInput) return std::nullopt;
    return output;
}

std::string inflateWithLimit(std::string_view data, size_t limit) {
    if (hasZlibHeader(data)) {
        // If the header-stripped decode gives nothing, the whole data is retried as raw. A limit
        // error from the first attempt propagates with no retry.
        if (auto output = inflateRawCapped(data.substr(2), limit)) return std::move(*output);
    }
    if (auto output = inflateRawCapped(data, limit)) return std::move(*output);
    throw UserMessageError(ErrorKind::damaged, "A compressed PDF stream is damaged or too large.");
}

}  // namespace quillet
