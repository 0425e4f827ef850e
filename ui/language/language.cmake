# The interface's language: the translations of our texts, the languages on
# offer, the choice kept in the secure store, and Qt's own side of it.
quillet_folder_sources(sources)
add_library(quillet_ui_language STATIC ${sources})
set_target_properties(quillet_ui_language PROPERTIES AUTOMOC ON)
quillet_include_root(quillet_ui_language PUBLIC)
target_link_libraries(quillet_ui_language PUBLIC quillet_assets quillet_secure_store Qt6::Core Qt6::Gui)
