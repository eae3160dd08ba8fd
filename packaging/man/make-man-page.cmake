# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a program's manual page from its --help and --version (cmake -P, at build time).
#   -DHELP2MAN= -DPROGRAM= -DNAME_LINE= -DINCLUDE= -DWORK_DIR= -DOUTPUT=
# help2man takes only "or:" lines as further usage lines, so a wrapper joins a usage line that
# wraps onto the next and turns the program's indented usage lines into "or:" lines; the
# --version text, which starts with no "Usage:", passes as it is. The window's help names its
# own folder: the page gets a marker there, replaced with the installed folder when the page is
# installed. It names the user's data folder too: the program runs with a home of its own and
# no XDG_DATA_HOME, so the page says ~/.local/share/Quorlin/ whoever builds it, wherever their
# own data folder is.
cmake_minimum_required(VERSION 3.25)
get_filename_component(name "${PROGRAM}" NAME)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(wrapper "${WORK_DIR}/${name}")
file(WRITE "${wrapper}" "#!/bin/sh
out=$(env -u XDG_DATA_HOME HOME='${WORK_DIR}/home' '${PROGRAM}' \"$@\") || exit
printf '%s\\n' \"$out\" | awk -v name='${name} ' '
  usage && /^ *$/ { usage = 0 }
  NR == 1 && /^Usage:/ { usage = 1 }
  usage && NR > 1 && index($0, name) == 0 { sub(/^ +/, \"\"); line = line \" \" $0; next }
  { if (NR > 1) print line; line = $0 }
  END { print line }' | sed 's/^  *\\(${name} \\)/  or: \\1/'
")
file(CHMOD "${wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(
  COMMAND "${HELP2MAN}" --no-info "--name=${NAME_LINE}" "--include=${INCLUDE}" "${wrapper}"
  OUTPUT_VARIABLE page
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "help2man failed on ${PROGRAM} (${status}): ${errors}")
endif()
# As help2man writes it: hyphens escaped.
get_filename_component(dir "${PROGRAM}" DIRECTORY)
file(REAL_PATH "${dir}" dir)
string(REPLACE "-" "\\-" dir "${dir}")
string(REPLACE "${dir}/" "@QUORLIN_PKGDIR@/" page "${page}")
file(WRITE "${OUTPUT}.tmp" "${page}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
