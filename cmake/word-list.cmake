# The system word list as a lexicon file, beside qob.jar: words.dawg.
set(QOB_WORDS_FILE ${PROJECT_BINARY_DIR}/words.dawg)
add_custom_command(OUTPUT ${QOB_WORDS_FILE}
  COMMAND ${CMAKE_COMMAND} -DIN=${QOB_SYSTEM_WORDS} -DOUT=${PROJECT_BINARY_DIR}/CMakeFiles/words.txt
    -P ${PROJECT_SOURCE_DIR}/cmake/filter-words.cmake
  COMMAND make-lexicon ${PROJECT_BINARY_DIR}/CMakeFiles/words.txt ${QOB_WORDS_FILE}
  DEPENDS ${QOB_SYSTEM_WORDS} ${PROJECT_SOURCE_DIR}/cmake/filter-words.cmake make-lexicon
  COMMENT "Building the word list words.dawg from ${QOB_SYSTEM_WORDS}"
  VERBATIM)
add_custom_target(word-list ALL DEPENDS ${QOB_WORDS_FILE})
if(QOB_INSTALL)
  install(FILES ${QOB_WORDS_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/qob)
endif()
