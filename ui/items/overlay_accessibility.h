#pragma once

namespace quillet {

// Tells assistive technologies what the page's overlays are: a field marker
// is a button when it can be filled, static otherwise; an item says when it
// is selected. Installed once, at start-up.
void installOverlayAccessibility();

}  // namespace quillet
