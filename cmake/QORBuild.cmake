# Build helpers shared by every target: warnings, sanitizers, platform areas, tests.
include_guard(GLOBAL)

# Flags every target of ours gets; warnings become errors only in the dev preset.
function(qor_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QOR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# float-cast-overflow and float-divide-by-zero are not part of "undefined" in g++: they are named
# to catch a non-finite or out-of-range double turned into an int, and recovery is off for them too.
if(QOR_SANITIZE)
  set(QOR_SANITIZERS address,undefined,float-cast-overflow,float-divide-by-zero)
  add_compile_options(-fsanitize=${QOR_SANITIZERS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow,float-divide-by-zero)
  add_link_options(-fsanitize=${QOR_SANITIZERS})
endif()

# The platform areas, in the order of their layering; an area may depend only on areas before it.

# qor_add_platform_area(<area> TARGET <name> DEPENDS <area targets> [LIBS <other libs>] [SOURCES ...])
# One shared library per area, from every src/*.cpp of the area unless SOURCES are given. Its public headers are platform/<area>/include, installed flat
# under include/QORPlatform so that a client includes "QORBaseUnknown.h" whatever the area.
function(qor_add_platform_area area)
  cmake_parse_arguments(A "" "TARGET" "SOURCES;DEPENDS;LIBS" ${ARGN})
  foreach(dep IN LISTS A_DEPENDS)
    if(NOT dep IN_LIST QOR_PLATFORM_AREAS)
      message(FATAL_ERROR "platform area ${area} depends on ${dep}, which is not below it")
    endif()
  endforeach()
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  add_library(${A_TARGET} SHARED ${A_SOURCES})
  add_library(QOR3DAppImmersiveDialog::${A_TARGET} ALIAS ${A_TARGET})
  target_include_directories(${A_TARGET} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/QORPlatform>)
  target_link_libraries(${A_TARGET} PUBLIC ${A_DEPENDS} PRIVATE ${A_LIBS})
  qor_compile_options(${A_TARGET})
  install(TARGETS ${A_TARGET} EXPORT QOR3DAppImmersiveDialogTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QORPlatform)
  set(QOR_PLATFORM_AREAS "${QOR_PLATFORM_AREAS};${A_TARGET}" CACHE INTERNAL "platform areas built so far")
endfunction()

# Test executables whose whole run in one process still depends on the order of their tests,
# each with why; they keep their runs of one test per process.
set(QOR_GTEST_ORDER_DEPENDENT)

# qor_add_gtest(<name> SOURCES ... LIBS ...): one test executable, each test in a process of its
# own, and once more the whole executable in one process, shuffled with a new seed each run
# (<name>.WholeShuffled; the seed is printed first, to repeat a failing order with
# --gtest_random_seed): state that one test leaves for another shows there, where a process per
# test hides it. The whole executable runs twice over, each round in an order of its own (each
# round prints its seed; the second's follows the first's), so that what a test leaves for its
# own next run in the process shows too.
function(qor_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  qor_compile_options(${name})
  set(environment "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
  if(NOT name IN_LIST QOR_GTEST_ORDER_DEPENDENT)
    add_test(NAME ${name}.WholeShuffled COMMAND ${name} --gtest_shuffle --gtest_repeat=2)
    set_tests_properties(${name}.WholeShuffled PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# What the loader still looks up by name in a library with a registration table, among the
# symbols it defines itself: the variables its objects define, listed from them each time it is
# linked (QORModuleDynamicList.cmake), may be interposed; every other symbol is bound when the
# library is linked. Data stays interposable: an executable linked against the library takes a
# copy of the variables it reads (a copy relocation), and the library must then read and write
# that copy, or a static member, a class's meta-class slot, an interface identifier or a
# function's static would exist twice. Functions, vtables (_ZTV), typeinfos (_ZTI) and typeinfo
# names (_ZTS) are bound: a class's vtable and typeinfo bound inside the library may differ in
# address from an executable's copy of them, but never in content, and typeinfos compare by
# name, so a dynamic cast or a catch across libraries still finds its class. A function the
# loader had to look up would cost a search through every library loaded before this one.
set(QOR_MODULE_DYNAMIC_LIST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QORModuleDynamicList.cmake")

# Packed relative relocations (DT_RELR) make the loader read a few kilobytes of relocations
# instead of a hundred; they need a linker and a C library that know them.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" QOR_HAVE_PACK_RELATIVE_RELOCS)

# qor_add_module_library(<target> SOURCES ...): a library with a registration table
# (QORModuleTable.h). RELRO is asked for, not left to the linker's default, because the table
# relies on it to be read-only once relocated. The library's references to its own functions,
# vtables and typeinfos are bound when it is linked, not looked up by the loader each time it
# is loaded (only its variables stay interposable, see QOR_MODULE_DYNAMIC_LIST_SCRIPT).
function(qor_add_module_library target)
  cmake_parse_arguments(M "" "" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${M_SOURCES})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PUBLIC QORObjectModel)
  set(dynamic_list "${CMAKE_CURRENT_BINARY_DIR}/${target}.dynlist")
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOUTPUT=${dynamic_list} "-DOBJECTS=$<TARGET_OBJECTS:${target}>"
            -P ${QOR_MODULE_DYNAMIC_LIST_SCRIPT}
    VERBATIM)
  target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,--dynamic-list=${dynamic_list})
  if(QOR_HAVE_PACK_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  qor_compile_options(${target})
endfunction()
