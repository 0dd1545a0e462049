// gravelune-sheet: the lab sheet of a circuit file as a PDF file, drawn
// without any window. gravelune-cli runs it for its "sheet" command, so that
// its other commands never load a graphics library.
//
//   gravelune-sheet [--minimal] [--kmaps] [--display N] [--] FILE.gvl OUT.pdf
//
// The PDF is written through the careful save (files/safe_save.h): a failed
// write leaves the file there as it was, and the circuit itself is never
// taken for the PDF.

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "board_drawing.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files/circuit_recognition.h"
#include "files/safe_save.h"
#include "lab_sheet.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

namespace {

// The exit codes of gravelune-cli.
constexpr int kDone = 0;
// Exit codes: 1 for a file that cannot be read or written, 2 for failed circuit checks, 64 for bad
// usage.
constexpr int kUnreadable = 1;
constexpr int kChecksFailed = 2;
constexpr int kUsage = 64;

// Every message starts with this name, because the tool is run on behalf of gravelune-cli.
const char *const kProgram = "gravelune-cli";

struct Request {
    std::string path;
    std::string pdf;
    bool minimal = false;
    bool kmaps = false;
    // 0 means no --display was given. parse only stores 1 to kMaxDisplays.
    int display = 0;
};

bool parse(int argc, char **argv, Request &r)
{
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        std::string number;
        // A lone "-", an empty argument, anything not starting with '-', and everything after "--"
        // are all positional.
        if (optionsEnded || a == "-" || a.empty() || a.front() != '-') {
            positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        if (a == "--minimal" || a == "--kmaps") {
            (a == "--minimal" ? r.minimal : r.kmaps) = true;
            continue;
        }
        // "--display N" takes the next argument. As the last argument, it falls through to the
        // failing branch.
        if (a == "--display" && k + 1 < argc)
            number = argv[++k];
        else if (a.rfind("--display=", 0) == 0)
            number = a.substr(10);
        else
            return false;
        // The number must take up the whole text and lie in 1..kMaxDisplays, so "2x", "-1" and "0"
        // are all refused.
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), r.display);
        if (ec != std::errc() || ptr != number.data() + number.size() || r.display < 1 || r.display > gvl::kMaxDisplays)
            return false;
    }
    // Exactly two names are needed, circuit first and PDF second.
    if (positional.size() != 2)
        return false;
    r.path = positional[0];
    r.pdf = positional[1];
    return true;
}

// Carriage returns in check messages become line feeds, so "a\r\nb" prints as "a", a blank line,
// then "b".
std::string messageText(std::string text)
{
    for (char &ch : text)
        if (ch == '\r')
            ch = '\n';
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    Request request;
    if (!parse(argc, argv, request)) {
        std::cerr << kProgram << " : arguments incorrects pour sheet.\n"
                  << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
        return kUsage;
    }

    // Tested before anything is read, so a PDF name that leads to the circuit itself never gets
    // near a write.
    if (gvl::sameExistingFile(request.path, request.pdf)) {
        std::cerr << kProgram << " : le fichier PDF « " << request.pdf
                  << " » est le circuit lui-même : la fiche le remplacerait.\n"
                  << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
        return kUsage;
    }
    // A non-empty text is the reason the target may not be replaced.
    if (const std::string refused = gvl::circuitOverwriteRefusal(request.pdf); !refused.empty()) {
        std::cerr << kProgram << " : " << request.pdf << " : " << refused << '\n'
                  << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
        return kUsage;
    }
    const gvl::CircuitFileRead read = gvl::readCircuitFile(request.path);
    if (!read.ok()) {
        std::cerr << kProgram << " : " << request.path << " : " << read.error << '\n';
        return kUnreadable;
    }
    auto circuit = std::make_unique<gvl::Circuit>(1);
    circuit->circuitPath = request.path;
    const gvl::FileStatus rebuilt = gvl::rebuildCircuitFromLayers(*circuit, read.data);
    if (!rebuilt.ok()) {
        std::cerr << kProgram << " : " << request.path << " : " << rebuilt.error << '\n';
        return kUnreadable;
    }
    const auto slash = request.path.find_last_of('/');
    // The sheet shows only the part after the last '/', or the whole path when there is none.
    circuit->circuitFileName = slash == std::string::npos ? request.path : request.path.substr(slash + 1);

    const auto engine = std::make_unique<gvl::Engine>();
    const gvl::CheckResult checks = gvl::runChecks(*circuit, *engine);
    if (checks.failed()) {
        for (std::size_t k = 0; k < checks.messages.size(); ++k)
            std::cerr << (k ? "\n" : "") << messageText(checks.messages[k]) << '\n';
        return kChecksFailed;
    }
    gvl::TableChoice choice = gvl::openingTableChoice(*circuit);
    // A display number replaces the circuit's own choice, but only after checking that the circuit
    // has that many displays.
    if (request.display > 0) {
        const int displays = circuit->kind(gvl::Kind::Display).count;
        if (request.display > displays) {
            std::cerr << kProgram << " : ce circuit n'a pas d'afficheur " << request.display << " : il en a "
                      << displays << ".\n"
                      << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
            return kUsage;
        }
        choice = {true, request.display};
    }

    // Only the PDF and the fonts are wanted from the graphics library: no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The library's own notes (a missing runtime folder ...) are not the user's business.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Built after the platform variable is set, and before any font or PDF work needs it.
    QGuiApplication app(argc, argv);

    gvl::sheet::LabSheet sheet;
    sheet.title = circuit->titleText;
    sheet.fileName = circuit->circuitFileName;
    sheet.table = gvl::computeTruthTable(*circuit, *engine, choice);
    sheet.equations = gvl::equationLines(*circuit, *engine, choice);
    // Minimal sums are searched within the table's budget and added to the plain lines.
    if (request.minimal)
        sheet.equations =
            gvl::withMinimalLines(sheet.equations, gvl::minimalEquationLinesWithin(sheet.table, gvl::tableBudget()));
    sheet.karnaughMaps = request.kmaps;
    gvl::sheet::BoardDrawing board;
    // If the board cannot be built, sheet.board stays null and the sheet prints a sentence in its
    // place.
    if (board.build(read.data))
        sheet.board = &board;

    // The PDF is made in memory first, so the target file is only touched by saveFileSafely below.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        // At 600 dpi, the lab sheet's millimetre is 600 / 25.4 ≈ 23.6 device pixels.
        pdf.setResolution(600);
        pdf.setTitle(QString::fromStdString(gvl::sheet::labSheetHeading(sheet)));
        pdf.setCreator(QStringLiteral("GRAVELUNE"));
        gvl::sheet::prepareLabSheetDevice(pdf);
        if (!gvl::sheet::drawLabSheet(pdf, sheet)) {
            std::cerr << kProgram << " : " << request.pdf << " : la fiche n'a pas pu être dessinée.\n";
            return kUnreadable;
        }
    }
    // The buffer's bytes are viewed as unsigned bytes for the save, and its size is cast to
    // std::size_t.
    const QByteArray &data = bytes.data();
    const std::string reason =
        gvl::saveFileSafely(request.pdf,
                            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(data.constData()),
                                                          static_cast<std::size_t>(data.size())))
            .error;
    // An empty error means the save succeeded; anything else exits with 1.
    if (!reason.empty()) {
        std::cerr << kProgram << " : " << request.pdf << " : " << reason << '\n';
        return kUnreadable;
    }
    return kDone;
}
