/*
 * Checks that a circuit file is recognized by its leading bytes alone, and that three checks agree
 * on every case: startsLikeCircuitFile on raw bytes, isCircuitFile on the written file, and
 * circuitOverwriteRefusal on its path. The refusal message is non-empty exactly when the content
 * is a circuit. The cases are encoded circuits with and without a title, one cut to 258 and to 257
 * bytes, a changed flag byte, and empty, text and all-zero contents. A symlink, a missing file, a
 * named pipe and a folder are checked as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/circuit_file.h"
#include "files/circuit_recognition.h"
#include "files_fixtures.h"

using namespace gvl;

namespace {

// Builds the bytes with the real encoder, so each case starts from what the writer produces.
Bytes circuitBytes(const std::string &title)
{
    Circuit c(1);
    c.setInputs(2);
    c.titleText = title;
    c.ledGrid.set(10, 10, 1);
    return encodeCircuitFile(c).bytes;
}

Bytes textBytes(const std::string &text) { return Bytes(text.begin(), text.end()); }

}  // namespace

class FilesRecognition : public FilesFolder {};

TEST_F(FilesRecognition, ACircuitIsKnownByItsFirstBytesAndNothingElseGoesOverIt)
{
    const Bytes plain = circuitBytes("");
    const Bytes titled = circuitBytes("Demi-additionneur");
    // Differs from a recognized circuit in byte 2 alone.
    Bytes flagTwo = plain;
    flagTwo[2] = 2;  // a title flag that is neither 0 nor 1
    const struct {
        const char *name;
        Bytes bytes;
        bool circuit;
    } cases[] = {
        {"sans_titre.gvl", plain, true},
        {"titre.gvl", titled, true},
        {"sans_extension", titled, true},  // known by its bytes, not its name
        {"debut.gvl", Bytes(plain.begin(), plain.begin() + 258), true},
        {"coupe.gvl", Bytes(plain.begin(), plain.begin() + 257), false},
        {"drapeau.gvl", flagTwo, false},
        {"vide.gvl", {}, false},
        {"table.csv", textBytes("E1;E0;S0\n0;0;0\n"), false},
        {"carte.svg", textBytes("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>\n"), false},
        {"zeros.gvl", Bytes(400, 0), false},
    };
    // The same bytes are checked in memory, then on disk under the case's name; the name's
    // extension plays no part.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startsLikeCircuitFile(c.bytes), c.circuit);
        putBytes(path(c.name), c.bytes);
        EXPECT_EQ(isCircuitFile(path(c.name)), c.circuit);
        EXPECT_EQ(circuitOverwriteRefusal(path(c.name)),
                  c.circuit ? "Ce fichier est un circuit : seul un circuit peut le remplacer. Choisissez un autre nom."
                            : "");
    }
    // A link to a circuit is the circuit; a missing file, a folder or a named
    // pipe (looked at without waiting) is none.
    std::filesystem::create_symlink(path("titre.gvl"), path("lien.svg"));
    EXPECT_NE(circuitOverwriteRefusal(path("lien.svg")), "");
    // A FIFO with no writer would block an ordinary open for reading, so this case would hang if
    // the refusal check waited on it.
    ASSERT_EQ(::mkfifo(path("tube").c_str(), 0600), 0);
    std::filesystem::create_directory(path("dossier.gvl"));
    for (const char *other : {"absent.svg", "tube", "dossier.gvl"})
        EXPECT_EQ(circuitOverwriteRefusal(path(other)), "") << other;
}
