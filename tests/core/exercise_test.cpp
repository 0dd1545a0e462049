// Exercises: the record and its file form, making one from a solution, what
// the learner may do, the verification and its messages, grading a class.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editing/editor.h"
#include "editing/tool_codes.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "engine/engine.h"
#include "exercise/exercise.h"
#include "exercise/exercise_making.h"
#include "exercise/exercise_record.h"
#include "exercise/grade_book.h"
#include "exercise/verification.h"
#include "exercise_boards.h"
#include "file_round_trip.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files/file_layers.h"
#include "files/file_records.h"
#include "files_fixtures.h"

using namespace gvl;

namespace {

// Two lines on purpose: a newline is one of the characters a statement may hold, and the made
// record must keep it as typed.
const std::string kStatement = "Construisez un demi-additionneur.\nS0 : la somme, S1 : la retenue.";

// A solution: the half adder, right.
std::unique_ptr<Circuit> solution(int sumGate = kGateOuExclusif)
{
    // EXPECT_TRUE reports a refused placement without stopping, so the board is returned in any
    // case and a broken build shows as a failed expectation.
    auto k = std::make_unique<Circuit>(1);
    EXPECT_TRUE(exercise_boards::halfAdder(*k, sumGate));
    return k;
}

// Decodes the bytes, then rebuilds their layers into a fresh circuit, as opening a file does. Each
// failing step is reported, but the circuit is returned all the same.
std::unique_ptr<Circuit> reopened(const Bytes &bytes)
{
    const CircuitFileRead read = decodeCircuitFile(bytes);
    EXPECT_TRUE(read.ok()) << read.error;
    auto k = std::make_unique<Circuit>(1);
    const FileStatus rebuilt = rebuildCircuitFromLayers(*k, read.data);
    EXPECT_TRUE(rebuilt.ok()) << rebuilt.error;
    return k;
}

// Returns the bytes even when encoding failed, after recording the error, so the caller's
// comparisons go on and show the difference.
Bytes encoded(const Circuit &k)
{
    const EncodedCircuit e = encodeCircuitFile(k);
    EXPECT_TRUE(e.ok()) << e.error;
    return e.bytes;
}

// Makes an exercise from the right half adder with kStatement, the given feedback mode and tool
// mask. By default, wrong rows are listed and every tool is allowed.
MadeExercise made(Feedback feedback = Feedback::Rows, std::uint32_t tools = kAllExerciseTools)
{
    auto k = solution();
    ExerciseChoices choices;
    choices.statement = kStatement;
    choices.feedback = feedback;
    choices.allowedTools = tools;
    return makeExercise(*k, choices);
}

// A record built by hand, not by makeExercise. Two inputs give four rows: S is E0 XOR E1 and T is
// E0 AND E1. One LED and one wire are locked, and only the GateEtNon and Wire tools are allowed.
Exercise sampleExercise()
{
    Exercise e;
    e.statement = "Réalisez « S = E0 ⊕ E1 ».\nUtilisez seulement des portes ET-NON.";
    e.target.inputCount = 2;
    e.target.columnNames = {"S", "T"};
    e.target.values = {{0, 1, 1, 0}, {0, 0, 0, 1}};
    // A locked part is its kind, its hole and a value: the wire's value is its direction, the
    // LED's is 0.
    e.locked = {{Kind::Led, {16, 2}, 0}, {Kind::Wire, {18, 2}, static_cast<int>(Direction::Right)}};
    // Each ExerciseTool is one bit of the mask. `<<` binds tighter than `|`, so this is the two
    // bits together.
    e.allowedTools = 1u << static_cast<int>(ExerciseTool::GateEtNon) | 1u << static_cast<int>(ExerciseTool::Wire);
    e.feedback = Feedback::Count;
    return e;
}

// The payload of an exercise's groups and back: to damage a record as a
// broken disk or a careless edit would, with or without a checksum that
// still matches.
std::vector<std::uint8_t> payloadOf(const std::vector<FileCell> &groups)
{
    // Each group gives three 16-bit words (col, row and value), low byte first: six bytes per
    // group.
    std::vector<std::uint8_t> all;
    for (const FileCell &g : groups)
        for (int w : {g.col, g.row, g.value}) {
            // Masking keeps the low 16 bits of a negative word, so -1 becomes 0xFF 0xFF, which
            // groupsOfPayload turns back into -1.
            all.push_back(static_cast<std::uint8_t>(w & 0xFF));
            all.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
        }
    // The first word is the payload's length in bytes. Only that many bytes are kept after it, so
    // the zero padding of the last group is dropped. Example: first bytes 0x2A 0x01 give a
    // 298-byte payload.
    const std::size_t length = all[0] | static_cast<std::size_t>(all[1]) << 8;
    return {all.begin() + 2, all.begin() + 2 + static_cast<long>(length)};
}

std::vector<FileCell> groupsOfPayload(std::vector<std::uint8_t> payload, bool fixChecksum)
{
    // Recomputes the checksum so that a changed field, not the checksum, is what the decoder trips
    // on. It is a 32-bit FNV-1a over every byte but the last four, stored low byte first in those
    // four.
    if (fixChecksum) {
        std::uint32_t h = 0x811c9dc5u;
        // `k + 4 < size` stops before the last four bytes, the checksum's own. The payload must
        // hold at least four bytes.
        for (std::size_t k = 0; k + 4 < payload.size(); ++k) {
            h ^= payload[k];
            h *= 0x01000193u;
        }
        for (int i = 0; i < 4; ++i)
            payload[payload.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (8 * i));
    }
    // The same two-byte length prefix, low byte first, that payloadOf reads.
    std::vector<std::uint8_t> all{static_cast<std::uint8_t>(payload.size() & 0xFF),
                                  static_cast<std::uint8_t>(payload.size() >> 8)};
    all.insert(all.end(), payload.begin(), payload.end());
    // Zero padding to a whole number of six-byte groups, so the last group has its three words.
    while (all.size() % 6)
        all.push_back(0);
    std::vector<FileCell> groups;
    for (std::size_t k = 0; k < all.size(); k += 6) {
        int w[3];
        for (int i = 0; i < 3; ++i) {
            const int u = all[k + 2 * static_cast<std::size_t>(i)] | all[k + 2 * static_cast<std::size_t>(i) + 1] << 8;
            // Words are signed: 0x8000 and above wrap to negatives (0xFFFF gives -1), the reverse
            // of payloadOf's masking.
            w[i] = u >= 0x8000 ? u - 0x10000 : u;
        }
        groups.push_back({kExerciseGroupCode, w[0], w[1], w[2]});
    }
    return groups;
}

}  // namespace

// ---------------------------------------------------------------- the record

