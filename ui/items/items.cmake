# Placing items on the page: the add-items card, the chips, the overlays.
