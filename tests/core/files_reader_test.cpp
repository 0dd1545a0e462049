#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "files/circuit_file.h"
#include "files_fixtures.h"

using namespace gvl;

namespace {

constexpr const char *kRefused = "Ce fichier n'est pas un circuit lisible : ";

CircuitFileRead decoded(const RecordWriter &w) { return decodeCircuitFile(w.bytes()); }

Bytes cut(const RecordWriter &w, std::size_t size) { return Bytes(w.bytes().begin(), w.bytes().begin() + size); }

}  // namespace

TEST(FilesReader, TitleFontCountsAndNamesWithAccentsRoundTripByteExact)
{
    Circuit c(1);
    c.setInputs(3);
    c.inputNames[1] = "é";
    c.inputNames[2] = "è1";
    c.inputNames[3] = "àç";
    c.outputCount = 2;
    c.outputNames[1] = "Ç";
    c.outputNames[2] = "S€";
    c.titleText = "Décodeur à façade élégante";
    c.title = TitleFont{"Comic Sans MS", 131250, false, true, false, true, 0x00804020};
    const EncodedCircuit first = encodeCircuitFile(c);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(textOfRecord(first.bytes, 2), "D\xE9" "codeur \xE0 fa\xE7" "ade \xE9l\xE9gante");
    EXPECT_EQ(textOfRecord(first.bytes, 14), "\xE0\xE7");

    const CircuitFileRead read = decodeCircuitFile(first.bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    const CircuitFileData &d = read.data;
    EXPECT_TRUE(d.hasTitle);
    EXPECT_EQ(d.titleText, c.titleText);
    EXPECT_EQ(d.titleFont.name, "Comic Sans MS");
    EXPECT_EQ(d.titleFont.sizeTenThousandths, 131250);
    EXPECT_FALSE(d.titleFont.bold);
    EXPECT_TRUE(d.titleFont.italic);
    EXPECT_FALSE(d.titleFont.underline);
    EXPECT_TRUE(d.titleFont.strikethru);
    EXPECT_EQ(d.titleFont.colour, 0x00804020);
    EXPECT_EQ(d.inputCount, 3);
    EXPECT_EQ(d.outputCount, 2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(d.inputNames[i], c.inputNames[i]);
    EXPECT_EQ(d.outputNames[1], "Ç");
    EXPECT_EQ(d.outputNames[2], "S€");
    EXPECT_TRUE(d.cells.empty());

    // Written again from what was read: the same bytes.
    Circuit again(2);
    again.setInputs(d.inputCount);
    again.inputNames = d.inputNames;
    again.outputCount = d.outputCount;
    again.outputNames = d.outputNames;
    again.titleText = d.titleText;
    again.title = d.titleFont;
    const EncodedCircuit second = encodeCircuitFile(again);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.bytes, first.bytes);
}

TEST(FilesReader, CellGroupsAreKeptInFileOrderWithTheirValues)
{
    RecordWriter w = plainHeader(2, {"S0"});
    const std::vector<FileCell> groups = {
        {1, 12, 7, 3}, {50, 0, 0, 2}, {16, 50, 32, 1}, {2, 4, 4, 0}, {15, 6, 6, -3}, {1, 12, 7, 4},
    };
    for (const auto &g : groups)
        putGroup(w, g);
    const CircuitFileRead read = decoded(w);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.cells, groups);  // values of zero or less are kept as read
    EXPECT_EQ(read.data.outputNames[1], "S0");
}

TEST(FilesReader, TitleFlagOtherThanOneMeansNoTitle)
{
    for (int flag : {0, 2, -1}) {
        RecordWriter w;
        w.integer(flag);
        w.integer(1);
        w.integer(0);
        w.text("E0");
        const CircuitFileRead read = decoded(w);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_FALSE(read.data.hasTitle);
        EXPECT_EQ(read.data.inputNames[1], "E0");
    }
}

