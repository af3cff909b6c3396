target_link_libraries(${name} PRIVATE kings kings-reference)
target_compile_definitions(${name} PRIVATE
  STORED_TOURNAMENTS="${PROJECT_SOURCE_DIR}/test-files/tournament-graphs")
