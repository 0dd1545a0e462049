#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/circuit_file.h"
#include "files/safe_save.h"
#include "files_fixtures.h"

using namespace gvl;
namespace fs = std::filesystem;

namespace {

Circuit smallCircuit()
{
    Circuit c(1);
    c.setInputs(2);
    c.ledGrid.set(10, 10, 1);
    return c;
}

const Bytes kOld = {0, 1, 2, 3, 4, 5};

std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

unsigned modeOf(const std::string &path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

constexpr uid_t kNobody = 65534;

// Runs `save` as an ordinary user: the administrator may write anywhere, so
// under root it runs in a child process that has given up its rights. The
// files it is to write must then belong to that user.
std::string asOrdinaryUser(const std::function<std::string()> &save)
{
    if (::geteuid() != 0)
        return save();
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result = "cannot drop rights";
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)
            result = save();
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

// Gives a file to the user asOrdinaryUser runs as.
void giveToOrdinaryUser(const std::string &path)
{
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
}

}  // namespace

class FilesSave : public FilesFolder {
protected:
    const Bytes kNew = encodeCircuitFile(smallCircuit()).bytes;
};

TEST_F(FilesSave, NamesUpToTheLimitSaveAndNoTemporaryStaysBehind)
{
    std::string accented;
    for (int i = 0; i < 127; ++i)
        accented += "é";  // 254 bytes: the temporary name must not cut a character in two
    for (const std::string &name : {std::string("c.gvl"), std::string(251, 'a'), std::string(252, 'b'),
                                    std::string(253, 'c'), std::string(254, 'd'), std::string(255, 'e'), accented}) {
        SCOPED_TRACE(name.size());
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string target = path(name);
        putBytes(target, kOld);
        const SaveOutcome s = saveFileSafely(target, kNew);
        EXPECT_TRUE(s.ok()) << s.error;
        EXPECT_EQ(fileBytes(target), kNew);
        EXPECT_EQ(namesIn(dir), std::set<std::string>{name});
    }
}

TEST_F(FilesSave, FilesWithTemporaryLookingNamesAreLeftAlone)
{
    const std::string target = path("c.gvl");
    for (const char *other : {"c.gvl.tmp", ".c.gvl.tmp", "c.tmp", ".c.gvl.XXXXXX"})
        putBytes(path(other), {7, 7});
    ASSERT_TRUE(saveFileSafely(target, kNew).ok());
    EXPECT_EQ(fileBytes(target), kNew);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"c.gvl", "c.gvl.tmp", ".c.gvl.tmp", "c.tmp", ".c.gvl.XXXXXX"}));
    for (const char *other : {"c.gvl.tmp", ".c.gvl.tmp", "c.tmp", ".c.gvl.XXXXXX"})
        EXPECT_EQ(fileBytes(path(other)), (Bytes{7, 7})) << other;
}

TEST_F(FilesSave, AWriteCutShortLeavesTheOldFileIntactAndNoTemporary)
{
    const std::string target = path("old.gvl");
    putBytes(target, kOld);
    // The system stops the write at 1000 bytes, as a full disk would midway.
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ASSERT_GT(kNew.size(), 1000u);
    const FileStatus s = writeCircuitFile(smallCircuit(), target);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(s.error, "L'écriture du fichier a échoué : le fichier est trop grand.");
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"old.gvl"});
}

TEST_F(FilesSave, EachFailureGivesTheSystemsReasonAndChangesNothing)
{
    fs::create_directory(path("dossier"));
    putBytes(path("dossier/c.gvl"), kOld);
    putBytes(path("fichier"), kOld);
    const struct {
        std::string target;
        std::string error;
    } cases[] = {
        {"absent/c.gvl", "Le fichier n'a pas pu être créé : le dossier n'existe pas."},
        {"fichier/c.gvl", "Le fichier n'a pas pu être créé : un élément du chemin n'est pas un dossier."},
        {"dossier", "Le fichier existant n'a pas pu être remplacé : un dossier porte ce nom."},
        {"dossier/", "Le fichier n'a pas pu être créé : le chemin ne se termine pas par un nom de fichier."},
        {"absent/", "Le fichier n'a pas pu être créé : le chemin ne se termine pas par un nom de fichier."},
        {"", "Le fichier n'a pas pu être créé : le chemin ne se termine pas par un nom de fichier."},
        {std::string(256, 'n'), "Le fichier n'a pas pu être créé : le nom du fichier est trop long."},
    };
    for (const auto &k : cases) {
        const SaveOutcome s = saveFileSafely(k.target.empty() ? "" : path(k.target), kNew);
        EXPECT_EQ(s.error, k.error) << k.target;
        EXPECT_FALSE(s.readOnly);
    }
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"dossier", "fichier"}));
    EXPECT_EQ(namesIn(dir / "dossier"), std::set<std::string>{"c.gvl"});
    EXPECT_EQ(fileBytes(path("dossier/c.gvl")), kOld);
    EXPECT_EQ(fileBytes(path("fichier")), kOld);
}