TEST(ExerciseRecord, EncodesAndDecodesEveryField)
{
    // The largest table the decoder accepts. 9 inputs give 2^9 = 512 rows, and there are 15
    // columns, the upper bounds its refusals name. The pattern (i*7+j)%3 mixes 0s and 1s in every
    // column.
    Exercise nine = sampleExercise();
    nine.target.inputCount = 9;
    nine.target.columnNames.assign(15, "Sortie");
    nine.target.values.assign(15, std::vector<std::uint8_t>(512));
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 512; ++i)
            nine.target.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = ((i * 7 + j) % 3) == 0;
    // kMaxStatementLength - 1 letters and one é make kMaxStatementLength characters but one byte
    // more, so this passes only because the limit counts characters, not bytes.
    nine.statement = std::string(kMaxStatementLength - 1, 'x') + "é";
    nine.feedback = Feedback::None;
    Exercise display = sampleExercise();
    // A display table: one input (two rows) and seven columns named g to a, each 1 then 0. Nothing
    // is locked and every tool is allowed.
    display.target.displayTable = true;
    display.target.inputCount = 1;
    display.target.columnNames = {"g", "f", "e", "d", "c", "b", "a"};
    display.target.values.assign(7, {1, 0});
    display.locked.clear();
    display.allowedTools = kAllExerciseTools;
    display.feedback = Feedback::Rows;

    // A `none` exercise's key (the levels and the seal) and the learner's copy (the seal alone).
    Exercise key = sampleExercise();
    key.feedback = Feedback::None;
    // The digest is taken over the target's levels with this salt. The learner's copy keeps only
    // this seal, not the levels.
    key.seal = TargetSeal{0x0123456789abcdefull, tableDigest(key.target, 0x0123456789abcdefull)};
    const Exercise copy = learnersCopy(key);
    ASSERT_FALSE(copy.hasTable());
    // Dropping the levels leaves the identity unchanged. The next lines show that identity follows
    // the digest: one level changed, with its digest recomputed, gives another identity.
    EXPECT_EQ(exerciseIdentity(copy), exerciseIdentity(key));
    Exercise otherTarget = key;
    otherTarget.target.values[0][0] = 1;
    otherTarget.seal->digest = tableDigest(otherTarget.target, otherTarget.seal->salt);
    EXPECT_NE(exerciseIdentity(learnersCopy(otherTarget)), exerciseIdentity(copy));

    // Every record (the plain sample, the largest, the display, the sealed key and its levels-free
    // copy) must come back equal, each group carrying kExerciseGroupCode.
    for (const Exercise &e : {sampleExercise(), nine, display, key, copy}) {
        const ExerciseGroups groups = encodeExercise(e);
        ASSERT_TRUE(groups.ok()) << groups.error;
        for (const FileCell &g : groups.groups)
            EXPECT_EQ(g.code, kExerciseGroupCode);
        const ExerciseDecoded back = decodeExercise(groups.groups);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.exercise, e);
        EXPECT_EQ(exerciseIdentity(back.exercise), exerciseIdentity(e));
    }
}

// Exercise groups sit in the same file as layer cells, so a code that is no layer's keeps a layer
// reader from taking them for cells.
TEST(ExerciseRecord, ItsCodeIsNoLayerCode) { EXPECT_FALSE(isFileLayerCode(kExerciseGroupCode)); }

TEST(ExerciseRecord, StatementsAreRangeChecked)
{
    struct Case {
        std::string statement;
        std::string refusal;
    };
    // Refusals name Unicode code points: 1564 is U+061C, 8206 and 8207 are U+200E and U+200F, 8234
    // is U+202A, 8238 is U+202E, 8294 is U+2066 and 8297 is U+2069. U+2029, U+200D and U+2065
    // pass. Whitespace alone counts as empty. "caf\xc3" (a cut sequence) and "\xc0\xaf" (an
    // overlong form) are not UTF-8.
    const Case cases[] = {
        {"Ligne 1\nLigne 2 : « é »", ""},
        {"", "L'énoncé est vide."},
        {" \n  \n", "L'énoncé est vide."},
        {"a\tb", "L'énoncé contient un caractère de commande (code 9)."},
        {"a\r\nb", "L'énoncé contient un caractère de commande (code 13)."},
        {"a\x7f", "L'énoncé contient un caractère de commande (code 127)."},
        // The characters that turn the text's direction, as control characters.
        {"x\u061Cy", "L'énoncé contient un caractère de commande (code 1564)."},
        {"\u200Ex", "L'énoncé contient un caractère de commande (code 8206)."},
        {"\u200Fx", "L'énoncé contient un caractère de commande (code 8207)."},
        {"a\u202Ab", "L'énoncé contient un caractère de commande (code 8234)."},
        {"S0 \u202Eelbuod", "L'énoncé contient un caractère de commande (code 8238)."},
        {"\u2066x\u2069", "L'énoncé contient un caractère de commande (code 8294)."},
        {"\u2069", "L'énoncé contient un caractère de commande (code 8297)."},
        {"a\u2029b\u200Dc\u2065", ""},  // their neighbours are ordinary characters
        {"caf\xc3", "L'énoncé n'est pas un texte UTF-8 valide."},
        {"\xc0\xaf", "L'énoncé n'est pas un texte UTF-8 valide."},
        {std::string(kMaxStatementLength, 'a'), ""},
        {std::string(kMaxStatementLength + 1, 'a'),
         "L'énoncé a 4001 caractères : il ne peut pas en avoir plus de 4000."},
    };
    for (const Case &c : cases) {
        // statementRefusal takes the text as given: "a\r\nb" is refused here, though makeExercise
        // turns it into "a\nb" first. encodeExercise gives the very same refusal, so a record
        // cannot be written with a statement the check refuses.
        EXPECT_EQ(statementRefusal(c.statement), c.refusal) << c.statement;
        Exercise e = sampleExercise();
        e.statement = c.statement;
        EXPECT_EQ(encodeExercise(e).error, c.refusal);
    }
}

TEST(ExerciseRecord, DamagedRecordsAreRefusedWithTheirReason)
{
    const ExerciseGroups good = encodeExercise(sampleExercise());
    ASSERT_TRUE(good.ok());
    const std::vector<std::uint8_t> payload = payloadOf(good.groups);
    const std::string refused = "Ce fichier n'est pas un exercice lisible : ";
    // The statement's bytes end right before the four-byte checksum, so its first byte is at size
    // - 4 - its length in bytes.
    const std::size_t statementAt = payload.size() - 4 - sampleExercise().statement.size();

    struct Case {
        const char *what;
        std::vector<FileCell> groups;
        std::string reason;
    };
    // Copies the payload with one byte set. `fix` recomputes the checksum so the decoder gets past
    // it and names the field's own fault.
    auto changed = [&](std::size_t at, std::uint8_t value, bool fix) {
        std::vector<std::uint8_t> p = payload;
        p[at] = value;
        return groupsOfPayload(p, fix);
    };
    // Dropping the last group leaves fewer bytes than the length word promises. An extra group
    // leaves a group beyond the payload's end.
    std::vector<FileCell> cut = good.groups;
    cut.pop_back();
    std::vector<FileCell> trailing = good.groups;
    trailing.push_back({kExerciseGroupCode, 1, 0, 0});
    // Payload offsets: 0 is the version, 1 the feedback, 2 to 5 the tool mask, 6 the input count
    // and 8 the column count. 0x80 in byte 5 sets a mask bit that names no tool. The first case
    // keeps the old checksum: one valid letter changed can only be noticed there.
    const Case cases[] = {
        {"a byte of the statement changed", changed(statementAt, 'X', false),
         refused + "sa somme de contrôle ne correspond pas à son contenu (il a été abîmé)."},
        {"cut short", cut, refused + "il s'arrête avant sa fin."},
        {"followed by data", trailing, refused + "des données suivent sa fin."},
        {"another version", changed(0, 3, true), refused + "il est d'une version inconnue (3)."},
        {"unknown feedback", changed(1, 7, true),
         refused + "le mode de vérification (7) n'est pas compris entre 0 et 2."},
        {"an unknown tool", changed(5, 0x80, true), refused + "il permet un outil inconnu."},
        {"no input", changed(6, 0, true), refused + "le nombre d'entrées (0) n'est pas compris entre 1 et 9."},
        {"sixteen columns", changed(8, 16, true),
         refused + "le nombre de sorties de la table (16) n'est pas compris entre 1 et 15."},
        {"a tab in the statement", changed(statementAt, '\t', true),
         refused + "l'énoncé contient un caractère de commande (code 9)."},
        {"no group", {}, refused + "il est vide."},
    };
    for (const Case &c : cases) {
        const ExerciseDecoded d = decodeExercise(c.groups);
        EXPECT_EQ(d.error, c.reason) << c.what;
    }
}

