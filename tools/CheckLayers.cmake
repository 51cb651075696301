# The include check of the layers in src/Layers.cmake: every quoted include of a file must name
# a header of the file's own library or of a library below it.
#
# Included by src/CMakeLists.txt, where a violation fails the configure; also a script anyone
# can run over a source tree:
#   cmake -DSOURCE_DIR=path/to/src -P tools/CheckLayers.cmake
# It prints each upward include as "file:line: includes header of LIBRARY, above LIBRARY" and
# exits with an error when there is one.

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...), also when run as a script

# Records one library; src/Layers.cmake calls it.
function(dragrace_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;DEPS")
  set_property(GLOBAL APPEND PROPERTY DRAGRACE_LAYERS ${name})
  set_property(GLOBAL PROPERTY DRAGRACE_LAYER_${name}_DIRS ${arg_DIRS})
  set_property(GLOBAL PROPERTY DRAGRACE_LAYER_${name}_DEPS ${arg_DEPS})
endfunction()

# The libraries that name may use: itself and everything below it.
function(dragrace_layer_closure name out)
  set(seen ${name})
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo current)
    get_property(deps GLOBAL PROPERTY DRAGRACE_LAYER_${current}_DEPS)
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The library whose folder is the longest prefix of path (relative to src/), or "".
function(dragrace_layer_of path out)
  get_property(layers GLOBAL PROPERTY DRAGRACE_LAYERS)
  set(best "")
  set(bestLength 0)
  foreach(layer IN LISTS layers)
    get_property(dirs GLOBAL PROPERTY DRAGRACE_LAYER_${layer}_DIRS)
    foreach(dir IN LISTS dirs)
      string(LENGTH "${dir}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL "${dir}/" AND length GREATER bestLength)
        set(best ${layer})
        set(bestLength ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Checks every source of sourceDir; the list of violations goes to out (empty when clean).
function(dragrace_check_layers sourceDir out)
  get_property(layers GLOBAL PROPERTY DRAGRACE_LAYERS)
  set(problems "")
  foreach(layer IN LISTS layers)
    dragrace_layer_closure(${layer} allowed)
    get_property(dirs GLOBAL PROPERTY DRAGRACE_LAYER_${layer}_DIRS)
    foreach(dir IN LISTS dirs)
      file(GLOB_RECURSE files RELATIVE "${sourceDir}" "${sourceDir}/${dir}/*.h"
        "${sourceDir}/${dir}/*.cpp")
      foreach(file IN LISTS files)
        # A subfolder that is a library of its own is checked with that library.
        dragrace_layer_of("${file}" owner)
        if(NOT owner STREQUAL layer)
          continue()
        endif()
        file(STRINGS "${sourceDir}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
          dragrace_layer_of("${header}" target)
          if(target AND NOT target IN_LIST allowed)
            list(APPEND problems "${file}: includes ${header} of ${target}, above ${layer}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=path/to/src -P tools/CheckLayers.cmake")
  endif()
  include("${SOURCE_DIR}/Layers.cmake")
  dragrace_check_layers("${SOURCE_DIR}" problems)
  if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "upward includes:\n${text}")
  endif()
  message(STATUS "layers: no upward include")
endif()
