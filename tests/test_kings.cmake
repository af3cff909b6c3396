# The kings program is compiled into its test: the test includes
# tournament-graph-test.cpp for its file-local routines and keeps out its entry.
target_sources(${name} PRIVATE
  ${PROJECT_SOURCE_DIR}/tournament-graphs/graphtypes.cpp
  ${PROJECT_SOURCE_DIR}/tournament-graphs/tournament-graph-kings.cpp)
target_compile_definitions(${name} PRIVATE
  TOURNAMENT_GRAPH_TEST_NO_ENTRY
  STORED_TOURNAMENTS="${PROJECT_SOURCE_DIR}/test-files/tournament-graphs")
