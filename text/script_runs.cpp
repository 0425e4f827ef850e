/*
 * Assigns each code point a HarfBuzz script and turns script tags into the four-letter names
 * FontSet::candidates matches.
 */
#include "text/script_runs.h"

#include <hb.h>

namespace quillet {

namespace {

bool isShared(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

}  // namespace

// A shared character takes the script of the last own-script character before it. Shared
// characters before the first own one take its script, and with none at all they stay
// HB_SCRIPT_COMMON. "(" then an Arabic letter gives both Arabic, "(" still marked shared.
std::vector<CharacterScript> characterScripts(const std::vector<CodePoint>& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<CharacterScript> scripts(text.size());
    std::uint32_t current = HB_SCRIPT_COMMON;
    bool seenOwn = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, text[i].value);
        if (!isShared(script)) {
            if (!seenOwn)  // the shared characters that led up to it join it
                for (std::size_t j = 0; j < i; ++j) scripts[j].tag = script;
            current = script;
            seenOwn = true;
        }
        scripts[i] = {isShared(script) ? current : static_cast<std::uint32_t>(script), isShared(script)};
    }
    return scripts;
}

std::string scriptName(std::uint32_t tag) {
    char name[4];
    hb_tag_to_string(tag, name);
    // hb_tag_to_string writes four characters and no terminator, hence the explicit length.
    return std::string(name, 4);
}

}  // namespace quillet
