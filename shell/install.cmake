# Installation: one program folder with the viewer, zoriva-list, the help library and the
# icon file (the program finds the last two in its own folder), links to both programs in
# bin/, a desktop entry and its icon, the AppStream metainfo and the manual pages.
include(GNUInstallDirs)
set(ZORIVA_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/zoriva)
install(TARGETS zoriva zoriva-list RUNTIME DESTINATION ${ZORIVA_PROGRAM_DIR})
foreach(data ZORIVA.HLP MIRDO.ICO)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../res/${data})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/../res/${data} DESTINATION ${ZORIVA_PROGRAM_DIR})
  endif()
endforeach()
install(CODE "
  foreach(program zoriva zoriva-list)
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${link}\")
    # The link's target depends only on the two folders under the prefix; a root of our
    # own keeps a relative prefix (cmake --install --prefix DIR) working.
    file(RELATIVE_PATH target \"/${CMAKE_INSTALL_BINDIR}\" \"/${ZORIVA_PROGRAM_DIR}/\${program}\")
    file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing link: \${link} -> \${target}\")
  endforeach()
")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../res/desktop/zoriva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../res/desktop/zoriva.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../res/desktop/org.zoriva.Zoriva.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../docs/man/zoriva.1 ${CMAKE_CURRENT_LIST_DIR}/../docs/man/zoriva-list.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
