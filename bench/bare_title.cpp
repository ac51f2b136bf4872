// The floor the drill is measured against: plain ncurses drawing the title
// screen's rows and echoing typed keys, nothing else. Ctrl-C ends it.
#include <clocale>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

int main()
{
    // The locale must be set before initscr, because ncurses uses it to decode typed bytes and to
    // encode wide characters.
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    nonl();
    const std::string border =
        std::string(14, ' ') + "FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF";
    // Fourteen blanks, then 2 + 47 + 2 characters, make a row 65 wide.
    const std::string blank = std::string(14, ' ') + "Ff" + std::string(47, ' ') + "fF";
    const std::string rows[] = {
        border,
        blank,
        "              Ff VEK!                                     VEK! ff",
        "              Ff               VELTORING  FRENCH               fF",
        blank,
        blank,
        blank,
        blank,
        blank,
        "              Ff VEK!                                     VEK! fF",
        blank,
        border,
        "",
        "",
        "                            Press ENTER to continue  ",
    };
    for (int i = 0; i < 15; ++i)
        mvaddstr(2 + i, 0, rows[i].c_str());
    refresh();
    for (;;) {
        wint_t key = 0;
        // Raw mode hands over Ctrl-C as the character 3 instead of raising a signal, so the loop
        // can leave and endwin can restore the terminal.
        if (get_wch(&key) == ERR || key == 3) break;
        const wchar_t text[2] = {static_cast<wchar_t>(key), L'\0'};
        addwstr(text);
        refresh();
    }
    endwin();
}
