# Installation and the Debian packages: `telvarion` (the desktop program and its assets) and
# `telvarion-service` (the reference web service under systemd). scripts/package.sh drives it.
include(GNUInstallDirs)

set(TELVARION_VERSION "1.0" CACHE STRING "Version of the Debian packages")
# The packages' maintainer, in their control files and changelogs; a park that builds its own
# sets its address here.
set(TELVARION_MAINTAINER "Equipo de Telvarion <equipo@telvarion.example>" CACHE STRING "Maintainer of the Debian packages")
set(TELVARION_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")

# An installed program finds its assets and its video module from its own folder; one inside
# this build folder uses the build's (engine/core/ProgramFiles.h).
file(RELATIVE_PATH installed_assets "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/telvarion")
file(RELATIVE_PATH installed_modules "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/telvarion")
if(TARGET telvarion_desktop)
  target_compile_definitions(telvarion_desktop PRIVATE
    TELVARION_BUILD_DIR="${CMAKE_BINARY_DIR}" TELVARION_INSTALLED_ASSETS="${installed_assets}")
endif()
if(TARGET engine_ar_camera)
  target_compile_definitions(engine_ar_camera PRIVATE TELVARION_BUILD_DIR="${CMAKE_BINARY_DIR}"
    TELVARION_INSTALLED_VIDEO_MODULE="${installed_modules}/$<TARGET_FILE_NAME:engine_ar_video>")
endif()

if(TARGET telvarion)
  install(TARGETS telvarion RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT telvarion)
  install(TARGETS engine_ar_video LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/telvarion" COMPONENT telvarion)
  install(DIRECTORY "${TELVARION_ASSETS_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/telvarion" COMPONENT telvarion
    PATTERN "sample.json" EXCLUDE PATTERN "ui-sample.json" EXCLUDE)
  install(FILES "${TELVARION_PACKAGING_DIR}/telvarion.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT telvarion)
  install(FILES "${TELVARION_PACKAGING_DIR}/telvarion.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT telvarion)
endif()
install(TARGETS telvarion-service RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT telvarion-service)
install(FILES "${TELVARION_PACKAGING_DIR}/telvarion-service/telvarion-service.service"
  DESTINATION lib/systemd/system COMPONENT telvarion-service)
install(FILES "${TELVARION_PACKAGING_DIR}/telvarion-service/telvarion-service.conf"
  DESTINATION "${CMAKE_INSTALL_FULL_SYSCONFDIR}/telvarion-service" COMPONENT telvarion-service)

# Manual pages made from each program's --help (run through the emulator when cross-building;
# in UTF-8, for the Spanish text);
# scripts/package.sh builds the man_pages target before packing.
find_program(TELVARION_HELP2MAN help2man)
add_custom_target(man_pages)
function(telvarion_man_page program section summary)
  if(NOT TELVARION_HELP2MAN OR NOT TARGET ${program})
    return()
  endif()
  set(runner "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " runner)
    string(APPEND runner " ")
  endif()
  set(page "${CMAKE_BINARY_DIR}/man/${program}.${section}")
  set(out "${page}.gz")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND "${TELVARION_HELP2MAN}" --locale=C.UTF-8 --no-info --section=${section} --name=${summary}
            --version-string=${TELVARION_VERSION} --output=${page} "${runner}$<TARGET_FILE:${program}>"
    COMMAND gzip -9nf "${page}"
    DEPENDS ${program} VERBATIM)
  add_custom_target(man_${program} DEPENDS "${out}")
  add_dependencies(man_pages man_${program})
  install(FILES "${out}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}" COMPONENT ${program} OPTIONAL)
endfunction()
telvarion_man_page(telvarion 1 "la app del parque de esculturas, en ventana o sin ella")
telvarion_man_page(telvarion-service 8 "el servicio web de referencia de Telvarion")

# Each package's /usr/share/doc: its copyright and a changelog entry for the version built (a
# native package's history is the project's own; the date honours SOURCE_DATE_EPOCH).
string(TIMESTAMP built "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(package telvarion telvarion-service)
  set(doc "${CMAKE_BINARY_DIR}/doc/${package}")
  file(MAKE_DIRECTORY "${doc}")
  file(WRITE "${doc}/changelog" "${package} (${TELVARION_VERSION}) stable; urgency=medium\n\n"
    "  * Versión ${TELVARION_VERSION}, hecha con scripts/package.sh.\n\n -- ${TELVARION_MAINTAINER}  ${built}\n")
  execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
  install(FILES "${doc}/changelog.gz" "${TELVARION_PACKAGING_DIR}/copyright"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}" COMPONENT ${package})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telvarion)
set(CPACK_PACKAGE_VERSION "${TELVARION_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TELVARION_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL telvarion telvarion-service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries' package names come from dpkg-shlibdeps. A cross build finds the libraries in the
# arm64 root and their packages in the dpkg database scripts/package.sh makes for it there
# (DPKG_ADMINDIR and DEB_HOST_ARCH in cpack's environment).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING)
  string(REGEX REPLACE "^aarch64$" "arm64" CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE}" "${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
endif()

# Fonts and speech data are files, not libraries: the tool cannot see them.
set(CPACK_DEBIAN_TELVARION_PACKAGE_NAME telvarion)
set(CPACK_DEBIAN_TELVARION_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TELVARION_PACKAGE_DEPENDS "fonts-roboto-unhinted, fonts-dejavu-core, espeak-ng-data")
set(CPACK_COMPONENT_TELVARION_DESCRIPTION "la app de visita del parque de esculturas
Telvarion acompaña la visita a un parque de esculturas de mitos y leyendas:
cuenta con verificación por correo, reconoce las esculturas con la cámara,
guarda el progreso en el servicio web, lee las historias en voz alta y
tiene un catálogo con búsqueda. Funciona con ratón o pantalla táctil.")
set(CPACK_DEBIAN_TELVARION-SERVICE_PACKAGE_NAME telvarion-service)
set(CPACK_DEBIAN_TELVARION-SERVICE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_TELVARION-SERVICE_PACKAGE_DEPENDS "adduser, fonts-dejavu-core")
set(CPACK_COMPONENT_TELVARION-SERVICE_DESCRIPTION "servicio web de referencia de Telvarion
El servicio con el que habla la app de Telvarion: cuentas de visitantes con
verificación por correo, personajes, progreso y administración, sobre SQLite
o sobre una base PostgreSQL que comparten varias instancias.
Corre bajo systemd con su propio usuario del sistema; sus datos quedan en
/var/lib/telvarion-service y sus ajustes en /etc/telvarion-service.")
set(CPACK_DEBIAN_TELVARION-SERVICE_PACKAGE_CONTROL_EXTRA
  "${TELVARION_PACKAGING_DIR}/telvarion-service/conffiles"
  "${TELVARION_PACKAGING_DIR}/telvarion-service/postinst"
  "${TELVARION_PACKAGING_DIR}/telvarion-service/prerm"
  "${TELVARION_PACKAGING_DIR}/telvarion-service/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
