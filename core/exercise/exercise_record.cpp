/*
 * Converts an Exercise to and from the run of six-byte groups that ride in a circuit file, in the
 * layout the header gives. encodeExercise validates every count and text first, writes the payload
 * with Bytes, appends the checksum, then prefixes the length and cuts the result into signed
 * 16-bit words, three per group. decodeExercise reverses this: it joins the words and checks the
 * length and the zero padding. It then reads field by field with a Reader whose first breach is
 * the one reported, in French, with the exercise emptied.
 */
#include "exercise/exercise_record.h"

#include <string_view>

namespace gvl {

namespace {

// Version 1: the levels always follow the names. Version 2: a byte says what
// follows them (the levels, a seal, or both). A record is written in the
// lowest version that holds it, so an exercise without a seal reads in
// programs that know version 1 only.
constexpr int kFirstVersion = 1;
constexpr int kSealVersion = 2;
// Bits of the version-2 byte that says what follows the names; 3 means both the levels and the
// seal.
constexpr int kLevelsFollow = 1;
constexpr int kSealFollows = 2;
constexpr int kMaxColumns = kMaxOutputs;
constexpr int kMaxColumnName = 255;
// Each group carries three 16-bit words, hence six payload bytes.
constexpr int kBytesPerGroup = 6;
constexpr const char *kDamaged = "Ce fichier n'est pas un exercice lisible : ";

std::uint32_t checksum(const std::vector<std::uint8_t> &bytes, std::size_t end)
{
    // Each byte is xored in and the hash then multiplied, over the first end bytes only, so the
    // decoder can sum up to where the stored checksum starts.
    std::uint32_t h = 0x811c9dc5u;
    for (std::size_t k = 0; k < end; ++k) {
        h ^= bytes[k];
        h *= 0x01000193u;
    }
    return h;
}

// Appends little-endian integers and raw text to out. It checks nothing, so encodeExercise
// validates every value before writing.
class Bytes {
public:
    void u8(int v) { out.push_back(static_cast<std::uint8_t>(v)); }
    void u16(int v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<int>((v >> (8 * i)) & 0xFF));
    }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    // Writes the bytes only; the caller writes the length in front of them.
    void text(const std::string &t) { out.insert(out.end(), t.begin(), t.end()); }
    std::vector<std::uint8_t> out;
};

// Reads the payload; the first breach stops it with its reason.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t> &bytes) : bytes_(bytes) {}

    bool failed() const { return !error.empty(); }
    std::size_t position() const { return at_; }

    // Past the end it records the failure and yields 0, so callers can keep reading and test
    // failed() at a convenient point.
    int u8()
    {
        if (at_ + 1 > bytes_.size()) {
            fail("il s'arrête avant sa fin.");
            return 0;
        }
        return bytes_[at_++];
    }
    int u16()
    {
        const int low = u8();
        // low is read in its own statement so the low byte is surely taken first; within one
        // expression the order of the two u8 calls would be unspecified.
        return low | (u8() << 8);
    }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(u8()) << (8 * i);
        return v;
    }
    std::uint64_t u64()
    {
        const std::uint64_t low = u32();
        return low | static_cast<std::uint64_t>(u32()) << 32;
    }
    std::string text(std::size_t length)
    {
        if (at_ + length > bytes_.size()) {
            fail("il s'arrête avant sa fin.");
            return {};
        }
        std::string t(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return t;
    }
    void fail(const std::string &reason)
    {
        // Only the first reason is kept, since reads after a breach give meaningless values.
        if (!failed())
            error = kDamaged + reason;
    }

    std::string error;

private:
    const std::vector<std::uint8_t> &bytes_;
    std::size_t at_ = 0;
};

std::string rangeText(const std::string &what, long value, long low, long high)
{
    return what + " (" + std::to_string(value) + ") n'est pas compris entre " + std::to_string(low) + " et " +
           std::to_string(high) + ".";
}

// Why a column name cannot be kept: not UTF-8, a control character, too long.
std::string nameRefusal(const std::string &name, int column)
{
    // The length is counted in bytes, so a name of multibyte characters reaches the limit sooner.
    if (name.size() > kMaxColumnName)
        return "le nom de la colonne " + std::to_string(column) + " est trop long.";
    for (char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F)
            return "le nom de la colonne " + std::to_string(column) + " contient un caractère de commande (code " +
                   std::to_string(b) + ").";
    }
    if (!isValidUtf8(name))
        return "le nom de la colonne " + std::to_string(column) + " n'est pas un texte UTF-8 valide.";
    return "";
}

