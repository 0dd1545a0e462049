#include <gtest/gtest.h>

#include "files/circuit_file.h"
#include "files/safe_save.h"
#include "files_fixtures.h"

using namespace gvl;

namespace {
Circuit smallCircuit()
{
    Circuit c(1);
    c.setInputs(2);
    c.ledGrid.set(10, 10, 1);
    return c;
}
}  // namespace

class FilesSave : public FilesFolder {};

TEST_F(FilesSave, FailedSaveLeavesTheOldFileIntactAndNoTemporaryBehind)
{
    const std::string target = path("old.gvl");
    const Bytes old = {0, 1, 2, 3, 4, 5};
    putBytes(target, old);
    // A folder where the temporary file should go: it cannot be created.
    std::filesystem::create_directory(temporarySavePath(target));

    const FileStatus s = writeCircuitFile(smallCircuit(), target);
    EXPECT_EQ(s.error, "Le fichier n'a pas pu être créé : un dossier porte ce nom.");
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_TRUE(std::filesystem::is_directory(temporarySavePath(target)));  // not ours to remove
}

TEST_F(FilesSave, SaveIntoAMissingFolderIsReported)
{
    const FileStatus s = writeCircuitFile(smallCircuit(), path("nowhere/c.gvl"));
    EXPECT_EQ(s.error, "Le fichier n'a pas pu être créé : le dossier n'existe pas.");
}

TEST_F(FilesSave, AFolderInPlaceOfTheTargetIsNotReplaced)
{
    const std::string target = path("taken.gvl");
    std::filesystem::create_directory(target);
    const FileStatus s = writeCircuitFile(smallCircuit(), target);
    EXPECT_EQ(s.error, "Le fichier existant n'a pas pu être remplacé : un dossier porte ce nom.");
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_FALSE(std::filesystem::exists(temporarySavePath(target)));
}

TEST_F(FilesSave, SaveReplacesTheOldFileAndKeepsItsPermissions)
{
    const std::string target = path("c.gvl");
    putBytes(target, Bytes(3000, 7));
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    ASSERT_TRUE(writeCircuitFile(smallCircuit(), target).ok());
    EXPECT_EQ(fileBytes(target), encodeCircuitFile(smallCircuit()).bytes);
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST_F(FilesSave, SavingThroughALinkKeepsTheLink)
{
    const std::string real = path("real.gvl");
    const std::string link = path("link.gvl");
    putBytes(real, {9});
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(writeCircuitFile(smallCircuit(), link).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(fileBytes(real), encodeCircuitFile(smallCircuit()).bytes);
}
