// Saving the samples over what is already there: the save keeps what a plain
// open-for-writing keeps (the file itself, its other names, owner, group,
// mode, ACLs and attributes), works wherever such a write works, and touches
// nothing where it cannot open the file for writing. Permission rules are
// tried as an unprivileged user.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "data/samples_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

// Longer than the new content: a file written in place must be cut short.
const std::string kOld = "1,1\n2,2\n3,3\n4,4\n";
const std::string kNew = "5,6\n7,8\n";

// Every extended attribute, ACLs among them, with its value.
std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> values;
    std::string names(std::size_t(std::max<ssize_t>(listxattr(path.c_str(), nullptr, 0), 0)), '\0');
    names.resize(std::size_t(std::max<ssize_t>(listxattr(path.c_str(), names.data(), names.size()), 0)));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(std::size_t(std::max<ssize_t>(getxattr(path.c_str(), name.c_str(), nullptr, 0), 0)), '\0');
        value.resize(std::size_t(std::max<ssize_t>(getxattr(path.c_str(), name.c_str(), value.data(), value.size()), 0)));
        values[name] = value;
    }
    return values;
}

// Temporary files of the save left in `folder`.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> left;
    for (const std::string& name : ListFolder(folder))
        if (name.rfind(".quivale-save-", 0) == 0) left.push_back(name);
    return left;
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A list whose file is larger than `bytes`.
void FillList(PlotData& state, std::size_t bytes) {
    while (std::size_t(state.m_nSamples) * 22 < bytes && state.AddSample(-1000000000, -1000000000)) {
    }
}

// A folder "f" holding "s.samples" with the old content, both reachable by
// an unprivileged user; the list to save holds the new content.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        WriteFile(file, kOld);
        state.AddSample(5, 6);
        state.AddSample(7, 8);
    }
    void TearDown() override { chmod(folder.c_str(), 0755); }  // so that it can be removed

    // Saves to `name`; true when the writer's answer is what `succeeds` calls for.
    bool Save(const std::string& name, bool succeeds) { return WriteSampleList(name, state) == succeeds; }

    TempDir dir;
    PlotData state;
    const std::string folder = dir.File("f");
    const std::string file = folder + "/s.samples";
};

enum class Saver { ThisProcess, Unprivileged };
enum class Owner { Saver, Other };  // who owns what a case makes

struct Ids {
    uid_t uid;
    gid_t gid;
};

Ids SaverIds(Saver saver) {
    if (saver == Saver::Unprivileged) return {UnprivilegedUid(), UnprivilegedGid()};
    return {geteuid(), getegid()};
}

// Another user than the saver exists for the test only when it runs as root.
std::optional<Ids> OwnerIds(Owner owner, Saver saver) {
    const Ids ids = SaverIds(saver);
    if (owner == Owner::Saver) return ids;
    if (geteuid() != 0) return std::nullopt;
    if (ids.uid == 0) return Ids{UnprivilegedUid(), UnprivilegedGid()};
    return Ids{0, 0};
}

// What a case adds to the folder before its modes and owners are set.
struct Scene {
    std::string folder;
    std::string file;
    std::string target;                 // the name saved to; empty: the file itself
    std::vector<std::string> sameFile;  // other names of the file
    std::string skip;                   // why the case cannot be set up here
    int openFd = -1;                    // kept open during the save
};

