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
