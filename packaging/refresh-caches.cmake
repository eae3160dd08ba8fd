# SPDX-License-Identifier: GPL-3.0-or-later
# Run at the end of an install onto a live system: desktops that keep a cache of launchers or of
# icons see the new ones once that cache is rebuilt. Only caches that already exist are touched
# (creating one would hide whatever is installed there later without it), and nothing runs
# while an install is staged into DESTDIR for a package.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(share "${CMAKE_INSTALL_PREFIX}/share")
find_program(QUORLIN_ICON_CACHE_TOOL gtk-update-icon-cache)
if(QUORLIN_ICON_CACHE_TOOL AND EXISTS "${share}/icons/hicolor/icon-theme.cache")
  execute_process(COMMAND "${QUORLIN_ICON_CACHE_TOOL}" -q -t -f "${share}/icons/hicolor")
endif()
find_program(QUORLIN_DESKTOP_DB_TOOL update-desktop-database)
if(QUORLIN_DESKTOP_DB_TOOL AND EXISTS "${share}/applications/mimeinfo.cache")
  execute_process(COMMAND "${QUORLIN_DESKTOP_DB_TOOL}" -q "${share}/applications")
endif()
