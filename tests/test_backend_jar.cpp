// Which qob.jar a program starts, on a machine where other users can leave
// one in its way: run as two unprivileged users, the way a shared lab server
// has them, against the stand-in back end, which records the jar it was given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using testing::HasSubstr;

namespace {

// The expected warnings below spell out user 5001, so changing this number means changing those
// texts too.
const uid_t PLANTER = 5001;
const uid_t STUDENT = 5002;

// A file that cannot be opened gives "", so a run in which no back end wrote a log ends with an
// empty jar rather than an error.
std::string fileText(const std::string& name) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The status stays -1 when the shell did not exit normally, which no expected exit code can match.
struct Ran {
    int status = -1;
    std::string errors;
    std::string jar;  // the jar the back end was started with, "" for none
};

// Each test gets its own temporary folder, owned by root. Tests place jars with chosen owners and
// modes, then run() starts the program as one of the users and reports which jar was launched.
class BackendJar : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to run as two other users";
        }
        if (std::system("command -v setpriv >/dev/null") != 0) {
            GTEST_SKIP() << "no setpriv";
        }
        // mkdtemp writes the final name over the X's, so it needs a writable buffer. The member
        // dir is set only after success.
        std::string pattern = testing::TempDir() + "backend-jar-XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        // mkdtemp creates the folder with mode 0700; without this the two users could not even
        // enter it. Writing stays root's alone.
        chmod(dir.c_str(), 0755);
        // A shared folder: anyone may add files, nobody may remove another's.
        shared = dir + "/shared";
        mkdir(shared.c_str(), 0777);
        // The umask may have cut the mode given to mkdir, so it is set again here, with the sticky
        // bit.
        chmod(shared.c_str(), 01777);
        // This answers the one question the probe asks the back end when PROBE is "screen".
        std::ofstream(dir + "/script") << "on GWindow.getScreenWidth()\nsend result:1280\n";
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp. The name is then still empty and
        // there is nothing to remove.
        if (!dir.empty()) {
            EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
        }
    }

    // A file made by user, with mode.
    void place(const std::string& path, uid_t user, mode_t mode) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // owner and mode change. Placing over an existing file resets all three. A failed ASSERT
        // leaves only this helper, not the calling test.
        std::ofstream(path) << "a jar";
        ASSERT_EQ(chown(path.c_str(), user, user), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    // A drawing program started by user in folder.
    Ran run(uid_t user, const std::string& folder, const std::string& program = STARTUP_PROBE,
            const std::string& settings = "") {
        // The log lies in the shared folder because the unprivileged process must create it
        // itself. Removing the old one keeps an earlier run's jar from being taken for this run's.
        const std::string log = shared + "/backend-" + std::to_string(user) + ".log";
        std::remove(log.c_str());
        const std::string id = std::to_string(user);
        const std::string command =
            "cd '" + folder + "' && setpriv --reuid=" + id + " --regid=" + id +
            " --clear-groups env -u QOBJAR -u DISPLAY -u QOBEVENTS QOBCONSOLE=terminal" +
            " PROBE=screen PATH='" + FAKE_BACKEND_DIR + "':\"$PATH\" FAKE_BACKEND_LOG='" + log +
            "' FAKE_BACKEND_SCRIPT='" + dir + "/script' " + settings + " '" + program +
            "' </dev/null >/dev/null 2>'" + dir + "/errors'";
        Ran ran;
        const int status = std::system(command.c_str());
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ran.errors = fileText(dir + "/errors");
        std::istringstream lines(fileText(log));
        // The log holds one argument to a line, and the jar is the one after -jar: "arg: -jar"
        // followed by "arg: /x/qob.jar" gives "/x/qob.jar", as substr(5) cuts off "arg: ".
        for (std::string line, previous; std::getline(lines, line); previous = line) {
            if (previous == "arg: -jar") ran.jar = line.substr(5);
        }
        return ran;
    }

    std::string dir;
    std::string shared;
};

// Mode 0755 lets nobody but the owner write the jar, so the warning must come from who owns it.
// With no other jar to use, the program must end with status 1.
TEST_F(BackendJar, AJarLeftInASharedFolderByAnotherUserIsPassedOverWithAWarning) {
    place(shared + "/qob.jar", PLANTER, 0755);
    const Ran ran = run(STUDENT, shared);
    EXPECT_EQ(ran.jar, "") << "the planted jar ran";
    EXPECT_THAT(ran.errors, HasSubstr("Warning: " + shared +
                                      "/qob.jar is passed over: it belongs to user 5001"));
    EXPECT_THAT(ran.errors, HasSubstr("Could not find qob.jar"));
    EXPECT_EQ(ran.status, 1);
}

