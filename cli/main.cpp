// vek-tool: the command line half of VEK, on the current folder.
#include "cli/tool.hpp"
#include "console/posix_file_system.hpp"
#include "console/stop_request.hpp"

#include <exception>
#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    vek::ignoreFileSizeLimit();
    vek::PosixFileSystem fileSystem;
    try {
        return vek::runTool(arguments, fileSystem, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "vek-tool: out of memory\n";
        return 1;
    }
}
