# A Debian package of the installed layout (cpack -G DEB in the build folder):
# the program, PDFium, the font and the language files, with the libraries it
# links found by dpkg-shlibdeps and the Qt plug-ins it loads named by hand.
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR morvane)
set(CPACK_PACKAGE_CONTACT "morvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fill in and sign PDF documents on your own computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillet fills in PDF forms and signs PDF documents locally; nothing is uploaded. The signed copy keeps every byte of the opened file.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 5)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://downloads.example.com/quillet/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: the X11 and Wayland
# platform plug-ins and the WebP picture reader.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
# The stored language lives in the desktop's secret store; Qt's own texts of
# standard dialogs come from its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, qt6-translations-l10n, fonts-noto-core")
include(CPack)