TEST(FilesReader, TitleFontSizeIsKeptToFourDecimals)
{
    for (const std::int64_t stored : {std::int64_t{120000}, std::int64_t{105000}, std::int64_t{82501},
                                      std::int64_t{10000}, std::int64_t{16380000}}) {
        RecordWriter w;
        w.integer(1);
        w.text("T");
        w.text("Arial");
        w.currency(stored);
        for (int i = 0; i < 4; ++i)
            w.boolean(false);
        w.longInteger(0);
        w.integer(1);
        w.integer(0);
        w.text("E0");
        const CircuitFileRead read = decoded(w);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.data.titleFont.sizeTenThousandths, stored);
    }
}

// A damaged or foreign file is refused with its reason and nothing read.
TEST(FilesReader, DamagedFilesAreRefusedWithTheirReason)
{
    const auto titled = [](auto fontSize) {
        RecordWriter w;
        w.integer(1);
        w.text("T");
        w.text("Arial");
        fontSize(w);
        for (int i = 0; i < 4; ++i)
            w.boolean(true);
        w.longInteger(0);
        w.integer(1);
        w.integer(0);
        w.text("E0");
        return w.bytes();
    };
    const auto withGroups = [](std::vector<FileCell> groups) {
        RecordWriter w = plainHeader(1);
        for (const auto &g : groups)
            putGroup(w, g);
        return w.bytes();
    };
    const auto header = [](int inputs, int outputs) {
        RecordWriter w;
        w.integer(0);
        w.integer(inputs);
        w.integer(outputs);
        for (int i = 0; i < 20; ++i)
            w.text("N");
        return w.bytes();
    };
    RecordWriter empty;
    RecordWriter names = plainHeader(3, {"S0"});
    RecordWriter titleOnly;  // flag, title and font name, then nothing
    titleOnly.integer(1);
    titleOnly.text("T");
    titleOnly.text("Arial");
    RecordWriter stringForCount;
    stringForCount.integer(0);
    stringForCount.text("3");
    RecordWriter integerForName;
    integerForName.integer(0);
    integerForName.integer(2);
    integerForName.integer(0);
    integerForName.text("E0");
    integerForName.integer(1);
    RecordWriter stringInGroup = plainHeader(1);
    stringInGroup.integer(1);
    stringInGroup.integer(3);
    stringInGroup.text("4");
    stringInGroup.integer(1);
    Bytes longName = plainHeader(1).bytes();
    longName[3 * kRecordLength + 2] = 125;  // length of the name of input 1
    Bytes negativeName = plainHeader(1).bytes();
    negativeName[3 * kRecordLength + 2] = 0xFF;
    negativeName[3 * kRecordLength + 3] = 0xFF;

    struct Case { const char *what; Bytes bytes; std::string reason; } cases[] = {
        {"empty file", empty.bytes(), "le fichier s'arrête avant la fin de l'en-tête (enregistrement 1)."},
        {"only the flag", cut(names, kRecordLength), "le fichier s'arrête avant la fin de l'en-tête (enregistrement 2)."},
        {"input names cut", cut(names, 5 * kRecordLength), "le fichier s'arrête avant la fin de l'en-tête (enregistrement 6)."},
        {"output name cut", cut(names, 6 * kRecordLength + 5), "le fichier s'arrête avant la fin de l'en-tête (enregistrement 7)."},
        {"title block cut", titleOnly.bytes(),
         "le fichier s'arrête avant la fin de l'en-tête (enregistrement 4)."},
        {"text for a count", stringForCount.bytes(), "l'enregistrement 2 ne contient pas un nombre entier."},
        {"integer for a name", integerForName.bytes(), "l'enregistrement 5 ne contient pas un texte."},
        {"integer for the size", titled([](RecordWriter &w) { w.integer(12); }), "l'enregistrement 4 ne contient pas une taille de police."},
        {"font size 0.4", titled([](RecordWriter &w) { w.currency(4000); }), "la taille de la police du titre (0,4) n'est pas comprise entre 1 et 1638."},
        {"font size just under 1", titled([](RecordWriter &w) { w.currency(9999); }), "la taille de la police du titre (0,9999) n'est pas comprise entre 1 et 1638."},
        {"font size just over 1638", titled([](RecordWriter &w) { w.currency(16380001); }), "la taille de la police du titre (1638,0001) n'est pas comprise entre 1 et 1638."},
        {"font size huge", titled([](RecordWriter &w) { w.currency(100000000000LL); }), "la taille de la police du titre (10000000) n'est pas comprise entre 1 et 1638."},
        {"font size negative", titled([](RecordWriter &w) { w.currency(-125000); }), "la taille de la police du titre (-12,5) n'est pas comprise entre 1 et 1638."},
        // The largest and smallest stored numbers: nothing overflows on the way to the reason.
        {"font size INT64_MAX", titled([](RecordWriter &w) { w.currency(INT64_MAX); }), "la taille de la police du titre (922337203685477,5807) n'est pas comprise entre 1 et 1638."},
        {"font size INT64_MIN", titled([](RecordWriter &w) { w.currency(INT64_MIN); }), "la taille de la police du titre (-922337203685477,5808) n'est pas comprise entre 1 et 1638."},
        {"no inputs", header(0, 0), "le nombre d'entrées (0) n'est pas compris entre 1 et 9."},
        {"ten inputs", header(10, 0), "le nombre d'entrées (10) n'est pas compris entre 1 et 9."},
        {"negative outputs", header(1, -1), "le nombre de sorties (-1) n'est pas compris entre 0 et 15."},
        {"sixteen outputs", header(1, 16), "le nombre de sorties (16) n'est pas compris entre 0 et 15."},
        {"name too long", longName, "le texte de l'enregistrement 4 a une longueur impossible."},
        {"negative length", negativeName, "le texte de l'enregistrement 4 a une longueur impossible."},
        {"text in a group", stringInGroup.bytes(), "l'enregistrement 7 ne contient pas un nombre entier."},
        {"column 51", withGroups({{1, 51, 3, 1}}), "la colonne 51 de l'enregistrement 6 n'est pas comprise entre 0 et 50."},
        {"column -1", withGroups({{1, 2, 3, 1}, {16, -1, 3, 1}}), "la colonne -1 de l'enregistrement 10 n'est pas comprise entre 0 et 50."},
        {"row 33", withGroups({{50, 4, 33, 1}}), "la ligne 33 de l'enregistrement 7 n'est pas comprise entre 0 et 32."},
        {"gate type 9", withGroups({{2, 5, 5, 9}, {21, 5, 5, 1}}),
         "la porte du trou (colonne 5, ligne 5) est d'un type inconnu (9)."},
        {"wire without end", withGroups({{6, 3, 4, 1}, {9, 8, 5, 1}}),
         "la connexion qui part du trou (colonne 3, ligne 4) n'a pas d'extrémité."},
        {"wire end the other way", withGroups({{3, 3, 10, 2}, {8, 3, 12, 2}}),
         "la connexion qui part du trou (colonne 3, ligne 10) n'a pas d'extrémité."},
        {"wire of one hole", withGroups({{5, 7, 7, 1}, {10, 7, 7, 1}}),
         "la connexion qui part du trou (colonne 7, ligne 7) n'a pas d'extrémité."},
        {"wire end of another index", withGroups({{4, 3, 1, 2}, {7, 3, 9, 3}}),
         "la connexion qui part du trou (colonne 3, ligne 1) n'a pas d'extrémité."},
    };
    for (const auto &k : cases) {
        const CircuitFileRead read = decodeCircuitFile(k.bytes);
        EXPECT_EQ(read.error, kRefused + k.reason) << k.what;
        EXPECT_TRUE(read.data.cells.empty()) << k.what;
        EXPECT_EQ(read.data.inputCount, 1) << k.what;
    }
}

