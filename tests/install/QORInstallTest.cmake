# Installs the build tree into a fresh prefix, builds the client project against it and runs it.
#
# cmake -DQOR_BUILD_DIR=... -DQOR_SOURCE_DIR=... -DQOR_CLIENT_SOURCE=... -DQOR_GENERATOR=...
#       -DQOR_MAKE_PROGRAM=... -DQOR_CXX_COMPILER=... -DQOR_BUILD_TYPE=... -DQOR_VERSION=...
#       -DQOR_CLIENT_CXX_FLAGS=... -DQOR_CLIENT_LINKER_FLAGS=... -DQOR_PLATFORM_TARGETS=a,b,...
#       -DQOR_LIBDIR=lib -DQOR_INCLUDEDIR=include -DQOR_DATADIR=share -P QORInstallTest.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var QOR_BUILD_DIR QOR_SOURCE_DIR QOR_CLIENT_SOURCE QOR_GENERATOR QOR_CXX_COMPILER QOR_VERSION
            QOR_LIBDIR QOR_INCLUDEDIR QOR_DATADIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} is not given")
  endif()
endforeach()
string(REPLACE "," ";" QOR_PLATFORM_TARGETS "${QOR_PLATFORM_TARGETS}")

# A fresh folder of our own, never one that exists already.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temp_root "$ENV{TMPDIR}")
else()
  set(temp_root "/tmp")
endif()
while(TRUE)
  string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 suffix)
  set(temp "${temp_root}/qor-install-test-${suffix}")
  if(NOT EXISTS "${temp}")
    break()
  endif()
endwhile()
file(MAKE_DIRECTORY "${temp}")
set(prefix "${temp}/prefix")
set(client_build "${temp}/client-build")

function(qor_fail text)
  file(REMOVE_RECURSE "${temp}")
  message(FATAL_ERROR "${text}")
endfunction()

