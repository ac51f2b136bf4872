#include "drill/frame/run_drill.hpp"
#include "drill/lesson/lesson_fixture.hpp"
#include "support/small_stack.hpp"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vek {
namespace {

std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();  // mallinfo2 sees nothing under ASan
#else
    return mallinfo2().uordblks;
#endif
}

// 500 complete passes of a unit, 10,000 items, on a small stack: the heap at
// item 10,000 is what it was at item 1,000, and every score prompt is met at
// the same depth of the stack.
class LongRunTest : public test::LessonTest {};

TEST_F(LongRunTest, TenThousandItemsKeepTheHeapAndTheStackFlat)
{
    const auto lines = test::madeUpUnit("A");
    workDir.writeFile("FR3.DAT", test::fileOf(lines));
    workDir.writeFile("Vek.dat", test::englishToFrench);

    constexpr int passes = 500;
    constexpr int linesPerPass = 21;  // 20 answers, then R at the score screen
    int enters = 0;
    int passesTyped = 0;
    std::size_t heapAtItem1000 = 0;
    std::size_t heapAtItem10000 = 0;
    std::vector<std::uintptr_t> scorePromptDepths;

    const auto typePass = [&] {
        // Every answer is right, but the pass written to disk is rotated:
        // answers follow the order loaded, which a repeat keeps.
        for (int item = 1; item <= 20; ++item)
            console.typeLines({"A" + std::to_string(item) + "f"});
        console.typeLines({++passesTyped < passes ? "R" : "x"});
    };
    console.typeLines({"", "1", "", "3"});
    typePass();
    console.terminal.onEnter = [&] {
        ++enters;
        console.pauser.pauses.clear();  // the test's own records must not grow
        console.files.clearLog();
        const int answered = enters - 4;
        if (answered > 0 && answered % linesPerPass == 0) {
            const char marker = 0;
            scorePromptDepths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
        }
        if (answered == 50 * linesPerPass) heapAtItem1000 = heapInUse();
        if (answered == passes * linesPerPass - 1) heapAtItem10000 = heapInUse();
        if (console.terminal.keys.empty() && passesTyped < passes) typePass();
    };

    int status = -1;
    test::runOnSmallStack([&] { status = runDrill(console, state); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(enters, 4 + passes * linesPerPass);
    EXPECT_EQ(workDir.readFile("FR3.DAT"), test::fileOf(test::rotated(lines)));

    ASSERT_EQ(scorePromptDepths.size(), static_cast<std::size_t>(passes));
    for (const auto depth : scorePromptDepths)
        ASSERT_EQ(depth, scorePromptDepths.front());
    ASSERT_NE(heapAtItem1000, 0u);
    const long long growth =
        static_cast<long long>(heapAtItem10000) - static_cast<long long>(heapAtItem1000);
    EXPECT_LE(std::llabs(growth), 64 * 1024) << "heap moved by " << growth << " bytes";
}

}  // namespace
}  // namespace vek
