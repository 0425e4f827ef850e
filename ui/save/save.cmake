# Saving: the save card, the save flow and writing the signed copy.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