TEST_F(FilesSave, TheReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    const std::string target = path("c.gvl");
    putBytes(target, Bytes(3000, 7));
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(saveFileSafely(target, kNew).ok());
    EXPECT_EQ(fileBytes(target), kNew);
    EXPECT_EQ(modeOf(target), 0640u);

    const mode_t mask = ::umask(027);
    const SaveOutcome fresh = saveFileSafely(path("nouveau.gvl"), kNew);
    ::umask(mask);
    ASSERT_TRUE(fresh.ok()) << fresh.error;
    EXPECT_EQ(modeOf(path("nouveau.gvl")), 0640u);
}

TEST_F(FilesSave, TheReplacedFileKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator can save a file that belongs to another user";
    const std::string target = path("autre.gvl");
    putBytes(target, kOld);
    ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
    ::chmod(target.c_str(), 0604);
    ASSERT_TRUE(saveFileSafely(target, kNew).ok());
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(fileBytes(target), kNew);
}

TEST_F(FilesSave, AReadOnlyFileIsReplacedOnlyWhenAskedTo)
{
    const std::string target = path("lecture.gvl");
    putBytes(target, kOld);
    ::chmod(target.c_str(), 0444);

    const FileStatus refused = writeCircuitFile(smallCircuit(), target);
    EXPECT_TRUE(refused.readOnly);
    EXPECT_EQ(refused.error, "Le fichier est en lecture seule.");
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"lecture.gvl"});

    const FileStatus replaced = writeCircuitFile(smallCircuit(), target, ReadOnlyTarget::Replace);
    EXPECT_TRUE(replaced.ok()) << replaced.error;
    EXPECT_EQ(fileBytes(target), kNew);
    EXPECT_EQ(modeOf(target), 0444u);
}

TEST_F(FilesSave, AWritableFileInAReadOnlyFolderIsSavedInPlace)
{
    const fs::path folder = dir / "protege";
    fs::create_directory(folder);
    const std::string shorter = (folder / "court.gvl").string();
    const std::string longer = (folder / "long.gvl").string();
    const std::string locked = (folder / "verrou.gvl").string();
    putBytes(shorter, kOld);
    putBytes(longer, Bytes(5000, 9));
    putBytes(locked, kOld);
    for (const std::string &f : {shorter, longer, locked})
        giveToOrdinaryUser(f);
    ::chmod(locked.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);

    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely(shorter, kNew).error; }), "");
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely(longer, kNew).error; }), "");
    // Read-only, and no folder to put a new file in: nothing can be done.
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely(locked, kNew, ReadOnlyTarget::Replace).error; }),
              "Le fichier existant n'a pas pu être remplacé : l'accès est refusé.");
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely((folder / "neuf.gvl").string(), kNew).error; }),
              "Le fichier n'a pas pu être créé : l'accès est refusé.");

    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(fileBytes(shorter), kNew);
    EXPECT_EQ(fileBytes(longer), kNew);
    EXPECT_EQ(fileBytes(locked), kOld);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"court.gvl", "long.gvl", "verrou.gvl"}));
}

TEST_F(FilesSave, LinksAreFollowedToTheFileTheyName)
{
    fs::create_directory(path("ici"));
    fs::create_directory(path("la"));
    const struct {
        const char *link;
        std::string pointsTo;  // as written in the link
        const char *real;      // the file that must receive the bytes
        bool realExists;
    } cases[] = {
        {"ici/relatif.gvl", "../la/a.gvl", "la/a.gvl", true},
        {"ici/absolu.gvl", path("la/b.gvl"), "la/b.gvl", true},
        {"ici/chaine.gvl", "relatif.gvl", "la/a.gvl", true},  // a link to a link
        {"ici/pendant.gvl", "../la/nouveau.gvl", "la/nouveau.gvl", false},
    };
    putBytes(path("la/a.gvl"), kOld);
    putBytes(path("la/b.gvl"), kOld);
    for (const auto &k : cases)
        fs::create_symlink(k.pointsTo, path(k.link));
    for (const auto &k : cases) {
        SCOPED_TRACE(k.link);
        if (!k.realExists) {
            EXPECT_FALSE(fs::exists(path(k.real)));
        }
        const SaveOutcome s = saveFileSafely(path(k.link), kNew);
        EXPECT_TRUE(s.ok()) << s.error;
        EXPECT_TRUE(fs::is_symlink(path(k.link)));
        EXPECT_EQ(fs::read_symlink(path(k.link)).string(), k.pointsTo);
        EXPECT_EQ(fileBytes(path(k.real)), kNew);
        putBytes(path(k.real), kOld);
    }
    EXPECT_EQ(namesIn(dir / "la"), (std::set<std::string>{"a.gvl", "b.gvl", "nouveau.gvl"}));

    fs::create_symlink("boucle2.gvl", path("ici/boucle1.gvl"));
    fs::create_symlink("boucle1.gvl", path("ici/boucle2.gvl"));
    EXPECT_EQ(saveFileSafely(path("ici/boucle1.gvl"), kNew).error,
              "Le fichier n'a pas pu être créé : trop de liens symboliques à suivre.");
    EXPECT_EQ(namesIn(dir / "ici"),
              (std::set<std::string>{"relatif.gvl", "absolu.gvl", "chaine.gvl", "pendant.gvl", "boucle1.gvl",
                                     "boucle2.gvl"}));
}
