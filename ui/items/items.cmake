# Placing items on the page: the add-items card, the chips, the overlays.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
