/* Put on the link line of every program on the library: a program gets its
   entry, main, by including support/main.h in the source that defines Main. */
ASSERT(DEFINED(main), "this program has no main: include support/main.h in the source file that defines Main")