# Runs one step; its output goes to the test's log, and a non-zero exit fails the test.
# The step's output is left in QOR_STEP_OUTPUT.
function(qor_step name)
  message(STATUS "=== ${name}: ${ARGN}")
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT rc STREQUAL "0")
    qor_fail("${name} failed (${rc})")
  endif()
  set(QOR_STEP_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

function(qor_expect name output)
  foreach(pattern IN LISTS ARGN)
    if(NOT output MATCHES "${pattern}")
      qor_fail("${name}: no line matches '${pattern}'")
    endif()
  endforeach()
  if(output MATCHES "runtime error|AddressSanitizer|LeakSanitizer")
    qor_fail("${name}: the sanitizers reported a fault")
  endif()
endfunction()

# 1. Install.
set(config_args "")
if(QOR_BUILD_TYPE)
  set(config_args --config "${QOR_BUILD_TYPE}")
endif()
qor_step("install" "${CMAKE_COMMAND}" --install "${QOR_BUILD_DIR}" --prefix "${prefix}" ${config_args})

set(package_dir "${prefix}/${QOR_LIBDIR}/cmake/QOR3DAppImmersiveDialog")
foreach(file
    "${package_dir}/QOR3DAppImmersiveDialogConfig.cmake"
    "${package_dir}/QOR3DAppImmersiveDialogConfigVersion.cmake"
    "${package_dir}/QOR3DAppImmersiveDialogTargets.cmake"
    "${prefix}/${QOR_LIBDIR}/libQOR3DAppImmersiveDialog.so"
    "${prefix}/${QOR_INCLUDEDIR}/QOR3DAppImmersiveDialog/QOR3DAppImmersiveDialogExport.h"
    "${prefix}/${QOR_INCLUDEDIR}/QORPlatform/QOROMModule.h"
    "${prefix}/${QOR_DATADIR}/QOR3DAppImmersiveDialog/resources")
  if(NOT EXISTS "${file}")
    qor_fail("the installation lacks ${file}")
  endif()
endforeach()
foreach(target IN LISTS QOR_PLATFORM_TARGETS)
  if(NOT EXISTS "${prefix}/${QOR_LIBDIR}/lib${target}.so")
    qor_fail("the installation lacks the platform library lib${target}.so")
  endif()
endforeach()

# The installed package must stand on its own, without the tree it was built in.
file(GLOB_RECURSE package_files "${package_dir}/*.cmake")
foreach(file IN LISTS package_files)
  file(READ "${file}" text)
  foreach(tree "${QOR_BUILD_DIR}" "${QOR_SOURCE_DIR}")
    string(FIND "${prefix}" "${tree}/" prefix_in_tree)
    string(FIND "${text}" "${tree}/" at)
    if(prefix_in_tree EQUAL -1 AND NOT at EQUAL -1)
      qor_fail("${file} refers to ${tree}")
    endif()
  endforeach()
endforeach()

# 2. Configure and build the client with the same compiler and flags.
file(WRITE "${temp}/client-cache.cmake"
  "set(CMAKE_CXX_COMPILER \"${QOR_CXX_COMPILER}\" CACHE FILEPATH \"\")\n"
  "set(CMAKE_BUILD_TYPE \"${QOR_BUILD_TYPE}\" CACHE STRING \"\")\n"
  "set(CMAKE_CXX_FLAGS \"${QOR_CLIENT_CXX_FLAGS}\" CACHE STRING \"\")\n"
  "set(CMAKE_EXE_LINKER_FLAGS \"${QOR_CLIENT_LINKER_FLAGS}\" CACHE STRING \"\")\n"
  "set(CMAKE_PREFIX_PATH \"${prefix}\" CACHE PATH \"\")\n"
  "set(CMAKE_FIND_USE_PACKAGE_REGISTRY OFF CACHE BOOL \"\")\n"
  "set(QOR_REQUIRED_VERSION \"${QOR_VERSION}\" CACHE STRING \"\")\n"
  "set(QOR_EXPECTED_PLATFORM_TARGETS \"${QOR_PLATFORM_TARGETS}\" CACHE STRING \"\")\n")
if(QOR_MAKE_PROGRAM)
  file(APPEND "${temp}/client-cache.cmake" "set(CMAKE_MAKE_PROGRAM \"${QOR_MAKE_PROGRAM}\" CACHE FILEPATH \"\")\n")
endif()
qor_step("configure the client" "${CMAKE_COMMAND}" -S "${QOR_CLIENT_SOURCE}" -B "${client_build}"
         -G "${QOR_GENERATOR}" -C "${temp}/client-cache.cmake")
string(REGEX REPLACE "([][+.*^$()|?\\\\])" "\\\\\\1" prefix_pattern "${prefix}")
qor_expect("configure the client" "${QOR_STEP_OUTPUT}"
  "QOR3DAppImmersiveDialog ${QOR_VERSION} found in ${prefix_pattern}/")
qor_step("build the client" "${CMAKE_COMMAND}" --build "${client_build}")

# 3. Run both programs with nothing but the installed files to find libraries in.
set(run "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH "ASAN_OPTIONS=detect_leaks=1"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
qor_step("run the client" ${run} "${client_build}/QOR3DAppClient")
qor_expect("run the client" "${QOR_STEP_OUTPUT}"
  "library module name: QOR3DAppImmersiveDialog\n"
  "QORLoadModule\\(QOR3DAppImmersiveDialog\\): S_OK\n"
  "loaded modules: [1-9][0-9]*\n"
  "module QOR3DAppImmersiveDialog: [0-9]+ registration entries\n"
  "navigation settings: [1-9][0-9]* ids, 0 wrong bounds\n")
qor_step("run the loader" ${run} "${client_build}/QOR3DAppLoader")
qor_expect("run the loader" "${QOR_STEP_OUTPUT}"
  "QORLoadModule\\(QOR3DAppImmersiveDialog\\): S_OK\n"
  "loaded modules: [1-9][0-9]*\n"
  "module QOR3DAppImmersiveDialog: [0-9]+ registration entries\n")

file(REMOVE_RECURSE "${temp}")
message(STATUS "installed, built and ran the client against ${prefix}")
