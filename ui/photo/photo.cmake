# A signature cut out of a photo.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
