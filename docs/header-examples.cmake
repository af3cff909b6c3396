# Every @code example in the public headers is compiled, so that what a
# reader copies from the reference builds. An example that is a whole
# program (it defines Main) is compiled as it stands; any other is the body
# of a Main. Either way every public header is included first. A comment
# line just before @code, "/// <!-- example: DECLARATIONS -->", which the
# reference does not show, declares what the example takes as given.
file(GLOB example_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/support/*.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${example_headers})
set(examples_dir ${CMAKE_CURRENT_BINARY_DIR}/header-examples)
file(MAKE_DIRECTORY ${examples_dir})

set(includes "#include <fstream>\n#include <iostream>\n#include <string>\n\n")
foreach(header ${example_headers})
  get_filename_component(file ${header} NAME)
  string(APPEND includes "#include \"support/${file}\"\n")
endforeach()

set(example_sources "")
foreach(header ${example_headers})
  get_filename_component(stem ${header} NAME_WE)
  file(READ ${header} rest)
  set(count 0)
  set(lines_before 0)
  while(TRUE)
    string(FIND "${rest}" "/// @code\n" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR count "${count} + 1")
    # The line before @code may declare what the example needs.
    string(SUBSTRING "${rest}" 0 ${start} before)
    set(given "")
    if(before MATCHES "/// <!-- example: ([^\n]*) -->\n[ ]*$")
      set(given "${CMAKE_MATCH_1}")
    endif()
    math(EXPR start "${start} + 10")
    string(SUBSTRING "${rest}" 0 ${start} consumed)
    string(REGEX MATCHALL "\n" newlines "${consumed}")
    list(LENGTH newlines newline_count)
    math(EXPR lines_before "${lines_before} + ${newline_count}")
    math(EXPR first_line "${lines_before} + 1")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "/// @endcode" length)
    if(length EQUAL -1)
      message(FATAL_ERROR "${header}: a @code block without its @endcode")
    endif()
    string(SUBSTRING "${rest}" 0 ${length} code)
    string(SUBSTRING "${rest}" ${length} -1 rest)
    string(REGEX MATCHALL "\n" newlines "${code}")
    list(LENGTH newlines newline_count)
    math(EXPR lines_before "${lines_before} + ${newline_count}")
    string(REGEX REPLACE "(^|\n)[ ]*///( |$)" "\\1" code "${code}")
    string(REGEX REPLACE "(^|\n)[ ]*///" "\\1" code "${code}")

    set(source ${examples_dir}/${stem}-${count}.cpp)
    # A mistake is reported at its line in the header.
    set(text "// The example ${count} of support/${stem}.h.\n${includes}\n")
    set(at "#line ${first_line} \"${header}\"\n")
    if(code MATCHES "int Main\\(")
      string(APPEND text "${at}${code}")
    else()
      string(APPEND text "int Main() {\n${given}\n${at}${code}return 0;\n}\n")
    endif()
    file(CONFIGURE OUTPUT ${source} CONTENT "${text}" @ONLY)
    list(APPEND example_sources ${source})
  endwhile()
endforeach()

# Compiled, never linked or run: the examples show calls, not whole runs.
add_library(header-examples OBJECT ${example_sources})
target_link_libraries(header-examples PRIVATE support)
# An example may well compute a value only to show what it is.
target_compile_options(header-examples PRIVATE -Wno-unused -Wno-unused-result)
