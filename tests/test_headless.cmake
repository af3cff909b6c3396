# Small programs on the library, driven by event scripts against the real
# back end without a display: tests/headless-programs/<program>.cpp becomes
# tests/headless-programs/<program>.
file(GLOB HEADLESS_PROGRAM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/headless-programs/*.cpp)
foreach(program_source ${HEADLESS_PROGRAM_SOURCES})
  get_filename_component(program ${program_source} NAME_WE)
  add_executable(headless-program-${program} ${program_source})
  target_link_libraries(headless-program-${program} PRIVATE support)
  set_target_properties(headless-program-${program} PROPERTIES
    OUTPUT_NAME ${program}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/headless-programs)
  add_dependencies(${name} headless-program-${program})
endforeach()
if(TARGET qob)
  add_dependencies(${name} qob)
endif()
# The programs run in the build root, where qob.jar is.
target_compile_definitions(${name} PRIVATE
  HEADLESS_PROGRAMS="${CMAKE_CURRENT_BINARY_DIR}/headless-programs"
  BACKEND_FOLDER="${PROJECT_BINARY_DIR}"
  PNG_PIXELS="${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/PngPixels.java")
