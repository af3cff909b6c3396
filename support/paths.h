/// @file
/// File names taken apart and completed, "~" for home folders, and wildcard
/// patterns. When a name is taken apart, both `/` and `\` separate folders.
/// @code
/// getTail("docs/notes.txt");            // "notes.txt"
/// getExtension("notes.txt");            // ".txt"
/// defaultExtension("notes", ".txt");    // "notes.txt"
/// matchFilenamePattern("notes.txt", "*.txt");   // true
/// @endcode
#ifndef SUPPORT_PATHS_H
#define SUPPORT_PATHS_H

#include <string>

/// filename without its extension: "x.tar.gz" gives "x.tar"; a name with no
/// extension is answered whole.
std::string getRoot(std::string filename);
/// The extension of the last part of filename, from its last "." on: "x.tar.gz"
/// gives ".gz"; "a.b/c" has none and gives "".
std::string getExtension(std::string filename);
/// The folder part of pathname, before its last separator: "a/b/c" gives
/// "a/b", "/c" gives "/", and "c" gives "".
std::string getHead(std::string pathname);
/// The last part of pathname, after its last separator: "a/b/c" gives "c".
std::string getTail(std::string pathname);
/// filename with ext (".txt") added when it has no extension. An ext that
/// begins with "*" ("*.txt") replaces any extension there is.
std::string defaultExtension(std::string filename, std::string ext);
/// "/", which separates folders in a file name.
std::string getDirectoryPathSeparator();
/// ":", which separates folders in a search path.
std::string getSearchPathSeparator();
/// filename with a leading "~" replaced by the home folder (HOME, else the
/// user database) and "~user" by that user's, and with every `\` turned into
/// `/`. An unknown user raises "expandPathname: No such user".
std::string expandPathname(std::string filename);
/// Whether the whole of filename matches pattern, where "*" matches any run of
/// characters, "?" any one character, and "[...]" one of a set of characters
/// ("[a-z]" a range, "[^...]" any character not in the set). A "[" with no
/// "]" raises "matchFilenamePattern: missing ]".
bool matchFilenamePattern(std::string filename, std::string pattern);

#endif
