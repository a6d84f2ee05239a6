# What `cmake --install` puts where, in the GNU directories (GNUInstallDirs):
#   lib/      libdezedaza.so.1.0.0 (soname libdezedaza.so.1) with its links, and beside it the
#             form library libRavuzuve.so, where the report library looks for it
#   include/  dezedaza/dezedaza.h
#   bin/      dezedaza-host, dezedaza-gen
#   lib/cmake/Dezedaza/, lib/pkgconfig/dezedaza.pc   for find_package(Dezedaza) and pkg-config
#   share/dezedaza/   the default forms and templates, as the library writes them to a station
#   share/man/man1/, share/doc/dezedaza/   manual pages, LICENSE, CHANGELOG.md and templates.md
include(CMakePackageConfigHelpers)

set(DZ_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Dezedaza)

install(TARGETS dezedaza EXPORT DezedazaTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/dezedaza/dezedaza.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/dezedaza)
install(TARGETS Ravuzuve LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS dezedaza-host dezedaza-gen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT DezedazaTargets NAMESPACE Dezedaza:: DESTINATION ${DZ_CMAKE_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/install/DezedazaConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/install/DezedazaConfig.cmake
                              INSTALL_DESTINATION ${DZ_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/install/DezedazaConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/install/DezedazaConfig.cmake
              ${PROJECT_BINARY_DIR}/install/DezedazaConfigVersion.cmake
        DESTINATION ${DZ_CMAKE_PACKAGE_DIR})

# dezedaza.pc finds the prefix from its own place, as the CMake package does, so that an
# installation moved with --prefix or DESTDIR stays usable.
set(DZ_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH DZ_PKGCONFIG_TO_PREFIX /prefix/${DZ_PKGCONFIG_DIR} /prefix)
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(DZ_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(DZ_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/install/dezedaza.pc.in ${PROJECT_BINARY_DIR}/install/dezedaza.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/install/dezedaza.pc DESTINATION ${DZ_PKGCONFIG_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/src/templates/defaults/forms.list
              ${PROJECT_SOURCE_DIR}/src/templates/defaults/webforms.list
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dezedaza)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/templates/defaults/forms ${PROJECT_SOURCE_DIR}/src/templates/defaults/webforms
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dezedaza)
install(FILES ${PROJECT_SOURCE_DIR}/man/dezedaza-host.1 ${PROJECT_SOURCE_DIR}/man/dezedaza-gen.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/docs/templates.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
