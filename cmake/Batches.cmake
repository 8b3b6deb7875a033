# Batches: several sources compiled as one translation unit, so that the headers they share (GoogleTest, GoogleMock,
# the layers' own) are read, and their inline code optimised, once a batch rather than once a source.
#
# CMake's own unity build names each source by its absolute path, which would tie every batch's object to its checkout
# and keep one compiler cache from serving several; these batches name their sources by paths relative to the batch,
# which are alike in every checkout that builds in a folder at the same depth (build/, build-sanitize/).
#
# The sources of a batch share one translation unit, so their anonymous namespaces are one: two helpers of the same
# name and signature in sources of one folder, or two types of the same name, do not compile together. Give each its
# own name (or configure with -DTESSAREL_TEST_BATCH=1 to see a source's own errors alone). Helpers of the same name
# with other parameters compile, as overloads, and a call may then reach a neighbour's; a `using` at a source's top
# level reaches the sources after it. So each source's helpers have names of their own. A source that defines a macro
# undefines it at its end.
#
# tessarel_batches(TARGET SIZE SOURCES...) replaces the sources of TARGET with batches of at most SIZE sources each.
# Sources are grouped by their first folder below the target's source folder, so that a source added or removed
# reshuffles the batches of its own folder only. A source whose property TESSAREL_ALONE is set is compiled by itself.
function(tessarel_batches target size)
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/batches)
  set(alone "")
  set(groups "")
  foreach(source IN LISTS ARGN)
    get_source_file_property(single ${source} TESSAREL_ALONE)
    if(single)
      list(APPEND alone ${source})
      continue()
    endif()
    file(RELATIVE_PATH relative ${root} ${source})
    string(REGEX REPLACE "/.*" "" group "${relative}")
    string(MAKE_C_IDENTIFIER "${group}" group)
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(group_${group} "")
    endif()
    list(APPEND group_${group} ${source})
  endforeach()

  set(batches "")
  set(written "")
  foreach(group IN LISTS groups)
    list(SORT group_${group})
    list(LENGTH group_${group} count)
    set(index 0)
    set(number 0)
    while(index LESS count)
      set(text "// Made by CMake (cmake/Batches.cmake): one translation unit of these sources.\n")
      set(taken 0)
      while(taken LESS size AND index LESS count)
        list(GET group_${group} ${index} source)
        file(RELATIVE_PATH include ${out} ${source})
        string(APPEND text "#include \"${include}\"\n")
        math(EXPR taken "${taken} + 1")
        math(EXPR index "${index} + 1")
      endwhile()
      set(batch ${out}/${group}_${number}.cpp)
      # Written only when it changes, so that a configure run recompiles nothing.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
      list(APPEND batches ${batch})
      list(APPEND written ${group}_${number}.cpp)
      math(EXPR number "${number} + 1")
    endwhile()
  endforeach()

  # Batches left from an earlier configure run, with more sources then, would otherwise stay in the folder unused.
  file(GLOB old RELATIVE ${out} ${out}/*.cpp)
  foreach(name IN LISTS old)
    if(NOT name IN_LIST written)
      file(REMOVE ${out}/${name})
    endif()
  endforeach()

  target_sources(${target} PRIVATE ${batches} ${alone})
  # The batches' sources stay in the target, not compiled, so that tools that list a target's sources see them.
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${alone} PROPERTIES HEADER_FILE_ONLY OFF)
  target_sources(${target} PRIVATE ${ARGN})
endfunction()
