# Every JSON file the game reads or writes passes through the one JSON module (src/platform/json),
# so that its limits hold for all of them: no other source, test, tool or benchmark includes the
# JSON library itself.
#   cmake -DREPOSITORY=. -P this file
cmake_minimum_required(VERSION 3.25)

set(found "")
foreach(folder src tests tools bench)
  file(GLOB_RECURSE files ${REPOSITORY}/${folder}/*.cpp ${REPOSITORY}/${folder}/*.h)
  foreach(file IN LISTS files)
    if(file MATCHES "/src/platform/json/")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "#include[ \t]*<nlohmann/")
    if(lines)
      file(RELATIVE_PATH name ${REPOSITORY} ${file})
      list(APPEND found ${name})
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "JSON outside the JSON module (use platform/json instead):\n  ${text}")
endif()
# The module's own headers name at most the library's forward declarations.
file(GLOB headers ${REPOSITORY}/src/platform/json/*.h)
foreach(header IN LISTS headers)
  file(STRINGS ${header} lines REGEX "#include[ \t]*<nlohmann/")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "nlohmann/json_fwd.hpp")
      message(FATAL_ERROR "${header} includes more than <nlohmann/json_fwd.hpp>: ${line}")
    endif()
  endforeach()
endforeach()
