# The home screen and choosing a PDF.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
