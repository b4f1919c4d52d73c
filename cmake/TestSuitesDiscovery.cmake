# Lists the GoogleTest suites of a test executable (its --gtest_list_tests) and writes a CTest file
# with one entry per suite, "<prefix><Suite>", that runs the executable on that suite's cases
# alone (--gtest_filter=<Suite>.*); the cases of the suites named in BV_SUITE_CASES (the longest)
# are entries of their own, "<prefix><Suite>.<Case>", started first. Included, when ctest starts and the executable is newer
# than the list, by the CTest file that bv_add_suite_entries writes, with these variables set:
#   BV_SUITE_EXECUTABLE  the test executable
#   BV_SUITE_PREFIX      the text before each entry's name
#   BV_SUITE_CASES       the suites whose cases are entries of their own
#   BV_SUITE_CTEST_FILE  the CTest file to write
#   BV_SUITE_PROPERTIES  the text that follows each entry's name in set_tests_properties()
#   BV_SUITE_LAUNCHER    a command that runs each entry's executable (empty: none)
#   BV_SUITE_LOCKED      the suites whose entries take the "examples" resource lock
# ctest reads this in a scope whose policies are the oldest unless an earlier list of the same run
# set them: the list operators below need this one, set for this script alone (an include that
# changed the includer's policies draws a warning from ctest).
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)
execute_process(
  COMMAND "${BV_SUITE_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE bv_listing
  ERROR_VARIABLE bv_errors
  RESULT_VARIABLE bv_result
  TIMEOUT 60)
if(NOT bv_result EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${BV_SUITE_EXECUTABLE} (${bv_result}):\n${bv_listing}\n${bv_errors}")
endif()

# One entry: its name after the prefix, the filter it runs and its cost (ctest starts the costly
# entries first when it has not timed them yet).
set(bv_content "")
macro(bv_entry bv_what bv_filter bv_cost)
  set(bv_launch "")
  if(BV_SUITE_LAUNCHER)
    set(bv_launch "[==[${BV_SUITE_LAUNCHER}]==] ")
  endif()
  set(bv_lock "")
  string(REGEX REPLACE "^.*/" "" bv_bare "${bv_suite}")
  if(bv_bare IN_LIST BV_SUITE_LOCKED)
    set(bv_lock " RESOURCE_LOCK examples")
  endif()
  string(APPEND bv_content
    "add_test([==[${BV_SUITE_PREFIX}${bv_what}]==] ${bv_launch}[==[${BV_SUITE_EXECUTABLE}]==] [==[--gtest_filter=${bv_filter}]==])\n"
    "set_tests_properties([==[${BV_SUITE_PREFIX}${bv_what}]==] ${BV_SUITE_PROPERTIES} COST ${bv_cost}${bv_lock})\n")
endmacro()

# Suite lines start at the margin and end with a dot; their cases are indented under them. The
# comments after a name (# GetParam() = ...) and the characters that CMake's lists take apart go
# before the lines are read.
string(REGEX REPLACE "#[^\n]*" "" bv_listing "${bv_listing}")
string(REGEX REPLACE "[][;\\\\]" "_" bv_listing "${bv_listing}")
string(REGEX MATCHALL "[^\n]+" bv_lines "${bv_listing}")
set(bv_suite "")
foreach(bv_line IN LISTS bv_lines)
  if(bv_line MATCHES "^([^ ]+)\\.[ ]*$")
    set(bv_suite "${CMAKE_MATCH_1}")
    if(NOT bv_suite IN_LIST BV_SUITE_CASES)
      bv_entry("${bv_suite}" "${bv_suite}.*" 1)
    endif()
  elseif(bv_line MATCHES "^ +([^ ]+)" AND bv_suite IN_LIST BV_SUITE_CASES)
    bv_entry("${bv_suite}.${CMAKE_MATCH_1}" "${bv_suite}.${CMAKE_MATCH_1}" 100)
  endif()
endforeach()
if(bv_content STREQUAL "")
  message(FATAL_ERROR "${BV_SUITE_EXECUTABLE} lists no test:\n${bv_listing}")
endif()
file(WRITE "${BV_SUITE_CTEST_FILE}" "${bv_content}")
cmake_policy(POP)
