/*
 * Maps the exercise tools, part kinds and feedback modes to their command-line keys and French
 * labels, and hashes target tables with a fixed FNV-1a. The same hash gives the sealed table
 * digest and the exercise identity. Statements are normalised, then checked code point by code
 * point with a strict UTF-8 decoder. The refusal functions read Circuit::exercise and answer ""
 * when no exercise is loaded.
 */
#include "exercise/exercise.h"

#include <algorithm>
#include <array>

#include "editing/tool_codes.h"
#include "editing/undo_parts.h"
#include "files/cp1252.h"

namespace gvl {

namespace {

// exerciseToolFacts indexes this array by the ExerciseTool value, so the rows must stay in enum
// order; toolsInOrder makes the build fail otherwise. Only gate rows carry a gate type, and the
// rest have 0.
constexpr std::array<ExerciseToolFacts, kExerciseToolCount> kTools{{
    {ExerciseTool::GateEt, "et", "Porte ET", kToolGate, kGateEt},
    {ExerciseTool::GateEtNon, "et-non", "Porte ET-NON", kToolGate, kGateEtNon},
    {ExerciseTool::GateOu, "ou", "Porte OU", kToolGate, kGateOu},
    {ExerciseTool::GateOuNon, "ou-non", "Porte OU-NON", kToolGate, kGateOuNon},
    {ExerciseTool::GateOuExclusif, "ou-exclusif", "Porte OU EXCLUSIF", kToolGate, kGateOuExclusif},
    {ExerciseTool::GateOuNonExclusif, "ou-non-exclusif", "Porte OU-NON EXCLUSIF", kToolGate, kGateOuNonExclusif},
    {ExerciseTool::GateOui, "oui", "Porte OUI", kToolGate, kGateOui},
    {ExerciseTool::GateNon, "non", "Porte NON", kToolGate, kGateNon},
    {ExerciseTool::Led, "del", "DEL", kToolLed, 0},
    {ExerciseTool::Display, "afficheur", "Afficheur 7 segments", kToolDisplay, 0},
    {ExerciseTool::Wire, "connexion", "Connexion", kToolWireStart, 0},
    {ExerciseTool::Vcc, "vcc", "Vcc", kToolVcc, 0},
    {ExerciseTool::Ground, "masse", "Masse", kToolGround, 0},
    {ExerciseTool::ChipEt3, "et3", "Trois portes ET à 3 entrées", kToolChipEt3, 0},
    {ExerciseTool::ChipOu3, "ou3", "Trois portes OU à 3 entrées", kToolChipOu3, 0},
    {ExerciseTool::ChipEt4, "et4", "Deux portes ET à 4 entrées", kToolChipEt4, 0},
    {ExerciseTool::ChipOu4, "ou4", "Deux portes OU à 4 entrées", kToolChipOu4, 0},
    {ExerciseTool::Decoder, "decodeur", "Décodeur BCD/7 segments", kToolDecoder, 0},
    {ExerciseTool::Adder1, "add1", "Additionneur 1 bit", kToolAdder1, 0},
    {ExerciseTool::Adder2, "add2", "Additionneur complet 2 bits", kToolAdder2, 0},
    {ExerciseTool::Adder4, "add4", "Additionneur complet 4 bits", kToolAdder4, 0},
}};

constexpr bool toolsInOrder()
{
    for (int k = 0; k < kExerciseToolCount; ++k)
        if (static_cast<int>(kTools[k].tool) != k)
            return false;
    return true;
}
static_assert(toolsInOrder());

struct KindNames {
    Kind kind;
    const char *key;
    const char *label;  // the kind, on the exercise dialog
    const char *one;    // one part of the kind
};

// kindKey, kindLabel and onePartLabel index this array by the Kind value, so its row order must
// follow Kind.
constexpr std::array<KindNames, kKindCount> kKindNames{{
    {Kind::Gate, "porte", "Portes", "Porte"},
    {Kind::Led, "del", "DEL", "DEL"},
    {Kind::Wire, "connexion", "Connexions", "Connexion"},
    {Kind::Display, "afficheur", "Afficheurs 7 segments", "Afficheur 7 segments"},
    {Kind::Decoder, "decodeur", "Décodeurs BCD/7 segments", "Décodeur BCD/7 segments"},
    {Kind::Adder1, "add1", "Additionneurs 1 bit", "Additionneur 1 bit"},
    {Kind::Adder2, "add2", "Additionneurs complets 2 bits", "Additionneur complet 2 bits"},
    {Kind::Adder4, "add4", "Additionneurs complets 4 bits", "Additionneur complet 4 bits"},
    {Kind::Vcc, "vcc", "Vcc", "Vcc"},
    {Kind::Ground, "masse", "Masses", "Masse"},
    {Kind::ChipEt3, "et3", "Trois portes ET à 3 entrées", "Trois portes ET à 3 entrées"},
    {Kind::ChipOu3, "ou3", "Trois portes OU à 3 entrées", "Trois portes OU à 3 entrées"},
    {Kind::ChipEt4, "et4", "Deux portes ET à 4 entrées", "Deux portes ET à 4 entrées"},
    {Kind::ChipOu4, "ou4", "Deux portes OU à 4 entrées", "Deux portes OU à 4 entrées"},
}};
static_assert(rowsInKindOrder(kKindNames));

// Indexed by the Feedback value; feedbackOfKey casts the matching index back to a Feedback.
constexpr const char *kFeedbackKeys[kFeedbackCount] = {"rows", "count", "none"};
constexpr const char *kFeedbackLabels[kFeedbackCount] = {
    "Chaque ligne fausse, avec les sorties attendues et obtenues",
    "Seulement le nombre de lignes fausses",
    "Rien avant la correction",
};

// FNV-1a, 64 bits: the same in every build and on every machine.
class Fnv {
public:
    void byte(std::uint8_t b)
    {
        hash_ ^= b;
        // The multiply wraps modulo 2^64 on the unsigned 64-bit value.
        hash_ *= 0x100000001b3ull;
    }
    void bytes(const std::string &text)
    {
        // The length prefix keeps concatenations apart: "ab" then "c" hashes differently from "a"
        // then "bc".
        number(static_cast<std::uint32_t>(text.size()));
        for (char ch : text)
            byte(static_cast<std::uint8_t>(ch));
    }
    void number(std::uint32_t n)
    {
        // Bytes go low first whatever the host's byte order, e.g. 0x01020304 is fed as 04, 03, 02,
        // 01.
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(n >> (8 * i)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The code point that begins at text[at], and its length in `length`; -1
// for a byte sequence that is not UTF-8 (overlong forms and surrogates included).
long decodeUtf8(const std::string &text, std::size_t at, int &length)
{
    // `at` must be below text.size(). Lead bytes 0xC0 and 0xC1 fall outside every range because
    // they could only start overlong two-byte forms, and 0xF5 and above could only go past
    // 0x10FFFF.
    const auto b0 = static_cast<unsigned char>(text[at]);
    long cp = 0;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return -1;
    }
    // A sequence cut off by the end of the text is refused instead of being read past the end.
    if (at + static_cast<std::size_t>(length) > text.size())
        return -1;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return -1;
        // Each continuation byte adds six bits, e.g. 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length: E0 80 80 decodes to 0, which is below 0x800, so it is refused as
    // overlong. F4 90 80 80 decodes to 0x110000 and is refused as too large.
    const long least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    return cp;
}

}  // namespace

// No range check: `tool` must be one of the enum's values.
const ExerciseToolFacts &exerciseToolFacts(ExerciseTool tool) { return kTools[static_cast<std::size_t>(tool)]; }

std::optional<ExerciseTool> exerciseToolOfPart(const Circuit &circuit, Kind kind, int index)
{
    // gateTypeOf is read only for a gate with an index in range; every other kind passes 0, which
    // exerciseToolOf ignores for codes other than the gate code.
    const int gateType = kind == Kind::Gate && index >= 0 && index <= kMaxPartIndex ? circuit.gateTypeOf[index] : 0;
    return exerciseToolOf(toolCodeOf(kind), gateType);
}

std::optional<ExerciseTool> exerciseToolOf(int toolCode, int gateType)
{
    // Both codes of wire drawing count as the one Wire tool.
    if (toolCode == kToolWireEnd)
        toolCode = kToolWireStart;
    // For the gate code the gate type must also match, so a gate of a type missing from the table
    // yields nothing; other codes match on the code alone.
    for (const ExerciseToolFacts &t : kTools)
        if (t.toolCode == toolCode && (toolCode != kToolGate || t.gateType == gateType))
            return t.tool;
    return std::nullopt;
}

const char *kindKey(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)].key; }
const char *kindLabel(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)].label; }
const char *onePartLabel(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)].one; }

