# The editor screen: the page area and its toolbar, the side panel, the
# bottom bar and sheet.
quillet_folder_sources(sources)
target_sources(quillet_widgets PRIVATE ${sources})
