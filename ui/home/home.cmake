# The home screen and choosing a PDF.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chosen_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_chooser.cpp
)