// Exact, case-sensitive match; an unknown key yields nothing.
std::optional<Kind> kindOfKey(const std::string &key)
{
    for (const KindNames &k : kKindNames)
        if (key == k.key)
            return k.kind;
    return std::nullopt;
}

const char *feedbackKey(Feedback feedback) { return kFeedbackKeys[static_cast<int>(feedback)]; }
const char *feedbackLabel(Feedback feedback) { return kFeedbackLabels[static_cast<int>(feedback)]; }

std::optional<Feedback> feedbackOfKey(const std::string &key)
{
    for (int k = 0; k < kFeedbackCount; ++k)
        if (key == kFeedbackKeys[k])
            return static_cast<Feedback>(k);
    return std::nullopt;
}

namespace {

// Covers everything but the levels, so a copy with no levels still hashes its input count, display
// flag and column names.
void hashShape(Fnv &h, const TargetTable &t)
{
    h.number(static_cast<std::uint32_t>(t.inputCount));
    h.byte(t.displayTable ? 1 : 0);
    h.number(static_cast<std::uint32_t>(t.columnNames.size()));
    for (const std::string &name : t.columnNames)
        h.bytes(name);
}

// Each column's size goes in before its bytes; an empty values list adds nothing.
void hashLevels(Fnv &h, const TargetTable &t)
{
    for (const auto &column : t.values) {
        h.number(static_cast<std::uint32_t>(column.size()));
        for (std::uint8_t v : column)
            h.byte(v);
    }
}

void hashNumber64(Fnv &h, std::uint64_t n)
{
    h.number(static_cast<std::uint32_t>(n));
    h.number(static_cast<std::uint32_t>(n >> 32));
}

}  // namespace

