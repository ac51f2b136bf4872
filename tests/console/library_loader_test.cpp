#include "console/library_loader.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(DebianPackageOf, FollowsTheSonameAsDebianNamesLibraries)
{
    struct Case {
        std::string_view soname;
        std::string_view package;
    };
    const Case cases[] = {
        {"libzip.so.4", "libzip4"},          {"libzip.so.5", "libzip5"},
        {"libsqlite3.so.0", "libsqlite3-0"}, {"libzstd.so.1", "libzstd1"},
        {"libasound.so.2", "libasound2"},    {"libespeak-ng.so.1", "libespeak-ng1"},
        {"libX11.so.6", "libx11-6"},         {"libplain.so", "libplain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        EXPECT_EQ(debianPackageOf(c.soname), c.package);
    }
}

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
            EXPECT_FALSE(LibraryLoader().open(known.library));
            EXPECT_TRUE(LibraryLoader::debianPackage(known.library).ends_with("-dev"));
            continue;
        }
        EXPECT_EQ(LibraryLoader::debianPackage(known.library), debianPackageOf(soname));
        const auto opened = LibraryLoader().open(known.library);
        ASSERT_TRUE(opened);
        EXPECT_NE(opened->path().find(std::string(soname)), std::string::npos) << opened->path();
        void (*call)() = nullptr;
        EXPECT_TRUE(opened->find(known.symbol, call));
        EXPECT_NE(call, nullptr);
        EXPECT_FALSE(opened->find("vek_no_such_call", call));
        EXPECT_EQ(call, nullptr);

        const LibraryLoader without = LibraryLoader::without({known.library});
        EXPECT_FALSE(without.open(known.library));
        for (const KnownCall& other : knownCalls) {
            if (other.library != known.library && !LibraryLoader::fileName(other.library).empty()) {
                EXPECT_TRUE(without.open(other.library));
            }
        }
    }
}

}  // namespace
}  // namespace vek
