# Installing the game: the programs in bin/, what they read in
# share/pellory-hair-salon/ (the assets and the art painted at build time), and what
# a desktop needs to list it: the launcher entry, its icons, the AppStream
# metadata and the manual pages. The installed salon finds its assets without
# --assets (Application::FindAssetsFolder looks in ../share/pellory-hair-salon/).
# A player's data folder and pictures album are never part of an install.
include(GNUInstallDirs)
set(SALON_SHARE ${CMAKE_INSTALL_DATADIR}/pellory-hair-salon)
set(SALON_APP_ID com.pellory.HairSalon)

# What was put where, and the folders the install made, kept in the prefix so
# that an uninstall (cmake/Uninstall.cmake) removes exactly that, whatever was
# built since. A package (DESTDIR set) is removed by its package manager instead.
set(salon_folders ${CMAKE_INSTALL_BINDIR} ${SALON_SHARE} ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DATADIR}/doc/pellory-hair-salon)
foreach(size 48 128 256 512)
  list(APPEND salon_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "
  if(NOT DEFINED ENV{DESTDIR})
    set(created \"\")
    set(kept \"\${CMAKE_INSTALL_PREFIX}/${SALON_SHARE}/created-folders.txt\")
    if(EXISTS \"\${kept}\")
      file(STRINGS \"\${kept}\" created)
    endif()
    foreach(folder ${salon_folders})
      set(path \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
      while(NOT EXISTS \"\${path}\" AND NOT path STREQUAL CMAKE_INSTALL_PREFIX)
        list(APPEND created \"\${path}\")
        get_filename_component(path \"\${path}\" DIRECTORY)
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES created)
    set(SALON_CREATED_FOLDERS \"\${created}\")
  endif()
")

install(TARGETS salon salon-style RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${SALON_SHARE}/assets PATTERN desktop EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/generated/ DESTINATION ${SALON_SHARE}/generated)

# The entry names the installed program by its full path, so the launcher, the
# link scheme and the reminder start this copy whatever the PATH holds.
install(CODE "
  file(READ \"${PROJECT_SOURCE_DIR}/assets/desktop/pellory-hair-salon.desktop\" entry)
  string(REPLACE \"Exec=salon\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/salon\" entry \"\${entry}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/install/pellory-hair-salon.desktop\" \"\${entry}\")
")
install(FILES ${CMAKE_BINARY_DIR}/install/pellory-hair-salon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 48 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/bin/generated/icons/pellory-hair-salon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pellory-hair-salon.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/pellory-hair-salon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${SALON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the package's documents, compressed as Debian keeps them
# (gzip -n: no time stamp, so the same sources give the same bytes).
find_program(GZIP gzip REQUIRED)
set(salon_docs "")
function(salon_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND ${GZIP} -9nc ${source} > ${output} DEPENDS ${source} VERBATIM)
  set(salon_docs ${salon_docs} ${output} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
salon_gzip(${PROJECT_SOURCE_DIR}/app/salon/salon.6 ${CMAKE_BINARY_DIR}/install/salon.6.gz)
salon_gzip(${PROJECT_SOURCE_DIR}/app/salon_style/salon-style.1 ${CMAKE_BINARY_DIR}/install/salon-style.1.gz)
salon_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/install/changelog.gz)
add_custom_target(salon_docs ALL DEPENDS ${salon_docs})
install(FILES ${CMAKE_BINARY_DIR}/install/salon.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/install/salon-style.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellory-hair-salon)

install(CODE "
  if(NOT DEFINED ENV{DESTDIR})
    set(share \"\${CMAKE_INSTALL_PREFIX}/${SALON_SHARE}\")
    string(REPLACE \";\" \"\\n\" files \"\${CMAKE_INSTALL_MANIFEST_FILES}\")
    file(WRITE \"\${share}/installed-files.txt\" \"\${files}\\n\")
    string(REPLACE \";\" \"\\n\" folders \"\${SALON_CREATED_FOLDERS}\")
    file(WRITE \"\${share}/created-folders.txt\" \"\${folders}\\n\")
  endif()
")

include(cmake/Package.cmake)