// The folder is the student's own and closed to others, so only the jar's owner and mode decide.
// In 0664 the group may write, in 0646 everyone else may; either is enough to refuse the student's
// own file.
TEST_F(BackendJar, AJarInTheWorkingDirectoryIsUsedOnlyWhenNobodyElseCanHaveWrittenIt) {
    struct Case {
        uid_t owner;
        mode_t mode;
        bool used;
        const char* why;
    } cases[] = {
        {STUDENT, 0644, true, "the user's own"},
        {0, 0644, true, "root's"},
        {STUDENT, 0664, false, "writable by the group"},
        {STUDENT, 0646, false, "writable by everyone"},
        {PLANTER, 0644, false, "another user's"},
    };
    const std::string own = dir + "/own";
    mkdir(own.c_str(), 0755);
    ASSERT_EQ(chown(own.c_str(), STUDENT, STUDENT), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        place(own + "/qob.jar", c.owner, c.mode);
        const Ran ran = run(STUDENT, own);
        EXPECT_EQ(ran.jar, c.used ? own + "/qob.jar" : "");
        // The warning must appear exactly when the jar is refused, so a jar that is used must
        // bring none.
        EXPECT_EQ(ran.errors.find("is passed over") != std::string::npos, !c.used) << ran.errors;
    }
}

// Another user who may change any folder on the jar's real path can swap in
// their own between the check and Java's start; a link is judged by where it
// leads, and Java is given that place.
TEST_F(BackendJar, AJarIsTrustedOnlyWhereNoOtherUserCanChangeAFolderOnItsRealPath) {
    // chmod comes last because mkdir's mode is subject to the umask. The checks are EXPECT since
    // ASSERT cannot be used in a function that returns a value.
    const auto folder = [&](const std::string& name, uid_t owner, mode_t mode) {
        const std::string path = dir + "/" + name;
        mkdir(path.c_str(), 0755);
        EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    };
    const std::string own = folder("own", STUDENT, 0755);
    const std::string open = folder("open", 0, 0777);
    const std::string planters = folder("planters", PLANTER, 0755);
    // The sticky bit does not bind the folder's owner, who can still remove or rename the
    // student's jar here.
    const std::string plantersShared = folder("planters-shared", PLANTER, 01777);
    // The folder itself is the student's, but its parent is open to everyone without a sticky bit,
    // so others can rename it and put their own in its place.
    const std::string deep = folder("open/deep", STUDENT, 0755);
    place(own + "/real.jar", STUDENT, 0644);
    place(open + "/qob.jar", STUDENT, 0644);
    place(planters + "/qob.jar", 0, 0644);
    place(plantersShared + "/qob.jar", STUDENT, 0644);
    place(deep + "/qob.jar", STUDENT, 0644);
    ASSERT_EQ(symlink((own + "/real.jar").c_str(), (own + "/qob.jar").c_str()), 0);
    const std::string planted = dir + "/planted";
    mkdir(planted.c_str(), 0755);
    // The link sits in a folder only root can write, yet leads into the open one, so it must be
    // refused for its target.
    ASSERT_EQ(symlink((open + "/qob.jar").c_str(), (planted + "/qob.jar").c_str()), 0);

    // For a refused jar, why is also the text expected in the warning; for the used one it only
    // explains the case.
    struct Case {
        std::string folder;
        std::string used;  // "" when passed over
        std::string why;
    } cases[] = {
        {own, own + "/real.jar", "the user's own link to the user's own jar"},
        {open, "", "others can replace it in its folder"},
        {planted, "", "others can replace it in its folder"},
        {planters, "", "its folder belongs to user 5001"},
        {plantersShared, "", "its folder belongs to user 5001"},
        {deep, "", "others can replace what is in " + open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Ran ran = run(STUDENT, c.folder);
        EXPECT_EQ(ran.jar, c.used);
        if (c.used.empty()) {
            EXPECT_THAT(ran.errors, HasSubstr("is passed over: " + c.why));
        }
    }
}

// The working directory holds a jar as well, so the first run shows the order of the search. The
// second adds QOBJAR while both other jars are still in place.
TEST_F(BackendJar, TheJarBesideTheProgramComesFirstAndQobjarWins) {
    const std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0755);
    ASSERT_EQ(
        std::system(("cp '" + std::string(STARTUP_PROBE) + "' '" + bin + "/drawing'").c_str()), 0);
    place(bin + "/qob.jar", 0, 0644);
    place(shared + "/qob.jar", STUDENT, 0644);
    EXPECT_EQ(run(STUDENT, shared, bin + "/drawing").jar, bin + "/qob.jar");

    place(dir + "/chosen.jar", 0, 0644);
    EXPECT_EQ(run(STUDENT, shared, bin + "/drawing", "QOBJAR='" + dir + "/chosen.jar'").jar,
              dir + "/chosen.jar");
}

}  // namespace
