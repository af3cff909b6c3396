# Each sample of the guide is a whole program, announced by a marker comment
# on one line before its ```cpp block:
#
#   <!-- sample NAME [run] [input "LINE\nLINE"] [events "LINE\nLINE"]
#        [snapshot "FILE.png" [pixel "X Y RRGGBB"]] -->
#
# Every sample of docs/guide.md and docs/guide/*.md is built as
# docs/samples/guide-NAME. A "run" sample is a test: it runs on the terminal
# console with no display, its input on standard input and its events as its
# event script. The first ```text block after its code is the terminal
# session it must show, typed input included; its snapshot is the picture it
# must leave in QOBSNAPSHOTS, with the colour RRGGBB at (X, Y). Every picture
# a run leaves must equal its committed copy in docs/pictures/, which the
# pages show.
#
# The figures (docs/figures/*.cpp) and the examples (examples/*.cpp with an
# examples/*.events script) are run the same way for their pictures.
file(GLOB GUIDE_PAGES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/guide.md
     ${CMAKE_CURRENT_SOURCE_DIR}/guide/*.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GUIDE_PAGES})
set(samples_dir ${CMAKE_CURRENT_BINARY_DIR}/samples)
file(MAKE_DIRECTORY ${samples_dir})
set(pictures_dir ${CMAKE_CURRENT_SOURCE_DIR}/pictures)
set(compare_pictures ${CMAKE_CURRENT_SOURCE_DIR}/ComparePictures.java)

# The back end the runs use: the one this build makes.
set(guide_jar ${CMAKE_BINARY_DIR}/qob.jar)
if(TARGET qob)
  get_target_property(guide_jar qob JAR_FILE)
endif()

# A test that runs PROGRAM headless and checks its session and pictures.
function(add_picture_run test program)
  cmake_parse_arguments(RUN "" "INPUT;SESSION;EVENTS;SNAPSHOT;PIXEL" "" ${ARGN})
  add_test(NAME ${test}
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM=${program}
      -DINPUT=${RUN_INPUT}
      -DSESSION=${RUN_SESSION}
      -DEVENTS=${RUN_EVENTS}
      -DSNAPSHOT=${RUN_SNAPSHOT}
      "-DPIXEL=${RUN_PIXEL}"
      -DPICTURES=${pictures_dir}
      -DCOMPARE=${compare_pictures}
      -DPNG_PIXELS=${PROJECT_SOURCE_DIR}/tests/graphics-programs/PngPixels.java
      -DJAR=${guide_jar}
      -DSCRATCH=${samples_dir}/${test}.run
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run-sample.cmake)
  set_tests_properties(${test} PROPERTIES TIMEOUT 120)
endfunction()

set(marker_regex "<!-- sample ([a-z0-9-]+)([^>]*)-->")
set(fence_end "\n```\n")
set(sample_names "")
foreach(page ${GUIDE_PAGES})
  file(RELATIVE_PATH page_name ${CMAKE_CURRENT_SOURCE_DIR} ${page})
  file(READ ${page} rest)
  while(TRUE)
    string(REGEX MATCH "${marker_regex}" marker "${rest}")
    if(NOT marker)
      break()
    endif()
    set(name ${CMAKE_MATCH_1})
    set(attributes "${CMAKE_MATCH_2}")
    string(REGEX MATCH "^ run( |$)" run "${attributes}")
    foreach(attribute input events snapshot pixel)
      set(${attribute} "")
      if(attributes MATCHES " ${attribute} \"([^\"]*)\"")
        set(${attribute} "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(name IN_LIST sample_names)
      message(FATAL_ERROR "${page_name}: a second sample is named ${name}")
    endif()
    list(APPEND sample_names ${name})

    string(FIND "${rest}" "${marker}" at)
    string(LENGTH "${marker}" marker_length)
    math(EXPR at "${at} + ${marker_length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)

    # The code: from the line after ```cpp to the closing fence.
    string(FIND "${rest}" "```cpp\n" code_start)
    string(FIND "${rest}" "<!-- sample " next_marker)
    if(code_start EQUAL -1 OR (NOT next_marker EQUAL -1 AND next_marker LESS code_start))
      message(FATAL_ERROR "${page_name}: sample ${name} has no ```cpp block")
    endif()
    math(EXPR code_start "${code_start} + 7")
    string(SUBSTRING "${rest}" ${code_start} -1 rest)
    string(FIND "${rest}" "${fence_end}" code_length)
    string(SUBSTRING "${rest}" 0 ${code_length} code)
    math(EXPR after "${code_length} + 4")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    file(CONFIGURE OUTPUT ${samples_dir}/${name}.cpp CONTENT "${code}\n" @ONLY)

    set(target guide-${name})
    add_executable(${target} ${samples_dir}/${name}.cpp)
    target_link_libraries(${target} PRIVATE support)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${samples_dir})
    if(NOT run)
      continue()
    endif()

    # The session: the first ```text block before the next sample.
    string(FIND "${rest}" "```text\n" session_start)
    string(FIND "${rest}" "<!-- sample " next_marker)
    if(NOT next_marker EQUAL -1 AND next_marker LESS session_start)
      set(session_start -1)
    endif()
    set(session "")
    if(NOT session_start EQUAL -1)
      math(EXPR session_start "${session_start} + 8")
      string(SUBSTRING "${rest}" ${session_start} -1 session_text)
      string(FIND "${session_text}" "${fence_end}" session_length)
      math(EXPR session_length "${session_length} + 1")
      string(SUBSTRING "${session_text}" 0 ${session_length} session)
    elseif(NOT snapshot)
      message(FATAL_ERROR "${page_name}: sample ${name} is run but shows neither output nor a snapshot")
    endif()
    file(CONFIGURE OUTPUT ${samples_dir}/${name}.session CONTENT "${session}" @ONLY)
    string(REPLACE "\\n" "\n" input "${input}")
    if(input)
      set(input "${input}\n")
    endif()
    file(CONFIGURE OUTPUT ${samples_dir}/${name}.input CONTENT "${input}" @ONLY)
    set(script "")
    if(events)
      string(REPLACE "\\n" "\n" events "${events}")
      set(script ${samples_dir}/${name}.events)
      file(CONFIGURE OUTPUT ${script} CONTENT "${events}\n" @ONLY)
    endif()

    add_picture_run(guide-sample-${name} $<TARGET_FILE:${target}>
      INPUT ${samples_dir}/${name}.input
      SESSION ${samples_dir}/${name}.session
      EVENTS "${script}"
      SNAPSHOT "${snapshot}"
      PIXEL "${pixel}")
  endwhile()
endforeach()

# The figures of the reference and the guide: small programs that draw a
# shape with its coordinates marked.
file(GLOB FIGURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/figures/*.cpp)
foreach(source ${FIGURE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(figure-${name} ${source})
  target_link_libraries(figure-${name} PRIVATE support)
  set_target_properties(figure-${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${samples_dir})
  add_picture_run(figure-${name} $<TARGET_FILE:figure-${name}>)
endforeach()

# The examples, each with its own script.
if(QOB_EXAMPLES)
  file(GLOB EXAMPLE_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.events)
  foreach(script ${EXAMPLE_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    if(TARGET ${name})
      add_picture_run(example-picture-${name} $<TARGET_FILE:${name}> EVENTS ${script})
    endif()
  endforeach()
endif()
