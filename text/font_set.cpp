/*
 * Holds the primary font and lazily loaded fallbacks behind one mutex. On first request, loaded()
 * reads and parses a fallback's file and keeps either the font or a user-facing error in its slot,
 * so a bad file is never read twice. font() and has() go through that slot, and shapingFont() adds
 * HarfBuzz objects to it. loadFailure() scans only the slots already made.
 */
#include "text/font_set.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

#include "errors/user_message_error.h"

namespace quillet {

namespace {

// Far above any font shipped; a larger file is not read at all.
constexpr std::uintmax_t kMaxFontFileSize = 64u << 20;

// Opened at the end (ios::ate) so tellg gives the size. A file that cannot be opened or read in
// full, or that is over 64 << 20 = 67,108,864 bytes, gives nullopt, which loaded() reports as a
// missing font.
std::optional<std::vector<std::uint8_t>> readFontFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFontFileSize) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace

struct FontSet::Loaded {
    std::optional<TrueTypeFont> font;
    std::optional<UserMessageError> failure;
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* shaping = nullptr;

    // The body runs before the members are destroyed, so the HarfBuzz font, face and blob let go
    // of font's bytes before font itself goes.
    ~Loaded() {
        hb_font_destroy(shaping);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
};

FontSet::FontSet(std::shared_ptr<const TrueTypeFont> primary, std::vector<FallbackFont> fallbacks)
    : primary_(std::move(primary)), fallbacks_(std::move(fallbacks)) {
    // One empty slot per fallback: slot i holds font index i + 1, since index 0, the primary, is
    // never loaded here.
    loaded_.resize(fallbacks_.size());
}

FontSet::~FontSet() = default;

std::string_view FontSet::name(std::size_t index) const {
    return index == 0 ? std::string_view("PublicSans") : std::string_view(fallbacks_.at(index - 1).name);
}

FontSet::Loaded& FontSet::loaded(std::size_t index) {
    // Callers hold mutex_. Index 0 wraps to SIZE_MAX and, like any index past the fallbacks, makes
    // at() throw std::out_of_range.
    std::unique_ptr<Loaded>& slot = loaded_.at(index - 1);
    if (slot) return *slot;
    slot = std::make_unique<Loaded>();
    const FallbackFont& fallback = fallbacks_[index - 1];
    std::optional<std::vector<std::uint8_t>> bytes = readFontFile(fallback.file);
    if (!bytes) {
        slot->failure = UserMessageError(
            ErrorKind::fileAccess, "The " + fallback.name + " font that comes with Quillet is missing.");
        return *slot;
    }
    try {
        slot->font = parseTrueType(std::move(*bytes), fallback.faceIndex);
    } catch (const UserMessageError&) {
        slot->failure = UserMessageError(
            ErrorKind::damaged, "The " + fallback.name + " font that comes with Quillet is damaged.");
    }
    return *slot;
}

const TrueTypeFont& FontSet::font(std::size_t index) {
    if (index == 0) return *primary_;
    std::lock_guard lock(mutex_);
    Loaded& entry = loaded(index);
    // A copy of the stored failure is thrown on each call for this font.
    if (!entry.font) throw *entry.failure;
    return *entry.font;
}

bool FontSet::has(std::size_t index, char32_t codePoint) {
    if (index == 0) return primary_->glyphFor(codePoint).has_value();
    std::lock_guard lock(mutex_);
    const Loaded& entry = loaded(index);
    return entry.font && entry.font->glyphFor(codePoint).has_value();
}

std::optional<UserMessageError> FontSet::loadFailure() const {
    std::lock_guard lock(mutex_);
    // Slots are scanned by fallback index, so this is the first failed fallback in that order, not
    // the first to fail in time.
    for (const std::unique_ptr<Loaded>& entry : loaded_)
        if (entry && entry->failure) return entry->failure;
    return std::nullopt;
}

std::vector<std::size_t> FontSet::candidates(std::string_view script) const {
    // For example, with fallback 1 for Arab and fallback 2 for Cyrl, the script "Cyrl" gives {0,
    // 2, 1}; each group keeps the fallbacks' order.
    std::vector<std::size_t> order{0};
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < fallbacks_.size(); ++i) {
        const std::vector<std::string>& scripts = fallbacks_[i].scripts;
        const bool madeForIt = std::find(scripts.begin(), scripts.end(), script) != scripts.end();
        (madeForIt ? order : others).push_back(i + 1);
    }
    order.insert(order.end(), others.begin(), others.end());
    return order;
}

hb_font_t* FontSet::shapingFont(std::size_t index) {
    // font() runs before the lock is taken because it locks mutex_ itself, which is not recursive.
    // It also throws for an unreadable fallback before any HarfBuzz object is made.
    const TrueTypeFont& parsed = font(index);
    std::lock_guard lock(mutex_);
    if (index == 0) return nullptr;
    Loaded& entry = loaded(index);
    if (!entry.shaping) {
        const std::span<const std::uint8_t> bytes = parsed.bytes();
        // In READONLY mode with no destroy callback, the blob points into the parsed font's bytes
        // without copying them, so those bytes must outlive it.
        entry.blob =
            hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        entry.face = hb_face_create(entry.blob, fallbacks_[index - 1].faceIndex);
        entry.shaping = hb_font_create(entry.face);
        hb_ot_font_set_funcs(entry.shaping);
        // A scale equal to units per em makes HarfBuzz advances and offsets come out in font
        // units.
        const int scale = parsed.unitsPerEm();
        hb_font_set_scale(entry.shaping, scale, scale);
    }
    return entry.shaping;
}

}  // namespace quillet
