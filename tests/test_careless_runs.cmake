# The small programs of the headless tests, run against the real back end.
foreach(program print-and-draw save-names script-first-line)
  add_dependencies(${name} headless-program-${program})
endforeach()
if(TARGET qob)
  add_dependencies(${name} qob)
endif()
target_compile_definitions(${name} PRIVATE
  HEADLESS_PROGRAMS="${CMAKE_CURRENT_BINARY_DIR}/headless-programs"
  BACKEND_FOLDER="${PROJECT_BINARY_DIR}"
  PNG_PIXELS="${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/PngPixels.java")
