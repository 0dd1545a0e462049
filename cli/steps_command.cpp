// gravelune-cli steps FILE.gvl --from BITS --to BITS [--vcd OUT.vcd]
//
// A switch change followed a gate delay at a time, as "Pas à pas" shows it in
// test mode: the circuit starts as a test started with the switches at
// --from, then the switches go to --to at once (step 0), and each step after
// gives one line with the outputs that changed.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "arguments.h"
#include "cli_commands.h"
#include "engine/chronogram.h"
#include "engine/chronogram_export.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/unit_delay.h"
#include "files/circuit_recognition.h"
#include "files/safe_save.h"

namespace gvl {

namespace {

// The prefix of every error line, written as "gravelune-cli : path : reason".
constexpr const char *kProgram = "gravelune-cli";

// from, to and vcd are optional so that a missing option can be told from one given with an empty
// value.
struct StepsRequest {
    std::string path;
    std::optional<std::string> from, to, vcd;
    bool help = false;
};

std::string parse(const std::vector<std::string> &args, StepsRequest &request)
{
    Arguments scanned;
    if (std::string problem = scanArguments(args, "steps", optionsOf("steps"), scanned); !problem.empty())
        return problem;
    request.help = scanned.help;
    if (request.help)
        return {};
    // Copies each option that was given into its field, leaving the others empty.
    for (auto [name, slot] :
         {std::pair{"--from", &request.from}, std::pair{"--to", &request.to}, std::pair{"--vcd", &request.vcd}})
        if (const std::string *value = scanned.value(name))
            *slot = *value;
    // The command word first, then the files.
    const std::vector<std::string> files(scanned.positional.begin() + 1, scanned.positional.end());
    // The command word was skipped above, so files holds only the circuit names.
    if (files.empty())
        return "il manque le fichier du circuit.";
    if (files.size() > 1)
        return "un seul fichier de circuit est attendu (« " + files[1] + " » en plus).";
    request.path = files.front();
    // The missing --from or --to is checked after the file, so a missing file is reported first.
    if (!request.from || !request.to)
        return "steps attend les deux combinaisons des entrées : --from BITS et --to BITS.";
    return {};
}

// BITS: one digit 0 or 1 per input, E0 first.
std::optional<std::array<int, kMaxInputs + 1>> bitsOf(const std::string &text, int inputs)
{
    if (static_cast<int>(text.size()) != inputs)
        return std::nullopt;
    std::array<int, kMaxInputs + 1> levels{};
    for (int i = 0; i < inputs; ++i) {
        if (text[i] != '0' && text[i] != '1')
            return std::nullopt;
        levels[i + 1] = text[i] - '0';
    }
    return levels;
}

}  // namespace

// The order matters: refuse the VCD name, open the circuit, check the bits, run the checks, set
// the test's starting state, step, print, then save the VCD.
int runSteps(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    StepsRequest request;
    if (const std::string problem = parse(args, request); !problem.empty())
        return usageError(err, problem);
    if (request.help) {
        out << kCliHelp;
        return kExitDone;
    }
    // The output name is refused before the circuit is opened, the same way kmap does it.
    if (request.vcd && sameExistingFile(*request.vcd, request.path))
        return usageError(err, "le fichier VCD « " + *request.vcd + " » est le circuit lu : choisissez un autre nom.");
    if (request.vcd)
        if (const std::string refused = circuitOverwriteRefusal(*request.vcd); !refused.empty())
            return usageError(err, *request.vcd + " : " + refused);

    OpenedCircuit opened = openCircuit(request.path, err);
    if (!opened.circuit) {
        err << kProgram << " : " << request.path << " : " << opened.error << '\n';
        return kExitUnreadable;
    }
    Circuit &circuit = *opened.circuit;
    const int inputs = circuit.inputCount;
    // The bit strings can only be checked once the circuit is open, because their length must
    // equal its input count.
    const auto from = bitsOf(*request.from, inputs);
    const auto to = bitsOf(*request.to, inputs);
    // --from is checked first; the message quotes that option's own text and the input count it
    // expects.
    for (const auto &[name, bits, value] :
         {std::tuple{"--from", &from, *request.from}, std::tuple{"--to", &to, *request.to}})
        if (!*bits)
            return usageError(err, std::string("l'option ") + name +
                                  " attend un chiffre 0 ou 1 par entrée, E0 en premier (" + std::to_string(inputs) +
                                  " pour ce circuit), et non « " + value + " ».");

    const auto engine = std::make_unique<Engine>();
    const CheckResult checks = runChecks(circuit, *engine);
    if (checks.failed()) {
        // The check messages are written with carriage returns turned into line feeds and a blank
        // line between two; the command then returns kExitChecksFailed.
        for (std::size_t k = 0; k < checks.messages.size(); ++k) {
            std::string text = checks.messages[k];
            std::replace(text.begin(), text.end(), '\r', '\n');
            err << (k > 0 ? "\n" : "") << text << '\n';
        }
        return kExitChecksFailed;
    }
    // The test as "Lancer" starts it with the switches at --from.
    engine->inputLevels = *from;
    engine->resetLevels(circuit);
    engine->propagateLevels(circuit, Texts::Skipped);

    // The stepping starts from the settled levelGrid, with the switches at --to. runToEnd advances
    // until the run stops, and chronogramOf then records each signal's level at each step.
    const UnitDelayModel model(circuit, *engine);
    StepRun run(model, engine->levelGrid, *to);
    run.runToEnd();
    const Chronogram g = chronogramOf(circuit, run);

    std::string text = "Entrées";
    for (int i = 1; i <= inputs; ++i)
        text += " " + circuit.inputNames[i];
    text += " : " + *request.from + " -> " + *request.to + "\n";
    // Input signals are skipped. A signal is listed when its level differs from the step before,
    // and step 0 compares with s.before. A signal S rising at step 2 prints "Étape 2 : S=1"; a
    // step where nothing changes prints "-".
    for (int step = 0; step <= g.lastStep; ++step) {
        std::string changed;
        for (const ChronogramSignal &s : g.waves) {
            if (s.role == ChronogramSignal::Role::Input)
                continue;
            const int before = step == 0 ? s.before : s.levels[step - 1];
            if (s.levels[step] != before)
                changed += (changed.empty() ? "" : " ") + s.name + "=" + std::to_string(s.levels[step]);
        }
        text += "Étape " + std::to_string(step) + " : " + (changed.empty() ? "-" : changed) + "\n";
    }
    text += g.status() + "\n";
    out << text;

    if (request.vcd) {
        // The VCD title is the circuit's title, or the file path when the title is empty. A failed
        // save gives kExitUnreadable even though the steps were already printed.
        const std::string vcd = chronogramVcd(g, circuit.titleText.empty() ? request.path : circuit.titleText);
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(vcd.data());
        const SaveOutcome saved = saveFileSafely(*request.vcd, std::span<const std::uint8_t>(bytes, vcd.size()));
        if (!saved.ok()) {
            err << kProgram << " : " << *request.vcd << " : " << saved.error << '\n';
            return kExitUnreadable;
        }
    }
    return kExitDone;
}

}  // namespace gvl
