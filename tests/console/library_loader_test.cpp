/*
 * Checks for each entry of knownCalls that its library opens and exports the named call, or is
 * reported missing when fileName gives no soname. The package named follows the same split: a
 * runtime one if the soname is known, a -dev one if not. A loader from without must then refuse
 * that library alone.
 */
#include "console/library_loader.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

struct KnownCall {
    Library library;
    const char* symbol;
};

constexpr KnownCall knownCalls[] = {
    {Library::Sound, "snd_pcm_open"},       {Library::Zip, "zip_open_from_source"},
    {Library::Sqlite, "sqlite3_open_v2"},   {Library::Zstd, "ZSTD_decompressStream"},
    {Library::Speech, "espeak_Initialize"},
};

// Every library the build found opens under its soname and has its calls; one
// made missing stays missing, and the others open still.
TEST(LibraryLoader, OpensWhatTheBuildFoundAndWhatATestTakesAwayIsMissing)
{
    for (const KnownCall& known : knownCalls) {
        const std::string_view soname = LibraryLoader::fileName(known.library);
        SCOPED_TRACE(known.symbol);
        if (soname.empty()) {
            // An empty soname marks a library the build did not find, so there is nothing to open
            // and no symbol to look up.
            EXPECT_FALSE(LibraryLoader().open(known.library));
            EXPECT_TRUE(LibraryLoader::debianPackage(known.library).ends_with("-dev"));
            continue;
        }
        const std::string_view package = LibraryLoader::debianPackage(known.library);
        EXPECT_TRUE(package.starts_with("lib") && !package.ends_with("-dev")) << package;
        const auto opened = LibraryLoader().open(known.library);
        // Ends the test if opening failed, as the lines below use the opened library.
        ASSERT_TRUE(opened);
        EXPECT_NE(opened->path().find(std::string(soname)), std::string::npos) << opened->path();
        void (*call)() = nullptr;
        EXPECT_TRUE(opened->find(known.symbol, call));
        EXPECT_NE(call, nullptr);
        EXPECT_FALSE(opened->find("vek_no_such_call", call));
        // call still held the address from the first lookup, so this shows that a failed find
        // clears the pointer and leaves no stale one to be called.
        EXPECT_EQ(call, nullptr);

        const LibraryLoader without = LibraryLoader::without({known.library});
        EXPECT_FALSE(without.open(known.library));
        for (const KnownCall& other : knownCalls) {
            // A library the build lacks opens with no loader, so it can say nothing about this
            // one.
            if (other.library != known.library && !LibraryLoader::fileName(other.library).empty()) {
                EXPECT_TRUE(without.open(other.library));
            }
        }
    }
}

}  // namespace
}  // namespace vek
