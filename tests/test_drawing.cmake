# Programs that use the drawing tools, run against the real back end
# without a display: tests/drawing-programs/<program>.cpp becomes
# tests/drawing-programs/<program>.
file(GLOB DRAWING_PROGRAM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/drawing-programs/*.cpp)
foreach(program_source ${DRAWING_PROGRAM_SOURCES})
  get_filename_component(program ${program_source} NAME_WE)
  add_executable(drawing-program-${program} ${program_source})
  target_link_libraries(drawing-program-${program} PRIVATE support)
  set_target_properties(drawing-program-${program} PROPERTIES
    OUTPUT_NAME ${program}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/drawing-programs)
  add_dependencies(${name} drawing-program-${program})
endforeach()
if(TARGET qob)
  add_dependencies(${name} qob)
endif()
# The programs run in the build root, where qob.jar is.
target_compile_definitions(${name} PRIVATE
  DRAWING_PROGRAMS="${CMAKE_CURRENT_BINARY_DIR}/drawing-programs"
  BACKEND_FOLDER="${PROJECT_BINARY_DIR}"
  PNG_PIXELS="${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/PngPixels.java")
