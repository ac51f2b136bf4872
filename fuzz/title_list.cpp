// A set's title list: set<n>.FRN read field by field into the 20 places. Each
// place holds the next field of the file; places the file does not reach keep
// what they held; an empty or damaged file fails as Other, never NotFound.
#include "console/run_failure.hpp"
#include "console/text_reader.hpp"
#include "drill/lesson/title_list_loading.hpp"
#include "drill/state/drill_state.hpp"
#include "fuzz_check.hpp"
#include "memory_console.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

// Files copied from old disks are often in capitals; the lookup must not mind.
constexpr std::array<std::string_view, 3> storedNames = {"set7.FRN", "SET7.FRN", "set7.frn"};

TitleList earlierTitles()
{
    TitleList list;
    for (std::size_t i = 0; i < list.titles.size(); ++i)
        list.titles[i] = "earlier title " + std::to_string(i);
    return list;
}

struct Outcome {
    TitleList list = earlierTitles();
    bool failed = false;
};

Outcome referenceTitles(std::string_view bytes)
{
    Outcome expected;
    MemorySource source(bytes);
    TextReader reader(source);
    try {
        if (reader.atEnd()) return {expected.list, true};
        for (std::string& title : expected.list.titles) {
            if (reader.atEnd()) break;
            title = reader.readField();
        }
    } catch (const RunFailure&) {
        expected.failed = true;
    }
    return expected;
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    using namespace vek::fuzz;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryConsole console;
    console.files.putDurable(std::string(storedNames[size % storedNames.size()]), bytes);
    DrillState state;
    state.titleList = earlierTitles();
    bool failed = false;
    try {
        loadTitleList(console, state, "7");
    } catch (const RunFailure& failure) {
        require(failure.kind() == FailureKind::Other, "a bad title list fails as Other");
        failed = true;
    }
    const Outcome expected = referenceTitles(bytes);
    require(failed == expected.failed, "the list fails exactly when its fields do");
    require(state.titleList.titles == expected.list.titles, "each place holds the next field");
    require(state.fileContext == FileContext::ReadingTitleList, "the failure context is set");
    return 0;
}
