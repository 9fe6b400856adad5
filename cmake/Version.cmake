# The version users see, from `git describe`: a tag v1.2.3 gives 1.2.3, a commit N
# after it 1.2.3-N-gHASH; before the first tag 0.0.0-N-gHASH (N counts every commit);
# uncommitted changes add -dirty. -DKESTRIX_VERSION=... sets it where there is no
# git history (a source archive); without either it is 0.0.0, with a warning.
#
# Sets KESTRIX_VERSION and KESTRIX_VERSION_QUAD (the four numbers of the version
# resource: major, minor, patch and the commits since the tag), writes
# <build>/version.txt for the release script, and <build>/generated/kestrix/Version.h
# for the programs and their version resources.

set(KESTRIX_VERSION "" CACHE STRING "The version, when it cannot come from git describe")

function(kestrix_git out)
  execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE text RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed)
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(version "${KESTRIX_VERSION}")
if(version STREQUAL "")
  kestrix_git(described describe --tags --match "v[0-9]*" --dirty --abbrev=9)
  if(described MATCHES "^v(.+)$")
    set(version "${CMAKE_MATCH_1}")
  else()
    kestrix_git(commits rev-list --count HEAD)
    kestrix_git(hash describe --always --dirty --abbrev=9)
    if(commits STREQUAL "" OR hash STREQUAL "")
      # A build still works; scripts/release, which needs the commit, stops there.
      message(WARNING "No git history here (or git refuses this folder): version 0.0.0. "
                      "Give one with -DKESTRIX_VERSION=1.2.3")
      set(version "0.0.0")
    else()
      set(version "0.0.0-${commits}-g${hash}")
    endif()
  endif()
  # A new commit or checkout moves HEAD: the version is taken again.
  kestrix_git(head_log rev-parse --path-format=absolute --git-path logs/HEAD)
  if(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
  endif()
endif()

if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)(-([0-9]+)-g[0-9a-f]+)?(-dirty)?$")
  message(FATAL_ERROR "Version '${version}' is not of the form 1.2.3 or 1.2.3-N-gHASH")
endif()
set(quad "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
if(CMAKE_MATCH_5)
  set(quad "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_5}")
endif()
string(REPLACE "," ";" numbers "${quad}")
foreach(number IN LISTS numbers)
  if(number GREATER 65535)
    message(FATAL_ERROR "Version '${version}': ${number} does not fit a version resource (at most 65535)")
  endif()
endforeach()

set(KESTRIX_VERSION_STRING "${version}")
set(KESTRIX_VERSION_QUAD "${quad}")
message(STATUS "Kestrix version ${KESTRIX_VERSION_STRING}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/version.txt CONTENT "${KESTRIX_VERSION_STRING}\n")
# The resource compiler's includes are not tracked: the version resources name this
# header with OBJECT_DEPENDS, so that a new version rebuilds them.
set(KESTRIX_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/kestrix/Version.h)
file(CONFIGURE OUTPUT ${KESTRIX_VERSION_HEADER} CONTENT [[
// Made by cmake/Version.cmake from git describe: do not edit.
#pragma once
#define KESTRIX_VERSION "@KESTRIX_VERSION_STRING@"
#define KESTRIX_VERSION_QUAD @KESTRIX_VERSION_QUAD@
]] @ONLY)