// A tab or a line feed in a name would break the lines of a truth table and
// of the equations; no text of a file may hold a control character.
TEST(FilesReader, TextsHoldingControlCharactersAreRefused)
{
    const auto file = [](const std::string &title, const std::string &font, const std::string &input,
                         const std::string &output) {
        RecordWriter w;
        w.integer(1);
        w.text(title);
        w.text(font);
        w.currency(120000);
        for (int i = 0; i < 4; ++i)
            w.boolean(false);
        w.longInteger(0);
        w.integer(1);
        w.integer(1);
        w.text(input);
        w.text(output);
        return w.bytes();
    };
    struct Case { Bytes bytes; std::string reason; } cases[] = {
        {file("T", "Arial", "E\t0", "S0"), "le texte de l'enregistrement 12 contient un caractère de commande (code 9)."},
        {file("T", "Arial", "E0", "S\n"), "le texte de l'enregistrement 13 contient un caractère de commande (code 10)."},
        {file("T", "Arial", std::string("A\0", 2), "S0"), "le texte de l'enregistrement 12 contient un caractère de commande (code 0)."},
        {file("Ti\rtre", "Arial", "E0", "S0"), "le texte de l'enregistrement 2 contient un caractère de commande (code 13)."},
        {file("T", "Ar\x7Fial", "E0", "S0"), "le texte de l'enregistrement 3 contient un caractère de commande (code 127)."},
        // An unassigned byte of the code page reads as a control character.
        {file("T", "Arial", "E0", "\x81"), "le texte de l'enregistrement 13 contient un caractère de commande (code 129)."},
    };
    for (const auto &k : cases) {
        const CircuitFileRead read = decodeCircuitFile(k.bytes);
        EXPECT_EQ(read.error, kRefused + k.reason);
    }
    // Every other byte is a character a name may hold.
    const CircuitFileRead read = decodeCircuitFile(file("T", "Arial", " ~\x80", "\xA0\xFF\x9F"));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.inputNames[1], " ~€");
    EXPECT_EQ(read.data.outputNames[1], "\u00A0ÿŸ");
}

