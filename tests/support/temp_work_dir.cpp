/*
 * Moves the whole process into a new scratch directory and back again. Each object remembers the
 * working directory it found, so nested ones must be destroyed in reverse order of construction.
 */
#include "support/temp_work_dir.hpp"

#include "support/scratch_folder.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace vek {

TempWorkDir::TempWorkDir() : previous_(std::filesystem::current_path())
{
    std::string pattern = (test::scratchRoot() / "vek-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the final name
    // can be read only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempWorkDir::~TempWorkDir()
{
    std::error_code ignored;
    // Step out before deleting. The error codes keep a failed cleanup from throwing out of the
    // destructor.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempWorkDir::writeFile(std::string_view name, std::string_view bytes) const
{
    std::ofstream file(path_ / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + std::string(name));
}

std::string TempWorkDir::readFile(std::string_view name) const
{
    std::ifstream file(path_ / name, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + std::string(name));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace vek
