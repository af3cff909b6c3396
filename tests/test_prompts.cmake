# The prompt tests run a small conversation program with its input from a
# pipe, from a terminal and from the console window.
add_executable(prompts-probe ${CMAKE_CURRENT_SOURCE_DIR}/prompts-probe.cpp)
target_link_libraries(prompts-probe PRIVATE support)
set_target_properties(prompts-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(${name} prompts-probe)
target_link_libraries(${name} PRIVATE util)
target_compile_definitions(${name} PRIVATE PROMPTS_PROBE="$<TARGET_FILE:prompts-probe>")
if(TARGET qob)
  add_dependencies(${name} qob)
  target_compile_definitions(${name} PRIVATE QOB_JAR="${PROJECT_BINARY_DIR}/qob.jar")
endif()
# The console window rows, on a display of their own.
find_program(PROMPTS_XVFB_RUN xvfb-run)
if(PROMPTS_XVFB_RUN)
  add_test(NAME prompts-on-a-display
    COMMAND ${PROMPTS_XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:${name}> --gtest_filter=PromptsWindow.*
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # xvfb-run -a takes the first free display it sees: two started at once
  # can see the same one, and the second fails.
  set_tests_properties(prompts-on-a-display PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb-run)
endif()
