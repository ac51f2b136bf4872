// Packages of other trainers: a zip archive, a zstd frame or an SQLite
// database, whatever the bytes. Every input is read or refused in one line,
// and what is read gives items a unit file can hold, the IPA among them in
// the guide's letters.
#include "fuzz_check.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/ipa_respelling.hpp"
#include "material/exchange/package_table.hpp"
#include "material/rules/line_rules.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vek::fuzz {
namespace {

bool oneLine(const std::string& message)
{
    return !message.empty() && message.find_first_of("\r\n") == std::string::npos;
}

void checkTable(const ExchangeTable& table)
{
    require(table.package.has_value(), "a package's table says what was read");
    int previous = 0;
    for (const ExchangeRecord& record : table.records) {
        require(record.line > previous, "notes come in the deck's order");
        previous = record.line;
        for (const std::string_view field : record.fields) {
            if (!looksLikeIpa(field)) continue;
            if (const auto spelled = respelledIpa(field))
                require(!firstSignOutsideKey(shownInCodePage(*spelled)),
                        "a respelling keeps to the guide's key");
        }
    }
    const auto items = importItems(table, {});
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        require(oneLine(problem->message), "a refusal is one line");
        return;
    }
    const ImportItems& read = std::get<ImportItems>(items);
    require(read.items.size() + read.skipped <= table.records.size(), "no more items than notes");
    for (const ExchangeItem& item : read.items)
        for (const std::string* line : {&item.english, &item.french, &item.phonetic})
            require(std::none_of(line->begin(), line->end(),
                                 [](char c) { return c == '\r' || c == '\n' || c == '\x1A'; }),
                    "every line can be stored in a unit file");
    (void)importNotes(table, read);
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The default type, one named, and one deck of it: each path of the reading.
    for (const PackageRequest& request :
         {PackageRequest{}, PackageRequest{"Basic", {}}, PackageRequest{{}, "Default"}}) {
        const auto read = readPackageTable(bytes, request, LibraryLoader(), {});
        if (const auto* problem = std::get_if<ExchangeProblem>(&read)) {
            fuzz::require(problem->line == 0 && fuzz::oneLine(problem->message),
                          "a package is refused as a whole, in one line");
            continue;
        }
        fuzz::checkTable(std::get<ExchangeTable>(read));
    }
    return 0;
}
