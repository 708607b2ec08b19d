# One target carries the build settings that every target of the project shares.
add_library(quenlith_settings INTERFACE)
target_compile_features(quenlith_settings INTERFACE cxx_std_20)
target_compile_options(quenlith_settings INTERFACE -Wall -Wextra -Wpedantic -Werror)
# A shadowed name, a sign that changes silently and a C cast are errors in the project's own
# code; Qt, GoogleTest, Google Benchmark and PocketSphinx come in as system headers, whose
# warnings do not count. A signed index or count crossing into a container or Qt goes through
# core/checked_cast.h (toIndex, checkedCast), which refuses a value the target cannot hold.
# GCC's reading of these warnings is the one the code is held to; clang's (the fuzz build)
# differs in what it counts.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(quenlith_settings INTERFACE -Werror=shadow -Werror=sign-conversion
    -Werror=old-style-cast)
endif()
target_compile_definitions(quenlith_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_KEYWORDS)
if(QUENLITH_SANITIZE)
  target_compile_options(quenlith_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(quenlith_settings INTERFACE -fsanitize=address,undefined)
endif()
# Debian's hardening: checked buffer functions, stack protection, and a read-only relocation
# table bound at start-up. Fortified functions need the optimiser, so Debug builds go without.
if(NOT QUENLITH_SANITIZE AND NOT QUENLITH_FUZZ)
  target_compile_options(quenlith_settings INTERFACE -fstack-protector-strong -Wformat
                         -Werror=format-security)
  target_compile_definitions(quenlith_settings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(quenlith_settings INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
