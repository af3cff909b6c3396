# The tests build their lexicon files with the make-lexicon tool.
add_dependencies(${name} make-lexicon)
target_compile_definitions(${name} PRIVATE MAKE_LEXICON="$<TARGET_FILE:make-lexicon>")
