# Writes the dynamic list of a library with a registration table, run just before the library is
# linked: every variable its objects define, so that those stay interposable and every other
# symbol is bound when the library is linked (see qor_add_module_library).
#   cmake -DNM=<nm> -DOUTPUT=<list> -DOBJECTS=<object files> -P QORModuleDynamicList.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${OBJECTS}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list the symbols of the library's objects")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
# ld refuses an empty list: a name no library defines keeps it well formed.
set(variables QORModuleDefinesNoVariable)
foreach(line IN LISTS symbols)
  # "name type value size": a variable is in data, bss or read-only data, or is a weak or unique
  # object; vtables, typeinfos and typeinfo names are bound like functions.
  if(line MATCHES "^([^ ]+) [BDRSGVu] ")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^_ZT[VIS]")
      list(APPEND variables "${name}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES variables)
set(list "{\n")
foreach(name IN LISTS variables)
  string(APPEND list "  \"${name}\";\n")
endforeach()
string(APPEND list "};\n")
file(WRITE "${OUTPUT}.new" "${list}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
