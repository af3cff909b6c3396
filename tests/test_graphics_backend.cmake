# Small programs on the library, run by the test against the real back end:
# each tests/graphics-programs/<program>.cpp becomes tests/graphics-programs/<program>.
file(GLOB GRAPHICS_PROGRAM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/*.cpp)
foreach(program_source ${GRAPHICS_PROGRAM_SOURCES})
  get_filename_component(program ${program_source} NAME_WE)
  add_executable(graphics-program-${program} ${program_source})
  target_link_libraries(graphics-program-${program} PRIVATE support)
  set_target_properties(graphics-program-${program} PROPERTIES
    OUTPUT_NAME ${program}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/graphics-programs)
  add_dependencies(${name} graphics-program-${program})
endforeach()
target_compile_definitions(graphics-program-images PRIVATE
  IMAGE_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/red-and-blue-8x6.png")

if(TARGET qob)
  add_dependencies(${name} qob)
endif()
# The programs run in the build root, where qob.jar is.
target_compile_definitions(${name} PRIVATE
  GRAPHICS_PROGRAMS="${CMAKE_CURRENT_BINARY_DIR}/graphics-programs"
  BACKEND_FOLDER="${PROJECT_BINARY_DIR}"
  PNG_PIXELS="${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/PngPixels.java")
