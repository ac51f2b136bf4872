/*
 * Runs readImportTable on files in a temporary directory and checks how the disk is used: which
 * bytes are read, which claimed size is refused and when a stop takes effect. The packages are
 * built from numbered notes, and one is then altered by hand. Since the file system is passed in,
 * CountingFileSystem can count bytes underneath the reader. The last argument of readImportTable
 * is a function that the reading asks over and over whether to stop.
 */
#include "console/posix_file_system.hpp"
#include "material/exchange/import_source.hpp"
#include "support/package_builder.hpp"
#include "support/temp_work_dir.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::BuiltNote;
using test::BuiltNoteType;

const BuiltNoteType basic{1500000000001, "Basic", {"Front", "Back"}};

// The number serves as id and as part of both fields, so words(2) gives mot 1 with word 1 and mot
// 2 with word 2.
std::vector<BuiltNote> words(int count)
{
    std::vector<BuiltNote> notes;
    for (int n = 1; n <= count; ++n)
        notes.push_back({n, basic.id, {"mot " + std::to_string(n), "word " + std::to_string(n)}});
    return notes;
}

// The disk as it is, with the bytes read where a package's directory points
// counted.
class CountingFileSystem : public PosixFileSystem {
  public:
    SystemResult<std::size_t> readAt(int descriptor, std::uint64_t offset,
                                     std::span<char> buffer) override
    {
        // The count grows by what the read returned, not by the size of the buffer, so a short
        // read is not overstated.
        const auto got = PosixFileSystem::readAt(descriptor, offset, buffer);
        bytesRead += got.value;
        return got;
    }
    std::size_t bytesRead = 0;
};

// Bytes no packer can shrink, as recorded sound is.
std::string noise(std::size_t size)
{
    // The fixed seed gives the same bytes on each call, so two noises of one size are equal.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

TEST(PackageFile, OnlyTheCollectionIsReadNeverTheSoundsBesideIt)
{
    const test::TempWorkDir dir;
    const std::string collection = test::collectionDatabase(11, {basic}, words(40));
    // Stored without deflating, the collection takes its full size in the file, so the bytes read
    // can be held against it. One sound lies before it and one after.
    dir.writeFile("deck.apkg", test::zipArchive({{"0", noise(8 << 20)},
                                                 {"collection.anki2", collection},
                                                 {"1", noise(8 << 20)},
                                                 {"media", "{\"0\": \"a.mp3\", \"1\": \"b.mp3\"}"}},
                                                /*deflate=*/false));
    CountingFileSystem disk;
    const auto read = readImportTable(disk, "deck.apkg", PackageRequest{}, LibraryLoader(), {});
    ASSERT_TRUE(std::holds_alternative<ExchangeTable>(read))
        << std::get<ExchangeProblem>(read).message;
    EXPECT_EQ(std::get<ExchangeTable>(read).records.size(), 40u);
    // The lower bound shows that the collection really came through the counter. The upper one
    // leaves 1 MiB for the archive's own records, far less than the 8 MiB of one sound.
    EXPECT_GT(disk.bytesRead, collection.size());
    EXPECT_LT(disk.bytesRead, collection.size() + (1 << 20)) << "a sound was read";
}

// However large a package may be, the directory libzip reads whole is held
// to a size: one that claims more is refused before it is read.
TEST(PackageFile, ADirectoryOfEntriesTooLargeIsRefusedBeforeItIsRead)
{
    const test::TempWorkDir dir;
    std::string package = test::trainerPackage(11, {basic}, words(3));
    // Searched from the back, where a zip keeps its end record, so that equal bytes inside an
    // entry are not taken for it.
    const std::size_t end = package.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(end, std::string::npos);
    // The directory's size, at 12 from the end record's start: 100 MiB.
    const std::uint32_t claimed = 100u << 20;
    // Zip numbers are stored low byte first: 100 << 20 is 0x06400000, written as 00 00 40 06.
    for (int i = 0; i < 4; ++i)
        package[end + 12 + static_cast<std::size_t>(i)] = static_cast<char>(claimed >> (8 * i));
    dir.writeFile("deck.apkg", package);
    PosixFileSystem disk;
    const auto read = readImportTable(disk, "deck.apkg", PackageRequest{}, LibraryLoader(), {});
    ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(read));
    // The file holds three short notes, so the 100 MB can only come from the altered record.
    EXPECT_EQ(std::get<ExchangeProblem>(read).message,
              "the zip archive's directory of entries takes 100 MB, more than the 64 MB a "
              "package may have");
}

// Stopped at any of the places the reading asks, the import is refused with
// the reason and nothing else happens; never asked to stop, it reads all.
TEST(PackageFile, AStopAtAnyPointEndsTheReadingWithItsReason)
{
    const test::TempWorkDir dir;
    std::string list;
    for (int n = 1; n <= 3000; ++n)
        list += "mot " + std::to_string(n) + "\tword " + std::to_string(n) + "\n";
    // Each is written under the same name without an extension, so its kind has to be found from
    // its bytes.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"schema 11 package", test::trainerPackage(11, {basic}, words(300))},
        {"schema 18 package", test::trainerPackage(18, {basic}, words(300))},
        {"bare collection", test::collectionDatabase(18, {basic}, words(300))},
        {"text list", list},
    };
    PosixFileSystem disk;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        dir.writeFile("deck", bytes);
        std::size_t asked = 0;
        // The first call already makes asked 1, so the answer is false each time and asked ends as
        // the number of calls.
        const auto whole = readImportTable(disk, "deck", PackageRequest{}, LibraryLoader(),
                                           [&] { return ++asked == 0; });
        ASSERT_TRUE(std::holds_alternative<ExchangeTable>(whole));
        ASSERT_GT(asked, 1u) << "the reading asks all along";
        // Spreads at most forty stops over the reading, the first call included: with asked at 100
        // the step is 1 + 100 / 40 = 3, giving 1, 4, 7 and so on to 100.
        for (std::size_t stopAt = 1; stopAt <= asked; stopAt += 1 + asked / 40) {
            std::size_t calls = 0;
            // Stays true after call stopAt, so a reading that asked again would show up as a
            // higher count.
            const auto stopped = readImportTable(disk, "deck", PackageRequest{}, LibraryLoader(),
                                                 [&] { return ++calls >= stopAt; });
            ASSERT_TRUE(std::holds_alternative<ExchangeProblem>(stopped)) << stopAt;
            EXPECT_EQ(std::get<ExchangeProblem>(stopped).message, "the reading was stopped");
            EXPECT_EQ(calls, stopAt) << "nothing is asked once stopped";
        }
    }
}

}  // namespace
}  // namespace vek
