// The safe file writer on its own: a file size limit fails every way of
// saving with EFBIG and leaves nothing behind, a file rewritten in place is
// locked against another writer for the whole rewrite, and the names that
// stand for the process's own descriptors are told from files.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/safe_write.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

const std::string kOld = "what was there before\n";

std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> left;
    for (const std::string& name : ListFolder(folder))
        if (name.rfind(".quivale-save-", 0) == 0) left.push_back(name);
    return left;
}

// ---- A file size limit: the save fails with EFBIG, the process lives on.

enum class Target { NewName, OwnPlainFile, HardLinkedFile, AppendingDescriptor };

struct LimitCase {
    const char* name;
    Target target;
    const char* left;  // the file's content afterwards; nullptr: no file
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FileSizeLimitTest : public ::testing::TestWithParam<LimitCase> {
protected:
    TempDir dir;
};

// The limit is set in a child with SIGXFSZ as a process gets it by default:
// the signal ends it unless the writer holds the signal back.
TEST_P(FileSizeLimitTest, FailsWithEfbigAndLeavesNothingBehind) {
    const LimitCase& c = GetParam();
    const std::string file = dir.File("out.txt");
    if (c.target != Target::NewName) WriteFile(file, kOld);
    if (c.target == Target::HardLinkedFile) {
        ASSERT_EQ(link(file.c_str(), dir.File("twin.txt").c_str()), 0);
    }
    const int result = RunInChild([&] {
        const rlimit limit{8192, 8192};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const int fd = c.target == Target::AppendingDescriptor ? open(file.c_str(), O_WRONLY | O_APPEND) : -1;
        SafeFileWriter writer = fd >= 0 ? SafeFileWriter(fd) : SafeFileWriter(file);
        const std::string big(20000, 'x');
        if (!writer.Open() || !writer.Write(big.c_str())) return 11;
        if (writer.Commit()) return 12;
        return errno == EFBIG ? 0 : 13;
    });
    EXPECT_EQ(result, 0) << "12: the save succeeded, 13: errno is not EFBIG, 153: ended by SIGXFSZ";
    if (c.left == nullptr) {
        EXPECT_FALSE(FileExists(file));
    } else {
        EXPECT_EQ(ReadFile(file), c.left);
    }
    EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, FileSizeLimitTest,
                         ::testing::Values(LimitCase{"NewName", Target::NewName, nullptr},
                                           LimitCase{"OwnPlainFileIsReplaced", Target::OwnPlainFile, kOld.c_str()},
                                           LimitCase{"HardLinkedFileInPlace", Target::HardLinkedFile, kOld.c_str()},
                                           LimitCase{"StreamIntoAFile", Target::AppendingDescriptor, kOld.c_str()}),
                         CaseNamed());

// ---- A file rewritten in place is locked for the whole rewrite.

// Whether /proc/locks shows a writer waiting for a lock on `inode`.
bool SomeoneWaitsFor(ino_t inode) {
    std::ifstream locks("/proc/locks");
    const std::string field = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(field) != std::string::npos) return true;
    return false;
}

// Another writer holds the file's lock while it writes its own content; the
// save waits for it, then rewrites the file whole: its content alone is there.
TEST(SafeWriteLockTest, AFileWrittenInPlaceWaitsForTheOtherWriter) {
    TempDir dir;
    WriteFile("out.json", kOld);
    ASSERT_EQ(link("out.json", "twin.json"), 0);  // written in place
    struct stat info {};
    ASSERT_EQ(stat("out.json", &info), 0);
    const int other = open("out.json", O_WRONLY);
    ASSERT_GE(other, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(other, F_OFD_SETLK, &whole), 0);

    const std::string mine = "{\"mine\": true}\n";
    std::future<bool> save = std::async(std::launch::async, [&] {
        SafeFileWriter writer("out.json");
        return writer.Open() && writer.Write(mine.c_str()) && writer.Commit();
    });
    // Until the save waits for the lock or ends without it.
    bool waited = false;
    while (!(waited = SomeoneWaitsFor(info.st_ino)) &&
           save.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    }
    const std::string theirs = "{\"theirs\": \"a longer content than mine, written meanwhile\"}\n";
    EXPECT_EQ(pwrite(other, theirs.data(), theirs.size(), 0), ssize_t(theirs.size()));
    close(other);  // the lock goes with it
    EXPECT_TRUE(save.get());
    EXPECT_TRUE(waited) << "the save did not wait for the other writer's lock";
    EXPECT_EQ(ReadFile("out.json"), mine);
    EXPECT_EQ(ReadFile("twin.json"), mine);
}

// ---- Names of the process's own descriptors.

struct NameCase {
    const char* name;
    const char* path;          // in the test's folder; "{fd}" is an open descriptor's number
    const char* links[2][2];   // links made first: {name, target}
    bool namesTheDescriptor;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

std::string WithFd(std::string text, int fd) {
    const std::size_t at = text.find("{fd}");
    if (at != std::string::npos) text.replace(at, 4, std::to_string(fd));
    return text;
}

class DescriptorNameTest : public ::testing::TestWithParam<NameCase> {
protected:
    TempDir dir;
};

TEST_P(DescriptorNameTest, IsToldFromAFile) {
    const NameCase& c = GetParam();
    WriteFile("file.txt", kOld);
    ASSERT_EQ(mkdir("sub", 0755), 0);
    const int fd = open("file.txt", O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (const auto& link : c.links) {
        if (link[0] != nullptr) {
            ASSERT_EQ(symlink(WithFd(link[1], fd).c_str(), link[0]), 0);
        }
    }
    EXPECT_EQ(DescriptorNamedBy(WithFd(c.path, fd)), c.namesTheDescriptor ? fd : -1);
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DescriptorNameTest,
    ::testing::Values(
        NameCase{"ProcSelf", "/proc/self/fd/{fd}", {}, true},
        NameCase{"ProcThreadSelf", "/proc/thread-self/fd/{fd}", {}, true},
        NameCase{"ProcByNumberAndDotDot", "/proc/self/fd/../fd/{fd}", {}, true},
        NameCase{"LinkToProcSelf", "sub/out", {{"sub/out", "/proc/self/fd/{fd}"}}, true},
        NameCase{"ChainOfRelativeLinks", "a", {{"a", "sub/b"}, {"sub/b", "/proc/self/fd/{fd}"}}, true},
        NameCase{"LinkToTheFolder", "fds/{fd}", {{"fds", "/proc/self/fd"}}, true},
        NameCase{"TheFileItself", "file.txt", {}, false},
        NameCase{"LinkToTheFile", "sub/out", {{"sub/out", "../file.txt"}}, false},
        NameCase{"ADescriptorNotOpen", "/proc/self/fd/999999", {}, false},
        NameCase{"AnotherProcessesFolder", "/proc/1/fd/{fd}", {}, false},
        NameCase{"ADanglingLink", "sub/out", {{"sub/out", "nowhere"}}, false},
        NameCase{"ALoopOfLinks", "a", {{"a", "b"}, {"b", "a"}}, false}),
    CaseNamed());

}  // namespace
