// The whole-line reader and the end of the data: CR LF, LF alone, byte 26, a
// last line without a line end, a line too long. The lines must be those of the
// plain reference, whatever chunks the bytes come in, and must read back the
// same once written.
#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "console/text_reader.hpp"
#include "fuzz_check.hpp"
#include "reference_lines.hpp"
#include "support/model_file_system.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vek::fuzz {
namespace {

void checkReader(std::string_view bytes, std::size_t chunk,
                 const std::vector<std::string>& expected)
{
    MemorySource source(bytes, chunk);
    TextReader reader(source);
    const auto damagedAt = firstDamagedLine(expected);
    const std::size_t readable = damagedAt.value_or(expected.size());
    for (std::size_t i = 0; i < readable; ++i) {
        require(!reader.atEnd(), "no end before the last line");
        require(reader.readWholeLine() == expected[i], "each line as the reference has it");
    }
    if (damagedAt) {
        require(!reader.atEnd(), "the long line is there");
        requireOtherFailure([&] { reader.readWholeLine(); }, "a line too long fails as Other");
        requireOtherFailure([&] { reader.atEnd(); }, "a reader that failed keeps failing");
        return;
    }
    require(reader.atEnd(), "the end after the last line");
    require(reader.atEnd(), "asking twice changes nothing");
    requireOtherFailure([&] { reader.readWholeLine(); }, "a line read at the end fails as Other");
    requireOtherFailure([&] { reader.readField(); }, "a field read at the end fails as Other");
}

void checkLinesReadBack(const std::vector<std::string>& lines)
{
    test::ModelFileSystem files;
    TextFile file(files);
    file.openOutput("lines.dat");
    for (const std::string& line : lines)
        file.writeLine(line);
    file.close();
    file.openInput("lines.dat");
    for (const std::string& line : lines)
        require(file.readWholeLine() == line, "a written line reads back the same");
    require(file.atEnd(), "nothing after the lines written");
    file.close();
}

void checkInput(std::string_view bytes, std::size_t chunk)
{
    const std::vector<std::string> expected = referenceLines(bytes);
    checkReader(bytes, chunk, expected);
    if (!firstDamagedLine(expected)) checkLinesReadBack(expected);
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::checkEveryReading(
        input, [](std::string_view bytes, std::size_t chunk) { fuzz::checkInput(bytes, chunk); });
    return 0;
}