TEST(ExerciseRecord, SealedRecordsAreCheckedToo)
{
    Exercise key = sampleExercise();
    key.feedback = Feedback::None;
    key.seal = TargetSeal{42, tableDigest(key.target, 42)};
    const ExerciseGroups keyGroups = encodeExercise(key), copyGroups = encodeExercise(learnersCopy(key));
    ASSERT_TRUE(keyGroups.ok() && copyGroups.ok());
    const std::vector<std::uint8_t> keyPayload = payloadOf(keyGroups.groups),
                                    copyPayload = payloadOf(copyGroups.groups);
    // version, feedback, tools (4), inputs, display, column count, "S", "T": what follows the names is at 13.
    constexpr std::size_t kParts = 13;
    // The record's version byte is 2, so the 3 set in the damaged-record test is an unknown
    // version.
    ASSERT_EQ(keyPayload[0], 2);
    // After the names, 3 marks levels followed by a seal (the key) and 2 a seal alone (the
    // learner's copy). The cases below show 0 and 4 refused.
    ASSERT_EQ(keyPayload[kParts], 3);
    ASSERT_EQ(copyPayload[kParts], 2);
    const std::string refused = "Ce fichier n'est pas un exercice lisible : ";
    auto changed = [](std::vector<std::uint8_t> p, std::size_t at, std::uint8_t value) {
        p[at] = value;
        return groupsOfPayload(p, true);
    };
    // A copy without levels must be in none mode, so setting its feedback byte to 0 is refused.
    // Flipping the low bit of a level, with the checksum fixed, is caught only by the seal's
    // digest.
    const struct {
        const char *what;
        std::vector<FileCell> groups;
        std::string reason;
    } cases[] = {
        {"a copy without levels that says rows", changed(copyPayload, 1, 0),
         refused + "sa table cible manque, ce que seul le mode de vérification none permet."},
        {"a key whose levels were changed", changed(keyPayload, kParts + 1, keyPayload[kParts + 1] ^ 1),
         refused + "sa table cible ne correspond pas à son empreinte."},
        {"something unknown after the names", changed(keyPayload, kParts, 4),
         refused + "ce qui suit les noms de sa table (4) est inconnu."},
        {"nothing after the names", changed(keyPayload, kParts, 0),
         refused + "ce qui suit les noms de sa table (0) est inconnu."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeExercise(c.groups).error, c.reason) << c.what;
    // Neither levels nor seal: nothing to write.
    Exercise bare = learnersCopy(key);
    // Without the levels and without the seal, encodeExercise has no target to write and returns
    // this error.
    bare.seal.reset();
    EXPECT_EQ(encodeExercise(bare).error, "L'exercice ne peut pas être enregistré : il n'a pas de table cible.");
}

// ---------------------------------------------------------------- in files

TEST(ExerciseFile, MakingOneKeepsTheChosenPartsLockedAndTheSolutionOut)
{
    // makeExercise keeps the solution's LEDs and grounds as locked parts, LEDs first, and takes
    // the target from the solution. With E1 E0 counted 00 to 11, S0 = XOR gives 0 1 1 0 and S1 =
    // AND gives 0 0 0 1.
    MadeExercise m = made();
    ASSERT_TRUE(m.ok()) << m.error;
    const Circuit &board = *m.board;
    // LEDs and grounds stay, gates and wires go.
    EXPECT_EQ(board.kind(Kind::Led).count, 2);
    EXPECT_EQ(board.kind(Kind::Ground).count, 2);
    EXPECT_EQ(board.kind(Kind::Gate).count, 0);
    EXPECT_EQ(board.kind(Kind::Wire).count, 0);
    EXPECT_EQ(board.inputCount, 2);
    ASSERT_TRUE(board.exercise);
    const Exercise &e = *board.exercise;
    EXPECT_EQ(e.statement, kStatement);
    EXPECT_EQ(e.target.columnNames, (std::vector<std::string>{"S0", "S1"}));
    EXPECT_EQ(e.target.values, (std::vector<std::vector<std::uint8_t>>{{0, 1, 1, 0}, {0, 0, 0, 1}}));
    EXPECT_EQ(
        e.locked,
        (std::vector<LockedPart>{
            {Kind::Led, {16, 2}, 0}, {Kind::Led, {16, 7}, 0}, {Kind::Ground, {20, 2}, 0}, {Kind::Ground, {20, 7}, 0}}));
    // The file holds no gate: no cell of the gate layers.
    const CircuitFileRead read = decodeCircuitFile(encoded(board));
    ASSERT_TRUE(read.ok()) << read.error;
    for (const FileCell &cell : read.data.cells)
        EXPECT_NE(cell.code, 2);
}

TEST(ExerciseFile, ASolutionThatFailsItsChecksIsRefused)
{
    // A board with two inputs and no part fails makeExercise's checks, and exactly one check
    // message comes back.
    Circuit k(1);
    k.setInputs(2);
    ExerciseChoices choices;
    choices.statement = kStatement;
    const MadeExercise m = makeExercise(k, choices);
    EXPECT_FALSE(m.ok());
    EXPECT_EQ(m.checks.size(), 1u);
    // With a valid solution, the empty statement is what makeExercise refuses, in
    // statementRefusal's words.
    choices.statement = "";
    EXPECT_EQ(makeExercise(*solution(), choices).error, "L'énoncé est vide.");
}

TEST(ExerciseFile, StatementsFromOtherSystemsAreTakenAsTyped)
{
    // CRLF and a lone CR both become LF: "a\r\r\nb\n\rc" reads CR, CRLF, b, LF, CR and gives
    // a\n\nb\n\nc. A tab pads to the next multiple of four, counting characters and restarting
    // after each newline. "ab\tc" gets two spaces, "abcd\te" four, and "é\tE0" three, since é is
    // one character. Only a leading byte-order mark is removed.
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"Ligne 1\r\nLigne 2\r\n", "Ligne 1\nLigne 2\n"},  // Windows
        {"Ligne 1\rLigne 2", "Ligne 1\nLigne 2"},            // a lone carriage return
        {"a\r\r\nb\n\rc", "a\n\nb\n\nc"},
        // A tab goes to the next column that is a multiple of four, counted in characters.
        {"\tx", "    x"},
        {"ab\tc", "ab  c"},
        {"abcd\te", "abcd    e"},
        {"é\tE0", "é   E0"},
        {"E0\tS0\r\n0\t1", "E0  S0\n0   1"},
        {"\xEF\xBB\xBFÉnoncé", "Énoncé"},  // the byte-order mark of a file saved by a Windows editor
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},  // only at the start
    };
    for (const auto &c : cases) {
        // makeExercise stores the normalized text, so each record holds what normalizedStatement
        // gives.
        EXPECT_EQ(normalizedStatement(c.typed), c.kept) << c.typed;
        auto k = solution();
        ExerciseChoices choices;
        choices.statement = c.typed;
        const MadeExercise m = makeExercise(*k, choices);
        ASSERT_TRUE(m.ok()) << m.error;
        EXPECT_EQ(m.board->exercise->statement, c.kept);
    }
    auto k = solution();
    ExerciseChoices choices;
    // Tabs become spaces and returns become newlines, leaving whitespace only, which is refused as
    // empty after normalizing.
    choices.statement = "\t\r\n\r";
    EXPECT_EQ(makeExercise(*k, choices).error, "L'énoncé est vide.");
    // Normalizing mends the line end but leaves U+202E, which is still refused.
    choices.statement = "A\r\n\u202EB";
    EXPECT_EQ(makeExercise(*k, choices).error, "L'énoncé contient un caractère de commande (code 8238).");
}

