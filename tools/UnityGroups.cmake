# Unity groups: neighbouring sources of a target are compiled together as one translation unit,
# which parses their common headers and generates their common template code once instead of
# once per file. A group stays small enough that an edit of one of its sources still rebuilds
# quickly: its estimated compile time stays under DRAGRACE_UNITY_MS. The sources edited most
# often (DRAGRACE_UNITY_ALONE: the interface manager, the race controller's parts, the scene
# assemblers, ...) stay alone, so that grouping never makes their edit slower.
#
# A source's compile time is estimated from a fixed cost (starting the compiler, loading the
# precompiled headers), its bytes plus an eighth of the bytes of the project headers it
# includes, directly or not, and a cost for each heavy library header it names: about 240 ms
# plus 72 ms per kilobyte on the machine the weights were fitted on (-O2, precompiled standard
# headers). A group is estimated at the time of its slowest source plus
# KEEP percent of the time of each other source: what they have in common (the precompiled
# headers, the common headers and the template code they all generate) is compiled once.
#
#   dragrace_unity_groups(target KEEP percent [MS milliseconds])
#
# MS (default DRAGRACE_UNITY_MS) is a target's own bound: an edit of a library that most
# programs link relinks them all, so its groups stay smaller than a test program's.
#
# The build without groups (DRAGRACE_UNITY=OFF, as CI's warnings-as-errors build runs) proves
# that every source includes what it uses; sources in one group also share the names private
# to each file, so those are unique among the sources of a program.

option(DRAGRACE_UNITY "Compile neighbouring small sources together" ON)
set(DRAGRACE_UNITY_MS 3000 CACHE STRING "Most estimated compile time of a unity group (ms)")
# An edit of a library relinks every program that links it, so its groups stay smaller.
set(DRAGRACE_UNITY_LIBRARY_MS 1500 CACHE STRING
  "Most estimated compile time of a unity group of a library (ms)")
# The sources that are edited most often, relative to the project, and two whose template code
# the estimate does not see (the readers of the language files and of the notifications: their
# JSON records would make every edit of their group slow). A large one that is edited rarely
# belongs in a group: it is compiled with its neighbours in a clean build.
set(DRAGRACE_UNITY_ALONE
  src/app/App.cpp src/app/Session.cpp src/app/automation/Paths.cpp
  src/app/balance/IdealSearch.cpp src/app/content/GameContent.cpp
  src/app/scenes/InterfaceLayout.cpp src/app/scenes/MenuScene.cpp
  src/app/scenes/RaceScene.cpp src/app/scenes/VehicleTemplate.cpp src/menu/MainMenuManager.cpp
  src/platform/backend/desktop/DesktopBackend.cpp src/platform/core/Runtime.cpp
  src/platform/core/RuntimeInvokes.cpp src/platform/core/RuntimeObjects.cpp
  src/platform/core/RuntimeRoutines.cpp src/platform/core/RuntimeScenes.cpp
  src/platform/services/LocalNotifications.cpp src/platform/services/LocalizationFiles.cpp
  src/platform/services/Services.cpp
  src/race/GameManager.cpp
  src/race/GameManagerControls.cpp src/race/GameManagerRaceLoop.cpp
  src/race/GameManagerResults.cpp src/ui/UIManager.cpp src/vehicle/VehicleController.cpp)
list(TRANSFORM DRAGRACE_UNITY_ALONE PREPEND "${PROJECT_SOURCE_DIR}/")

# Library headers whose parse and template code outweigh their bytes, with their cost (ms).
set(DRAGRACE_UNITY_HEAVY_HEADERS "gtest/gtest.h=300" "nlohmann/json.hpp=2500" "regex=2000"
  "thread=300")

