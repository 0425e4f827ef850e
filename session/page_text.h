#pragma once

#include <QFuture>
#include <string>

#include "session/engine_document.h"

namespace quillet {

// The page's characters in the engine's order; empty when the page or its
// text cannot be loaded.
QFuture<std::u32string> extractPageText(const EngineDocument& document, int pageIndex);

}  // namespace quillet
