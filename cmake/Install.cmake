# The installed package, for programs outside the tree:
#   lib/fontservices/     the two bundles and Frameworks/, laid out as in the
#                         build tree, so that the host finds the bundles beside
#                         the platform library's Frameworks folder
#   lib/, include/host/   the host runtime's libraries and headers
#   lib/cmake/FontServices/, lib/pkgconfig/fontservices-host.pc
#                         find_package(FontServices) and pkg-config, both
#                         carrying -m32, the libraries and the run path
set(FONTSERVICES_PACKAGE_DIR lib/fontservices)
set(FONTSERVICES_PACKAGE_VERSION 13.1)  # the bundles' version
set(FONTSERVICES_PACKAGE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/package)

install(DIRECTORY ${FONTSERVICES_BUNDLE_DIR} ${COMPANION_BUNDLE_DIR} ${FONTSERVICES_FRAMEWORKS_DIR}
        DESTINATION ${FONTSERVICES_PACKAGE_DIR} USE_SOURCE_PERMISSIONS)
# The bundles find the platform library from where they stand, not in the
# build tree.
foreach(bundle FontServices CFObjects)
  set(executable
      "${FONTSERVICES_PACKAGE_DIR}/${bundle}.bundle/Contents/MacOS/${bundle}")
  install(CODE "file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${executable}\"
                     NEW_RPATH \"\\\$ORIGIN/../../../Frameworks/ApplicationServices.framework\")")
endforeach()

install(TARGETS host_runtime platform_encodings ARCHIVE DESTINATION lib)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/include/host DESTINATION include)

# The prefix is known only when installing (cmake --install --prefix DIR).
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(version ${FONTSERVICES_PACKAGE_VERSION})
  configure_file(\"${FONTSERVICES_PACKAGE_TEMPLATES}/fontservices-host.pc.in\"
                 \"\$ENV{DESTDIR}\${prefix}/lib/pkgconfig/fontservices-host.pc\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/lib/pkgconfig/fontservices-host.pc\")")
# The package is 32-bit whatever the project that finds it: -m32 comes with
# the target, so a project configured for the machine's own compiler may use it.
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/FontServicesConfigVersion.cmake
                                 VERSION ${FONTSERVICES_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${FONTSERVICES_PACKAGE_TEMPLATES}/FontServicesConfig.cmake
              ${CMAKE_BINARY_DIR}/package/FontServicesConfigVersion.cmake
        DESTINATION lib/cmake/FontServices)
