#pragma once

#include "console/stop_check.hpp"
#include "material/exchange/exchange_table.hpp"
#include "material/exchange/package_libraries.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vek {

class FileSystem;

// No entry of a package is unpacked past these, whatever it claims: a
// collection of the largest shared decks is a few tens of megabytes, and a
// database packs to no less than a hundredth of itself.
inline constexpr std::uint64_t maxUnpackedBytes = 256 * 1024 * 1024;
inline constexpr std::uint64_t maxUnpackRatio = 100;
// Below this the ratio is not held against an entry: the empty pages of a
// small collection pack far tighter than a hundredth, and harm no one.
inline constexpr std::uint64_t ratioFloor = 1024 * 1024;

// What a file is, by its first bytes, never by its name.
enum class ImportKind { Text, Package, Collection, PackedCollection };
ImportKind importKindOf(std::string_view bytes);

// The SQLite bytes of a package, a bare collection or a zstd collection, and
// the name of the entry they came from ("collection.anki21b"; empty for a
// bare file). Refusals are line 0, one line of plain ASCII.
struct CollectionBytes {
    std::string entryName;
    std::string database;
};
std::variant<CollectionBytes, ExchangeProblem> collectionBytes(const PackageLibraries& libraries,
                                                               std::string_view fileBytes,
                                                               const StopCheck& stop = {});

// A package read from its open file where its directory points: the
// collection entry alone is unpacked, and its sounds and pictures are never
// read, however large.
struct PackageFile {
    FileSystem& fileSystem;
    int descriptor;
    std::uint64_t size;
};
std::variant<CollectionBytes, ExchangeProblem> collectionOfFile(const PackageLibraries& libraries,
                                                                const PackageFile& file,
                                                                const StopCheck& stop = {});

// The refusal of a reading the learner stopped.
ExchangeProblem stoppedReading();

// A zstd stream unpacked within the limits above.
std::variant<std::string, ExchangeProblem>
unpackZstd(const ZstdCalls& zstd, std::string_view packed, const StopCheck& stop = {});

}  // namespace vek
