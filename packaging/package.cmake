# What the install adds for the desktop and the shell. Included from the top-level list after
# the program's own install rules.

# The same permissions whatever the umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Software centres find the program by this id; the launcher carries the same name.
set(QUORLIN_APP_ID org.example.quorlin)
install(FILES packaging/${QUORLIN_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Manual pages (written at build time by packaging/CMakeLists.txt).
if(QUORLIN_MAN_PAGES)
  install(DIRECTORY DESTINATION share/man/man1 COMPONENT man)
  install(CODE "set(QUORLIN_MAN_PAGES \"${QUORLIN_MAN_PAGES}\")
                set(QUORLIN_PKGDIR ${QUORLIN_INSTALL_PKGDIR})" COMPONENT man)
  install(SCRIPT packaging/man/install-man-pages.cmake COMPONENT man)
endif()

# Bash completion for quorlin-cli, where bash-completion looks. Its completionsdir lies under
# its own prefix (/usr): the same path under ours puts it there for a /usr install, and in a
# folder bash-completion also reads for /usr/local (XDG_DATA_DIRS) and ~/.local (its user
# folder) installs.
set(completions share/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(bash_completions bash-completion completionsdir)
  pkg_get_variable(bash_completion_prefix bash-completion prefix)
  if(bash_completions AND bash_completion_prefix)
    string(FIND "${bash_completions}" "${bash_completion_prefix}/" at)
    if(at EQUAL 0)
      string(LENGTH "${bash_completion_prefix}/" skip)
      string(SUBSTRING "${bash_completions}" ${skip} -1 completions)
    else()
      set(completions "${bash_completions}")
    endif()
  endif()
endif()
set(QUORLIN_BASH_COMPLETION_DIR "${completions}" CACHE STRING
    "Where the bash completion of quorlin-cli is installed (relative: under the prefix)")
install(FILES packaging/completion/quorlin-cli DESTINATION ${QUORLIN_BASH_COMPLETION_DIR})
