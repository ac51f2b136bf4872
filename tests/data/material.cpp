/*
 * Supplies tests with the sample material: raw file bytes, copies in the working directory, the
 * lines of a unit, and a line respelled as it is typed. Unit lines are cut from the raw bytes
 * without TextReader, so they can serve as an independent check on it.
 */
#include "data/material.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vek::test {

namespace fs = std::filesystem;

namespace {

const fs::path dataFolder = VEK_DATA_DIR;

}  // namespace

std::string dataFileBytes(std::string_view name)
{
    // Text mode would change CR LF on some platforms, and unitLines searches for that pair.
    std::ifstream file(dataFolder / name, std::ios::binary);
    if (!file) throw std::runtime_error("no data file " + std::string(name));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The caller must already be in the folder to be filled. A file of the same name there makes
// copy_file throw, so a second call in one folder fails.
void copyMaterialHere()
{
    for (const auto& entry : fs::directory_iterator(dataFolder))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), fs::current_path() / entry.path().filename());
}

std::string unitFileName(int unit)
{
    return "FR" + std::to_string(unit) + ".DAT";
}

std::vector<std::string> unitLines(int unit)
{
    const std::string bytes = dataFileBytes(unitFileName(unit));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb" the loop takes "a" and leaves start at 3, where the "b" is picked up
    // afterwards.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size()) lines.push_back(bytes.substr(start));  // a last line without its end
    return lines;
}

std::string typedWithCodes(std::string_view line)
{
    std::string typed;
    for (const char byte : line) {
        // Where char is signed, byte 130 would be negative and match no case without the cast.
        // "\x82t\x82" becomes "e'te'".
        switch (static_cast<unsigned char>(byte)) {
        case 130:
            typed += "e'";
            break;
        case 131:
            typed += "a^";
            break;
        case 133:
            typed += "a`";
            break;
        case 135:
            typed += "c&";
            break;
        case 136:
            typed += "e^";
            break;
        case 138:
            typed += "e`";
            break;
        case 140:
            typed += "i^";
            break;
        case 147:
            typed += "o^";
            break;
        case 150:
            typed += "u^";
            break;
        case 151:
            typed += "u`";
            break;
        default:
            typed += byte;
        }
    }
    return typed;
}

}  // namespace vek::test
