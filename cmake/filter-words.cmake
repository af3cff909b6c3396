# cmake -DIN=<word list> -DOUT=<file> -P filter-words.cmake
# Keeps the words made only of the letters a-z in either case (make-lexicon
# lower-cases them and merges duplicates); possessives ("Aaron's"), words with
# accents ("café") or hyphens are left out, since a lexicon holds only a-z.
file(STRINGS ${IN} words REGEX "^[A-Za-z]+$")
list(JOIN words "\n" text)
file(WRITE ${OUT} "${text}\n")
