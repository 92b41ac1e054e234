cmake_policy(VERSION 3.25)
# Writes, from a loadable module's dynamic symbols, the two files its host program links
# with: a linker script of EXTERN lines (pull in the members that define them) and a dynamic
# list (export those, and only those). Symbols the program does not define are ignored by
# both, so the list need not tell the engine's symbols from the system libraries' C++ ones.
# cmake -DNM=nm -DMODULE=lib.so -DLIST=out.list -DEXTERN=out.ld -P ModuleSymbols.cmake
execute_process(COMMAND ${NM} -D --format=just-symbols ${MODULE} OUTPUT_VARIABLE names RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
string(REGEX REPLACE "@[^\n]*" "" names "${names}")
string(REPLACE "\n" ";" names "${names}")
# The engine is C++: its names are the mangled ones. (C names are the system libraries'.)
list(FILTER names INCLUDE REGEX "^_Z")
list(REMOVE_DUPLICATES names)
list(SORT names)
set(dynamic "{\n")
set(externs "")
foreach(name ${names})
  string(APPEND dynamic "  ${name};\n")
  string(APPEND externs "EXTERN(${name})\n")
endforeach()
string(APPEND dynamic "};\n")
file(WRITE ${LIST}.tmp "${dynamic}")
file(WRITE ${EXTERN}.tmp "${externs}")
file(RENAME ${LIST}.tmp ${LIST})
file(RENAME ${EXTERN}.tmp ${EXTERN})
