// A screen that reaches the system beside the Console, as no screen may: the
// scan's test expects each of these lines named, and none of the harmless
// ones below them.
#include "console/console.hpp"

#include <alsa/asoundlib.h>
#include <ncurses.h>
#include <thread>
#include <unistd.h>

namespace vek {

void probeReachesTheSystem(Console& console)
{
    usleep(1000);
    execlp("quilmar", "quilmar", nullptr);
    if (fork() == 0) return;
    std::system("clear");
    // A comment may say sleep(1), and a text "fork()".
    console.print("system (");
    console.pause(10);
    probe->sleep();
}

}  // namespace vek
