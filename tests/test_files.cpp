/*
 * Tests the file functions on real files and directories, on string streams and through the pipe.
 * Tests that touch the disk run inside a scratch directory that is also the working directory, so
 * they use short relative names and their files vanish afterwards. Errors are compared by their
 * message. The prompt tests put string buffers behind cin and cout, while the dialog tests queue
 * the replies first, call the function, and then compare the requests that were sent.
 */
#include "support/files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/error.h"
#include "tests/pipe-fixture.h"

namespace {

namespace fs = std::filesystem;

// A fresh empty directory that is the working directory while it lives.
class ScratchDirectory {
public:
    ScratchDirectory() : previous(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        // mkdtemp replaces the X's in place with a unique ending and creates the directory, so it
        // needs a writable buffer and not a constant.
        path = mkdtemp(pattern.data());
        fs::current_path(path);
    }
    ~ScratchDirectory() {
        // Leaves the directory before deleting it. Otherwise the process would stand in a
        // directory that no longer exists, and the next current_path() call would fail.
        fs::current_path(previous);
        fs::remove_all(path);
    }
    fs::path path;

private:
    fs::path previous;
};

// Replaces any earlier contents. The temporary stream is closed at the end of the statement, so
// the text is in the file when this returns; an empty text still creates the file.
void writeFile(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// Copies the file byte for byte, newlines included. A missing file gives an empty string, just as
// an empty file does.
std::string contents(const std::string& name) {
    std::ifstream stream(name);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    return "no error";
}

// Lets one expected std::vector check both the Vector and the std::vector forms of a function.
std::vector<std::string> toStd(const Vector<std::string>& list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.size(); i++) result.push_back(list[i]);
    return result;
}

// The directory is made before each test body runs and removed after it, so no test sees another's
// files.
class FilesTest : public testing::Test {
protected:
    ScratchDirectory scratch;
};

TEST_F(FilesTest, ListDirectorySortsEveryNameByteWise) {
    // Created out of order on purpose to the sort: by byte value "." (46) comes before "A" (65)
    // and "A" before "a" (97). Directories are listed among the files, and names starting with "."
    // are included, but not "." and ".." themselves.
    for (const char* name : {"b", "A", ".hidden", "a"}) writeFile(name, "");
    createDirectory("sub");
    const std::vector<std::string> expected = {".hidden", "A", "a", "b", "sub"};

    Vector<std::string> list;
    // The old entry has to be gone afterwards: listing replaces the contents and does not add to
    // them.
    list.add("stale");
    listDirectory(".", list);
    EXPECT_EQ(toStd(list), expected);

    std::vector<std::string> plain = {"stale"};
    // An empty name stands for the working directory.
    listDirectory("", plain);
    EXPECT_EQ(plain, expected);

    listDirectory("sub", plain);
    EXPECT_TRUE(plain.empty());
    EXPECT_EQ(failureOf([&] { listDirectory("missing", list); }),
              "listDirectory: Can't open missing");
    EXPECT_EQ(failureOf([&] { listDirectory("b", plain); }), "listDirectory: Can't open b");
}

// A newline ends a line and does not begin another, so "x\ny\n" has two lines and "\n\n" has two
// empty ones. Blanks, tabs and a carriage return before the newline stay part of the line.
TEST(ReadEntireFile, EveryLineWithoutItsNewline) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"x\ny", {"x", "y"}},
        {"x\ny\n", {"x", "y"}},
        {"x\n\ny", {"x", "", "y"}},
        {"\n\n", {"", ""}},
        {"", {}},
        {"tab\there \r\n", {"tab\there \r"}},
    };
    for (const auto& c : cases) {
        // Two streams are needed because the first call reads its stream to the end.
        std::istringstream first(c.text), second(c.text);
        Vector<std::string> lines;
        lines.add("stale");
        readEntireFile(first, lines);
        EXPECT_EQ(toStd(lines), c.lines) << c.text;
        std::vector<std::string> plain = {"stale"};
        readEntireFile(second, plain);
        EXPECT_EQ(plain, c.lines) << c.text;
    }
}

