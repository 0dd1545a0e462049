/*
 * Lists in French each way a learner's board breaks the teacher's exercise: a board carrying no
 * exercise or another one, placed parts made with tools the exercise does not allow, and locked
 * parts no longer found on the board.
 */
#include "exercise/exercise_rules.h"

#include <algorithm>

#include "editing/board_cursor.h"

namespace gvl {

std::string toolNotAllowedProblem(ExerciseTool tool)
{
    return std::string("outil non permis : ") + exerciseToolFacts(tool).label;
}

std::string lockedPartMissingProblem(const LockedPart &part)
{
    return std::string("pièce imposée déplacée ou retirée : ") + onePartLabel(part.kind) + " (" +
           holeName(part.anchor) + ")";
}

std::vector<std::string> exerciseRuleBreaches(const Exercise &teacher, const Circuit &work)
{
    std::vector<std::string> problems;
    if (!work.exercise)
        problems.push_back(kNotFromExerciseProblem);
    else if (exerciseIdentity(*work.exercise) != exerciseIdentity(teacher))
        problems.push_back(kOtherExerciseProblem);

    const std::vector<LockedPart> parts = partsOnBoard(work);
    const auto left = [&teacher](const LockedPart &p) {
        return std::find(teacher.locked.begin(), teacher.locked.end(), p) != teacher.locked.end();
    };
    // One bit per tool, so each refused tool is reported once, in tool order, however many parts
    // use it.
    std::uint32_t refused = 0;
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        for (int index = 1; index <= work.kind(kind).serial; ++index) {
            const std::optional<LockedPart> part = placedPart(work, kind, index);
            const std::optional<ExerciseTool> tool = exerciseToolOfPart(work, kind, index);
            // The parts the exercise left on the board are allowed, whatever their tool.
            if (part && tool && !teacher.allows(*tool) && !left(*part))
                refused |= 1u << static_cast<int>(*tool);
        }
    }
    for (int t = 0; t < kExerciseToolCount; ++t)
        if ((refused >> t) & 1u)
            problems.push_back(toolNotAllowedProblem(static_cast<ExerciseTool>(t)));

    // A locked part counts as present only when an equal LockedPart is among the board's parts.
    for (const LockedPart &p : teacher.locked)
        if (std::find(parts.begin(), parts.end(), p) == parts.end())
            problems.push_back(lockedPartMissingProblem(p));
    return problems;
}

}  // namespace gvl
