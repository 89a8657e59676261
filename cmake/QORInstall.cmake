# Installation of the CMake package: the exported targets, their config and version files.
include_guard(GLOBAL)
include(CMakePackageConfigHelpers)

set(QOR_PACKAGE QOR3DAppImmersiveDialog)
set(QOR_PACKAGE_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/${QOR_PACKAGE}")

# Every target of the export set: the platform areas, in layering order, then the library.
set(QOR_EXPORTED_PLATFORM_TARGETS ${QOR_PLATFORM_AREAS})
list(REMOVE_ITEM QOR_EXPORTED_PLATFORM_TARGETS "")
set(QOR_EXPORTED_TARGETS ${QOR_EXPORTED_PLATFORM_TARGETS} ${QOR_PACKAGE})

# Packages the exported interfaces name. Private links of a shared library stay out of its
# interface, so only a package a target links publicly (Namespace::Target, found as the
# package Namespace) needs a find_dependency in the config; nothing else is looked up there.
set(QOR_PACKAGE_DEPENDENCIES "")
foreach(target IN LISTS QOR_EXPORTED_TARGETS)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT interface)
    continue()
  endif()
  foreach(item IN LISTS interface)
    # Build-tree-only items are not exported; $<LINK_ONLY:x> still needs x's package.
    if(item MATCHES "^\\$<BUILD_INTERFACE:")
      continue()
    endif()
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST QOR_EXPORTED_TARGETS OR item MATCHES "^${QOR_PACKAGE}::")
      continue()
    endif()
    if(item MATCHES "^([A-Za-z0-9_.+-]+)::")
      list(APPEND QOR_PACKAGE_DEPENDENCIES "${CMAKE_MATCH_1}")
    elseif(TARGET "${item}")
      message(FATAL_ERROR "${target} links ${item} publicly, but ${item} is neither exported with "
                          "${QOR_PACKAGE} nor a namespaced target of an installed package")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES QOR_PACKAGE_DEPENDENCIES)
set(QOR_PACKAGE_FIND_DEPENDENCIES "")
foreach(dep IN LISTS QOR_PACKAGE_DEPENDENCIES)
  string(APPEND QOR_PACKAGE_FIND_DEPENDENCIES "find_dependency(${dep})\n")
endforeach()

install(EXPORT QOR3DAppImmersiveDialogTargets
  NAMESPACE ${QOR_PACKAGE}::
  FILE ${QOR_PACKAGE}Targets.cmake
  DESTINATION ${QOR_PACKAGE_CMAKE_DIR})

set(QOR_PACKAGE_RESOURCE_DIR "${CMAKE_INSTALL_DATADIR}/${QOR_PACKAGE}/resources")
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/${QOR_PACKAGE}Config.cmake.in
  ${CMAKE_BINARY_DIR}/package/${QOR_PACKAGE}Config.cmake
  INSTALL_DESTINATION ${QOR_PACKAGE_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR QOR_PACKAGE_RESOURCE_DIR)

# Before 1.0 every minor release may change the interface.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(QOR_VERSION_COMPATIBILITY SameMinorVersion)
else()
  set(QOR_VERSION_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(
  ${CMAKE_BINARY_DIR}/package/${QOR_PACKAGE}ConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY ${QOR_VERSION_COMPATIBILITY})

install(FILES
  ${CMAKE_BINARY_DIR}/package/${QOR_PACKAGE}Config.cmake
  ${CMAKE_BINARY_DIR}/package/${QOR_PACKAGE}ConfigVersion.cmake
  DESTINATION ${QOR_PACKAGE_CMAKE_DIR})
