# The system word list as a lexicon file, beside qob.jar: words.dawg.
set(QOB_WORDS_FILE ${PROJECT_BINARY_DIR}/words.dawg)
# Only whole lines of the letters a-z in either case are kept: possessives
# ("Aaron's"), words with accents ("café") or hyphens are left out whole.
add_custom_command(OUTPUT ${QOB_WORDS_FILE}
  COMMAND make-lexicon --letters-only ${QOB_SYSTEM_WORDS} ${QOB_WORDS_FILE}
  DEPENDS ${QOB_SYSTEM_WORDS} make-lexicon
  COMMENT "Building the word list words.dawg from ${QOB_SYSTEM_WORDS}"
  VERBATIM)
add_custom_target(word-list ALL DEPENDS ${QOB_WORDS_FILE})
if(QOB_INSTALL)
  install(FILES ${QOB_WORDS_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/qob)
endif()