// A trailing "/" is accepted, and creating a directory that is already there is no error. A plain
// file of that name is one, and so is a missing parent, which only createDirectoryPath fills in.
TEST_F(FilesTest, CreateDirectoryAcceptsOnlyAnExistingDirectory) {
    createDirectory("d/");
    EXPECT_TRUE(isDirectory("d"));
    createDirectory("d");
    createDirectory("d/");
    // The root's one "/" is its whole name, not a trailing one.
    createDirectory("/");
    createDirectoryPath("/");

    writeFile("plain", "");
    EXPECT_EQ(failureOf([] { createDirectory("plain"); }), "createDirectory: File exists");
    EXPECT_EQ(failureOf([] { createDirectory("none/d"); }),
              "createDirectory: No such file or directory");
}

TEST_F(FilesTest, CreateDirectoryPathMakesEveryMissingLevel) {
    createDirectoryPath("a/b/c");
    for (const char* name : {"a", "a/b", "a/b/c"}) EXPECT_TRUE(isDirectory(name)) << name;
    createDirectoryPath("a/b/c/");
    // The doubled slash adds no level of its own, and a and a/b exist already, so only d is new.
    // The empty path below asks for nothing and raises nothing.
    createDirectoryPath("a//b/d");
    EXPECT_TRUE(isDirectory("a/b/d"));
    createDirectoryPath("");

    // A leading "/" names the root, which is never created.
    createDirectoryPath((scratch.path / "x/y").string());
    EXPECT_TRUE(isDirectory("x/y"));

    // The level a/file is taken by a plain file, so the walk stops there with the error
    // createDirectory gives, before e is reached.
    writeFile("a/file", "");
    EXPECT_EQ(failureOf([] { createDirectoryPath("a/file/e"); }), "createDirectory: File exists");
}

TEST_F(FilesTest, KindsOfNamesAndSymbolicLinks) {
    writeFile("f", "text");
    createDirectory("d");
    ASSERT_EQ(symlink("f", "to-file"), 0);
    // A link may name a target that does not exist. The first three questions follow the link and
    // answer false for this one; only isSymbolicLink looks at the link itself.
    ASSERT_EQ(symlink("gone", "dangling"), 0);
    const struct {
        const char* name;
        bool exists, file, directory, link;
    } cases[] = {
        {"f", true, true, false, false},         {"d", true, false, true, false},
        {"to-file", true, true, false, true},    {"dangling", false, false, false, true},
        {"missing", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileExists(c.name), c.exists) << c.name;
        EXPECT_EQ(isFile(c.name), c.file) << c.name;
        EXPECT_EQ(isDirectory(c.name), c.directory) << c.name;
        EXPECT_EQ(isSymbolicLink(c.name), c.link) << c.name;
    }
}

TEST_F(FilesTest, WorkingDirectory) {
    std::string start = getCurrentDirectory();
    // The temporary directory may be reached through a symbolic link, while the system reports the
    // resolved path, so the expected side is resolved too.
    EXPECT_EQ(fs::path(start), fs::canonical(scratch.path));
    createDirectory("sub");
    setCurrentDirectory("sub");
    EXPECT_EQ(getCurrentDirectory(), start + "/sub");
    // A failed change must leave the working directory as it was, which the next check confirms.
    EXPECT_EQ(failureOf([] { setCurrentDirectory("missing"); }),
              "setCurrentDirectory: No such file or directory");
    EXPECT_EQ(getCurrentDirectory(), start + "/sub");

    // Standing in a removed directory, there is no path to give.
    ASSERT_EQ(rmdir((start + "/sub").c_str()), 0);
    EXPECT_EQ(failureOf([] { getCurrentDirectory(); }),
              "getCurrentDirectory: No such file or directory");
}

