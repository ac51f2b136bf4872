#include "info/pager.hpp"

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "info/color_step.hpp"
#include "info/hand_over.hpp"
#include "info/info_pages.hpp"

#include <new>
#include <string_view>
#include <system_error>

namespace vek {

namespace {

enum class PagerStep { ColorStep, ProgramInformation, PronunciationNotes, HandOver };

bool isLeave(std::string_view typed)
{
    return typed == "X" || typed == "x";
}
bool isMenu(std::string_view typed)
{
    return typed == "M" || typed == "m";
}

PagerStep runStep(PagerStep step, Console& console)
{
    switch (step) {
    case PagerStep::ColorStep:
        applyColorFile(console);
        return PagerStep::ProgramInformation;
    case PagerStep::ProgramInformation: {
        const auto typed = showProgramInformation(console);
        if (isLeave(typed)) console.endProgram();  // the page stays on the screen
        return isMenu(typed) ? PagerStep::HandOver : PagerStep::PronunciationNotes;
    }
    case PagerStep::PronunciationNotes:
        if (isLeave(showPronunciationNotes(console))) console.endProgram();
        return PagerStep::HandOver;
    case PagerStep::HandOver:
        break;
    }
    handOverToDrill(console);
}

}  // namespace

int runPager(Console& console)
{
    console.keepScreenWhenStopped();  // as X here leaves the page standing
    PagerStep step = PagerStep::ColorStep;
    for (;;) {
        try {
            step = runStep(step, console);
        } catch (const LeaveProgram&) {
            return 0;
        } catch (const RunFailure&) {
            // Whatever failed, the first page again; the colour file is not read twice.
            step = PagerStep::ProgramInformation;
        } catch (const std::bad_alloc&) {
            step = PagerStep::ProgramInformation;
        } catch (const std::system_error&) {
            step = PagerStep::ProgramInformation;
        }  // anything else is a fault of the program: main ends it loudly
    }
}

}  // namespace vek
