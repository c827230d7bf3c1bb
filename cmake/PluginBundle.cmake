# add_plugin_bundle(TARGET DIRECTORY dir EXECUTABLE name IDENTIFIER id
#                   DISPLAY_NAME text INFO text SOURCES ...)
# Builds a plugin bundle as the host loads it: DIRECTORY/Contents/Info.plist and
# the shared object DIRECTORY/Contents/MacOS/<EXECUTABLE>, whose only export is
# REALPluginMain.
set(PLUGIN_BUNDLE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR})

function(add_plugin_bundle target)
  cmake_parse_arguments(BUNDLE "" "DIRECTORY;EXECUTABLE;IDENTIFIER;DISPLAY_NAME;INFO" "SOURCES" ${ARGN})
  set(BUNDLE_VERSION 13.1)
  configure_file(${PLUGIN_BUNDLE_TEMPLATES}/Info.plist.in ${BUNDLE_DIRECTORY}/Contents/Info.plist @ONLY)
  add_library(${target} MODULE ${BUNDLE_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${BUNDLE_EXECUTABLE}
    PREFIX ""
    SUFFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${BUNDLE_DIRECTORY}/Contents/MacOS
    LINK_DEPENDS ${PLUGIN_BUNDLE_TEMPLATES}/plugin_exports.map)
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${PLUGIN_BUNDLE_TEMPLATES}/plugin_exports.map
    ${FONTSERVICES_NO_UNDEFINED})
endfunction()
