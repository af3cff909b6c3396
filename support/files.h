/// @file
/// Files and folders: asking about names, making and listing folders,
/// reading whole files, and opening streams on a name, on a search path, at
/// a console prompt or from a file dialog. The functions that open or rename
/// take "~" for the home folder (see expandPathname); the queries and folder
/// operations take a name as it stands.
/// @code
/// std::ifstream in;
/// if (!openFile(in, "~/words.txt")) error("no word list");
/// Vector<std::string> lines;
/// readEntireFile(in, lines);
/// @endcode
#ifndef SUPPORT_FILES_H
#define SUPPORT_FILES_H

#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "support/vector.h"

/// Whether something (a file, a folder, ...) has the name filename.
bool fileExists(std::string filename);
/// Whether filename names a plain file, following a link.
bool isFile(std::string filename);
/// Whether filename names a folder, following a link.
bool isDirectory(std::string filename);
/// Whether filename is itself a symbolic link, whatever it points to.
bool isSymbolicLink(std::string filename);

/// Makes the folder path; a folder already there is fine. Its parent must
/// exist. Any other failure raises "createDirectory: " + the system's reason
/// ("createDirectory: No such file or directory").
void createDirectory(std::string path);
/// Makes the folder path and every missing folder above it, failing as
/// createDirectory does.
void createDirectoryPath(std::string path);
/// The working folder, in full. Raises "getCurrentDirectory: " + the
/// system's reason when it cannot be found.
std::string getCurrentDirectory();
/// Makes path the working folder. Raises "setCurrentDirectory: " + the
/// system's reason ("setCurrentDirectory: No such file or directory").
void setCurrentDirectory(std::string path);
/// Renames oldname to newname; a failure is silent.
void renameFile(std::string oldname, std::string newname);
/// Deletes the file (or empty folder) filename; a failure is silent.
void deleteFile(std::string filename);

/// Fills list with the names in folder path ("" for the working folder),
/// all but "." and "..", sorted byte by byte. A folder that cannot be read
/// raises "listDirectory: Can't open " + path.
void listDirectory(std::string path, Vector<std::string>& list);
/// As listDirectory(std::string, Vector<std::string>&), for a standard vector.
void listDirectory(std::string path, std::vector<std::string>& list);

/// Replaces the contents of lines with the lines left in is, without their
/// line ends; a line end at the very end adds no empty line.
void readEntireFile(std::istream& is, Vector<std::string>& lines);
/// As readEntireFile(std::istream&, Vector<std::string>&), for a standard vector.
void readEntireFile(std::istream& is, std::vector<std::string>& lines);

/// Opens stream on filename for reading and answers whether it worked; a
/// folder does not open. On false the stream is left failed.
bool openFile(std::ifstream& stream, std::string filename);
/// Opens stream on filename for writing, emptying the file or making it,
/// and answers whether it worked. On false the stream is left failed.
bool openFile(std::ofstream& stream, std::string filename);

/// Opens stream on filename in the first folder of path where it opens, and
/// answers that folder + "/" + filename, or "" when none. The folders of
/// path are separated by ";" when it holds one, otherwise by ":".
std::string openOnPath(std::ifstream& stream, std::string path, std::string filename);
/// As openOnPath for reading, opening for writing instead.
std::string openOnPath(std::ofstream& stream, std::string path, std::string filename);
/// The name that openOnPath would open for reading, or ""; nothing is left
/// open.
std::string findOnPath(std::string path, std::string filename);

/// Asks for a file name on the console, with prompt, until one opens for
/// reading, saying "Unable to open that file.  Try again." after each
/// failure; answers the name as typed. An empty prompt asks "Input file: "
/// after the first failure. Raises "promptUserForFile: end of input" when
/// the console's input ends first.
std::string promptUserForFile(std::ifstream& stream, std::string prompt);
/// As promptUserForFile for reading, opening for writing; an empty prompt
/// asks "Output file: " after the first failure.
std::string promptUserForFile(std::ofstream& stream, std::string prompt);

/// Shows a file dialog titled "Open File" and opens stream on the file
/// chosen. Answers its name, or "" when none was chosen or it does not open.
/// With no display there is no dialog, and the answer is "".
std::string openFileDialog(std::ifstream& stream);
/// As openFileDialog(std::ifstream&), with the dialog titled title.
std::string openFileDialog(std::ifstream& stream, std::string title);
/// As openFileDialog(std::ifstream&), titled title and starting in path: a
/// folder, or a file to offer ("" for the working folder).
std::string openFileDialog(std::ifstream& stream, std::string title, std::string path);
/// Shows a save dialog titled "Open File" and opens stream for writing on
/// the file chosen. Answers its name, or "" when none was chosen or it does
/// not open.
std::string openFileDialog(std::ofstream& stream);
/// As openFileDialog(std::ofstream&), with the dialog titled title.
std::string openFileDialog(std::ofstream& stream, std::string title);
/// As openFileDialog(std::ofstream&), titled title and starting in path: a
/// folder, or a file to offer ("" for the working folder).
std::string openFileDialog(std::ofstream& stream, std::string title, std::string path);

#endif