TEST(ExerciseFile, WorkedOnSavedAndReopenedWithItsRecordIntact)
{
    // In Count mode, the learner's file is opened, finished, saved and opened again. The record
    // must come through both saves unchanged, and the two gates added must stay.
    MadeExercise m = made(Feedback::Count);
    ASSERT_TRUE(m.ok());
    const Exercise original = *m.board->exercise;

    // The learner opens it, completes it, saves, opens it again.
    auto learner = reopened(encoded(*m.board));
    ASSERT_TRUE(learner->exercise);
    EXPECT_EQ(*learner->exercise, original);
    ASSERT_TRUE(exercise_boards::gatesAndWires(*learner));
    auto again = reopened(encoded(*learner));
    ASSERT_TRUE(again->exercise);
    EXPECT_EQ(*again->exercise, original);
    EXPECT_EQ(again->kind(Kind::Gate).count, 2);
    // Saved and opened again, the same bytes (parts numbered in scan order from the first opening on).
    EXPECT_EQ(encoded(*reopened(encoded(*again))), encoded(*again));
    auto engine = std::make_unique<Engine>();
    // The finished board matches the target the record kept from the solution.
    EXPECT_TRUE(verifyAgainstTarget(*again, *engine, original.target).conforming());
}

TEST(ExerciseFile, AReaderThatSkipsTheRecordGetsTheBoard)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    const Bytes withRecord = encoded(*m.board);
    {
        auto copy = reopened(withRecord);
        // Dropping the record from a reopened copy gives the bytes the same board has as a plain
        // file.
        copy->exercise = nullptr;
        const Bytes plainBytes = encoded(*copy);
        // The record is only groups after the board's, all of integers, of a
        // code no reader knows as a layer: what a plain file holds comes first.
        ASSERT_GT(withRecord.size(), plainBytes.size());
        EXPECT_TRUE(std::equal(plainBytes.begin(), plainBytes.end(), withRecord.begin()));
        const RecordReader records(withRecord);
        // Records are numbered from 1. With P the plain file's record count, the record part
        // starts at P + 1. Each group takes four records (its code, then three words), so P + 1, P
        // + 5, and so on hold kExerciseGroupCode.
        for (int n = static_cast<int>(plainBytes.size() / kRecordLength) + 1; n <= records.recordCount(); ++n) {
            EXPECT_TRUE(records.value(n).is(ValueTag::Integer)) << n;
            if ((n - 1 - static_cast<int>(plainBytes.size() / kRecordLength)) % 4 == 0) {
                EXPECT_EQ(records.value(n).number, kExerciseGroupCode);
            }
        }
        // The cells read are those of the plain board.
        const CircuitFileRead a = decodeCircuitFile(withRecord), b = decodeCircuitFile(plainBytes);
        ASSERT_TRUE(a.ok() && b.ok());
        EXPECT_EQ(a.data.cells, b.data.cells);
        EXPECT_EQ(a.data.inputCount, b.data.inputCount);
        EXPECT_FALSE(b.data.exercise);
    }
}

TEST(ExerciseFile, AFileWithADamagedRecordIsRefused)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    Bytes bytes = encoded(*m.board);
    // The last record is the last word of the exercise's last group: cut it.
    bytes.resize(bytes.size() - 4 * kRecordLength);
    const CircuitFileRead read = decodeCircuitFile(bytes);
    EXPECT_EQ(read.error, "Ce fichier n'est pas un exercice lisible : il s'arrête avant sa fin.");
}

TEST(ExerciseFile, TheRoundTripCheckHoldsForAnExercise)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    // A file with an exercise record must pass the same round-trip check as any circuit file: it
    // opens, and `broken` stays empty.
    const RoundTripResult r = checkFileRoundTrip(encoded(*m.board));
    EXPECT_TRUE(r.opened) << r.refusal;
    EXPECT_EQ(r.broken, "");
}

// ---------------------------------------------------------------- what the learner may do

