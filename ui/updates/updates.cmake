# The update check: this build's version against the one in the download
# folder.

# Where the update check looks for "quillet-app.version". The default names a
# reserved example domain so that no real host is contacted by a build that
# did not choose one.
set(QUILLET_DOWNLOAD_BASE "https://downloads.example.com/quillet/downloads/"
    CACHE STRING "HTTPS address of the download folder; its path ends in /downloads/")
if(NOT QUILLET_DOWNLOAD_BASE MATCHES "^https://[^/]+/(.*/)?downloads/$")
  message(FATAL_ERROR "QUILLET_DOWNLOAD_BASE must be an https:// address whose path ends in /downloads/")
endif()

quillet_folder_sources(sources)
add_library(quillet_ui_updates STATIC ${sources})
set_target_properties(quillet_ui_updates PROPERTIES AUTOMOC ON)
quillet_include_root(quillet_ui_updates PUBLIC updates/app_version.h)
target_compile_definitions(quillet_ui_updates PRIVATE QUILLET_DOWNLOAD_BASE="${QUILLET_DOWNLOAD_BASE}")
target_link_libraries(quillet_ui_updates PUBLIC Qt6::Core Qt6::Network)
