# qob_add_program(<name> <source>...): a program on the library, with the
# back end's qob.jar beside it, where start-up looks for it, and the word list
# words.dawg where there is one, where Lexicon looks for it.
function(qob_add_program name)
  if(NOT ARGN)
    message(FATAL_ERROR "qob_add_program(${name}): no sources given")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE qob::support)
  get_target_property(jar qob::support QOB_BACKEND_JAR)
  if(NOT jar)
    message(FATAL_ERROR "qob_add_program(${name}): the library was built without its back end")
  endif()
  if(TARGET qob)
    add_dependencies(${name} qob)
  endif()
  # The class-data archives go beside it too, once they are made for this jar.
  if(TARGET qob-archive)
    add_dependencies(${name} qob-archive)
  endif()
  # Relinked, and so placed again, whenever the jar changes.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${jar})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFROM=${jar} -DTO=$<TARGET_FILE_DIR:${name}> -DNAME=${name}
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qob-place-backend.cmake
    VERBATIM)
  get_filename_component(words "${jar}" DIRECTORY)
  set(words "${words}/words.dawg")
  if(EXISTS "${words}" OR TARGET word-list)
    if(TARGET word-list)
      add_dependencies(${name} word-list)
    endif()
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${words} $<TARGET_FILE_DIR:${name}>/words.dawg
      VERBATIM)
  endif()
endfunction()