TEST(FilesReader, WireStartsFindTheirEndsInEveryDirection)
{
    RecordWriter w = plainHeader(1);
    for (const FileCell &g : std::vector<FileCell>{
             {3, 5, 20, 1}, {8, 5, 2, 1},     // up
             {6, 0, 1, 2}, {9, 50, 1, 2},     // right, to the last column
             {4, 9, 0, 3}, {7, 9, 32, 3},     // down, to the last row
             {5, 40, 3, 4}, {10, 0, 3, 4},    // left, to the first column
             {9, 45, 1, 2}})                  // an end of another wire past the first match
        putGroup(w, g);
    const CircuitFileRead read = decoded(w);
    EXPECT_TRUE(read.ok()) << read.error;
}

TEST(FilesReader, UnknownLayerCodesAreSkippedAndALastGroupCutShortIgnored)
{
    RecordWriter w = plainHeader(1);
    putGroup(w, {22, 99, -5, 1});   // unknown code, whatever its hole
    putGroup(w, {1, 2, 2, 1});
    putGroup(w, {0, 0, 0, 0});
    putGroup(w, {49, 0, 40, 7});
    putGroup(w, {15, 8, 8, 1});
    const std::vector<FileCell> kept = {{1, 2, 2, 1}, {15, 8, 8, 1}};
    {
        const CircuitFileRead read = decoded(w);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.data.cells, kept);
    }
    RecordWriter tail = w;
    tail.integer(16);
    tail.integer(51);  // the column would be refused, but the group never ends
    tail.integer(3);
    const Bytes threeRecords(tail.bytes().begin() + static_cast<long>(w.bytes().size()), tail.bytes().end());
    const std::size_t whole = threeRecords.size();
    for (std::size_t extra : {std::size_t{1}, std::size_t{100}, whole - 128, whole, whole + 3}) {
        Bytes bytes = w.bytes();
        bytes.insert(bytes.end(), threeRecords.begin(), threeRecords.begin() + static_cast<long>(std::min(extra, whole)));
        if (extra > whole)
            bytes.insert(bytes.end(), {2, 0, 9});  // a fourth record cut inside its value
        const CircuitFileRead read = decodeCircuitFile(bytes);
        ASSERT_TRUE(read.ok()) << extra << read.error;
        EXPECT_EQ(read.data.cells, kept) << extra;
    }
}

