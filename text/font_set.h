#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/user_message_error.h"
#include "fonts/truetype_font.h"

struct hb_font_t;

namespace quillet {

// A font that writes what the primary font cannot, and the scripts it is for
// (ISO 15924 codes: "Arab", "Cyrl", "Hani").
struct FallbackFont {
    std::string name;
    std::string file;
    std::uint32_t faceIndex = 0;
    std::vector<std::string> scripts;
};

// The primary font and the fallback fonts of a session. A fallback is read
// and parsed the first time a text needs it, so text the primary font writes
// never opens one. Safe to use from several threads.
class FontSet {
public:
    FontSet(std::shared_ptr<const TrueTypeFont> primary, std::vector<FallbackFont> fallbacks);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The primary font, then the fallbacks in their order.
    std::size_t size() const { return 1 + fallbacks_.size(); }
    std::string_view name(std::size_t index) const;

    // The font, read on first use. A fallback whose file is missing or
    // damaged raises UserMessageError naming it, every time it is asked for.
    const TrueTypeFont& font(std::size_t index);
    // Whether the font has a glyph for the code point; a font that cannot be
    // read has none, and its sentence is kept for loadFailure.
    bool has(std::size_t index, char32_t codePoint);
    // The error of the first font asked for so far that could not be read.
    std::optional<UserMessageError> loadFailure() const;

    // The order in which fonts are tried for a character of a script: the
    // primary, the fallbacks made for the script, then the other fallbacks.
    std::vector<std::size_t> candidates(std::string_view script) const;

    // The HarfBuzz font of a fallback, in its font units; made on first use.
    hb_font_t* shapingFont(std::size_t index);

private:
    struct Loaded;
    Loaded& loaded(std::size_t index);

    std::shared_ptr<const TrueTypeFont> primary_;
    std::vector<FallbackFont> fallbacks_;
    std::vector<std::unique_ptr<Loaded>> loaded_;
    mutable std::mutex mutex_;
};

}  // namespace quillet
