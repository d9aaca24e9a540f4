# The hardening the build asks of dpkg-buildflags, for the Debian package (debian/rules) and the
# builds outside it (the Makefile) alike: checked copies, stack canaries, and relocations made
# read-only once the tool is loaded.
export DEB_BUILD_MAINT_OPTIONS = hardening=+all
