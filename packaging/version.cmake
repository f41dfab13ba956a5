# Prints the program's version, read from its one home, the project() line of
# CMakeLists.txt:   cmake -P packaging/version.cmake
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt" project_line
     REGEX "^project\\(vordalin VERSION [0-9.]+")
string(REGEX MATCH "VERSION ([0-9.]+)" found "${project_line}")
if(NOT found)
  message(FATAL_ERROR "no project(vordalin VERSION ...) line in CMakeLists.txt")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${CMAKE_MATCH_1}")
