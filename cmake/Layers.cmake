# A layer is an object library made of every source below its folders. Types register themselves from their own
# translation unit, so every object file is linked into the programs, never picked from an archive. The fuzz build
# alone makes archives: its targets take only the readers they drive and what those use.
set(TESSAREL_WARNINGS -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
if(TESSAREL_WERROR AND NOT TESSAREL_SANITIZE)
  list(APPEND TESSAREL_WARNINGS -Werror)
endif()

add_library(tessarel_options INTERFACE)
target_include_directories(tessarel_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(tessarel_options INTERFACE ${TESSAREL_WARNINGS})

set(TESSAREL_LAYERS "")

function(tessarel_layer name dirs)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  if(TESSAREL_FUZZ)
    add_library(tessarel_${name} STATIC EXCLUDE_FROM_ALL ${sources})
  else()
    add_library(tessarel_${name} OBJECT ${sources})
  endif()
  target_link_libraries(tessarel_${name} PUBLIC tessarel_options ${ARG_DEPENDS})
  if(TESSAREL_PCH)
    target_precompile_headers(tessarel_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/pch.h)
  else()
    target_compile_options(tessarel_${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/src/pch.h)
  endif()
  set(TESSAREL_LAYERS ${TESSAREL_LAYERS} tessarel_${name} PARENT_SCOPE)
endfunction()

# Links every layer's objects into a program.
function(tessarel_link_game target)
  target_link_libraries(${target} PRIVATE tessarel_game tessarel_core tessarel_sdk tessarel_engine)
  target_link_libraries(${target} PRIVATE tessarel_options tessarel::platform)
  if(TESSAREL_SANITIZE)
    # The GL libraries stay loaded until exit, so that the leak checker sees their blocks from their statics.
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/sanitize/keep_gl_loaded.cpp)
    target_link_options(${target} PRIVATE LINKER:--export-dynamic-symbol=dlclose)
  endif()
endfunction()
