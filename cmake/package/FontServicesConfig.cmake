# find_package(FontServices): the imported target FontServices::host, the host
# runtime with its facade, 32-bit, linked to the platform library with its run
# path. FontServices_BUNDLE_DIR is the folder of the installed bundles.
get_filename_component(_fontservices_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(FontServices_BUNDLE_DIR "${_fontservices_prefix}/lib/fontservices")
set(_fontservices_framework
    "${FontServices_BUNDLE_DIR}/Frameworks/ApplicationServices.framework")

if(NOT TARGET FontServices::host)
  add_library(FontServices::host STATIC IMPORTED)
  set_target_properties(FontServices::host PROPERTIES
    IMPORTED_LOCATION "${_fontservices_prefix}/lib/libhost_runtime.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_fontservices_prefix}/include"
    INTERFACE_COMPILE_FEATURES cxx_std_17
    INTERFACE_COMPILE_OPTIONS -m32
    INTERFACE_LINK_OPTIONS "-m32;LINKER:-rpath,${_fontservices_framework}"
    INTERFACE_LINK_LIBRARIES
      "${_fontservices_prefix}/lib/libplatform_encodings.a;${_fontservices_framework}/ApplicationServices;ffi;dl;pthread")
endif()

unset(_fontservices_framework)
unset(_fontservices_prefix)
set(FontServices_FOUND TRUE)
