#pragma once

#include "console/library_loader.hpp"
#include "console/stop_check.hpp"
#include "material/exchange/exchange_table.hpp"
#include "material/exchange/package_table.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace vek {

class FileSystem;

// A list from another tool is a few hundred kilobytes at most; a file much
// larger than the 2,000 items that fit is no list.
inline constexpr std::size_t maxImportBytes = 16 * 1024 * 1024;
// A bare collection, read whole; a package is read where its directory points
// and has no limit of its own beyond those of its collection entry.
inline constexpr std::size_t maxPackageBytes = 256 * 1024 * 1024;

// The bytes of the file a person named: a bare name in the working folder
// (found as the drill finds its files), a full path, or a path as typed
// (relative to the working folder, or "~/..."; see fullPathOf). Refused when
// the file is missing, is no regular file, cannot be read or is too large;
// line 0 in the refusal.
std::variant<std::string, ExchangeProblem> readImportFile(FileSystem& fileSystem,
                                                          std::string_view name);

// A file name typed at a prompt is code page 437; names on the disk are UTF-8.
std::string fileNameFromTyped(std::string_view typed);

// The file read and parsed into records, or the first reason it cannot be. A
// trainer's package, known by its first bytes, gives the notes of the note
// type named, or of the one with the most notes.
std::variant<ExchangeTable, ExchangeProblem> readImportTable(FileSystem& fileSystem,
                                                             std::string_view name);
// A text list is read as the learner said (separators, encoding).
std::variant<ExchangeTable, ExchangeProblem>
readImportTable(FileSystem& fileSystem, std::string_view name, std::string_view noteType,
                const LibraryLoader& libraries = {}, const TextChoices& choices = {});
// The note type and deck chosen; the stop check is asked all along, and a
// stop is a refusal, with nothing kept.
std::variant<ExchangeTable, ExchangeProblem>
readImportTable(FileSystem& fileSystem, std::string_view name, const PackageRequest& package,
                const LibraryLoader& libraries, const StopCheck& stop,
                const TextChoices& choices = {});

}  // namespace vek
