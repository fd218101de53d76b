# Where the game goes when installed, and the packages cpack makes.
#
# The executable finds its assets beside itself (the build tree, through the link made below) or
# at the same place relative to itself as they are installed, so an unpacked archive or a moved
# prefix runs as well as the .deb.
include(GNUInstallDirs)

set(HF_ASSET_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/heartflow)
# The path from the installed executable to the installed assets, "../share/heartflow".
file(RELATIVE_PATH HF_INSTALLED_ASSETS /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${HF_ASSET_INSTALL_DIR})
target_compile_definitions(heartflow PRIVATE
  HF_VERSION="${PROJECT_VERSION}"
  HF_INSTALLED_ASSETS="${HF_INSTALLED_ASSETS}")

# The build tree's layout: assets/ beside the executable, a link so edits show without a build.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)

install(TARGETS heartflow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The whole tree, so new asset folders are installed without a change here.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${HF_ASSET_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/heartflow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/heartflow.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Bitmap icons for desktops that do not draw SVG, rendered from the same picture at build time.
add_executable(hf_render_icon ${CMAKE_SOURCE_DIR}/packaging/render_icon.cpp)
target_link_libraries(hf_render_icon PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
set(HF_ICON_SIZES 32 48 64 128 256)
set(HF_ICON_PNGS)
foreach(size ${HF_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/heartflow.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND hf_render_icon ${CMAKE_SOURCE_DIR}/packaging/heartflow.svg ${size} ${png}
    DEPENDS hf_render_icon ${CMAKE_SOURCE_DIR}/packaging/heartflow.svg
    COMMENT "Rendering the ${size}px icon")
  list(APPEND HF_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(heartflow_icons ALL DEPENDS ${HF_ICON_PNGS})

set(CPACK_PACKAGE_NAME heartflow)
set(CPACK_PACKAGE_VENDOR "Heartflow")
set(CPACK_PACKAGE_CONTACT "Heartflow developers <heartflow@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_FILE_NAME heartflow-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the executable links come from dpkg-shlibdeps; the font is read by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
