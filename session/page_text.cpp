/*
 * Turns the engine's missing page text into an empty string.
 */
#include "session/page_text.h"

namespace quillet {

QFuture<std::u32string> extractPageText(const EngineDocument& document, int pageIndex) {
    return document.engine().pageText(document.id(), pageIndex).then([](std::optional<std::u32string> text) {
        return text.value_or(std::u32string());
    });
}

}  // namespace quillet
