# The start-up tests run small programs on the library against a fake back
# end that is put first on PATH as "java", and against the real one.
add_executable(fake-backend-java ${CMAKE_CURRENT_SOURCE_DIR}/fake-backend/java.cpp)
set_target_properties(fake-backend-java PROPERTIES
  OUTPUT_NAME java
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fake-backend)

add_executable(startup-probe ${CMAKE_CURRENT_SOURCE_DIR}/startup-probe.cpp)
target_link_libraries(startup-probe PRIVATE support)
set_target_properties(startup-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# The same program on plain standard output: the console benchmark's reference.
add_executable(startup-probe-plain ${CMAKE_CURRENT_SOURCE_DIR}/startup-probe.cpp)
target_link_libraries(startup-probe-plain PRIVATE support)
target_compile_definitions(startup-probe-plain PRIVATE PROBE_PLAIN_STDOUT)
set_target_properties(startup-probe-plain PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

add_dependencies(${name} fake-backend-java startup-probe startup-probe-plain)
target_compile_definitions(${name} PRIVATE
  FAKE_BACKEND_DIR="$<TARGET_FILE_DIR:fake-backend-java>"
  STARTUP_PROBE="$<TARGET_FILE:startup-probe>")
if(TARGET qob)
  add_dependencies(${name} qob)
  target_compile_definitions(${name} PRIVATE QOB_JAR="${PROJECT_BINARY_DIR}/qob.jar")
endif()
if(TARGET tournament-graph-test)
  add_dependencies(${name} tournament-graph-test)
  target_compile_definitions(${name} PRIVATE
    KINGS_PROGRAM="$<TARGET_FILE:tournament-graph-test>"
    KINGS_DIR="$<TARGET_FILE_DIR:tournament-graph-test>")
endif()
# The display rows again, on a display of their own.
find_program(STARTUP_XVFB_RUN xvfb-run)
if(STARTUP_XVFB_RUN)
  add_test(NAME startup-on-a-display
    COMMAND ${STARTUP_XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:${name}> --gtest_filter=DisplayTest.*
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(startup-on-a-display PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb-run)
endif()