TEST(FilesReader, RandomBytesNeverCrashAndAreReadOrRefused)
{
    std::mt19937 random(11);
    RecordWriter base = plainHeader(2, {"S0", "S1"});
    for (int k = 0; k < 40; ++k)
        putGroup(base, {static_cast<int>(1 + random() % 21), static_cast<int>(random() % 51), static_cast<int>(random() % 33), 1});
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = base.bytes();
        bytes.resize(random() % (bytes.size() + 1));
        const int flips = 1 + random() % 8;
        for (int f = 0; f < flips && !bytes.empty(); ++f)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        const CircuitFileRead read = decodeCircuitFile(bytes);
        if (read.ok()) {
            EXPECT_GE(read.data.inputCount, 1);
            EXPECT_LE(read.data.inputCount, 9);
            for (const FileCell &cell : read.data.cells) {
                EXPECT_TRUE(cell.col >= 0 && cell.col <= 50 && cell.row >= 0 && cell.row <= 32);
            }
        } else {
            EXPECT_EQ(read.error.rfind(kRefused, 0), 0u) << read.error;
        }
    }
}

class FilesReaderDisk : public FilesFolder {};

TEST_F(FilesReaderDisk, MissingFileOrFolderIsReported)
{
    EXPECT_EQ(readCircuitFile(path("nothing.gvl")).error, "Ce circuit n'existe pas.");
    EXPECT_EQ(readCircuitFile(dir.string()).error, "Le fichier n'a pas pu être lu : un dossier porte ce nom.");
}

// What is not a regular file is refused without being opened (a named pipe
// would wait for a writer), and the system's reason is given for the rest.
TEST_F(FilesReaderDisk, OnlyRegularFilesAreOpened)
{
    ASSERT_EQ(::mkfifo(path("tube.gvl").c_str(), 0600), 0);
    std::filesystem::create_symlink(path("b.gvl"), path("a.gvl"));
    std::filesystem::create_symlink(path("a.gvl"), path("b.gvl"));
    std::filesystem::create_symlink(path("tube.gvl"), path("vers-tube.gvl"));
    putBytes(path("plein.gvl"), Bytes{1, 2, 3});
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {path("tube.gvl"), "Le fichier n'a pas pu être lu : ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)."},
        {path("vers-tube.gvl"),
         "Le fichier n'a pas pu être lu : ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)."},
        {"/dev/null", "Le fichier n'a pas pu être lu : ce n'est pas un fichier ordinaire mais un périphérique."},
        {path("a.gvl"), "Le fichier n'a pas pu être ouvert : trop de liens symboliques à suivre."},
        {path("plein.gvl/x.gvl"), "Le fichier n'a pas pu être ouvert : un élément du chemin n'est pas un dossier."},
        {path("absent/x.gvl"), "Ce circuit n'existe pas."},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(circuitFileProblem(k.path), k.reason);
        EXPECT_EQ(readCircuitFile(k.path).error, k.reason);
    }
    EXPECT_EQ(circuitFileProblem(path("plein.gvl")), "");
}

TEST_F(FilesReaderDisk, FileWrittenIsReadBack)
{
    Circuit c(1);
    c.setInputs(2);
    c.inputNames[2] = "é";
    c.vccGrid.set(4, 9, 1);
    const std::string p = path("c.gvl");
    ASSERT_TRUE(writeCircuitFile(c, p).ok());
    const CircuitFileRead read = readCircuitFile(p);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.inputNames[2], "é");
    EXPECT_EQ(read.data.cells, (std::vector<FileCell>{{15, 4, 9, 1}}));
}

TEST_F(FilesReaderDisk, FarTooLongFileIsRefused)
{
    const std::string p = path("big.gvl");
    Bytes bytes = plainHeader(1).bytes();
    bytes.resize(kMaxCircuitFileBytes + 1, 0);
    putBytes(p, bytes);
    EXPECT_EQ(readCircuitFile(p).error, std::string(kRefused) + "il est bien plus long qu'un fichier de circuit.");
}
