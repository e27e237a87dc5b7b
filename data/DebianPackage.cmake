# `cpack -G DEB` in a build folder packs what `cmake --install` installs into
# vude_VERSION_ARCH.deb, installed under /usr.
set(CPACK_PACKAGE_NAME vude)
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_CONTACT "Vude developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "screen designer for small pixel-matrix LCDs, and a movie maker of frames")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vude designs the screens of embedded devices with small pixel-matrix LCDs and writes the
C headers their firmware is built from; vudegen writes the same headers in build scripts.
reelmake and reelmake-cli assemble numbered BMP or TGA frames into an AVI, MP4, animated GIF
or animated WebP movie.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# dpkg-shlibdeps names the libraries the programs link. The windows need a Qt platform
# plugin as well, which no program links, and a player for reelmake's soundtrack button.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_STRIP_FILES ON)
include(CPack)
