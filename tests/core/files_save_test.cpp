/*
 * Tests writing circuit files to disk through saveFileSafely, writeCircuitFile and the save-copy
 * helpers. Where the folder refuses new files, the save goes in place: the old file is first kept
 * in a folder of copies, and the afterStep hook lets a test kill the process after any
 * InPlaceStep. The checks cover name lengths, error messages, kept mode and owner, read-only
 * targets and symlinks. They also cover interrupted and failing in-place saves, the clearing of
 * stale temporaries, and the naming and location of copies. Under root, saves that depend on
 * permissions run in a child process that has given up its rights.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/circuit_file.h"
#include "files/safe_save.h"
#include "files/save_copies.h"
#include "files_fixtures.h"

using namespace gvl;
namespace fs = std::filesystem;

namespace {

// The same circuit yields kNew, so writeCircuitFile(smallCircuit()) and saveFileSafely(..., kNew)
// write identical bytes.
Circuit smallCircuit()
{
    Circuit c(1);
    c.setInputs(2);
    c.ledGrid.set(10, 10, 1);
    return c;
}

// Six bytes that are not a circuit, used as the content a save must replace or leave untouched.
const Bytes kOld = {0, 1, 2, 3, 4, 5};

// directory_iterator also lists names starting with a dot, so a leftover temporary or copy shows
// up in the comparison.
std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Masking with 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the
// file-type bits. If stat fails, a test failure is recorded and the zeroed st gives 0.
unsigned modeOf(const std::string &path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The user and group id that both asOrdinaryUser and signalEndingChild switch to under root.
constexpr uid_t kNobody = 65534;

// Runs `save` as an ordinary user: the administrator may write anywhere, so
// under root it runs in a child process that has given up its rights. The
// files it is to write must then belong to that user.
std::string asOrdinaryUser(const std::function<std::string()> &save)
{
    // A process that is not root is already bound by permissions, so it can run save directly.
    if (::geteuid() != 0)
        return save();
    // The child has its own memory, so its result string has to come back through a pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Sent back if either call fails, so the parent gets a message instead of the result of a
        // save run as root.
        std::string result = "cannot drop rights";
        // The group is dropped before the user, because after setuid the process may no longer
        // change its group.
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)
            result = save();
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    // End of file comes only once every write end is closed: the parent closed its own above, and
    // the child's closes when it exits.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

// Gives a file to the user asOrdinaryUser runs as.
void giveToOrdinaryUser(const std::string &path)
{
    // Under a non-root user, the files the test made already belong to the user who saves.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
}

}  // namespace

class FilesSave : public FilesFolder {
protected:
    // Built afresh for each test from smallCircuit.
    const Bytes kNew = encodeCircuitFile(smallCircuit()).bytes;
};

TEST_F(FilesSave, NamesUpToTheLimitSaveAndNoTemporaryStaysBehind)
{
    std::string accented;
    for (int i = 0; i < 127; ++i)
        accented += "é";  // 254 bytes: the temporary name must not cut a character in two
    // Lengths 251 to 255 lie at the usual 255-byte name limit, where a temporary name built from
    // the target could be too long. Each save must still succeed and leave only the target behind.
    for (const std::string &name : {std::string("c.gvl"), std::string(251, 'a'), std::string(252, 'b'),
                                    std::string(253, 'c'), std::string(254, 'd'), std::string(255, 'e'), accented}) {
        SCOPED_TRACE(name.size());
        // Each name starts from an empty folder, so namesIn sees only what that save left.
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
    // Names close to a temporary's, all freshly written; every one must survive the save with its
    // bytes.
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
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of killing the
    // process, so the save can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The file must exceed the limit, or the write would not be cut.
    ASSERT_GT(kNew.size(), 1000u);
    // The old limit and handler are restored right after the save, so the checks and later tests
    // can write freely.
    const FileStatus s = writeCircuitFile(smallCircuit(), target);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(s.error, "L'écriture du fichier a échoué : le fichier est trop grand.");
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"old.gvl"});
}

TEST_F(FilesSave, EachFailureGivesTheSystemsReasonAndChangesNothing)
{
    // A folder and a plain file, so that targets can name a folder or pass through a non-folder.
    fs::create_directory(path("dossier"));
    putBytes(path("dossier/c.gvl"), kOld);
    putBytes(path("fichier"), kOld);
    // Each target fails for a different reason: a missing folder, a file used as a folder, a
    // folder as the target, no file name after a slash or in an empty path, and a 256-byte name.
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
        // The empty target is passed as it is, not joined to the test folder.
        const SaveOutcome s = saveFileSafely(k.target.empty() ? "" : path(k.target), kNew);
        EXPECT_EQ(s.error, k.error) << k.target;
        EXPECT_FALSE(s.readOnly);
    }
    // No failing save created or changed anything, at either level.
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"dossier", "fichier"}));
    EXPECT_EQ(namesIn(dir / "dossier"), std::set<std::string>{"c.gvl"});
    EXPECT_EQ(fileBytes(path("dossier/c.gvl")), kOld);
    EXPECT_EQ(fileBytes(path("fichier")), kOld);
}

TEST_F(FilesSave, TheReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    const std::string target = path("c.gvl");
    // The old file is given mode 0640 explicitly, and the replacement must keep it.
    putBytes(target, Bytes(3000, 7));
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(saveFileSafely(target, kNew).ok());
    EXPECT_EQ(fileBytes(target), kNew);
    EXPECT_EQ(modeOf(target), 0640u);

    // Masking read-write for all (0666) with 027 leaves 0640. The old umask is put back right
    // after the save.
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
    // An owner and a group other than root's, so a file recreated by root would show the
    // difference.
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

    // By default a read-only target is refused: readOnly is set, and neither the file nor the
    // folder changes.
    const FileStatus refused = writeCircuitFile(smallCircuit(), target);
    EXPECT_TRUE(refused.readOnly);
    EXPECT_EQ(refused.error, "Le fichier est en lecture seule.");
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"lecture.gvl"});

    // With Replace, the bytes change but the 0444 mode stays.
    const FileStatus replaced = writeCircuitFile(smallCircuit(), target, ReadOnlyTarget::Replace);
    EXPECT_TRUE(replaced.ok()) << replaced.error;
    EXPECT_EQ(fileBytes(target), kNew);
    EXPECT_EQ(modeOf(target), 0444u);
}

TEST_F(FilesSave, AWritableFileInAReadOnlyFolderIsSavedInPlace)
{
    // This folder gets mode 0555 below, so no new name can be made in it and every save has to
    // write in place.
    const fs::path folder = dir / "protege";
    fs::create_directory(folder);
    fs::create_directory(dir / "etat");
    // The copy folder sits under etat, which the ordinary user owns; no afterStep hook is given.
    const SaveOptions options{path("etat/gravelune"), {}};
    const std::string shorter = (folder / "court.gvl").string();
    const std::string longer = (folder / "long.gvl").string();
    const std::string locked = (folder / "verrou.gvl").string();
    // The two writable files hold 6 and 5000 bytes, so the in-place write is checked over old
    // content of both sizes.
    putBytes(shorter, kOld);
    putBytes(longer, Bytes(5000, 9));
    putBytes(locked, kOld);
    // Under root, the ordinary user must own the files and etat, or the permission checks would
    // not apply to it.
    for (const std::string &f : {shorter, longer, locked, path("etat")})
        giveToOrdinaryUser(f);
    ::chmod(locked.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);

    // Run as the ordinary user, since root would ignore the folder's 0555 mode.
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely(shorter, kNew, ReadOnlyTarget::Refuse, options).error; }),
              "");
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely(longer, kNew, ReadOnlyTarget::Refuse, options).error; }), "");
    // Read-only, and no folder to put a new file in: nothing can be done.
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely(locked, kNew, ReadOnlyTarget::Replace, options).error; }),
              "Le fichier existant n'a pas pu être remplacé : l'accès est refusé.");
    // A new name cannot be created in the 0555 folder, so a new file cannot be saved there at all.
    EXPECT_EQ(asOrdinaryUser([&] { return saveFileSafely((folder / "neuf.gvl").string(), kNew).error; }),
              "Le fichier n'a pas pu être créé : l'accès est refusé.");

    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(fileBytes(shorter), kNew);
    EXPECT_EQ(fileBytes(longer), kNew);
    EXPECT_EQ(fileBytes(locked), kOld);
    // No temporary or copy was left in the protected folder.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"court.gvl", "long.gvl", "verrou.gvl"}));
    // The copies taken before writing went once the saves were done.
    EXPECT_EQ(namesIn(options.copyFolder), std::set<std::string>{});
}

TEST_F(FilesSave, LinksAreFollowedToTheFileTheyName)
{
    fs::create_directory(path("ici"));
    fs::create_directory(path("la"));
    // A relative link resolves from the link's own folder, an absolute one directly. A chained
    // link goes through relatif.gvl, and a dangling link names a file not yet made.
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
        // The dangling link's target must not exist before the save, so the save is the one that
        // creates it.
        if (!k.realExists) {
            EXPECT_FALSE(fs::exists(path(k.real)));
        }
        const SaveOutcome s = saveFileSafely(path(k.link), kNew);
        EXPECT_TRUE(s.ok()) << s.error;
        // The link stays a link and keeps its text; only the file at its end changes.
        EXPECT_TRUE(fs::is_symlink(path(k.link)));
        EXPECT_EQ(fs::read_symlink(path(k.link)).string(), k.pointsTo);
        EXPECT_EQ(fileBytes(path(k.real)), kNew);
        // Old bytes go back, because the chained case also ends at la/a.gvl and must see kOld
        // there.
        putBytes(path(k.real), kOld);
    }
    // nouveau.gvl was created at the end of the dangling link.
    EXPECT_EQ(namesIn(dir / "la"), (std::set<std::string>{"a.gvl", "b.gvl", "nouveau.gvl"}));

    // Two links naming each other never resolve to a file.
    fs::create_symlink("boucle2.gvl", path("ici/boucle1.gvl"));
    fs::create_symlink("boucle1.gvl", path("ici/boucle2.gvl"));
    EXPECT_EQ(saveFileSafely(path("ici/boucle1.gvl"), kNew).error,
              "Le fichier n'a pas pu être créé : trop de liens symboliques à suivre.");
    // The loop failure left no temporary in ici.
    EXPECT_EQ(namesIn(dir / "ici"),
              (std::set<std::string>{"relatif.gvl", "absolu.gvl", "chaine.gvl", "pendant.gvl", "boucle1.gvl",
                                     "boucle2.gvl"}));
}

// ---------------------------------------------------------------- in place, stopped halfway

namespace {

// A circuit of `leds` LEDs: 40 make a file of about 20 KB.
Bytes circuitOfLeds(int leds)
{
    Circuit c(1);
    c.setInputs(3);
    // Rows of 40 starting at column 5, row 3: LED 45 lands at column 10, row 4.
    for (int k = 0; k < leds; ++k)
        c.ledGrid.set(5 + k % 40, 3 + k / 40, 1);
    return encodeCircuitFile(c).bytes;
}

// The decode also has to succeed, so expected must itself be a valid circuit file.
bool isWholeCircuit(const Bytes &bytes, const Bytes &expected) { return bytes == expected && decodeCircuitFile(bytes).ok(); }

// Runs `work` in a child process, as an ordinary user under the
// administrator, and says how it ended: the signal that stopped it, or 0.
int signalEndingChild(const std::function<void()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // If rights cannot be dropped, the child exits with code 2 without running work, and the
        // caller sees 0 instead of SIGKILL.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit, including code 2, gives 0.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

TEST_F(FilesSave, AnInPlaceSaveKilledAtAnyStepLeavesAWholeFileOrTheWholeOldCopy)
{
    const fs::path folder = dir / "protege";
    const fs::path state = dir / "etat";
    const std::string copies = (state / "gravelune").string();
    // The shorter and longer new files are checked against this one, which the next assertion
    // requires to exceed 20000 bytes.
    const Bytes old = circuitOfLeds(40);
    const struct {
        const char *what;
        Bytes bytes;
    } news[] = {{"shorter", circuitOfLeds(10)}, {"longer", circuitOfLeds(70)}};
    ASSERT_GT(old.size(), 20000u);
    // Every step the in-place save reports through afterStep, in order.
    const InPlaceStep steps[] = {InPlaceStep::CopyKept, InPlaceStep::SpaceReserved, InPlaceStep::FirstBlockWritten,
                                 InPlaceStep::AllWritten, InPlaceStep::Synced,       InPlaceStep::Cut,
                                 InPlaceStep::CopyRemoved};
    for (const auto &n : news)
        for (const InPlaceStep stop : steps) {
            SCOPED_TRACE(std::string(n.what) + ", killed after step " + std::to_string(static_cast<int>(stop)));
            ::chmod(folder.c_str(), 0755);
            // The chmod just above makes the folder writable again, so remove_all can delete its
            // files.
            fs::remove_all(folder);
            fs::remove_all(state);
            fs::create_directories(folder);
            fs::create_directories(state);
            const std::string target = (folder / "demi.gvl").string();
            putBytes(target, old);
            giveToOrdinaryUser(target);
            giveToOrdinaryUser(state.string());
            ::chmod(folder.c_str(), 0555);  // no new file here: the save goes in place

            SaveOptions options;
            options.copyFolder = copies;
            // SIGKILL cannot be caught, so the child stops at that step with no cleanup at all.
            options.afterStep = [stop](InPlaceStep s) {
                if (s == stop)
                    ::raise(SIGKILL);
            };
            // The kill happens in the child, so this process lives on to inspect what was left.
            ASSERT_EQ(signalEndingChild([&] { (void)saveFileSafely(target, n.bytes, ReadOnlyTarget::Refuse, options); }),
                      SIGKILL);

            const Bytes now = fileBytes(target);
            const std::string copy = leftoverSaveCopy(target, copies);
            // After CopyRemoved the save is complete: the new file, no copy left over, and nothing
            // to report on the next open.
            if (stop == InPlaceStep::CopyRemoved) {
                EXPECT_TRUE(isWholeCircuit(now, n.bytes));
                EXPECT_EQ(copy, "");
                EXPECT_EQ(readCircuitFile(target, copies).notice, "");
                continue;
            }
            // Until the end, the whole old file waits in the folder of copies.
            ASSERT_NE(copy, "");
            EXPECT_EQ(fileBytes(copy), old);
            EXPECT_EQ(fs::path(copy).parent_path().string(), copies);
            EXPECT_TRUE(fs::path(copy).filename().string().starts_with("demi.")) << copy;
            EXPECT_TRUE(fs::path(copy).filename().string().ends_with(".gvl")) << copy;
            // In the middle steps the target may be torn, but the copy still holds the old bytes.
            EXPECT_TRUE(isWholeCircuit(now, old) || isWholeCircuit(now, n.bytes) || fileBytes(copy) == old);
            // Up to SpaceReserved no new byte has been written, so the target is still the old
            // file.
            if (stop == InPlaceStep::CopyKept || stop == InPlaceStep::SpaceReserved) {
                EXPECT_TRUE(isWholeCircuit(now, old));
            }
            // By Cut, all new bytes are written and synced, and the file has been cut to its new
            // length.
            if (stop == InPlaceStep::Cut) {
                EXPECT_TRUE(isWholeCircuit(now, n.bytes));
            }

            // The next open says where the copy is, refused or not.
            const std::string notice = "Un enregistrement de ce fichier a été interrompu : une copie du fichier tel "
                                       "qu'il était avant est gardée dans « " + copy + " ».";
            // The notice is given whether or not the file opens; on failure the error ends with
            // it.
            const CircuitFileRead read = readCircuitFile(target, copies);
            EXPECT_EQ(read.notice, notice);
            if (!read.ok()) {
                EXPECT_TRUE(read.error.ends_with(" " + notice)) << read.error;
            }
            // So does the next save, once; the copy stays where the user was told it is.
            const std::string told = asOrdinaryUser([&] {
                // The second save reports the notice once. Afterwards leftoverSaveCopy finds
                // nothing, while the old copy file stays in place.
                const SaveOutcome again = saveFileSafely(target, n.bytes, ReadOnlyTarget::Refuse, {copies, {}});
                return again.ok() ? again.notice : "échec : " + again.error;
            });
            EXPECT_EQ(told, notice);
            EXPECT_TRUE(isWholeCircuit(fileBytes(target), n.bytes));
            EXPECT_EQ(fileBytes(copy), old);
            EXPECT_EQ(leftoverSaveCopy(target, copies), "");
            // The second save's own copy is gone, so only the interrupted save's copy remains.
            EXPECT_EQ(namesIn(copies), std::set<std::string>{fs::path(copy).filename().string()});
        }
    ::chmod(folder.c_str(), 0755);
}

TEST_F(FilesSave, AnInPlaceSaveThatFailsLeavesTheOldFileAndNoCopy)
{
    const fs::path folder = dir / "protege";
    fs::create_directories(folder);
    fs::create_directories(dir / "etat");
    putBytes(path("fichier"), kOld);
    const std::string target = (folder / "demi.gvl").string();
    const Bytes old = circuitOfLeds(40);
    const Bytes longer = circuitOfLeds(70);
    putBytes(target, old);
    giveToOrdinaryUser(target);
    giveToOrdinaryUser(path("etat"));
    ::chmod(folder.c_str(), 0555);

    // No folder of copies can be made: the file is not touched.
    const std::string noFolder = path("fichier/gravelune");
    EXPECT_EQ(asOrdinaryUser([&] {
                  return saveFileSafely(target, longer, ReadOnlyTarget::Refuse, {noFolder, {}}).error;
              }),
              "L'ancien fichier n'a pas pu être mis de côté dans « " + noFolder +
                  " » avant d'être remplacé : un élément du chemin n'est pas un dossier.");
    EXPECT_EQ(fileBytes(target), old);

    // The system stops the longer file past 30 000 bytes, midway: the old
    // bytes are put back from the copy, which then goes.
    const std::string copies = path("etat/gravelune");
    // The old file fits under the 30000-byte limit, so it can be put back; the longer file does
    // not, so the write fails midway.
    ASSERT_LT(old.size(), 30000u);
    ASSERT_GT(longer.size(), 30000u);
    // The limit is set inside the call that runs as the ordinary user, so under root it applies to
    // the child that saves.
    EXPECT_EQ(asOrdinaryUser([&] {
                  rlimit before{};
                  ::getrlimit(RLIMIT_FSIZE, &before);
                  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                  rlimit small = before;
                  small.rlim_cur = 30000;
                  ::setrlimit(RLIMIT_FSIZE, &small);
                  const std::string error =
                      saveFileSafely(target, longer, ReadOnlyTarget::Refuse, {copies, {}}).error;
                  ::setrlimit(RLIMIT_FSIZE, &before);
                  std::signal(SIGXFSZ, oldHandler);
                  return error;
              }),
              "L'écriture du fichier a échoué : le fichier est trop grand.");
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(fileBytes(target), old);
    // After the failure, the copy was removed once the old bytes were back.
    EXPECT_EQ(namesIn(copies), std::set<std::string>{});
}

TEST_F(FilesSave, TemporariesLeftByAStoppedSaveOfTheSameFileAreCleared)
{
    const std::string target = path("c.gvl");
    putBytes(target, kOld);
    auto backdate = [&](const std::string &name) {
        // Both the access and modification times are set to an hour ago, so these files count as
        // old.
        const timespec anHourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), anHourAgo, 0), 0);
    };
    // Only .c.gvl.Ab3dE9 and .c.gvl.zzzzzz are cleared: a dot, the target's name, a dot and
    // exactly six letters or digits, on an old regular file nobody holds. The fresh one, the held
    // one, the other file's, the five- and seven-character ones, the one with a dash, the one
    // without a leading dot and the folder all stay.
    for (const char *name : {".c.gvl.Ab3dE9", ".c.gvl.zzzzzz", ".c.gvl.Fresh1", ".c.gvl.Locked", ".d.gvl.Ab3dE9",
                             ".c.gvl.Ab3dE", ".c.gvl.Ab3dE9x", ".c.gvl.Ab-dE9", "c.gvl.Ab3dE9"}) {
        putBytes(path(name), {7});
        if (std::string(name) != ".c.gvl.Fresh1")
            backdate(name);
    }
    fs::create_directory(path(".c.gvl.Dossie"));
    backdate(".c.gvl.Dossie");
    // A save at work holds its temporary file.
    const int held = ::open(path(".c.gvl.Locked").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const SaveOutcome s = saveFileSafely(target, kNew);
    ::close(held);
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(fileBytes(target), kNew);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"c.gvl", ".c.gvl.Fresh1", ".c.gvl.Locked", ".d.gvl.Ab3dE9",
                                                    ".c.gvl.Ab3dE", ".c.gvl.Ab3dE9x", ".c.gvl.Ab-dE9", "c.gvl.Ab3dE9",
                                                    ".c.gvl.Dossie"}));
}

TEST(SaveCopies, CopiesAreNamedAfterTheFileAndTheTime)
{
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 1;
    when.tm_hour = 10;
    when.tm_min = 22;
    when.tm_sec = 33;
    // With tm_isdst set to -1, mktime decides daylight saving itself, so the time converts back to
    // the same local fields.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    // The time stamp goes between the stem and the extension. A counter is added after the time as
    // "-2". A name with no extension, or one starting with a dot, gets the stamp at its end.
    EXPECT_EQ(saveCopyName("demi.gvl", t, 255), "demi.2024-05-01_10-22-33.gvl");
    EXPECT_EQ(saveCopyName("demi.gvl", t, 255, 2), "demi.2024-05-01_10-22-33-2.gvl");
    EXPECT_EQ(saveCopyName("notes", t, 255), "notes.2024-05-01_10-22-33");
    EXPECT_EQ(saveCopyName(".cache", t, 255), ".cache.2024-05-01_10-22-33");
    // The note beside the copy ("….origine") still fits the folder's limit, and no character is cut.
    std::string accented;
    for (int i = 0; i < 120; ++i)
        accented += "é";
    // 120 two-byte characters plus ".gvl" make 244 bytes. The name with ".origine" added must stay
    // within 255, so the stem is shortened on a character boundary.
    const std::string longName = saveCopyName(accented + ".gvl", t, 255);
    EXPECT_LE(longName.size() + std::string(".origine").size(), 255u);
    EXPECT_TRUE(longName.ends_with("é.2024-05-01_10-22-33.gvl")) << longName;
}

TEST(SaveCopies, TheFolderIsTheUsersStateFolder)
{
    // Kept so the environment can be put back at the end.
    const char *state = std::getenv("XDG_STATE_HOME");
    const std::string kept = state ? state : "";
    const char *home = std::getenv("HOME");
    if (!home || home[0] != '/')
        GTEST_SKIP() << "no home folder";
    ::setenv("XDG_STATE_HOME", "/srv/etat", 1);
    EXPECT_EQ(saveCopyFolder(), "/srv/etat/gravelune");
    ::setenv("XDG_STATE_HOME", "relatif", 1);  // only a full path counts
    // A relative XDG_STATE_HOME is ignored, and HOME/.local/state is used instead.
    EXPECT_EQ(saveCopyFolder(), std::string(home) + "/.local/state/gravelune");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(saveCopyFolder(), std::string(home) + "/.local/state/gravelune");
    // If the variable was unset before, it stays unset.
    if (state)
        ::setenv("XDG_STATE_HOME", kept.c_str(), 1);
}
