# The include check finds an upward include: a throw-away copy of src/ with one planted in a
# low library must fail the check and name the file, while the tree itself passes.
#   cmake -DSOURCE_DIR=src -DWORK_DIR=scratch -DCHECK=tools/CheckLayers.cmake -P this file
cmake_minimum_required(VERSION 3.25)

function(run_check dir result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(${SOURCE_DIR} code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the source tree has upward includes:\n${out}")
endif()

# One planted include per kind of boundary: between game folders, from the game into the
# application, and from the engine layer into the game.
set(plants
  "services/Info.cpp|menu/MainMenuManager.h"
  "vehicle/VehicleController.cpp|race/GameManager.h"
  "ui/UIManager.cpp|app/App.h"
  "platform/core/Log.cpp|vehicle/VehicleController.h")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  set(copy ${WORK_DIR}/planted)
  file(REMOVE_RECURSE ${copy})
  file(COPY ${SOURCE_DIR}/ DESTINATION ${copy})
  file(READ ${copy}/${file} text)
  file(WRITE ${copy}/${file} "#include \"${header}\"\n${text}")
  run_check(${copy} code out)
  if(code EQUAL 0)
    message(FATAL_ERROR "the check let ${file} include ${header}")
  endif()
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
  if(NOT flat MATCHES "${file}: includes ${header}")
    message(FATAL_ERROR "the check failed without naming ${file}:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR}/planted)
