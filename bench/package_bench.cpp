// Package figures, each read in a fresh process of its own so that its peak
// memory is the reading's alone: wall time, CPU time and peak resident size.
//   deck: a large shared deck (schema 18, zstd-packed, IPA in its third
//         field) read, respelled and planned as `vek import` does; with
//         VEK-TOOL, also `vek-tool import` itself, 2,000 items written.
//   field: one note whose field is of the size given, of '&', '<' and tags.
//   wide: notes of 256 fields each, against 4x the collection plus 16 MiB.
//   media: a small collection beside a large sound entry, never read.
// Usage: package_bench [deck|field|wide|media|all] [COUNT] [VEK-TOOL]
//        package_bench --read FILE (the child)
#include "console/posix_file_system.hpp"
#include "material/exchange/field_text.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"
#include "support/package_builder.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vek;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double cpuSeconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double mebibytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}

// The child: the file read, its items taken (a slice of what fits) and
// planned, nothing written.
int readAndPlan(const char* path)
{
    PosixFileSystem disk;
    const auto start = Clock::now();
    auto table = readImportTable(disk, path);
    if (const auto* problem = std::get_if<ExchangeProblem>(&table)) {
        std::printf("  refused: %s\n", problem->message.c_str());
        return 1;
    }
    const double readSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::size_t records = std::get<ExchangeTable>(table).records.size();
    const std::size_t fit = std::min<std::size_t>(records, 2000);
    // Given up, as `vek import` gives it: the records go as their items are made.
    const auto items = importItems(
        std::move(std::get<ExchangeTable>(table)),
        {std::nullopt, false, fit > 0 ? std::optional(ItemSlice{1, fit}) : std::nullopt});
    std::size_t respelled = 0;
    if (const auto* taken = std::get_if<ImportItems>(&items)) {
        respelled = taken->respelled;
        if (!std::holds_alternative<ImportPlan>(planImport(disk, taken->items, 1))) return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  read %zu notes in %.3f s; with %zu respelled and planned %.3f s, CPU %.3f s, "
                "peak %.1f MiB\n",
                records, readSeconds, respelled, seconds, cpuSeconds(usage),
                mebibytes(usage.ru_maxrss));
    return 0;
}

