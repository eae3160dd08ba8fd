# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the manual pages made at build time, naming the folder the program is installed to,
# compressed as Debian wants them (gzip -9n: best compression, no name or time stamp).
#   QUORLIN_MAN_PAGES: the pages; QUORLIN_PKGDIR: the program's folder under the prefix
#   The folder itself is made by an install(DIRECTORY) rule, with the usual permissions.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25) # the install script itself runs with no policies set
set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/man/man1")
set(pkgdir "${CMAKE_INSTALL_PREFIX}/${QUORLIN_PKGDIR}")
# Hyphens escaped as help2man writes the rest of the page, and never hyphenated itself (\%),
# so that it can be copied from the page as it stands.
string(REPLACE "-" "\\-" pkgdir "${pkgdir}")
set(pkgdir "\\%${pkgdir}")
find_program(QUORLIN_GZIP gzip)
foreach(page IN LISTS QUORLIN_MAN_PAGES)
  get_filename_component(name "${page}" NAME)
  file(READ "${page}" text)
  string(REPLACE "@QUORLIN_PKGDIR@" "${pkgdir}" text "${text}")
  file(WRITE "${dir}/${name}" "${text}")
  file(CHMOD "${dir}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(QUORLIN_GZIP)
    execute_process(COMMAND "${QUORLIN_GZIP}" -9nf "${dir}/${name}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip failed on ${dir}/${name}")
    endif()
    string(APPEND name ".gz")
  endif()
  message(STATUS "Installing: ${dir}/${name}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${dir}/${name}")
endforeach()
cmake_policy(POP)