// Level bytes per column, rounded up: 3 inputs give 8 rows and 1 byte, 4 inputs give 16 rows and 2
// bytes, and 1 input gives 2 rows, still 1 byte.
int bytesPerColumn(int inputCount) { return ((1 << inputCount) + 7) / 8; }

}  // namespace

ExerciseGroups encodeExercise(const Exercise &e)
{
    ExerciseGroups out;
    const TargetTable &t = e.target;
    if (const std::string r = statementRefusal(e.statement); !r.empty()) {
        out.error = r;
        return out;
    }
    if (t.inputCount < 1 || t.inputCount > kMaxInputs) {
        out.error =
            "L'exercice ne peut pas être enregistré : " + rangeText("le nombre d'entrées", t.inputCount, 1, kMaxInputs);
        return out;
    }
    if (t.columnCount() < 1 || t.columnCount() > kMaxColumns) {
        out.error = "L'exercice ne peut pas être enregistré : " +
                    rangeText("le nombre de sorties de la table", t.columnCount(), 1, kMaxColumns);
        return out;
    }
    for (int j = 0; j < t.columnCount(); ++j)
        if (const std::string r = nameRefusal(t.columnNames[static_cast<std::size_t>(j)], j + 1); !r.empty()) {
            out.error = "L'exercice ne peut pas être enregistré : " + r;
            return out;
        }
    // A record needs the levels, a seal, or both; a learner's `none` copy may hold only the seal.
    if (!e.hasTable() && !e.seal) {
        out.error = "L'exercice ne peut pas être enregistré : il n'a pas de table cible.";
        return out;
    }
    if (e.hasTable() && static_cast<int>(e.target.values.size()) != t.columnCount()) {
        out.error = "L'exercice ne peut pas être enregistré : sa table cible est incomplète.";
        return out;
    }
    // The count is written as a u16 below.
    if (e.locked.size() > 0xFFFF) {
        out.error = "L'exercice ne peut pas être enregistré : il laisse trop d'éléments sur la planche.";
        return out;
    }

    Bytes b;
    // A record without a seal is written as version 1, so it stays readable where only version 1
    // is known.
    b.u8(e.seal ? kSealVersion : kFirstVersion);
    b.u8(static_cast<int>(e.feedback));
    b.u32(e.allowedTools & kAllExerciseTools);
    b.u8(t.inputCount);
    b.u8(t.displayTable ? 1 : 0);
    b.u8(t.columnCount());
    for (const std::string &name : t.columnNames) {
        b.u8(static_cast<int>(name.size()));
        b.text(name);
    }
    if (e.seal)
        b.u8((e.hasTable() ? kLevelsFollow : 0) | kSealFollows);
    // Levels go out column by column, row r in bit r%8 of byte r/8; rows past the column's size
    // are written as 0.
    for (const auto &column : t.values)
        for (int k = 0; k < bytesPerColumn(t.inputCount); ++k) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const std::size_t row = static_cast<std::size_t>(8 * k + bit);
                if (row < column.size() && column[row])
                    byte |= 1 << bit;
            }
            b.u8(byte);
        }
    if (e.seal) {
        b.u64(e.seal->salt);
        b.u64(e.seal->digest);
    }
    b.u16(static_cast<int>(e.locked.size()));
    for (const LockedPart &p : e.locked) {
        b.u8(static_cast<int>(p.kind));
        b.u8(p.anchor.col);
        b.u8(p.anchor.row);
        b.u8(p.wayCode);
    }
    b.u16(static_cast<int>(e.statement.size()));
    b.text(e.statement);
    // The checksum covers every byte written so far, the statement included.
    b.u32(checksum(b.out, b.out.size()));
    // Checked after the checksum is appended, so the limit covers the whole payload, which the u16
    // length prefix must hold.
    if (b.out.size() > 0xFFFF) {
        out.error = "L'exercice ne peut pas être enregistré : il est trop long.";
        return out;
    }

    std::vector<std::uint8_t> all;
    all.push_back(static_cast<std::uint8_t>(b.out.size() & 0xFF));
    all.push_back(static_cast<std::uint8_t>(b.out.size() >> 8));
    all.insert(all.end(), b.out.begin(), b.out.end());
    // Zero padding up to a whole group. For example, a 10-byte payload plus its 2-byte length
    // makes 12 bytes, two groups with no padding; 11 bytes make 13, padded to 18, three groups.
    while (all.size() % kBytesPerGroup != 0)
        all.push_back(0);
    for (std::size_t k = 0; k < all.size(); k += kBytesPerGroup) {
        int words[3];
        for (int w = 0; w < 3; ++w) {
            // Each word is built from two bytes, the low byte first.
            const int u = all[k + 2 * static_cast<std::size_t>(w)] | all[k + 2 * static_cast<std::size_t>(w) + 1] << 8;
            words[w] = u >= 0x8000 ? u - 0x10000 : u;  // a 16-bit signed integer in the file
        }
        out.groups.push_back({kExerciseGroupCode, words[0], words[1], words[2]});
    }
    return out;
}

