# Byte-for-byte reproducible programs: two builds of one commit, in folders at
# different paths and at different times, give identical files.
#  - No build path in the programs: the sources' and the build's folders are
#    written as "." and "build" wherever the compiler records a file name.
#  - No link time in the PE header (the linker writes 0 there).
# Nothing else in our builds carries a time; the release script dates what it packs
# by SOURCE_DATE_EPOCH, the last commit's time.
add_compile_options(
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
