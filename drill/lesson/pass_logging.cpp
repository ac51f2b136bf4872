/*
 * Turns the state of a finished pass into a record and appends it to the log of passes. logPass
 * starts from passOfUnit, adds a row for each item that still holds a wrong answer, and hands the
 * record to appendToPassLog. All of it is read from the drill state as it stands, so it has to run
 * before the lesson state is reset or another unit is loaded.
 */
#include "drill/lesson/pass_logging.hpp"

#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/name_lookup.hpp"
#include "console/run_failure.hpp"
#include "drill/state/drill_state.hpp"
#include "material/file_names.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"

namespace vek {

namespace {

// The name the write-back has just used, which is the name as found.
std::string unitFileOnDisk(Console& console, const std::string& unitText)
{
    const std::string name = unitFileName(unitText);
    try {
        // The name built from the unit's text stands in both when no match is found and when the
        // lookup throws RunFailure, so a failed lookup does not cost the record.
        return findName(console.fileSystem(), name).value_or(name);
    } catch (const RunFailure&) {
        return name;
    }
}

}  // namespace

PassRecord passOfUnit(Console& console, const DrillState& state, PassDirection direction)
{
    PassRecord pass;
    pass.time = localTimeText(console.clock().now());
    pass.unitFile = unitFileOnDisk(console, state.unit.unitText);
    pass.direction = direction;
    pass.score = static_cast<int>(state.lesson.score);
    return pass;
}

bool appendToPassLog(Console& console, const PassRecord& pass)
{
    return console.appendRecord(passLogName, passLogRows(pass), passLogHeader());
}

bool logPass(Console& console, const DrillState& state)
{
    const LessonState& lesson = state.lesson;
    PassRecord pass =
        passOfUnit(console, state,
                   isFrenchToEnglish(state.settings.direction) ? PassDirection::FrenchToEnglish
                                                               : PassDirection::EnglishToFrench);
    for (std::size_t i = 0; i < lesson.wrongAnswers.size(); ++i) {
        if (!lesson.wrongAnswers[i]) continue;
        // Items count from 1 in the record: index 4 is logged as item 5.
        pass.missed.push_back({static_cast<int>(i) + 1, state.unit.items[i].french,
                               state.unit.answers[i], *lesson.wrongAnswers[i]});
    }
    return appendToPassLog(console, pass);
}

}  // namespace vek
