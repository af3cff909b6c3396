# Each example runs headless with its script, examples/<name>.events, and its
# last picture is checked.
file(GLOB EXAMPLE_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.events)
foreach(script ${EXAMPLE_SCRIPTS})
  get_filename_component(example ${script} NAME_WE)
  add_dependencies(${name} ${example})
endforeach()
if(TARGET qob)
  add_dependencies(${name} qob)
endif()
target_compile_definitions(${name} PRIVATE
  EXAMPLE_SCRIPTS="${PROJECT_SOURCE_DIR}/examples"
  BACKEND_FOLDER="${PROJECT_BINARY_DIR}"
  PNG_PIXELS="${CMAKE_CURRENT_SOURCE_DIR}/graphics-programs/PngPixels.java")
