// The log of passes read from any bytes: every line is a header, an empty
// line, a row of a whole pass or a bad line, and what was read writes back to a log that reads
// the same with nothing bad in it.
#include "fuzz_check.hpp"
#include "material/progress/pass_log.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

std::size_t lineCount(std::string_view bytes)
{
    const auto ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// Whole lines that are the header or empty: neither rows nor damage.
std::size_t skippedCount(std::string_view bytes)
{
    std::string header = passLogHeader();
    header.pop_back();
    std::size_t count = 0;
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) break;
        std::string_view line = bytes.substr(0, end);
        // A byte order mark may begin the file.
        if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        first = false;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == header || line.empty()) ++count;
        bytes.remove_prefix(end + 1);
    }
    return count;
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    using namespace vek::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PassLogReading reading = readPassLog(bytes);

    std::size_t rows = 0;
    for (const PassRecord& pass : reading.passes) {
        require(pass.score >= 0 && pass.score <= 20, "a score is 0 to 20");
        require(pass.missed.size() <= 20, "a pass misses at most 20 items");
        rows += pass.missed.size();
    }
    require(rows <= reading.rows, "every missed item is a row read");
    require(reading.rows + reading.badLines + skippedCount(bytes) == lineCount(bytes),
            "every line is a header, an empty line, a row of a pass or a bad line");

    // Read without the missed items, every line is judged as before.
    const PassLogReading lean = readPassLog(bytes, [](const PassRecord&) { return false; });
    require(lean.badLines == reading.badLines, "a lean reading skips the same lines");
    require(lean.passes.size() == reading.passes.size(), "a lean reading finds the same passes");
    for (std::size_t i = 0; i < lean.passes.size(); ++i) {
        PassRecord without = reading.passes[i];
        without.missed.clear();
        require(lean.passes[i] == without, "a lean pass is the pass without its missed items");
    }

    // Read as a file streams in, in pieces cut anywhere, it reads the same.
    PassLogReading streamed;
    PassLogReader reader([&](PassRecord& pass) { streamed.passes.push_back(std::move(pass)); });
    const std::size_t cut = size == 0 ? 0 : data[0] % 7 + 1;
    for (std::size_t at = 0; at < bytes.size(); at += cut)
        reader.read(bytes.substr(at, cut));
    require(reader.finish() == reading.badLines, "pieces skip the same lines");
    require(streamed.passes == reading.passes, "pieces give the same passes");

    std::string written = passLogHeader();
    for (const PassRecord& pass : reading.passes)
        written += passLogRows(pass);
    const PassLogReading again = readPassLog(written);
    require(again.badLines == 0, "what was read writes back without a bad line");
    require(again.passes == reading.passes, "what was read writes back the same");
    return 0;
}
