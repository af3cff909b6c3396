// Path names taken apart and completed, "~" expansion and wildcard patterns.
// Both "/" and "\" separate directories when a name is taken apart.
#ifndef SUPPORT_PATHS_H
#define SUPPORT_PATHS_H

#include <string>

// "x.tar.gz" has root "x.tar" and extension ".gz"; "a.b/c" has none.
std::string getRoot(std::string filename);
std::string getExtension(std::string filename);
std::string getHead(std::string pathname);
std::string getTail(std::string pathname);
// Adds ext when filename has no extension; a leading "*" forces replacement.
std::string defaultExtension(std::string filename, std::string ext);
std::string getDirectoryPathSeparator();
std::string getSearchPathSeparator();
// Expands "~" and "~user" and turns every "\" into "/".
std::string expandPathname(std::string filename);
// Whole-name match with "*", "?" and "[...]" sets ("[^...]" inverts).
bool matchFilenamePattern(std::string filename, std::string pattern);

#endif