ExerciseDecoded decodeExercise(const std::vector<FileCell> &groups)
{
    ExerciseDecoded out;
    std::vector<std::uint8_t> all;
    for (const FileCell &g : groups)
        for (int word : {g.col, g.row, g.value}) {
            // Masking undoes the signed form written by encodeExercise, so -1 gives back 0xFFFF.
            const int u = word & 0xFFFF;
            all.push_back(static_cast<std::uint8_t>(u & 0xFF));
            all.push_back(static_cast<std::uint8_t>(u >> 8));
        }
    if (all.size() < 2) {
        out.error = std::string(kDamaged) + "il est vide.";
        return out;
    }
    const std::size_t length = all[0] | static_cast<std::size_t>(all[1]) << 8;
    // The prefix counts payload bytes only, so the groups must hold that many plus the 2 length
    // bytes.
    if (all.size() < length + 2) {
        out.error = std::string(kDamaged) + "il s'arrête avant sa fin.";
        return out;
    }
    std::vector<std::uint8_t> payload(all.begin() + 2, all.begin() + 2 + static_cast<std::ptrdiff_t>(length));
    // Everything after the payload must be zero padding, and less than one whole group of it.
    for (std::size_t k = length + 2; k < all.size(); ++k)
        if (all[k] != 0) {
            out.error = std::string(kDamaged) + "des données suivent sa fin.";
            return out;
        }
    if (all.size() - (length + 2) >= kBytesPerGroup) {
        out.error = std::string(kDamaged) + "des données suivent sa fin.";
        return out;
    }

    Reader r(payload);
    Exercise &e = out.exercise;
    const int version = r.u8();
    // Reads go on after a failure, but each check tests failed() first, so only the first reason
    // reaches the error.
    if (!r.failed() && version != kFirstVersion && version != kSealVersion)
        r.fail("il est d'une version inconnue (" + std::to_string(version) + ").");
    const int feedback = r.u8();
    if (!r.failed() && (feedback < 0 || feedback >= kFeedbackCount))
        r.fail(rangeText("le mode de vérification", feedback, 0, kFeedbackCount - 1));
    e.feedback = static_cast<Feedback>(feedback);
    const std::uint32_t tools = r.u32();
    if (!r.failed() && (tools & ~kAllExerciseTools) != 0)
        r.fail("il permet un outil inconnu.");
    e.allowedTools = tools;
    TargetTable &t = e.target;
    t.inputCount = r.u8();
    if (!r.failed() && (t.inputCount < 1 || t.inputCount > kMaxInputs))
        r.fail(rangeText("le nombre d'entrées", t.inputCount, 1, kMaxInputs));
    const int display = r.u8();
    if (!r.failed() && display > 1)
        r.fail("la nature de sa table (" + std::to_string(display) + ") est inconnue.");
    t.displayTable = display == 1;
    const int columns = r.u8();
    if (!r.failed() && (columns < 1 || columns > kMaxColumns))
        r.fail(rangeText("le nombre de sorties de la table", columns, 1, kMaxColumns));
    for (int j = 1; j <= columns && !r.failed(); ++j) {
        // The name's length byte is read first and fed to text; the loop stops at the first
        // failure.
        std::string name = r.text(static_cast<std::size_t>(r.u8()));
        if (const std::string why = r.failed() ? "" : nameRefusal(name, j); !why.empty())
            r.fail(why);
        t.columnNames.push_back(std::move(name));
    }
    // Version 1 always has levels and never a seal.
    int parts = kLevelsFollow;
    if (version == kSealVersion) {
        parts = r.u8();
        if (!r.failed() && (parts < 1 || parts > (kLevelsFollow | kSealFollows)))
            r.fail("ce qui suit les noms de sa table (" + std::to_string(parts) + ") est inconnu.");
        if (!r.failed() && !(parts & kLevelsFollow) && e.feedback != Feedback::None)
            r.fail("sa table cible manque, ce que seul le mode de vérification none permet.");
    }
    // Each column is sized to the row count, so set bits beyond it are refused rather than
    // dropped: with 1 input, any of bits 2 to 7 set in its one byte is a breach.
    for (int j = 1; j <= columns && (parts & kLevelsFollow) && !r.failed(); ++j) {
        std::vector<std::uint8_t> column(static_cast<std::size_t>(t.rowCount()));
        for (int k = 0; k < bytesPerColumn(t.inputCount); ++k) {
            const int byte = r.u8();
            for (int bit = 0; bit < 8; ++bit) {
                const int row = 8 * k + bit;
                if (row < t.rowCount())
                    column[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>((byte >> bit) & 1);
                else if ((byte >> bit) & 1)
                    r.fail("la table de la sortie " + std::to_string(j) + " a plus de lignes que d'entrées.");
            }
        }
        t.values.push_back(std::move(column));
    }
    if (parts & kSealFollows) {
        TargetSeal seal;
        seal.salt = r.u64();
        seal.digest = r.u64();
        // When both follow, the levels must hash to the stored digest under the stored salt; with
        // the seal alone there is nothing to compare it with.
        if (!r.failed() && (parts & kLevelsFollow) && tableDigest(t, seal.salt) != seal.digest)
            r.fail("sa table cible ne correspond pas à son empreinte.");
        e.seal = seal;
    }
    const int locked = r.u16();
    for (int k = 0; k < locked && !r.failed(); ++k) {
        LockedPart p;
        const int kind = r.u8();
        p.anchor.col = r.u8();
        p.anchor.row = r.u8();
        p.wayCode = r.u8();
        // A part cut short stops the loop before its half-read fields are judged.
        if (r.failed())
            break;
        if (kind >= kKindCount)
            r.fail("un élément de la planche est d'une sorte inconnue (" + std::to_string(kind) + ").");
        else if (p.anchor.col >= kColumns)
            r.fail(rangeText("la colonne d'un élément de la planche", p.anchor.col, 0, kColumns - 1));
        else if (p.anchor.row >= kRows)
            r.fail(rangeText("la ligne d'un élément de la planche", p.anchor.row, 0, kRows - 1));
        else if (static_cast<Kind>(kind) == Kind::Wire ? (p.wayCode < 1 || p.wayCode > 4) : p.wayCode != 0)
            r.fail("le sens d'un élément de la planche (" + std::to_string(p.wayCode) + ") est impossible.");
        // The part is kept even after a breach, since the whole exercise is cleared at the end
        // anyway.
        p.kind = static_cast<Kind>(kind);
        e.locked.push_back(p);
    }
    const int statementLength = r.u16();
    e.statement = r.text(static_cast<std::size_t>(statementLength));
    if (!r.failed())
        if (std::string why = statementRefusal(e.statement); !why.empty()) {
            why[0] = 'l';  // "L'énoncé ..." within the sentence
            r.fail(why);
        }
    // The checksum covers everything before the stored value, so the position is taken before
    // reading it.
    const std::size_t summed = r.position();
    const std::uint32_t stored = r.u32();
    // The stored checksum must end the payload exactly.
    if (!r.failed() && r.position() != payload.size())
        r.fail("des données suivent sa fin.");
    if (!r.failed() && stored != checksum(payload, summed))
        r.fail("sa somme de contrôle ne correspond pas à son contenu (il a été abîmé).");
    if (r.failed()) {
        out.error = r.error;
        // On any breach the partly filled exercise is replaced by an empty one, so callers see
        // only the error.
        out.exercise = Exercise{};
    }
    return out;
}

}  // namespace gvl
