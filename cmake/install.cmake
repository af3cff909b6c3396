# cmake --install <build> --prefix <dir>: headers under include/support, the
# library, qob.jar (and the word list) under share/qob, the tools, a CMake
# package (find_package(qob)) and a pkg-config file (qob.pc).
include(CMakePackageConfigHelpers)

set(QOB_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qob)

# qob.pc and the header with the back end's installed path are written at
# install time, so that they hold the prefix given to cmake --install,
# whatever the build was configured with. The prefix is checked before
# anything is installed (see the top CMakeLists.txt); the folders below it
# are known now.
foreach(dir "${CMAKE_INSTALL_LIBDIR}" "${CMAKE_INSTALL_INCLUDEDIR}")
  if(dir MATCHES "[$()\n\r]")
    message(FATAL_ERROR "qob.pc, the pkg-config file, cannot name \"${dir}\": it holds $, (, ) "
      "or a line break.")
  endif()
endforeach()
if(UNIX AND NOT APPLE)
  set(QOB_ENTRY_CHECK yes)
endif()
install(CODE "
  set(QOB_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(QOB_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(QOB_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(QOB_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(QOB_VERSION \"${PROJECT_VERSION}\")
  set(QOB_ENTRY_CHECK \"${QOB_ENTRY_CHECK}\")
  set(QOB_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(QOB_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install-paths.cmake\")")
install(FILES ${PROJECT_BINARY_DIR}/qob.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(FILES ${PROJECT_BINARY_DIR}/installed-jar.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/support/internal)

file(GLOB QOB_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/support/*.h)
install(FILES ${QOB_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/support)
# Of the library's internal headers only those a public one includes, and
# those they include in turn, go along, in a folder of their own: they are
# no interface and may change in any release.
set(QOB_INTERNAL_HEADERS)
set(QOB_HEADERS_TO_READ ${QOB_HEADERS})
while(QOB_HEADERS_TO_READ)
  list(POP_FRONT QOB_HEADERS_TO_READ header)
  file(STRINGS ${header} includes REGEX "^#include \"support/internal/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"support/internal/([^\"]+)\".*" "\\1" name "${line}")
    # That one is written at install time, above.
    if(name STREQUAL "installed-jar.h")
      continue()
    endif()
    set(internal ${PROJECT_SOURCE_DIR}/support/internal/${name})
    if(NOT internal IN_LIST QOB_INTERNAL_HEADERS)
      list(APPEND QOB_INTERNAL_HEADERS ${internal})
      list(APPEND QOB_HEADERS_TO_READ ${internal})
    endif()
  endforeach()
endwhile()
install(FILES ${QOB_INTERNAL_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/support/internal)
install(TARGETS support EXPORT qobTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(UNIX AND NOT APPLE)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/entry-check.ld DESTINATION ${CMAKE_INSTALL_LIBDIR}/qob)
endif()
if(QOB_TOOLS)
  install(TARGETS ${QOB_TOOL_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT qobTargets NAMESPACE qob:: DESTINATION ${QOB_PACKAGE_DIR})
set(QOB_INSTALLED_JAR ${CMAKE_INSTALL_DATADIR}/qob/qob.jar)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qobConfig.cmake.in
  ${PROJECT_BINARY_DIR}/qobConfig.cmake
  INSTALL_DESTINATION ${QOB_PACKAGE_DIR}
  PATH_VARS QOB_INSTALLED_JAR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qobConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/qobConfig.cmake
  ${PROJECT_BINARY_DIR}/qobConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/qob-add-program.cmake
  ${PROJECT_SOURCE_DIR}/cmake/qob-place-backend.cmake
  DESTINATION ${QOB_PACKAGE_DIR})
