# Warnings for every target of the project; fatal when VELMORAN_WERROR is on (CI turns it on).
add_compile_options(-Wall -Wextra -Wpedantic)
if(VELMORAN_WERROR)
  add_compile_options(-Werror)
endif()
if(VELMORAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
