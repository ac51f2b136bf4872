// Package figures: a large shared deck (schema 18, zstd-packed, IPA in its
// third field) built here, then read, respelled and planned as `vek import`
// does, in a fresh process of its own so that its peak memory is the
// import's alone: wall time and peak resident size.
// Usage: package_bench [NOTES] [FOLDER]; package_bench --read FILE (the child).
#include "console/posix_file_system.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"
#include "support/package_builder.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vek;
using Clock = std::chrono::steady_clock;

namespace {

int readAndPlan(const char* path)
{
    PosixFileSystem disk;
    const auto start = Clock::now();
    const auto table = readImportTable(disk, path);
    if (const auto* problem = std::get_if<ExchangeProblem>(&table)) {
        std::fprintf(stderr, "refused: %s\n", problem->message.c_str());
        return 1;
    }
    const auto items =
        importItems(std::get<ExchangeTable>(table), {std::nullopt, false, ItemSlice{1, 2000}});
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        std::fprintf(stderr, "refused: %s\n", problem->message.c_str());
        return 1;
    }
    const auto plan = planImport(disk, std::get<ImportItems>(items).items, 1);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!std::holds_alternative<ImportPlan>(plan)) return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("read and planned %zu notes (%zu respelled) in %.3f s, peak %.1f MiB\n",
                std::get<ImportItems>(items).listItems, std::get<ImportItems>(items).respelled,
                seconds, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--read") return readAndPlan(argv[2]);
    const int notes = argc > 1 ? std::stoi(argv[1]) : 20000;
    const std::filesystem::path folder =
        argc > 2 ? argv[2] : std::filesystem::temp_directory_path() / "vek-package-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path package = folder / "deck.apkg";
    {
        std::ofstream file(package, std::ios::binary);
        const std::string bytes = builtDeck(notes);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::printf("%d notes: package of %zu bytes\n", notes, bytes.size());
    }
    std::fflush(stdout);
    // In the folder, as vek-tool runs: its units are planned there, not written.
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(1);
        execl("/proc/self/exe", argv[0], "--read", package.c_str(), static_cast<char*>(nullptr));
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(folder);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
