# The fields card and the field editor.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
