# Warnings for every target of the project; fatal when VELMORAN_WERROR is on (CI turns it on).
add_compile_options(-Wall -Wextra -Wpedantic)
# GCC 12 at -O3 takes the copy inside `"text" + std::string(...)` for one that may overlap
# (a false positive of its -Wrestrict, fixed in GCC 13): Debian 12's compiler would warn on every
# such line of a Release build. An overlap the warning would have caught fails the tests, which
# run under AddressSanitizer.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
if(VELMORAN_WERROR)
  add_compile_options(-Werror)
endif()
if(VELMORAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