TEST_F(FilesTest, OpeningExpandsTheHomeDirectory) {
    const char* home = std::getenv("HOME");
    // Copied before HOME is changed, because setenv may invalidate the text getenv pointed to.
    // Afterwards the pointer serves only to tell whether HOME was set at all.
    std::string savedHome = home ? home : "";
    setenv("HOME", scratch.path.c_str(), 1);

    std::ofstream out;
    ASSERT_TRUE(openFile(out, "~/out.txt"));
    out << "long first text";
    out.close();
    // Opening for writing empties the file: without that, the end of the longer first text would
    // remain after "short".
    ASSERT_TRUE(openFile(out, "~/out.txt"));
    out << "short";
    out.close();
    EXPECT_EQ(contents("out.txt"), "short");

    std::ifstream in;
    // The stream enters with its fail bit set. openFile has to clear it, or the read below would
    // give nothing.
    in.setstate(std::ios::failbit);
    ASSERT_TRUE(openFile(in, "~/out.txt"));
    std::string word;
    in >> word;
    EXPECT_EQ(word, "short");
    in.close();

    renameFile("~/out.txt", "~/moved.txt");
    EXPECT_TRUE(isFile("moved.txt"));
    EXPECT_FALSE(fileExists("out.txt"));
    deleteFile("~/moved.txt");
    EXPECT_FALSE(fileExists("moved.txt"));
    // Renaming or deleting a missing file raises no error; an exception here would fail the test.
    renameFile("~/missing", "~/other");
    deleteFile("~/missing");

    EXPECT_FALSE(openFile(in, "~/missing"));
    EXPECT_TRUE(in.fail());
    if (home) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST_F(FilesTest, OpenOnPathTriesEachDirectoryInOrder) {
    // A directory opens for reading on this system but is no file.
    for (const char* dir : {"d1", "d2", "c:d", "d3", "d3/f"}) createDirectory(dir);
    writeFile("d2/f", "two");
    writeFile("c:d/f", "colon");
    // A path with a ";" in it is split at ";" only, so "d1;c:d" means d1 and c:d. Without one it
    // is split at ":", and "c:d" means c and d, neither of which holds f. Empty entries are
    // skipped. In "d3:d2" the entry d3/f is a directory, so the search goes on to d2.
    const struct {
        const char* path;
        const char* found;
    } cases[] = {
        {"d1:d2", "d2/f"}, {"::d1::d2:", "d2/f"}, {"d1;c:d", "c:d/f"}, {";;c:d;d2", "c:d/f"},
        {"d3:d2", "d2/f"}, {"d1:c", ""},          {"c:d", ""},         {"", ""},
        {";", ""},
    };
    for (const auto& c : cases) {
        std::ifstream stream;
        EXPECT_EQ(openOnPath(stream, c.path, "f"), c.found) << c.path;
        EXPECT_EQ(stream.is_open(), *c.found != '\0') << c.path;
        EXPECT_EQ(findOnPath(c.path, "f"), c.found) << c.path;
    }
    // Both directories now hold f, and the earlier one in the path wins.
    writeFile("d1/f", "one");
    std::ifstream stream;
    EXPECT_EQ(openOnPath(stream, "d1:d2", "f"), "d1/f");
    std::string text;
    stream >> text;
    EXPECT_EQ(text, "one");

    std::ofstream out;
    // For writing, the file need not exist: the first directory where it can be created takes it.
    // With no such directory the name is empty and the stream is left failed.
    EXPECT_EQ(openOnPath(out, "missing:d2", "new"), "d2/new");
    EXPECT_EQ(openOnPath(out, "missing", "new"), "");
    EXPECT_TRUE(out.fail());
}

// The console is standard input and output; here they are string streams.
class PromptTest : public FilesTest {
protected:
    // rdbuf returns the buffer it replaces, which is kept so that TearDown can put it back.
    void SetUp() override {
        savedIn = std::cin.rdbuf(input.rdbuf());
        savedOut = std::cout.rdbuf(output.rdbuf());
    }
    // The console's own buffers must return before the string streams are destroyed, or cin and
    // cout would point to freed memory. Clearing cin drops the end-of-input state a test may have
    // left.
    void TearDown() override {
        std::cin.rdbuf(savedIn);
        std::cout.rdbuf(savedOut);
        std::cin.clear();
    }
    std::istringstream input;
    std::ostringstream output;
    std::streambuf* savedIn = nullptr;
    std::streambuf* savedOut = nullptr;
};

TEST_F(PromptTest, AsksAgainUntilAFileOpens) {
    writeFile("f.txt", "data");
    // Two names fail and the third opens. The last line shows that nothing more is asked after a
    // success.
    input.str("missing\nalso missing\nf.txt\nunread\n");
    std::ifstream stream;
    EXPECT_EQ(promptUserForFile(stream, ""), "f.txt");
    EXPECT_TRUE(stream.is_open());
    // The empty prompt is shown as given the first time, so the output starts with the complaint.
    // After a failure the default text takes its place: "Input file: " here, and "Output file: "
    // for an output stream.
    EXPECT_EQ(output.str(),
              "Unable to open that file.  Try again.\nInput file: "
              "Unable to open that file.  Try again.\nInput file: ");

    output.str("");
    // The first name fails because the directory none does not exist. A prompt that was given is
    // repeated unchanged.
    input.str("none/out.txt\nout.txt\n");
    std::ofstream out;
    EXPECT_EQ(promptUserForFile(out, "Save to? "), "out.txt");
    EXPECT_EQ(output.str(), "Save to? Unable to open that file.  Try again.\nSave to? ");

    output.str("");
    input.str("none/out.txt\nout.txt\n");
    std::ofstream another;
    promptUserForFile(another, "");
    EXPECT_EQ(output.str(), "Unable to open that file.  Try again.\nOutput file: ");
}

TEST_F(PromptTest, EndOfInputStopsAsking) {
    // After the one name fails there is nothing left to read, so the function has to raise an
    // error instead of asking forever.
    input.str("missing\n");
    std::ifstream stream;
    EXPECT_EQ(failureOf([&] { promptUserForFile(stream, "File: "); }),
              "promptUserForFile: end of input");
}

class FileDialogTest : public PipeFixture {
protected:
    ScratchDirectory scratch;
};

TEST_F(FileDialogTest, OpensTheChosenFileAsNamed) {
    writeFile("chosen.txt", "picked");
    // One reply for each call below, in order: a file, an empty name for a cancelled dialog, a
    // name in a missing directory, and a directory.
    reply("result:chosen.txt\nresult:\nresult:none/x\nresult:.\n");
    std::ifstream in;
    EXPECT_EQ(openFileDialog(in), "chosen.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "picked");

    std::ifstream cancelled;
    EXPECT_EQ(openFileDialog(cancelled, "Pick"), "");
    EXPECT_FALSE(cancelled.is_open());
    // Cancelling leaves the stream untouched, neither open nor failed.
    EXPECT_FALSE(cancelled.fail());

    std::ifstream unreadable;
    EXPECT_EQ(openFileDialog(unreadable, "Pick", "."), "");
    std::ifstream directory;
    EXPECT_EQ(openFileDialog(directory), "");
    EXPECT_FALSE(directory.is_open());
    // The request holds the title, the mode and the starting directory. The mode follows from the
    // stream type, "load" for input and "save" for output, while the default title is the same for
    // both. Reading the requests also empties the record, as the second check below lists only the
    // later two.
    EXPECT_EQ(sent(),
              "File.openFileDialog(\"Open File\", \"load\", \"\")\n"
              "File.openFileDialog(\"Pick\", \"load\", \"\")\n"
              "File.openFileDialog(\"Pick\", \"load\", \".\")\n"
              "File.openFileDialog(\"Open File\", \"load\", \"\")\n");

    writeFile("saved.txt", "old contents");
    reply("result:saved.txt\nresult:~/x\n");
    std::ofstream out;
    EXPECT_EQ(openFileDialog(out, "Save", "docs"), "saved.txt");
    out << "new";
    out.close();
    EXPECT_EQ(contents("saved.txt"), "new");
    // The name is taken as it stands: "~" is not a home directory here.
    std::ofstream literal;
    // Here "~/x" means a file in a directory called "~", which does not exist, so nothing opens.
    // openFile would have expanded it.
    EXPECT_EQ(openFileDialog(literal), "");
    EXPECT_EQ(sent(),
              "File.openFileDialog(\"Save\", \"save\", \"docs\")\n"
              "File.openFileDialog(\"Open File\", \"save\", \"\")\n");
}

}  // namespace