// The salt is hashed first, so the digest depends on it as well as on the table.
std::uint64_t tableDigest(const TargetTable &table, std::uint64_t salt)
{
    Fnv h;
    hashNumber64(h, salt);
    hashShape(h, table);
    hashLevels(h, table);
    return h.value();
}

std::uint64_t exerciseIdentity(const Exercise &exercise)
{
    Fnv h;
    h.bytes(exercise.statement);
    hashShape(h, exercise.target);
    // With a seal, its digest replaces the levels: the teacher's file holds both and the learner's
    // copy only the seal, yet both hash alike.
    if (exercise.seal)
        hashNumber64(h, exercise.seal->digest);
    else
        hashLevels(h, exercise.target);
    return h.value();
}

Exercise learnersCopy(const Exercise &exercise)
{
    Exercise copy = exercise;
    // Only a `none` exercise that has a seal loses its levels; one without a seal keeps them, and
    // the names and seal always stay.
    if (copy.feedback == Feedback::None && copy.seal)
        copy.target.values.clear();
    return copy;
}

bool isValidUtf8(const std::string &text)
{
    // The empty text is valid; the first bad sequence ends the scan.
    for (std::size_t at = 0; at < text.size();) {
        int length = 0;
        if (decodeUtf8(text, at, length) < 0)
            return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}

std::string normalizedStatement(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    // Counting characters, not bytes, keeps tab stops right after multi-byte characters.
    int column = 0;  // characters since the line's start
    // The byte-order mark some editors put at the start of a UTF-8 file.
    const std::string_view mark = "\xEF\xBB\xBF";
    // The mark is skipped only at the very start.
    for (std::size_t at = text.starts_with(mark) ? mark.size() : 0; at < text.size(); ++at) {
        const char ch = text[at];
        if (ch == '\r' || ch == '\n') {
            out += '\n';
            column = 0;
            // A CR LF pair gives one line feed, so "\r\r\n" gives two.
            if (ch == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
        } else if (ch == '\t') {
            // At column 6 a tab adds 4 - 6 % 4 = 2 spaces and moves to column 8; at column 0 it
            // adds 4.
            const int spaces = kStatementTabWidth - column % kStatementTabWidth;
            out.append(static_cast<std::size_t>(spaces), ' ');
            column += spaces;
        } else {
            out += ch;
            // Continuation bytes do not start a character.
            if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
                ++column;
        }
    }
    return out;
}

// Checks run in order: invalid UTF-8 and control characters return at the first one met, then
// blankness, then length. The empty text and one made only of spaces and line feeds are refused as
// empty.
std::string statementRefusal(const std::string &statement)
{
    bool blank = true;
    long characters = 0;
    for (std::size_t at = 0; at < statement.size();) {
        int length = 0;
        const long cp = decodeUtf8(statement, at, length);
        if (cp < 0)
            return "L'énoncé n'est pas un texte UTF-8 valide.";
        // Carriage return and tab are refused here, so a statement must go through
        // normalizedStatement first. C1 controls and DEL are refused too.
        if ((cp < 0x20 && cp != '\n') || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) ||
            isBidiControl(static_cast<char32_t>(cp)))
            return "L'énoncé contient un caractère de commande (code " + std::to_string(cp) + ").";
        if (cp != ' ' && cp != '\n')
            blank = false;
        // Counts code points, line feeds included, against kMaxStatementLength.
        ++characters;
        at += static_cast<std::size_t>(length);
    }
    if (blank)
        return "L'énoncé est vide.";
    if (characters > kMaxStatementLength)
        return "L'énoncé a " + std::to_string(characters) + " caractères : il ne peut pas en avoir plus de " +
               std::to_string(kMaxStatementLength) + ".";
    return "";
}

const char *const kToolNotAllowedText = "Cet outil n'est pas permis dans cet exercice.";
const char *const kLockedPartMessage =
    "Cet élément fait partie de l'exercice : il reste sur la planche et ne peut pas être effacé.";

std::string toolRefusal(const Circuit &circuit, int toolCode, int gateType)
{
    // Without an exercise every tool may be taken.
    if (!circuit.exercise)
        return "";
    const std::optional<ExerciseTool> tool = exerciseToolOf(toolCode, gateType);
    // Codes that map to no exercise tool are never refused.
    if (!tool || circuit.exercise->allows(*tool))
        return "";
    return kToolNotAllowedText;
}

std::string refusedToolTip(const std::string &ownTip, const std::string &refusal)
{
    if (refusal.empty())
        return ownTip;
    // The reason goes on its own line under the tip, or stands alone when the tip is empty.
    return ownTip.empty() ? refusal : ownTip + "\n" + refusal;
}

const std::vector<ToolChoice> &pickerTools(ToolPicker picker)
{
    static const std::vector<ToolChoice> chips = {
        {kToolChipEt3, 0}, {kToolChipOu3, 0}, {kToolChipEt4, 0}, {kToolChipOu4, 0},
        {kToolDecoder, 0}, {kToolAdder1, 0},  {kToolAdder2, 0},  {kToolAdder4, 0},
    };
    static const std::vector<ToolChoice> links = {{kToolVcc, 0}, {kToolGround, 0}};
    // Any picker other than Chips gets the Vcc and ground choices.
    return picker == ToolPicker::Chips ? chips : links;
}

std::string pickerRefusal(const Circuit &circuit, ToolPicker picker)
{
    // The button is refused only when every tool it opens is refused.
    for (const ToolChoice &t : pickerTools(picker))
        if (toolRefusal(circuit, t.toolCode, t.gateType).empty())
            return "";
    return kToolNotAllowedText;
}

std::optional<LockedPart> placedPart(const Circuit &circuit, Kind kind, int index)
{
    const std::optional<Hole> anchor = anchorOnBoard(circuit, kind, index);
    if (!anchor)
        return std::nullopt;
    // Kinds other than a wire keep way 0, and so does a wire whose record is missing or has no
    // direction.
    int way = 0;
    if (kind == Kind::Wire)
        if (const WireRecord *w = circuit.findWire(index); w && w->direction)
            way = static_cast<int>(*w->direction);
    return LockedPart{kind, *anchor, way};
}

bool isLockedPart(const Circuit &circuit, Kind kind, int index)
{
    if (!circuit.exercise)
        return false;
    const std::optional<LockedPart> part = placedPart(circuit, kind, index);
    const std::vector<LockedPart> &locked = circuit.exercise->locked;
    // Locked parts are matched by kind, anchor and way, not by index.
    return part && std::find(locked.begin(), locked.end(), *part) != locked.end();
}

std::string eraseRefusal(const Circuit &circuit, Kind kind, int index)
{
    return isLockedPart(circuit, kind, index) ? kLockedPartMessage : "";
}

std::vector<LockedPart> partsOnBoard(const Circuit &circuit)
{
    std::vector<LockedPart> parts;
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        // Walks indexes 1..serial of each kind in Kind order and skips any index with no part on
        // the board.
        for (int index = 1; index <= circuit.kind(kind).serial; ++index)
            if (const std::optional<LockedPart> part = placedPart(circuit, kind, index))
                parts.push_back(*part);
    }
    return parts;
}

}  // namespace gvl
