# The shell: start-up, the theme, the frame with its app bar, the notices,
# the language picker and the update button.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
