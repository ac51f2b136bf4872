// vek-tool: the command line half of VEK, on the current folder.
#include "cli/command_output.hpp"
#include "cli/tool.hpp"
#include "console/clock.hpp"
#include "console/posix_file_system.hpp"
#include "console/stale_temporaries.hpp"
#include "console/stop_request.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    vek::ignoreFileSizeLimit();
    vek::PosixFileSystem fileSystem;
    const vek::WallClock clock;
    // The start command changes into the data folder and says where it was
    // called, for the paths typed on the command line.
    const char* caller = std::getenv("VEK_CALLER_FOLDER");
    try {
        // What a killed save left behind, as the drill clears it at its start.
        vek::removeStaleTemporaries(fileSystem, clock.now());
        return vek::runTool(arguments, fileSystem, clock, std::cout, std::cerr,
                            caller ? caller : "");
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "vek: out of memory\n";
    } catch (const std::exception& fault) {
        std::cout.flush();
        std::cerr << "vek: internal error: " << fault.what() << '\n';
    } catch (...) {
        std::cout.flush();
        std::cerr << "vek: internal error\n";
    }
    return vek::exitInternal;
}