TEST(ExerciseRules, OnlyTheAllowedToolsCanBeTaken)
{
    // With only GateEtNon and Wire allowed, the gate tool is judged by its gate type, and both
    // wire tool codes come from the one Wire bit. kToolNone and kToolProbe place nothing and are
    // not refused.
    MadeExercise m = made(Feedback::Rows,
                          1u << static_cast<int>(ExerciseTool::GateEtNon) | 1u << static_cast<int>(ExerciseTool::Wire));
    ASSERT_TRUE(m.ok());
    const Circuit &k = *m.board;
    struct Case {
        int tool, gateType;
        bool allowed;
    };
    const Case cases[] = {
        {kToolGate, kGateEtNon, true}, {kToolGate, kGateEt, false}, {kToolGate, kGateNon, false},
        {kToolWireStart, 0, true},     {kToolWireEnd, 0, true},     {kToolLed, 0, false},
        {kToolChipEt3, 0, false},      {kToolAdder1, 0, false},     {kToolNone, 0, true},
        {kToolProbe, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toolRefusal(k, c.tool, c.gateType), c.allowed ? "" : kToolNotAllowedText) << c.tool;
    // A circuit without an exercise refuses the LED tool that the exercise above refuses.
    Circuit plain(1);
    EXPECT_EQ(toolRefusal(plain, kToolLed, 0), "");
}

TEST(ExerciseRules, APickerButtonIsOfferedWhenOneOfItsToolsIsAllowed)
{
    // bit(t) is t's place in the tool mask.
    const auto bit = [](ExerciseTool t) { return 1u << static_cast<int>(t); };
    struct Case {
        std::uint32_t tools;
        bool chips, links;
    };
    // A picker is offered when any one of its tools is allowed: Adder4 alone opens Chips, Ground
    // alone opens Links, and Decoder with Vcc opens both.
    const Case cases[] = {
        {kAllExerciseTools, true, true},
        {bit(ExerciseTool::GateEtNon) | bit(ExerciseTool::Wire), false, false},
        {bit(ExerciseTool::Adder4), true, false},  // the last tool of its picker
        {bit(ExerciseTool::Ground), false, true},
        {bit(ExerciseTool::Decoder) | bit(ExerciseTool::Vcc), true, true},
    };
    for (const Case &c : cases) {
        MadeExercise m = made(Feedback::Rows, c.tools);
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(pickerRefusal(*m.board, ToolPicker::Chips), c.chips ? "" : kToolNotAllowedText) << c.tools;
        EXPECT_EQ(pickerRefusal(*m.board, ToolPicker::Links), c.links ? "" : kToolNotAllowedText) << c.tools;
    }
    // Every tool of a picker is a placing tool an exercise can allow or not.
    for (const ToolPicker p : {ToolPicker::Chips, ToolPicker::Links})
        for (const ToolChoice &t : pickerTools(p))
            EXPECT_TRUE(exerciseToolOf(t.toolCode, t.gateType).has_value()) << t.toolCode;
    Circuit plain(1);
    EXPECT_EQ(pickerRefusal(plain, ToolPicker::Chips), "");
}

TEST(ExerciseRules, LockedPartsCannotBeErasedOthersCan)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    auto learner = reopened(encoded(*m.board));
    // The LED the learner adds gets an index of its own, which erasing must not take for a locked
    // one.
    HandBuilder b(*learner);
    const int mine = b.led(30, 12);
    ASSERT_GT(mine, 0);
    // The exercise's two LEDs and two grounds, reopened from the file, hold indexes 1 and 2 of
    // their kinds, and each is locked.
    for (int index = 1; index <= 2; ++index) {
        EXPECT_TRUE(isLockedPart(*learner, Kind::Led, index));
        EXPECT_EQ(eraseRefusal(*learner, Kind::Led, index), kLockedPartMessage);
        EXPECT_EQ(eraseRefusal(*learner, Kind::Ground, index), kLockedPartMessage);
    }
    EXPECT_EQ(eraseRefusal(*learner, Kind::Led, mine), "");
    // An index that names no part is not refused by the lock rule.
    EXPECT_EQ(eraseRefusal(*learner, Kind::Led, 99), "");
}

// ---------------------------------------------------------------- verification

TEST(ExerciseVerification, EachModeSaysWhatItShould)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    const TargetTable target = m.board->exercise->target;
    auto right = solution();
    // OR differs from XOR only when both inputs are 1, so only row 11 is wrong: S0 is 1 instead of
    // 0.
    auto wrong = solution(kGateOu);  // S0 = E0 OR E1: row 11 is wrong
    auto engine = std::make_unique<Engine>();
    const Verification good = verifyAgainstTarget(*right, *engine, target);
    const Verification bad = verifyAgainstTarget(*wrong, *engine, target);
    EXPECT_TRUE(good.conforming());
    EXPECT_EQ(good.rowsRight(), 4);
    EXPECT_FALSE(bad.conforming());
    EXPECT_EQ(bad.rowsRight(), 3);

    struct Case {
        Feedback feedback;
        std::string right, wrong;
    };
    const std::string none =
        "Le circuit passe les vérifications faites avant un test.\n\nCet exercice ne dit pas si "
        "la table est juste : vous le saurez à la correction.";
    // Rows lists each wrong row with inputs E1 E0 and outputs S1 S0, highest first. Row 11 expects
    // S1 = 1 and S0 = 0, written 10, and the OR board gives 11. Count gives the number only. None
    // gives one text whether the table is right or not.
    const Case cases[] = {
        {Feedback::Rows, "Le circuit est conforme.",
         "Le circuit n'est pas conforme : 1 ligne sur 4 est fausse.\n\n"
         "Lignes fausses (entrées E1 E0 ; sorties S1 S0) :\n11 : attendu 10, obtenu 11"},
        {Feedback::Count, "Le circuit est conforme.", "Le circuit n'est pas conforme : 1 ligne sur 4 est fausse."},
        {Feedback::None, none, none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(verificationMessage(good, c.feedback), c.right);
        EXPECT_EQ(verificationMessage(bad, c.feedback), c.wrong);
    }
}

TEST(ExerciseVerification, ChecksComeFirstAndMissingOutputsAreNamed)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    const TargetTable target = m.board->exercise->target;
    auto engine = std::make_unique<Engine>();
    // The exercise as given: LEDs without wires, no output found.
    auto untouched = reopened(encoded(*m.board));
    const Verification v = verifyAgainstTarget(*untouched, *engine, target);
    EXPECT_TRUE(v.checksFailed());
    EXPECT_EQ(verificationMessage(v, Feedback::Rows),
              "Le circuit ne passe pas les vérifications faites avant un test : corrigez-le, puis vérifiez-le de "
              "nouveau.");
    // A target with a third output the circuit lacks.
    TargetTable three = target;
    // S2 has no LED in the circuit. Every row counts as wrong, though S0 and S1 are right, and the
    // missing output is named under the count.
    three.columnNames.push_back("S2");
    three.values.push_back({1, 1, 1, 1});
    auto right = solution();
    const Verification w = verifyAgainstTarget(*right, *engine, three);
    EXPECT_EQ(w.rowsRight(), 0);
    EXPECT_EQ(verificationMessage(w, Feedback::Count),
              "Le circuit n'est pas conforme : 4 lignes sur 4 sont fausses.\nIl manque la sortie « S2 ».");
}

TEST(ExerciseVerification, TheLearnersAnswerByStateAndMode)
{
    // The learner's board as opened, then finished right or wrong.
    struct Case {
        Feedback feedback;
        int sumGate;  // 0: left as given (no gate, the checks fail)
        bool testing;
        std::vector<std::string> checks;
        std::string message;
        bool good;
    };
    auto engine = std::make_unique<Engine>();
    const std::string rowsWrong = "Le circuit n'est pas conforme : 1 ligne sur 4 est fausse.";
    // Computed once on a fresh exercise: the check messages an untouched board gets, which
    // verifyExercise must pass on as they are.
    const std::vector<std::string> untouchedChecks = [&] {
        auto board = reopened(encoded(*made().board));
        return verifyAgainstTarget(*board, *engine, board->exercise->target).checkMessages;
    }();
    ASSERT_FALSE(untouchedChecks.empty());
    // Rows, right board: conforming and good. Count, wrong board: the count. None, wrong board:
    // still good, since the mode does not say whether the table is right. Right board while a test
    // runs: refused and not good. Untouched board: the check messages and an empty message.
    const Case cases[] = {
        {Feedback::Rows, kGateOuExclusif, false, {}, kConformingMessage, true},
        {Feedback::Count, kGateOu, false, {}, rowsWrong, false},
        {Feedback::None, kGateOu, false, {},
         "Le circuit passe les vérifications faites avant un test.\n\nCet exercice ne dit pas si la table est juste : "
         "vous le saurez à la correction.",
         true},
        {Feedback::Rows, kGateOuExclusif, true, {}, kEndTestBeforeVerifying, false},
        {Feedback::Rows, 0, false, untouchedChecks, "", false},
    };
    for (const Case &c : cases) {
        MadeExercise m = made(c.feedback);
        ASSERT_TRUE(m.ok());
        auto learner = reopened(encoded(*m.board));
        if (c.sumGate) {
            ASSERT_TRUE(exercise_boards::gatesAndWires(*learner, c.sumGate));
        }
        // verifyExercise takes the target and the feedback mode from the board's own record, set
        // by `made` for each case.
        const VerifyAnswer a = verifyExercise(*learner, *engine, c.testing);
        EXPECT_EQ(a.checkMessages, c.checks) << c.message;
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.good, c.good) << c.message;
    }
    // A plain circuit has nothing to verify.
    auto plain = solution();
    // Without a record there is nothing to verify: an empty message and no checks.
    const VerifyAnswer none = verifyExercise(*plain, *engine, false);
    EXPECT_TRUE(none.message.empty());
    EXPECT_TRUE(none.checkMessages.empty());
}

