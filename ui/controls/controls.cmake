# The reusable controls: cards, buttons, dialog parts, labels, icons,
# banners and the colours they are drawn in. Qt's widgets only: they know
# nothing of the application.
quillet_folder_sources(sources)
add_library(quillet_ui_controls STATIC ${sources})
set_target_properties(quillet_ui_controls PROPERTIES AUTOMOC ON)
quillet_include_root(quillet_ui_controls PUBLIC controls/style.h)
target_link_libraries(quillet_ui_controls PUBLIC Qt6::Widgets)