struct SaveCase {
    const char* name;
    Saver saver;
    mode_t folderMode;
    Owner folderOwner;
    mode_t fileMode;
    Owner fileOwner;
    void (*prepare)(Scene&);  // may be nullptr
    bool succeeds;
    bool sameInode;  // the file is written in place rather than replaced
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

void AddHardLink(Scene& scene) {
    scene.sameFile.push_back(scene.folder + "/twin.samples");
    if (link(scene.file.c_str(), scene.sameFile.back().c_str()) != 0) scene.skip = "cannot make a hard link here";
}

void AddUserAttribute(Scene& scene) {
    if (setxattr(scene.file.c_str(), "user.quivale.kept", "yes", 3, 0) != 0)
        scene.skip = "the file system of " + scene.folder + " takes no user.* attributes (TMPDIR chooses another)";
}

void AddAcl(Scene& scene) {
    const ProgramRun run = RunProgram({"/usr/bin/setfacl", "-m", "u:nobody:r", scene.file});
    if (!run.started) scene.skip = "setfacl is not installed (Debian's acl, in tools/deps.sh test)";
    else if (run.exitCode != 0) scene.skip = "the file system takes no ACL here: " + run.err;
}

void LinkToOpenDescriptor(Scene& scene) {
    scene.openFd = open(scene.file.c_str(), O_RDWR | O_CLOEXEC);
    scene.target = scene.folder + "/fd-link";
    if (scene.openFd < 0 || symlink(("/proc/self/fd/" + std::to_string(scene.openFd)).c_str(), scene.target.c_str()) != 0)
        scene.skip = "cannot link to an open descriptor";
}

class SaveOverTest : public SaveTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    // Sets the owners and modes; false (and `skip`) when this process cannot.
    bool Arrange(const SaveCase& c, std::string& skip) {
        const std::optional<Ids> folderIds = OwnerIds(c.folderOwner, c.saver);
        const std::optional<Ids> fileIds = OwnerIds(c.fileOwner, c.saver);
        if (!folderIds || !fileIds) {
            skip = "giving a file to another user than the saver needs root";
            return false;
        }
        EXPECT_EQ(chown(file.c_str(), fileIds->uid, fileIds->gid), 0);
        EXPECT_EQ(chmod(file.c_str(), c.fileMode), 0);
        EXPECT_EQ(chown(folder.c_str(), folderIds->uid, folderIds->gid), 0);
        EXPECT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        return true;
    }

    // Saves as the case's saver; true when it said what was expected.
    bool SaveAs(Saver saver, const std::string& name, bool succeeds, std::string& skip) {
        if (saver == Saver::ThisProcess) return Save(name, succeeds);
        const UnprivilegedRun run = RunUnprivileged([&] { return Save(name, succeeds) ? 0 : 1; });
        skip = run.why;
        return !run.ran || run.exitCode == 0;
    }
};

TEST_P(SaveOverTest, KeepsWhatAPlainWriteKeeps) {
    const SaveCase& c = GetParam();
    Scene scene;
    scene.folder = folder;
    scene.file = file;
    if (c.prepare != nullptr) c.prepare(scene);
    std::string skip = scene.skip;
    if (skip.empty()) Arrange(c, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    const std::string name = scene.target.empty() ? file : scene.target;
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    const auto attributes = Attributes(file);

    EXPECT_TRUE(SaveAs(c.saver, name, c.succeeds, skip)) << "the save did not " << (c.succeeds ? "work" : "fail");
    if (scene.openFd >= 0) close(scene.openFd);
    if (!skip.empty()) GTEST_SKIP() << skip;

    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(ReadFile(file), c.succeeds ? kNew : kOld);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameInode) << "written in place or replaced, not as expected";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Attributes(file), attributes);
    for (const std::string& other : scene.sameFile) EXPECT_EQ(ReadFile(other), ReadFile(file)) << other;
    if (!scene.target.empty()) {
        EXPECT_TRUE(IsLink(scene.target)) << "the link was replaced";
    }
    EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

// Fails: true when the save must fail. SameInode: true when written in place.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveOverTest,
    ::testing::Values(
        SaveCase{"OwnPlainFileIsReplaced", Saver::ThisProcess, 0755, Owner::Saver, 0640, Owner::Saver, nullptr,
                 true, false},
        SaveCase{"ReadOnlyFileIsNotWritten", Saver::Unprivileged, 0755, Owner::Saver, 0444, Owner::Saver,
                 nullptr, false, true},
        SaveCase{"WritableFileInReadOnlyFolder", Saver::Unprivileged, 0555, Owner::Saver, 0644, Owner::Saver,
                 nullptr, true, true},
        SaveCase{"OtherUsersFileInStickyFolder", Saver::Unprivileged, 01777, Owner::Other, 0666, Owner::Other,
                 nullptr, true, true},
        SaveCase{"OtherUsersFileKeepsItsOwner", Saver::ThisProcess, 0755, Owner::Saver, 0644, Owner::Other,
                 nullptr, true, true},
        SaveCase{"HardLinkedFileStaysOneFile", Saver::ThisProcess, 0755, Owner::Saver, 0644, Owner::Saver,
                 AddHardLink, true, true},
        SaveCase{"UserAttributeIsKept", Saver::ThisProcess, 0755, Owner::Saver, 0644, Owner::Saver,
                 AddUserAttribute, true, true},
        SaveCase{"AclIsKept", Saver::ThisProcess, 0755, Owner::Saver, 0640, Owner::Saver, AddAcl, true, true},
        SaveCase{"LinkToAnOpenDescriptorWritesItsFile", Saver::ThisProcess, 0755, Owner::Saver, 0644,
                 Owner::Saver, LinkToOpenDescriptor, true, true}),
    CaseNamed());

