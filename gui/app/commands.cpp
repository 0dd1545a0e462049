#include "app/commands.h"

#include "app/help.h"
#include "app/main_window.h"
#include "editing/editing_controller.h"
#include "engine/step_mode.h"
#include "engine/test_mode.h"
#include "exercise/exercise_commands.h"
#include "files/file_commands.h"
#include "labels/labels_controller.h"
#include "truthtable/print_commands.h"
#include "truthtable/truth_table_commands.h"

namespace gvl::gui {

void installCommands(MainWindow &window)
{
    auto *editing = new EditingController(window);  // the tool box, the pickers, the board's mouse, erase and undo
    editing->showHelpTopic = [&window](int context) { window.showHelpTopic(context); };
    auto *testMode = new TestMode(window, window.testEngine());  // "Lancer", "Fin", the switches and the probe
    new StepMode(window, *testMode, window.testEngine());  // "Pas à pas", its steps and the chronogram
    auto *files = new FileCommands(window);  // "Ouvrir", "Enregistrer", "Enregistrer sous..." and the save step
    new TruthTableCommands(window);  // "Table de vérite" and the truth-table windows
    new PrintCommands(window);  // printer set-up, printing the active window
    new LabelsController(window);  // names shown or hidden, renaming, the circuit title
    new ExerciseCommands(window, *files);  // "Créer un exercice...", "Énoncé", "Vérifier", the tools allowed
    installHelp(window);  // the help contents, the what's-this mode and F1
}

}  // namespace gvl::gui