TEST(ExerciseVerification, LongListsAreCut)
{
    // Built by hand: 9 inputs, 512 rows and 40 wrong rows, more than the message lists.
    Verification v;
    v.rowCount = 512;
    v.comparison.referenceInputs = v.comparison.inputs = 9;
    v.comparison.differingRows.assign(40, 0);
    v.wrongRows.assign(40, WrongRow{"000000000", "1", "0"});
    v.inputHeaders = {"E8", "E7", "E6", "E5", "E4", "E3", "E2", "E1", "E0"};
    v.columnHeaders = {"S"};
    const std::string text = verificationMessage(v, Feedback::Rows);
    // rfind at position 0 only checks that the text starts with this header.
    EXPECT_EQ(text.rfind("Le circuit n'est pas conforme : 40 lignes sur 512 sont fausses.\n\n", 0), 0u);
    // The tail counts the rows left out: 40 - 8 leaves kMaxListedRows listed.
    EXPECT_NE(text.find("\n… et 8 autres lignes fausses."), std::string::npos);
    // Newlines: two after the header, one before each listed row (following the line that
    // introduces them) and one before the tail, so 2 + kMaxListedRows + 1.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + kMaxListedRows + 1);
}

// ---------------------------------------------------------------- grading

TEST(ExerciseGrading, MarksOutOfTwenty)
{
    struct Case {
        int right, total;
        const char *mark;
    };
    // The mark is right / total × 20, rounded to one decimal and written with a decimal comma. 1/3
    // gives 6.67, written 6,7; 1/512 gives 0.04, written 0,0; 511/512 gives 19.96, written 20,0; 0
    // of 0 rows gives 0,0 instead of dividing by zero.
    const Case cases[] = {{6, 8, "15,0"},  {0, 8, "0,0"},      {8, 8, "20,0"}, {1, 3, "6,7"}, {2, 3, "13,3"},
                          {1, 512, "0,0"}, {511, 512, "20,0"}, {0, 0, "0,0"},  {3, 40, "1,5"}};
    for (const Case &c : cases)
        EXPECT_EQ(markOutOf20(c.right, c.total), c.mark) << c.right << "/" << c.total;
}

// Grading reads files from disk, so these tests write their files through FilesFolder's path() and
// putBytes().
class ExerciseGradeBook : public FilesFolder {};

TEST_F(ExerciseGradeBook, RightWrongBrokenAndForeignFiles)
{
    MadeExercise m = made();
    ASSERT_TRUE(m.ok());
    // The exercise file is the reference every other file is graded against.
    putBytes(path("exercice.gvl"), encoded(*m.board));
    // The right answer, done from the exercise, with a title.
    auto right = reopened(encoded(*m.board));
    ASSERT_TRUE(exercise_boards::gatesAndWires(*right));
    // Only this file has a title, so the CSV's title column stays empty for the others.
    right->titleText = "Demi-additionneur, Léa";
    right->title.sizeTenThousandths = 120000;
    putBytes(path("lea.gvl"), encoded(*right));
    // A wrong one, from scratch.
    putBytes(path("tom.gvl"), encoded(*solution(kGateOu)));
    // A broken file.
    Bytes broken = encoded(*solution());
    // Cut to 200 bytes inside its header, the file grades 0 rows right (0,0), with the read error
    // as its problem.
    broken.resize(200);
    putBytes(path("zoe.gvl"), broken);
    // The right circuit, but made from another exercise.
    auto foreign = solution();
    Exercise other = *m.board->exercise;
    other.statement = "Un autre énoncé.";
    // The same board and record except for the statement: a changed statement makes it another
    // exercise's file.
    foreign->exercise = std::make_shared<const Exercise>(other);
    putBytes(path("max.gvl"), encoded(*foreign));

    const GradeReference reference = gradeReferenceOf(path("exercice.gvl"));
    ASSERT_TRUE(reference.table);
    ASSERT_TRUE(reference.exercise);
    std::vector<FileGrade> grades;
    for (const char *name : {"lea.gvl", "tom.gvl", "zoe.gvl", "max.gvl"})
        grades.push_back(gradeFile(reference, path(name)));
    EXPECT_EQ(gradeLine(grades[0]), path("lea.gvl") + "\tconforme\t-\t-\n");
    // From scratch with OR: both the wrong row 11 and the missing record are reported.
    EXPECT_EQ(gradeLine(grades[1]),
              path("tom.gvl") + "\tnon conforme\t11\tfichier qui n'est pas fait à partir de l'exercice\n");
    // Another exercise's file shows no differing row in its line, though the CSV still counts its
    // table 4 of 4 and marks it 20,0.
    EXPECT_EQ(gradeLine(grades[3]), path("max.gvl") + "\tnon conforme\t-\tfichier d'un autre exercice\n");
    EXPECT_EQ(gradeBookCsv(grades, kCsvComma),
              "fichier,titre,résultat,lignes justes,lignes,note sur 20,problèmes\n" + path("lea.gvl") +
                  ",\"Demi-additionneur, Léa\",conforme,4,4,\"20,0\",\n" + path("tom.gvl") +
                  ",,non conforme,3,4,\"15,0\",fichier qui n'est pas fait à partir de l'exercice\n" + path("zoe.gvl") +
                  ",,non conforme,0,4,\"0,0\",Ce fichier n'est pas un circuit lisible : le fichier s'arrête avant "
                  "la fin de l'en-tête (enregistrement 3).\n" +
                  path("max.gvl") + ",,non conforme,4,4,\"20,0\",fichier d'un autre exercice\n");
}

