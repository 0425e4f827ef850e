# The drawing pad for signatures and initials.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
