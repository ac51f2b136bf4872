/*
 * Keeps an on/off switch as the first line of a file. Reading turns the failures it catches into
 * off, while writing lets them reach the caller.
 */
#include "material/learner_switch.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/run_failure.hpp"

#include <new>
#include <string>
#include <system_error>

namespace vek {

namespace {

constexpr std::string_view onLine = "on";
constexpr std::string_view offLine = "off";

}  // namespace

bool readLearnerSwitch(Console& console, std::string_view fileName)
{
    try {
        console.openInput(fileName);
        // An empty file gives an empty line, which does not match and so means off.
        const std::string line = console.atEnd() ? std::string() : console.readWholeLine();
        console.close();
        return equalIgnoringAsciiCase(line, onLine);
    } catch (const RunFailure&) {
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached only after a caught failure, whichever step above threw.
    console.close();
    return false;
}

void writeLearnerSwitch(Console& console, std::string_view fileName, bool on)
{
    console.openOutput(fileName);
    console.writeLine(on ? onLine : offLine);
    console.close();
}

}  // namespace vek