TEST_F(SaveTest, DanglingLinkCreatesTheFileItLeadsTo) {
    const std::string link = folder + "/dangling";
    ASSERT_EQ(symlink("made.samples", link.c_str()), 0);
    EXPECT_TRUE(Save(link, true)) << "the save failed";
    EXPECT_TRUE(IsLink(link)) << "the link was replaced";
    EXPECT_EQ(ReadFile(folder + "/made.samples"), kNew);
    EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

TEST_F(SaveTest, LinkToAPipeWritesIntoThePipe) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string link = folder + "/pipe-link";
    ASSERT_EQ(symlink(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), link.c_str()), 0);
    EXPECT_TRUE(Save(link, true)) << "the save failed";
    close(ends[1]);
    char received[64] = {};
    EXPECT_EQ(read(ends[0], received, sizeof received - 1), ssize_t(kNew.size()));
    close(ends[0]);
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(IsLink(link)) << "the link was replaced";
    EXPECT_EQ(ReadFile(file), kOld);
    EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

// A file size limit, with SIGXFSZ as a shell's ulimit leaves it: a save that
// replaces the file (a new name, a plain file of one's own) fails too, and
// the viewer lives on to say so: the old file as it was, no temporary file left.
TEST_F(SaveTest, FileSizeLimitFailsAReplacingSave) {
    for (const std::string& name : {folder + "/new.samples", file}) {
        const int result = RunInChild([&] {
            const rlimit limit{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &limit);
            FillList(state, 20000);
            return Save(name, false) ? 0 : 1;
        });
        EXPECT_EQ(result, 0) << name << ": the failure was not reported (153: ended by SIGXFSZ)";
    }
    EXPECT_FALSE(FileExists(folder + "/new.samples"));
    EXPECT_EQ(ReadFile(file), kOld);
    EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

// A file that must be written in place: one of two names of it.
class InPlaceFailureTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        twin = folder + "/twin.samples";
        ASSERT_EQ(link(file.c_str(), twin.c_str()), 0);
    }
    void ExpectUntouched(const std::string& where) {
        EXPECT_EQ(ReadFile(where + "/s.samples"), kOld);
        EXPECT_EQ(ReadFile(where + "/twin.samples"), kOld);
        EXPECT_EQ(Leftovers(where), std::vector<std::string>{});
    }
    std::string twin;
};

TEST_F(InPlaceFailureTest, FileSizeLimitFailsBeforeTheOldContentIsTouched) {
    // In a child process: writes past 8 KiB fail there with EFBIG.
    const int result = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        FillList(state, 20000);
        return Save(file, false) ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "the failure was not reported";
    ExpectUntouched(folder);
}

TEST_F(InPlaceFailureTest, FullFileSystemFailsBeforeTheOldContentIsTouched) {
    const std::string mountPoint = dir.File("small");
    ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    WriteFile(mountPoint + "/s.samples", kOld);
    ASSERT_EQ(link((mountPoint + "/s.samples").c_str(), (mountPoint + "/twin.samples").c_str()), 0);
    FillList(state, 40000);
    EXPECT_TRUE(Save(mountPoint + "/s.samples", false)) << "the failure was not reported";
    ExpectUntouched(mountPoint);
    umount(mountPoint.c_str());
}

}  // namespace
