# One target carries the build settings that every target of the project shares.
add_library(quenlith_settings INTERFACE)
target_compile_features(quenlith_settings INTERFACE cxx_std_20)
target_compile_options(quenlith_settings INTERFACE -Wall -Wextra -Wpedantic -Werror)
target_compile_options(quenlith_settings INTERFACE -Wshadow -Wsign-conversion -Wold-style-cast
  -Wno-error=shadow -Wno-error=sign-conversion -Wno-error=old-style-cast)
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
