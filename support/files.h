// Whole files and directories, file-system queries, opening streams (with
// "~" expansion) on a name, on a search path, at a console prompt or from
// the back end's file dialog.
#ifndef SUPPORT_FILES_H
#define SUPPORT_FILES_H

#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "support/vector.h"

// The queries and directory operations take the name as it stands: no "~".
bool fileExists(std::string filename);
bool isFile(std::string filename);
bool isDirectory(std::string filename);
// Looks at the name itself, not at what a final link points to.
bool isSymbolicLink(std::string filename);

// An existing directory of that name counts as success.
void createDirectory(std::string path);
void createDirectoryPath(std::string path);
std::string getCurrentDirectory();
void setCurrentDirectory(std::string path);
// Silent on failure.
void renameFile(std::string oldname, std::string newname);
void deleteFile(std::string filename);

// Every name but "." and "..", sorted byte-wise; "" means ".".
void listDirectory(std::string path, Vector<std::string>& list);
void listDirectory(std::string path, std::vector<std::string>& list);

// Replaces lines with the stream's lines; a final newline adds no line.
void readEntireFile(std::istream& is, Vector<std::string>& lines);
void readEntireFile(std::istream& is, std::vector<std::string>& lines);

// Output files are truncated; a directory does not open. False leaves the
// stream failed.
bool openFile(std::ifstream& stream, std::string filename);
bool openFile(std::ofstream& stream, std::string filename);

// The path is split at ";" when it holds one, otherwise at ":". Returns the
// directory + "/" + filename that opened, or "".
std::string openOnPath(std::ifstream& stream, std::string path, std::string filename);
std::string openOnPath(std::ofstream& stream, std::string path, std::string filename);
std::string findOnPath(std::string path, std::string filename);

// Asks on the console until a file opens and returns the name as typed.
// Raises an error when standard input ends first.
std::string promptUserForFile(std::ifstream& stream, std::string prompt);
std::string promptUserForFile(std::ofstream& stream, std::string prompt);

// The name chosen in the back end's dialog, or "" when none was chosen or
// it does not open.
std::string openFileDialog(std::ifstream& stream);
std::string openFileDialog(std::ifstream& stream, std::string title);
std::string openFileDialog(std::ifstream& stream, std::string title, std::string path);
std::string openFileDialog(std::ofstream& stream);
std::string openFileDialog(std::ofstream& stream, std::string title);
std::string openFileDialog(std::ofstream& stream, std::string title, std::string path);

#endif
