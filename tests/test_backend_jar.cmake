# Runs the start-up tests' program against their stand-in back end.
add_dependencies(${name} fake-backend-java startup-probe)
target_compile_definitions(${name} PRIVATE
  FAKE_BACKEND_DIR="$<TARGET_FILE_DIR:fake-backend-java>"
  STARTUP_PROBE="$<TARGET_FILE:startup-probe>")
