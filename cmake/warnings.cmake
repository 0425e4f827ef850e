# Warnings for every target of ours; CI turns them into errors.
add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion)
# GCC 12 reports std::variant members as maybe-uninitialized at -O2 where they are not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
if(QUILLET_WERROR)
  add_compile_options(-Werror)
endif()

if(QUILLET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Fuzzing builds instrument every library for coverage, not only the targets.
if(QUILLET_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
