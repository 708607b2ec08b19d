# One target carries the build settings that every target of the project shares.
add_library(quenlith_settings INTERFACE)
target_compile_features(quenlith_settings INTERFACE cxx_std_20)
target_compile_options(quenlith_settings INTERFACE -Wall -Wextra -Wpedantic -Werror)
target_compile_definitions(quenlith_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_KEYWORDS)
if(QUENLITH_SANITIZE)
  target_compile_options(quenlith_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(quenlith_settings INTERFACE -fsanitize=address,undefined)
endif()
