// Grading a class: an exercise made from the full board (nine inputs, fifteen
// outputs) is the reference, and 35 learners' files (the full board done from
// that exercise) are opened, checked, tabled and compared, then the grade
// book is written as text: what `gravelune-cli grade EXERCISE FILES... --csv`
// does, without the process around it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_boards.h"
#include "exercise/exercise_making.h"
#include "exercise/grade_book.h"
#include "files/circuit_file.h"

namespace {

using namespace gvl;

constexpr int kLearners = 35;

void BM_GradeClassOf35NineInputs(benchmark::State &state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gravelune_bench_class";
    std::filesystem::create_directories(dir);
    auto solution = bench::fullBoard();
    ExerciseChoices choices;
    choices.statement = "Refaites le circuit de la table.";
    const MadeExercise made = makeExercise(*solution, choices);
    const std::string reference = (dir / "exercice.gvl").string();
    if (!made.ok() || !writeCircuitFile(*made.board, reference).ok()) {
        state.SkipWithError("the exercise could not be made");
        return;
    }
    solution->exercise = made.board->exercise;
    std::vector<std::string> files;
    for (int k = 1; k <= kLearners; ++k) {
        files.push_back((dir / ("eleve" + std::to_string(k) + ".gvl")).string());
        if (!writeCircuitFile(*solution, files.back()).ok()) {
            state.SkipWithError("a learner's file could not be written");
            return;
        }
    }
    int conforming = 0;
    for (auto _ : state) {
        const GradeReference ref = gradeReferenceOf(reference);
        std::vector<FileGrade> grades;
        for (const std::string &f : files)
            grades.push_back(gradeFile(ref, f));
        conforming = 0;
        for (const FileGrade &g : grades)
            conforming += g.conforming;
        benchmark::DoNotOptimize(gradeBookCsv(grades));
    }
    if (conforming != kLearners)
        state.SkipWithError("a learner's file was not found conforming");
    state.counters["files"] = kLearners;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(files.front()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GradeClassOf35NineInputs)->Unit(benchmark::kMillisecond);

}  // namespace
