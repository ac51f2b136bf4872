// A screen that reaches the system beside the Console, as no screen may: the
// scan's test expects each of these lines named, and none of the harmless
// ones below them.
#include "console/console.hpp"

#include <alsa/asoundlib.h>
#include <ncurses.h>
#include <thread>
#include <unistd.h>
#include <dlfcn.h>

namespace vek {

void probeReachesTheSystem(Console& console)
{
    usleep(1000);
    execlp("quilmar", "quilmar", nullptr);
    if (fork() == 0) return;
    std::system("clear");
    void* library = dlopen("libzip.so.4", RTLD_NOW);
    const std::time_t now = std::time(nullptr);
    clock_gettime(CLOCK_REALTIME, nullptr);
    const auto then = std::chrono::system_clock::now();
    std::cout << "done\n";
    std::cerr << "failed\n";
    printf("%d\n", 1);
    std::fprintf(stderr, "failed\n");
    // A comment may say sleep(1), and a text "fork()" or "std::cout".
    console.print("system (");
    console.pause(10);
    probe->sleep();
    console.clock().time();
    std::snprintf(text, sizeof text, "%d", 1);
    const CalendarDate day = localDateOf(moment);
    std::ostream& out = stream;
}

}  // namespace vek
