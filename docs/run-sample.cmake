# Runs one program on the terminal console with no display, feeding it INPUT
# (if named) and playing the event script EVENTS (if named), and checks that
# it shows SESSION (if named) and leaves SNAPSHOT (if named) with the colour
# that PIXEL ("X Y RRGGBB", if given) names at X, Y. Every picture the run
# leaves must equal the one of that name in PICTURES, pixel for pixel; with
# QOB_UPDATE_PICTURES=1 in the environment the run's pictures replace them.
# The session is shown as a reader sees it on a terminal, typed lines
# included; piped input is not echoed, so those lines are taken out first.
cmake_minimum_required(VERSION 3.20)

# The run has a folder of its own for the files it writes, with qob.jar
# linked in, as a program finds it in the folder it is started from.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(CREATE_LINK ${JAR} ${SCRATCH}/qob.jar SYMBOLIC)
set(script --unset=QOBEVENTS)
if(EVENTS)
  set(script QOBEVENTS=${EVENTS})
endif()
if(NOT INPUT)
  set(INPUT /dev/null)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QOBTRACE
          --unset=CPPFONT ${script} QOBCONSOLE=terminal QOBSNAPSHOTS=${SCRATCH}/snapshots ${PROGRAM}
  WORKING_DIRECTORY ${SCRATCH}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 100)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}\n${output}${errors}")
endif()

if(SESSION)
  file(READ ${SESSION} expected)
  file(STRINGS ${INPUT} typed_lines)
  set(from 0)
  foreach(typed IN LISTS typed_lines)
    string(SUBSTRING "${expected}" ${from} -1 tail)
    string(FIND "${tail}" "${typed}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the session does not show the typed line \"${typed}\"")
    endif()
    math(EXPR at "${from} + ${at}")
    string(LENGTH "${typed}\n" typed_length)
    string(SUBSTRING "${expected}" 0 ${at} head)
    math(EXPR rest_at "${at} + ${typed_length}")
    string(SUBSTRING "${expected}" ${rest_at} -1 tail)
    set(expected "${head}${tail}")
    set(from ${at})
  endforeach()
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM} printed\n---\n${output}---\nbut the guide shows\n---\n${expected}---")
  endif()
endif()

if(SNAPSHOT AND NOT EXISTS ${SCRATCH}/snapshots/${SNAPSHOT})
  file(GLOB pictures RELATIVE ${SCRATCH}/snapshots ${SCRATCH}/snapshots/*)
  message(FATAL_ERROR "no snapshot ${SNAPSHOT}; the run left: ${pictures}")
endif()

if(PIXEL)
  separate_arguments(PIXEL)
  list(GET PIXEL 0 x)
  list(GET PIXEL 1 y)
  list(GET PIXEL 2 colour)
  # One line "width height", then a line of RRGGBB pixels per row.
  execute_process(COMMAND java -Djava.awt.headless=true ${PNG_PIXELS} ${SCRATCH}/snapshots/${SNAPSHOT}
    OUTPUT_VARIABLE pixels RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot decode ${SNAPSHOT}")
  endif()
  string(REPLACE "\n" ";" rows "${pixels}")
  math(EXPR row_index "${y} + 1")
  math(EXPR column "${x} * 6")
  list(GET rows ${row_index} row)
  string(SUBSTRING "${row}" ${column} 6 found)
  if(NOT found STREQUAL colour)
    message(FATAL_ERROR "${SNAPSHOT} has ${found} at ${x}, ${y}, not ${colour}")
  endif()
endif()

file(GLOB pictures RELATIVE ${SCRATCH}/snapshots ${SCRATCH}/snapshots/*.png)
if(NOT pictures)
  if(SNAPSHOT OR NOT SESSION)
    message(FATAL_ERROR "${PROGRAM} left no picture")
  endif()
  return()
endif()
if("$ENV{QOB_UPDATE_PICTURES}" STREQUAL "1")
  foreach(picture ${pictures})
    file(COPY_FILE ${SCRATCH}/snapshots/${picture} ${PICTURES}/${picture})
    message(STATUS "updated ${PICTURES}/${picture}")
  endforeach()
  return()
endif()
set(pairs "")
foreach(picture ${pictures})
  if(NOT EXISTS ${PICTURES}/${picture})
    message(FATAL_ERROR "${picture} is not in ${PICTURES}; run the test with QOB_UPDATE_PICTURES=1 to add it")
  endif()
  list(APPEND pairs ${PICTURES}/${picture} ${SCRATCH}/snapshots/${picture})
endforeach()
execute_process(COMMAND java -Djava.awt.headless=true ${COMPARE} ${pairs}
  OUTPUT_VARIABLE differences ERROR_VARIABLE differences RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the pictures differ from the committed ones (QOB_UPDATE_PICTURES=1 "
    "takes the new ones; look at the difference in review):\n${differences}")
endif()
