/// @file
/// The program's entry. Include it in the one source file that defines
/// `int Main()`, and in no other; without it the program has no `main` and
/// does not link, and the linker says to include this header. The entry
/// sets up the console (std::cin and std::cout, in a console window or on
/// the program's own streams), starts the display back end when it is
/// needed, and runs Main, whose result is the exit status. An exception that
/// escapes Main is printed as "Error: " + its message on the standard error
/// stream, after all console output, and the exit status is then 1.
/// @code
/// #include <iostream>
/// #include "support/main.h"
///
/// int Main() {
///     std::cout << "Hello!" << std::endl;
///     return 0;
/// }
/// @endcode
#ifndef SUPPORT_MAIN_H
#define SUPPORT_MAIN_H

/// @cond
// An installed library has a header, written by the install, that holds
// where the back end was installed; in a build tree there is none.
#if __has_include("support/internal/installed-jar.h")
#include "support/internal/installed-jar.h"
#else
namespace qob::detail {
inline constexpr const char INSTALLED_JAR[] = "";
}  // namespace qob::detail
#endif

int Main();

namespace qob::detail {
int startFromEntry(int argc, char** argv, const char* installedJar);
// Present only in a program that has this entry, so that an object made
// before Main is told so, not that the entry is missing.
extern const bool programHasEntry;
extern const bool programHasEntry = true;
}  // namespace qob::detail
/// @endcond

/// @cond
// Defined once per program: a second source that includes this header makes
// the linker name it as defined twice, and so say what to do.
extern "C" {
extern const char qobEntryDefinedOnce[] __asm__(
    "\"support/main.h is included in two sources: include support/main.h in one source only, the "
    "one that defines Main\"");
const char qobEntryDefinedOnce[] = "";
}
/// @endcond

/// Hands over to start-up, which runs the program's Main.
// clang-format off
int main(int argc, char** argv) {  // A main of your own? Your program's entry is Main: rename your main to Main.
    // clang-format on
    return qob::detail::startFromEntry(argc, argv, qob::detail::INSTALLED_JAR);
}

/// @cond
// A main of the program's own after this header fails with words on what to do.
#define main(...)                                                                                \
    mainOfItsOwn(__VA_ARGS__);                                                                   \
    static_assert(false,                                                                         \
                  "your program's entry is Main, not main: rename main to Main (support/main.h " \
                  "defines main, which runs Main)");                                             \
    int mainOfItsOwn(__VA_ARGS__)
/// @endcond

#endif