// The rules of the exercise, held against the teacher's record: an exercise
// that allows the two-input gates and wires only (its LEDs and grounds kept).
TEST_F(ExerciseGradeBook, EachBrokenRuleIsNamed)
{
    // The exercise allows the six two-input gates and wires, but not chips or grounds.
    const auto bit = [](ExerciseTool t) { return 1u << static_cast<int>(t); };
    const std::uint32_t twoInputGates = bit(ExerciseTool::GateEt) | bit(ExerciseTool::GateEtNon) |
                                        bit(ExerciseTool::GateOu) | bit(ExerciseTool::GateOuNon) |
                                        bit(ExerciseTool::GateOuExclusif) | bit(ExerciseTool::GateOuNonExclusif) |
                                        bit(ExerciseTool::Wire);
    MadeExercise m = made(Feedback::Rows, twoInputGates);
    ASSERT_TRUE(m.ok());
    putBytes(path("exercice.gvl"), encoded(*m.board));
    const Exercise &given = *m.board->exercise;
    // The learner's work from the exercise; `record` changes the learner's
    // copy of the record, `finish` the board once done.
    const auto work = [&](const std::string &name, auto record, auto finish) {
        // Each learner file starts from the exercise as saved. `record` changes its copy of the
        // record and `finish` its board, then it is written under `name`.
        auto k = reopened(encoded(*m.board));
        Exercise copy = *k->exercise;
        record(copy);
        k->exercise = std::make_shared<const Exercise>(copy);
        EXPECT_TRUE(finish(*k)) << name;
        putBytes(path(name), encoded(*k));
    };
    const auto asGiven = [](Exercise &) {};
    const auto rightBoard = [](Circuit &k) { return exercise_boards::gatesAndWires(k); };
    // A chip of three 3-input AND gates placed besides, unwired.
    const auto withChip = [](Circuit &k) {
        HandBuilder b(k);
        return exercise_boards::gatesAndWires(k) && b.package(Kind::ChipEt3, 30, 14) > 0;
    };
    // The second ground moved one hole to the right (its record unlocked, as a hand edit would).
    const auto groundMoved = [](Circuit &k) {
        Editor editor;
        const std::optional<Hole> at = anchorOnBoard(k, Kind::Ground, 2);
        // The build fails unless ground 2 sits at (20, 7), the locked ground asserted below, so
        // any other numbering shows as a failed build.
        if (!at || !(*at == Hole{20, 7}))
            return false;
        erasePart(k, editor, Kind::Ground, 2);
        HandBuilder b(k);
        // The new ground at (21, 7) is wired to the old hole, which gatesAndWires joins from (18,
        // 7).
        return b.ground(21, 7) > 0 && exercise_boards::gatesAndWires(k) && b.wire({20, 7}, {21, 7}) > 0;
    };
    // `unlocked` and `laxer` change only the learner's copy of the record. Grading takes the rules
    // from the reference, so the results below still name each broken rule.
    const auto unlocked = [](Exercise &e) { e.locked.clear(); };
    const auto laxer = [](Exercise &e) {
        e.allowedTools = kAllExerciseTools;
        e.locked.clear();
    };
    // A changed statement alone is enough to make another exercise.
    const auto another = [](Exercise &e) { e.statement = "Un autre énoncé."; };
    const auto movedWithChip = [&](Circuit &k) {
        return groundMoved(k) && HandBuilder(k).package(Kind::ChipEt3, 30, 14) > 0;
    };
    work("lea.gvl", asGiven, rightBoard);
    work("chip.gvl", asGiven, withChip);
    work("edited.gvl", laxer, movedWithChip);
    work("moved.gvl", unlocked, groundMoved);
    // The right circuit from "Nouveau", and the right circuit under another exercise's record.
    putBytes(path("plain.gvl"), encoded(*solution()));
    work("other.gvl", another, rightBoard);

    const GradeReference reference = gradeReferenceOf(path("exercice.gvl"));
    ASSERT_TRUE(reference.exercise);
    const std::string chip = "outil non permis : Trois portes ET à 3 entrées";
    // The message names the locked place counted from 1: hole (20, 7) is column 21, row 8.
    const std::string moved = "pièce imposée déplacée ou retirée : Masse (colonne 21, rangée 8)";
    // The ground at its new place is one the learner placed: the exercise does not allow it.
    const std::string ground = "outil non permis : Masse";
    // Tool problems come before the missing locked part. A plain file, or one from another
    // exercise, gets its single problem and no rule problem.
    const struct {
        const char *name;
        bool conforming;
        std::vector<std::string> problems;
    } cases[] = {
        {"lea.gvl", true, {}},
        {"chip.gvl", false, {chip}},
        {"edited.gvl", false, {ground, chip, moved}},
        {"moved.gvl", false, {ground, moved}},
        {"plain.gvl", false, {kNotFromExerciseProblem}},
        {"other.gvl", false, {kOtherExerciseProblem}},
    };
    // locked[3] is the ground that groundMoved takes away, so the moved message is about it.
    ASSERT_EQ(given.locked[3], (LockedPart{Kind::Ground, {20, 7}, 0}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const FileGrade g = gradeFile(reference, path(c.name));
        EXPECT_EQ(g.conforming, c.conforming);
        EXPECT_EQ(g.problems, c.problems);
        // The table is still compared and counted.
        EXPECT_EQ(g.rowsRight, 4);
        EXPECT_TRUE(g.differingRows.empty());
    }
    // The learner's copy of the record plays no part: the plain circuit with
    // a record that allows everything and keeps nothing is still held to the rules.
    auto forged = solution();
    // The record keeps the statement, so the file still counts as made from the exercise. Held to
    // the reference's rules, only the chip is named.
    Exercise lax = given;
    lax.allowedTools = kAllExerciseTools;
    lax.locked.clear();
    forged->exercise = std::make_shared<const Exercise>(lax);
    HandBuilder(*forged).package(Kind::ChipEt3, 30, 14);
    putBytes(path("forged.gvl"), encoded(*forged));
    EXPECT_EQ(gradeFile(reference, path("forged.gvl")).problems, std::vector<std::string>{chip});
}

// "Vérifier" and grading on a full adder whose carry is not there: every row
// is wrong, the same rows on both sides, and the mark counts none right.
TEST_F(ExerciseGradeBook, AMissingOutputGivesTheSameRowsToTheLearnerAndTheTeacher)
{
    // A teacher's file with a record and no parts. S0 is the parity of E2 E1 E0, and S1 is the
    // carry (two or more ones).
    Exercise e;
    e.statement = "Construisez un additionneur complet.";
    e.target.inputCount = 3;
    e.target.columnNames = {"S0", "S1"};
    e.target.values = {{0, 1, 1, 0, 1, 0, 0, 1}, {0, 0, 0, 1, 0, 1, 1, 1}};
    Circuit teacher(1);
    teacher.setInputs(3);
    teacher.exercise = std::make_shared<const Exercise>(e);
    putBytes(path("exercice.gvl"), encoded(teacher));
    std::vector<std::string> everyRow;
    for (const char *row : {"000", "001", "010", "011", "100", "101", "110", "111"})
        everyRow.push_back(row);

    std::string rowsText, countText;
    for (Feedback feedback : {Feedback::Rows, Feedback::Count}) {
        Exercise mode = e;
        mode.feedback = feedback;
        auto learner = std::make_unique<Circuit>(1);
        // Both modes use the same sum-only board, where S1 has no LED.
        ASSERT_TRUE(exercise_boards::fullAdderSumOnly(*learner));
        learner->exercise = std::make_shared<const Exercise>(mode);
        auto engine = std::make_unique<Engine>();
        const VerifyAnswer answer = verifyExercise(*learner, *engine, false);
        (feedback == Feedback::Rows ? rowsText : countText) = answer.message;
        EXPECT_FALSE(answer.good);
        // The second write replaces the first, and both boards are the same.
        putBytes(path("lea.gvl"), encoded(*learner));
    }
    EXPECT_EQ(countText, "Le circuit n'est pas conforme : 8 lignes sur 8 sont fausses.\nIl manque la sortie « S1 ».");
    // The missing output shows as '-'. Row 011 expects carry 1 and sum 0, written 10, and the
    // board gives only the sum, written -0.
    EXPECT_EQ(rowsText, countText +
                            "\n\nLignes fausses (entrées E2 E1 E0 ; sorties S1 S0) :\n"
                            "000 : attendu 00, obtenu -0\n001 : attendu 01, obtenu -1\n"
                            "010 : attendu 01, obtenu -1\n011 : attendu 10, obtenu -0\n"
                            "100 : attendu 01, obtenu -1\n101 : attendu 10, obtenu -0\n"
                            "110 : attendu 10, obtenu -0\n111 : attendu 11, obtenu -1");

    // Grading finds the same eight rows and names the missing output in its own short words.
    const FileGrade g = gradeFile(gradeReferenceOf(path("exercice.gvl")), path("lea.gvl"));
    EXPECT_FALSE(g.conforming);
    EXPECT_EQ(g.differingRows, everyRow);
    EXPECT_EQ(g.rowsRight, 0);
    EXPECT_EQ(g.rowCount, 8);
    EXPECT_EQ(g.problems, std::vector<std::string>{"sortie S1 absente"});
}

// A `none` exercise: the learner's file holds no target, its key grades.
TEST_F(ExerciseGradeBook, ANoneExerciseIsGradedWithItsKey)
{
    // In none mode, makeExercise also returns a key. The board's record is the learner's copy, the
    // key's record keeps the levels, and both share the seal.
    MadeExercise m = made(Feedback::None);
    ASSERT_TRUE(m.ok()) << m.error;
    ASSERT_TRUE(m.key);
    const Exercise &copy = *m.board->exercise;
    const Exercise &key = *m.key->exercise;
    ASSERT_TRUE(key.seal);
    EXPECT_EQ(key.target.values, (std::vector<std::vector<std::uint8_t>>{{0, 1, 1, 0}, {0, 0, 0, 1}}));
    EXPECT_EQ(copy.seal, key.seal);
    EXPECT_EQ(exerciseIdentity(copy), exerciseIdentity(key));
    putBytes(path("corrige.gvl"), encoded(*m.key));
    putBytes(path("exercice.gvl"), encoded(*m.board));

    // The learner's file: no levels in the record it holds, which is the
    // key's with its levels taken out and nothing else changed.
    const CircuitFileRead read = decodeCircuitFile(fileBytes(path("exercice.gvl")));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.data.exercise);
    EXPECT_FALSE(read.data.exercise->hasTable());
    EXPECT_TRUE(read.data.exercise->target.values.empty());
    std::vector<std::uint8_t> keyPayload = payloadOf(encodeExercise(key).groups);
    // 9 bytes come before the names, and each two-letter name takes three: 9 + 3 + 3 = 15.
    constexpr std::size_t kParts = 15;  // after the names "S0" and "S1"
    ASSERT_EQ(keyPayload[kParts], 3);
    // Turns the key into the copy by hand: 3 (levels and seal) becomes 2 (seal alone), and the
    // levels go, one byte per column here.
    keyPayload[kParts] = 2;
    keyPayload.erase(keyPayload.begin() + kParts + 1, keyPayload.begin() + kParts + 3);  // a byte per column
    // With the checksum recomputed, the copy's payload equals the key's minus its levels, byte for
    // byte.
    EXPECT_EQ(payloadOf(encodeExercise(*read.data.exercise).groups), payloadOf(groupsOfPayload(keyPayload, true)));

    // Worked on, right and wrong; "Vérifier" tells nothing yet but knows.
    auto engine = std::make_unique<Engine>();
    for (const auto &[name, gate] : {std::pair{"lea.gvl", kGateOuExclusif}, std::pair{"tom.gvl", kGateOu}}) {
        auto learner = reopened(fileBytes(path("exercice.gvl")));
        ASSERT_TRUE(exercise_boards::gatesAndWires(*learner, gate));
        // The copy holds no levels, yet verifyAgainstExercise tells the right board from the wrong
        // one, while verifyExercise reports good for both.
        EXPECT_EQ(verifyAgainstExercise(*learner, *engine, *learner->exercise).conforming(), gate == kGateOuExclusif);
        EXPECT_TRUE(verifyExercise(*learner, *engine, false).good);
        putBytes(path(name), encoded(*learner));
    }

    // The key grades as an exercise with its target does.
    const GradeReference reference = gradeReferenceOf(path("corrige.gvl"));
    ASSERT_TRUE(reference.table);
    // The key holds the table, so grading with it gives the wrong row 11 for the OR board and no
    // problem.
    EXPECT_EQ(gradeLine(gradeFile(reference, path("lea.gvl"))), path("lea.gvl") + "\tconforme\t-\t-\n");
    EXPECT_EQ(gradeLine(gradeFile(reference, path("tom.gvl"))), path("tom.gvl") + "\tnon conforme\t11\t-\n");
    // The learner's copy cannot.
    const GradeReference copyReference = gradeReferenceOf(path("exercice.gvl"));
    EXPECT_TRUE(copyReference.opened);
    EXPECT_FALSE(copyReference.table);
    EXPECT_EQ(copyReference.problems, std::vector<std::string>{kNeedsKeyProblem});

    // An older `none` exercise kept its target in every copy, without a
    // seal: its copies still open, verify and grade against it.
    Exercise old = key;
    old.seal.reset();
    auto oldBoard = reopened(encoded(*m.board));
    oldBoard->exercise = std::make_shared<const Exercise>(old);
    putBytes(path("ancien.gvl"), encoded(*oldBoard));
    auto oldWork = reopened(fileBytes(path("ancien.gvl")));
    ASSERT_TRUE(oldWork->exercise->hasTable());
    ASSERT_TRUE(exercise_boards::gatesAndWires(*oldWork, kGateOu));
    EXPECT_FALSE(verifyAgainstExercise(*oldWork, *engine, *oldWork->exercise).conforming());
    putBytes(path("tom-ancien.gvl"), encoded(*oldWork));
    const GradeReference oldReference = gradeReferenceOf(path("ancien.gvl"));
    ASSERT_TRUE(oldReference.table);
    EXPECT_EQ(gradeLine(gradeFile(oldReference, path("tom-ancien.gvl"))),
              path("tom-ancien.gvl") + "\tnon conforme\t11\t-\n");
}

TEST(ExerciseFile, ChoicesWithoutAToolAreRefused)
{
    ExerciseChoices choices;
    choices.statement = kStatement;
    choices.allowedTools = 0;
    // A tool mask of zero is refused both by choicesRefusal and by makeExercise.
    EXPECT_EQ(choicesRefusal(choices), kNoToolAllowed);
    EXPECT_EQ(makeExercise(*solution(), choices).error, kNoToolAllowed);
    // The key's path puts -corrige before the .gvl extension, or at the end when there is no
    // extension.
    EXPECT_EQ(keyPathBeside("/tmp/td3.gvl"), "/tmp/td3-corrige.gvl");
    EXPECT_EQ(keyPathBeside("td3"), "td3-corrige");
}
