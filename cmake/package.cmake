# `cmake --build build --target package` makes a Debian package of the installed layout.
# The libraries the binaries link come from dpkg-shlibdeps; the rest are what the program
# loads at run time without linking it: the audio back end, the IPA and print fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenlith)
set(CPACK_PACKAGE_VENDOR "Quenlith")
set(CPACK_PACKAGE_CONTACT "${QUENLITH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUENLITH_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${QUENLITH_SUMMARY}")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Quenlith is a desktop program for speech-language clinicians and\n\
child-phonology researchers: a speech sample is entered word by word (gloss,\n\
target, transcription, code, remark) on a phonetic keyboard, with targets\n\
proposed from a phonetic dictionary, beside the recording. Samples are the\n\
analysis program KT's files, byte for byte.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-sil-doulos, fonts-sil-charis, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS 
    "shared-mime-info, desktop-file-utils, pocketsphinx-en-us")
include(CPack)
