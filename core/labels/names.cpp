/*
 * Checks that a name can be written to a circuit file and applies renames to a Circuit, marking it
 * modified.
 */
#include "labels/names.h"

#include "files/cp1252.h"
#include "files/file_records.h"

namespace gvl {

std::string unstorableText(const std::string &utf8, const std::string &subject)
{
    const std::string controlRefusal =
        subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit.";
    // Direction controls are looked for in the UTF-8 text before conversion.
    if (firstBidiControl(utf8) >= 0)
        return controlRefusal;
    const Cp1252Text converted = utf8ToCp1252(utf8);
    // An empty `unfit` names no character, so the text as a whole is called invalid.
    if (!converted.fits)
        return converted.unfit.empty()
                   ? subject + " n'est pas un texte valable et ne peut pas être enregistré."
                   : subject + " contient le caractère « " + converted.unfit +
                         " », qui ne peut pas être enregistré dans un fichier de circuit.";
    // Other control characters are looked for in the converted bytes.
    if (firstControlByte(converted.bytes) >= 0)
        return controlRefusal;
    // Length is counted in Windows-1252 bytes, one per character.
    if (converted.bytes.size() > static_cast<std::size_t>(kMaxRecordText))
        return subject + " est trop long pour être enregistré : il compte " + std::to_string(converted.bytes.size()) +
               " caractères, " + std::to_string(kMaxRecordText) + " au plus.";
    return {};
}

std::string inputNameSubject(int input) { return "Le nom de l'entrée " + std::to_string(input); }
std::string outputNameSubject(int output) { return "Le nom de la sortie " + std::to_string(output); }

bool renameInput(Circuit &circuit, int input, const std::string &name)
{
    // The input bound is the circuit's current inputCount, while outputs use the fixed
    // kMaxOutputs.
    if (input < 1 || input > circuit.inputCount)
        return false;
    circuit.inputNames[input] = name;
    circuit.modified = true;
    return true;
}

bool renameOutput(Circuit &circuit, int output, const std::string &name)
{
    if (output < 1 || output > kMaxOutputs)
        return false;
    circuit.outputNames[output] = name;
    circuit.modified = true;
    return true;
}

std::string outputNameApart(const std::string &name, const std::vector<std::string> &inputNames)
{
    // An empty output name is never marked, even when an input's name is empty too.
    for (const std::string &input : inputNames)
        if (!name.empty() && input == name)
            return name + " (sortie)";
    return name;
}

}  // namespace gvl
