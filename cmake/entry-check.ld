/* Put on the link line of every program on the library: a program gets its
   entry, main, by including support/main.h in the source that defines Main.
   Without one, main becomes a symbol whose name is the guidance; no object
   defines it, so the link fails naming it, with every linker (an ASSERT
   here is silently passed over by some). */
PROVIDE(main = "this program has no main: include support/main.h in the source file that defines Main");