# The quoted includes of file, resolved against its own folder and the include roots, and the
# cost of the heavy library headers it names.
function(dragrace_unity_includes file out_includes out_heavy)
  get_property(known GLOBAL PROPERTY DRAGRACE_UNITY_INC_${file} SET)
  if(known)
    get_property(found GLOBAL PROPERTY DRAGRACE_UNITY_INC_${file})
    get_property(heavy GLOBAL PROPERTY DRAGRACE_UNITY_HEAVY_${file})
    set(${out_includes} "${found}" PARENT_SCOPE)
    set(${out_heavy} "${heavy}" PARENT_SCOPE)
    return()
  endif()
  cmake_path(GET file PARENT_PATH own_dir)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(found "")
  set(heavy 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" name "${line}")
    foreach(entry IN LISTS DRAGRACE_UNITY_HEAVY_HEADERS)
      string(REPLACE "=" ";" entry "${entry}")
      list(GET entry 0 header)
      list(GET entry 1 ms)
      if(name STREQUAL header)
        math(EXPR heavy "${heavy} + ${ms}")
      endif()
    endforeach()
    foreach(root IN ITEMS "${own_dir}" "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
      if(line MATCHES "\"" AND EXISTS "${root}/${name}")
        cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${root}" NORMALIZE OUTPUT_VARIABLE path)
        list(APPEND found "${path}")
        break()
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY DRAGRACE_UNITY_INC_${file} "${found}")
  set_property(GLOBAL PROPERTY DRAGRACE_UNITY_HEAVY_${file} "${heavy}")
  set(${out_includes} "${found}" PARENT_SCOPE)
  set(${out_heavy} "${heavy}" PARENT_SCOPE)
endfunction()

# The estimated compile time of a source (see above), in milliseconds. A heavy library header
# counts once however many of the source's headers name it.
function(dragrace_unity_estimate file out)
  file(SIZE "${file}" weight)
  dragrace_unity_includes("${file}" todo heavy_ms)
  set(seen "")
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${header}")
    file(SIZE "${header}" bytes)
    math(EXPR weight "${weight} + ${bytes} / 8")
    dragrace_unity_includes("${header}" includes heavy)
    if(heavy GREATER heavy_ms)
      set(heavy_ms ${heavy})
    endif()
    list(APPEND todo ${includes})
  endwhile()
  math(EXPR ms "240 + ${weight} * 72 / 1000 + ${heavy_ms}")
  set(${out} ${ms} PARENT_SCOPE)
endfunction()

function(dragrace_unity_groups target)
  if(NOT DRAGRACE_UNITY)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "KEEP;MS" "")
  if(NOT arg_MS)
    set(arg_MS ${DRAGRACE_UNITY_MS})
  endif()
  get_target_property(target_sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  # Path order, so that a group holds neighbours and a new file moves few others.
  set(paths "")
  foreach(source IN LISTS target_sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE
      OUTPUT_VARIABLE path)
    if(path MATCHES "[.]cpp$")
      list(APPEND paths "${path}")
    endif()
  endforeach()
  list(SORT paths)
  set(group 0)
  set(open FALSE)
  foreach(path IN LISTS paths)
    if(path IN_LIST DRAGRACE_UNITY_ALONE)
      continue()
    endif()
    dragrace_unity_estimate("${path}" ms)
    if(open)
      set(max ${group_max})
      if(ms GREATER max)
        set(max ${ms})
      endif()
      math(EXPR sum "${group_sum} + ${ms}")
      math(EXPR estimate "${max} + (${sum} - ${max}) * ${arg_KEEP} / 100")
    endif()
    if(NOT open OR estimate GREATER arg_MS)
      math(EXPR group "${group} + 1")
      set(open TRUE)
      set(max ${ms})
      set(sum ${ms})
    endif()
    set(group_max ${max})
    set(group_sum ${sum})
    list(APPEND members_${group} "${path}")
  endforeach()
  # A group of one would only wrap its source; the sources of no group compile on their own.
  set(index 0)
  while(index LESS group)
    math(EXPR index "${index} + 1")
    list(LENGTH members_${index} count)
    if(count GREATER 1)
      set_source_files_properties(${members_${index}} TARGET_DIRECTORY ${target}
        PROPERTIES UNITY_GROUP ${target}_${index})
    endif()
  endwhile()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