// Runs a program in the folder and says its wall time, CPU and peak memory.
int measured(const fs::path& folder, const std::vector<std::string>& command)
{
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(1);
        // The command's own report is no figure.
        if (command.size() > 1 && command[1] != "--read") {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, 1);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  process: %.3f s wall, %.3f s CPU, peak %.1f MiB, status %d\n", seconds,
                cpuSeconds(usage), mebibytes(usage.ru_maxrss),
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Work that holds large bytes runs in a process of its own: a child's peak
// would otherwise start at its parent's, which fork and exec carry over.
template <typename Work>
void inChild(Work&& work)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        work();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

void written(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string builtDeck(int notes)
{
    const test::BuiltNoteType type{1700000000001,
                                   "Vocabulaire",
                                   {"Fran\xC3\xA7"
                                    "ais",
                                    "Anglais", "Prononciation"}};
    std::vector<test::BuiltNote> built;
    for (int n = 1; n <= notes; ++n)
        built.push_back(
            {n,
             type.id,
             {"<b>le mot</b> " + std::to_string(n) + " [sound:mot" + std::to_string(n) + ".mp3]",
              "the word " + std::to_string(n),
              "/l\xC9\x99 mo \xC9\x91\xCC\x83\xCA\x92\xC9\x9B\xCA\x81/"}});
    return test::trainerPackage(18, {type}, built);
}

// The hostile field: each kind of sign that once made a pass quadratic.
std::string hostileField(std::size_t size)
{
    const std::string pieces[] = {"&", "&am", "<", "<b", "<b>x</b>", "[sound:", "<img ", "&#", " "};
    std::string field;
    std::mt19937 random(1);
    while (field.size() < size)
        field += pieces[random() % std::size(pieces)];
    field.resize(size);
    return field;
}

// Notes of 256 fields each, of a type that has as many, or of one that has
// three (a note's separators are no fields of its type).
std::string wideCollection(int notes, int fields, int typeFields)
{
    test::BuiltNoteType type{1700000000001, "Wide", {}};
    for (int f = 1; f <= typeFields; ++f)
        type.fields.push_back("Field " + std::to_string(f));
    std::vector<test::BuiltNote> built;
    for (int n = 1; n <= notes; ++n) {
        test::BuiltNote note{n, type.id, {}};
        note.fields.push_back("mot " + std::to_string(n));
        note.fields.push_back("word " + std::to_string(n));
        for (int f = 3; f <= fields; ++f)
            note.fields.push_back("x");
        built.push_back(std::move(note));
    }
    return test::collectionDatabase(11, {type}, built);
}

int child(const fs::path& folder, const fs::path& file, const char* self)
{
    return measured(folder, {self, "--read", file.string()});
}

int deck(const fs::path& folder, int notes, const char* self, const char* tool)
{
    inChild([&] {
        const std::string bytes = builtDeck(notes);
        written(folder / "deck.apkg", bytes);
        std::printf("deck: %d notes with IPA, package of %zu bytes\n", notes, bytes.size());
    });
    int status = child(folder, folder / "deck.apkg", self);
    if (tool != nullptr) {
        std::printf(
            "  vek-tool import deck.apkg 1 --items 1-2000 --yes (its report to /dev/null):\n");
        status |=
            measured(folder, {tool, "import", "deck.apkg", "1", "--items", "1-2000", "--yes"});
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".DAT" || entry.path().extension() == ".FRN")
                fs::remove(entry.path());
    }
    return status;
}

int field(const fs::path& folder, std::size_t size, const char* self)
{
    inChild([&] {
        const std::string raw = hostileField(size);
        for (const bool html : {false, true}) {
            const auto start = Clock::now();
            const std::string text = fieldText(raw, html);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::printf("field: %zu bytes, html %s: %.3f s, %zu bytes out\n", size,
                        html ? "on " : "off", seconds, text.size());
        }
        const test::BuiltNoteType type{1, "Basic", {"Front", "Back"}};
        written(folder / "field.anki2",
                test::collectionDatabase(11, {type}, {{1, 1, {raw, "back"}}}));
    });
    std::printf("field: a collection of one note with that field\n");
    return child(folder, folder / "field.anki2", self);
}

int wide(const fs::path& folder, int notes, const char* self)
{
    int status = 0;
    for (const int typeFields : {3, 256}) {
        const fs::path file = folder / ("wide" + std::to_string(typeFields) + ".anki2");
        inChild([&] {
            const std::string bytes = wideCollection(notes, 256, typeFields);
            written(file, bytes);
            std::printf("wide: %d notes of 256 fields, their type of %d, collection of %.1f MiB; "
                        "bound 4x + 16 MiB = %.1f MiB\n",
                        notes, typeFields, static_cast<double>(bytes.size()) / (1 << 20),
                        4.0 * static_cast<double>(bytes.size()) / (1 << 20) + 16.0);
        });
        status |= child(folder, file, self);
    }
    return status;
}

int media(const fs::path& folder, std::size_t megabytes, const char* self)
{
    inChild([&] {
        // Sound that packs to nothing would be read fast anyway: noise does not.
        std::string sound(megabytes << 20, '\0');
        std::mt19937 random(3);
        for (char& byte : sound)
            byte = static_cast<char>(random());
        const test::BuiltNoteType type{1, "Basic", {"Front", "Back"}};
        std::vector<test::BuiltNote> notes;
        for (int n = 1; n <= 500; ++n)
            notes.push_back({n, 1, {"mot " + std::to_string(n), "word " + std::to_string(n)}});
        written(folder / "media.apkg",
                test::zipArchive({{"collection.anki2", test::collectionDatabase(11, {type}, notes)},
                                  {"0", sound},
                                  {"media", "{\"0\": \"long.mp3\"}"}},
                                 /*deflate=*/false));
    });
    std::printf("media: 500 notes beside %zu MiB of sound\n", megabytes);
    return child(folder, folder / "media.apkg", self);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--read") return readAndPlan(argv[2]);
    const std::string what = argc > 1 ? argv[1] : "all";
    const long count = argc > 2 ? std::stol(argv[2]) : 0;
    const char* tool = argc > 3 ? argv[3] : nullptr;
    const fs::path self = fs::canonical("/proc/self/exe");
    const fs::path folder =
        fs::temp_directory_path() / ("vek-package-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    int status = 0;
    if (what == "deck" || what == "all")
        status |= deck(folder, count > 0 && what == "deck" ? static_cast<int>(count) : 20000,
                       self.c_str(), tool);
    if (what == "field" || what == "all")
        status |=
            field(folder, count > 0 && what == "field" ? static_cast<std::size_t>(count) : 16000000,
                  self.c_str());
    if (what == "wide" || what == "all")
        status |= wide(folder, count > 0 && what == "wide" ? static_cast<int>(count) : 100000,
                       self.c_str());
    if (what == "media" || what == "all")
        status |=
            media(folder, count > 0 && what == "media" ? static_cast<std::size_t>(count) : 1024,
                  self.c_str());
    // VEK_BENCH_KEEP keeps the files built, to look at with other tools.
    if (std::getenv("VEK_BENCH_KEEP") == nullptr)
        fs::remove_all(folder);
    else
        std::printf("kept in %s\n", folder.c_str());
    return status;
}
