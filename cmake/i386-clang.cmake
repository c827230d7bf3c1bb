# The 32-bit build with clang, for the fuzzing configuration: the same
# multiarch tree as i386.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/i386.cmake)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
