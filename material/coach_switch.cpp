#include "material/coach_switch.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "material/file_names.hpp"

#include <new>
#include <string>
#include <system_error>

namespace vek {

namespace {

constexpr std::string_view onLine = "on";
constexpr std::string_view offLine = "off";

}  // namespace

bool readCoachSwitch(Console& console)
{
    try {
        console.openInput(coachFileName);
        const std::string line = console.atEnd() ? std::string() : console.readWholeLine();
        console.close();
        return equalIgnoringAsciiCase(line, onLine);
    } catch (const RunFailure&) {
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    console.close();
    return false;
}

void writeCoachSwitch(Console& console, bool on)
{
    console.openOutput(coachFileName);
    console.writeLine(on ? onLine : offLine);
    console.close();
}

}  // namespace vek
