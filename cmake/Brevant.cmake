# Helpers shared by every target of the tree.
include(GoogleTest)

# The installed program folder (cmake --install): the program with its libraries, help, examples
# and STAAD grammar beside it, as in the build folder's bin/; a link in bin/ starts it, the data
# files go to share/brevant/data and the desktop entry, icon and file type to share/.
set(BV_INSTALL_PROGRAM_DIR lib/brevant)

# Warnings for our own code; with BREVANT_WERROR (the default) every warning fails the build.
# Build folders configured while the default was off hold that off in their cache: they are turned
# on once, so that every folder builds as a clean clone does.
if(EXISTS ${CMAKE_BINARY_DIR}/CMakeCache.txt AND NOT DEFINED BREVANT_WERROR_DEFAULT_ON)
  set(BREVANT_WERROR ON CACHE BOOL "Treat warnings in our own code as errors" FORCE)
endif()
set(BREVANT_WERROR_DEFAULT_ON TRUE CACHE INTERNAL "The build folder has had -Werror on by default")
option(BREVANT_WERROR "Treat warnings in our own code as errors" ON)
function(bv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(BREVANT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # The sanitizers' instrumentation defeats GCC's flow analysis: it then reports values as
    # maybe uninitialized that plainly are; that warning stays a warning there.
    if(BREVANT_SANITIZE)
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()

# Unity builds: each target's sources are compiled in batches of up to eight, each batch one
# translation unit, so the Qt and library headers are read once per batch instead of once per file.
# Two sources that define the same name at file scope (listed with those names in
# cmake/UnityNames.txt, made by scripts/unity-names.py) never share a batch; a source marked "*"
# there is compiled on its own. BREVANT_UNITY=OFF compiles file by file (a developer's one-file
# rebuilds).
option(BREVANT_UNITY "Compile each target's sources in batches" ON)
set(BV_UNITY_BATCH 8)
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/UnityNames.txt bv_unity_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/UnityNames.txt)
foreach(line IN LISTS bv_unity_lines)
  string(REGEX REPLACE " +" ";" parts "${line}")
  list(POP_FRONT parts path)
  set("BV_UNITY_NAMES_${path}" "${parts}")
endforeach()
function(bv_unity target)
  if(NOT BREVANT_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # Inside a batch a file's anonymous-namespace types look like a header's to GCC, which then
  # warns about every class (a test fixture's test, say) that uses them.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  get_target_property(srcs ${target} SOURCES)
  set(batches 0)
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    set(names "${BV_UNITY_NAMES_${rel}}")
    if(names STREQUAL "*")
      continue() # no group: compiled on its own
    endif()
    # The first batch with room that defines none of this source's names.
    set(chosen ${batches})
    set(i 0)
    while(i LESS batches)
      if(batch_size_${i} LESS BV_UNITY_BATCH)
        set(clash FALSE)
        foreach(n IN LISTS names)
          if(n IN_LIST batch_names_${i})
            set(clash TRUE)
            break()
          endif()
          # Names two of our namespaces both define are ambiguous where both are brought in whole.
          if(n MATCHES "^using:" AND NOT batch_using_${i} STREQUAL "" AND NOT batch_using_${i} STREQUAL n)
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${i})
          break()
        endif()
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(chosen EQUAL batches)
      set(batch_size_${chosen} 0)
      set(batch_names_${chosen} "")
      set(batch_using_${chosen} "")
      math(EXPR batches "${batches} + 1")
    endif()
    math(EXPR batch_size_${chosen} "${batch_size_${chosen}} + 1")
    foreach(n IN LISTS names)
      if(n MATCHES "^using:")
        set(batch_using_${chosen} ${n})
      else()
        list(APPEND batch_names_${chosen} ${n})
      endif()
    endforeach()
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${chosen}")
  endforeach()
endfunction()

# The shared precompiled header: an object library whose compile flags match the widget targets'.
add_library(BVQtPch OBJECT ${PROJECT_SOURCE_DIR}/cmake/QtPch.cpp)
target_link_libraries(BVQtPch PUBLIC Qt6::Widgets)
set_target_properties(BVQtPch PROPERTIES POSITION_INDEPENDENT_CODE ON)
bv_warnings(BVQtPch)
target_precompile_headers(BVQtPch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QtPch.h)

# The libraries without widgets: each precompiles cmake/CorePch.h for itself (their compile flags
# differ, so they cannot share one).
set(BV_CORE_PCH_TARGETS ToolkitCore Pgmr120 QMTCore BVFile QMTData BVUser QMTEngineering)

# bv_add_library(NAME <target> TYPE SHARED|STATIC|INTERFACE DIRS <folders...> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [PCH])
# Sources are every .cpp/.h below the folders; the folders' parent is on the include path, so code
# includes "QMTCore/Point3D.h", "toolkit/Message.h" and so on.
function(bv_add_library)
  cmake_parse_arguments(A "PCH" "NAME;TYPE;INCLUDE_ROOT" "DIRS;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.qrc)
    list(APPEND srcs ${s})
  endforeach()
  foreach(x ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${x}")
  endforeach()
  if(A_TYPE STREQUAL "INTERFACE")
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${A_INCLUDE_ROOT})
    target_link_libraries(${A_NAME} INTERFACE ${A_PUBLIC_LIBS})
    return()
  endif()
  if(NOT srcs)
    # A library whose code has not landed yet still builds, so its dependants can link it.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_empty.cpp)
    file(WRITE ${empty} "namespace { [[maybe_unused]] int ${A_NAME}_empty; }\n")
    set(srcs ${empty})
  endif()
  add_library(${A_NAME} ${A_TYPE} ${srcs})
  target_include_directories(${A_NAME} PUBLIC ${A_INCLUDE_ROOT})
  target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${A_NAME} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(A_TYPE STREQUAL "SHARED")
    install(TARGETS ${A_NAME} LIBRARY DESTINATION ${BV_INSTALL_PROGRAM_DIR})
  endif()
  # Moc's dependency file only knows the headers it saw last time: when the folder's headers
  # change, drop moc's stamp so it runs again and a new Q_OBJECT class links in an existing build.
  set(headers ${srcs})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  string(JOIN "\n" header_list ${headers})
  set(header_file ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_headers.txt)
  set(old_list "")
  if(EXISTS ${header_file})
    file(READ ${header_file} old_list)
  endif()
  if(NOT old_list STREQUAL header_list)
    file(WRITE ${header_file} "${header_list}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_autogen/timestamp)
  endif()
  bv_warnings(${A_NAME})
  bv_unity(${A_NAME})
  if(A_PCH)
    # One precompiled Qt header for every widget target (built once, by BVQtPch).
    target_precompile_headers(${A_NAME} REUSE_FROM BVQtPch)
  elseif(A_NAME IN_LIST BV_CORE_PCH_TARGETS)
    target_precompile_headers(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/CorePch.h)
  endif()
endfunction()

# bv_add_test_suite(<name> DIRS <test folders...> [EXCLUDE <folders...>] LIBS <targets...>
#                   [WIDGETS | BY_SUITE [CASES_OF <GoogleTest suites...>] | NO_DISPLAY])
# The folders are read with their subfolders, but for those named under EXCLUDE (another suite's).
# One executable per library or subsystem; it runs under the shared test main (QApplication,
# settings in a temporary folder, message boxes and modal dialogs answered by the test doubles).
# Each test case is a CTest entry of its own ("<suite>.<TestSuite>.<Case>"), with the suite's
# environment and timeout; the cases are listed when ctest runs (never at build time), and the
# shared main answers the listing without a display. A WIDGETS suite (windows, mouse and
# keyboard on the shared virtual display) stays one entry: its cases share one application, and
# hundreds of windowed processes side by side would only cost time and trade input focus. A
# BY_SUITE suite of windows is one entry per GoogleTest suite ("<suite>.<TestSuite>", listed when
# ctest runs as for the others): a large executable's suites then run side by side, each in a
# process of its own, with no more processes than suites. The cases of the suites named after
# CASES_OF (the longest) are entries of their own ("<suite>.<TestSuite>.<Case>").
# A NO_DISPLAY suite (the libraries without windows) runs under a QCoreApplication with no X
# display at all: DISPLAY is unset for its cases, so a test that needs one fails.
function(bv_add_test_suite name)
  cmake_parse_arguments(A "WIDGETS;BY_SUITE;NO_DISPLAY;OWN_DISPLAY" "" "DIRS;EXCLUDE;LIBS;CASES_OF" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  foreach(d ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${d}/")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY BV_TEST_SUITE_SOURCES ${srcs})
  if(NOT srcs)
    return() # no tests in this folder yet
  endif()
  add_executable(${name} ${srcs})
  if(A_NO_DISPLAY)
    target_link_libraries(${name} PRIVATE BVTestMainCore ${A_LIBS})
  else()
    target_link_libraries(${name} PRIVATE BVTestMain ${A_LIBS})
  endif()
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestPch.h)
  bv_warnings(${name})
  bv_unity(${name})
  # Test code is compiled with less optimisation than the program: it calls the libraries for the
  # heavy work, and the build's time is mostly the tests'.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  # GoogleTest's assertions expand to an if/else, so one as the body of an if without braces
  # draws this warning although it binds as written.
  target_compile_options(${name} PRIVATE -Wno-dangling-else)
  # The solver runs on one core in tests: ctest runs many of them at once.
  set(environment "BREVANT_SOURCE_DIR=${PROJECT_SOURCE_DIR};BREVANT_SOLVER_THREADS=1;QT_QPA_PLATFORM=xcb")
  set(display_free)
  if(A_NO_DISPLAY)
    set(environment "BREVANT_SOURCE_DIR=${PROJECT_SOURCE_DIR};BREVANT_SOLVER_THREADS=1")
    set(display_free ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
  endif()
  set(timeout 900)
  if(A_OWN_DISPLAY)
    # One entry per suite, each on a display of its own. The suites that open the shipped
    # examples take turns (the project lock lets one process at a time hold an example).
    set(locked)
    foreach(src ${srcs})
      file(READ ${src} text)
      if(text MATCHES "Examples/|gProgramFolder")
        string(REGEX MATCHALL "TEST(_F|_P)?\\(([A-Za-z0-9_]+)," found "${text}")
        foreach(f ${found})
          string(REGEX REPLACE "TEST(_F|_P)?\\(([A-Za-z0-9_]+)," "\\2" suite "${f}")
          list(APPEND locked ${suite})
        endforeach()
      endif()
    endforeach()
    list(REMOVE_DUPLICATES locked)
    bv_add_suite_entries(${name} "PROPERTIES ENVIRONMENT \"${environment}\" TIMEOUT ${timeout}" "${A_CASES_OF}"
      LAUNCHER "${PROJECT_SOURCE_DIR}/tests/common/own-display.sh" LOCKED "${locked}")
  elseif(A_WIDGETS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout})
  elseif(A_BY_SUITE)
    bv_add_suite_entries(${name} "PROPERTIES ENVIRONMENT \"${environment}\" TIMEOUT ${timeout}" "${A_CASES_OF}")
  else()
    gtest_discover_tests(${name}
      TEST_PREFIX "${name}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout} ${display_free})
  endif()
endfunction()

# One CTest entry per GoogleTest suite of the test executable <name>, but one per case for the
# suites listed in cases_of, with the given properties (the text that follows an entry's name in
# set_tests_properties). As gtest_discover_tests does
# in PRE_TEST mode, the suites are listed when ctest runs and the executable is newer than the
# list (cmake/TestSuitesDiscovery.cmake writes it).
function(bv_add_suite_entries name properties cases_of)
  cmake_parse_arguments(E "" "LAUNCHER" "LOCKED" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites")
  set(tests_file "${base}_tests.cmake")
  string(CONCAT content
    "if(EXISTS \"$<TARGET_FILE:${name}>\")\n"
    "  if(NOT EXISTS \"${tests_file}\" OR\n"
    "     NOT \"${tests_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${name}>\" OR\n"
    "     NOT \"${tests_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    set(BV_SUITE_EXECUTABLE [==[$<TARGET_FILE:${name}>]==])\n"
    "    set(BV_SUITE_PREFIX [==[${name}.]==])\n"
    "    set(BV_SUITE_CASES [==[${cases_of}]==])\n"
    "    set(BV_SUITE_CTEST_FILE [==[${tests_file}]==])\n"
    "    set(BV_SUITE_PROPERTIES [==[${properties}]==])\n"
    "    set(BV_SUITE_LAUNCHER [==[${E_LAUNCHER}]==])\n"
    "    set(BV_SUITE_LOCKED [==[${E_LOCKED}]==])\n"
    "    include(\"${PROJECT_SOURCE_DIR}/cmake/TestSuitesDiscovery.cmake\")\n"
    "  endif()\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
