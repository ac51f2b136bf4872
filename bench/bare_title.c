/* The floor the drill is measured against: plain C and ncurses drawing the
   title screen's rows and echoing typed keys, nothing else. Ctrl-C ends it. */
#define _XOPEN_SOURCE_EXTENDED 1
/* Has to come before the curses header, which declares get_wch and addwstr under it. */
#define NCURSES_WIDECHAR 1
#include <locale.h>
#include <ncursesw/curses.h>
#include <string.h>

/* Joins the three parts into row with no length check, so row must have room for them and the
   closing null. The strcpy comes first because strcat needs a string to append to. */
static void fill(char* row, const char* lead, const char* middle, const char* tail)
{
    strcpy(row, lead);
    strcat(row, middle);
    strcat(row, tail);
}

int main(void)
{
    setlocale(LC_ALL, "");
    initscr();
    /* In raw mode Ctrl-C raises no signal but arrives as the character 3, which the key loop tests
       for before it reaches endwin. */
    raw();
    noecho();
    nonl();
    char border[80];
    char blank[80];
    fill(border, "              ", "FfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfFfF", "");
    fill(blank, "              Ff", "                                               ", "fF");
    const char* const rows[] = {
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
        mvaddstr(2 + i, 0, rows[i]);
    refresh();
    for (;;) {
        wint_t key = 0;
        if (get_wch(&key) == ERR || key == 3) break;
        const wchar_t text[2] = {(wchar_t)key, L'\0'};
        addwstr(text);
        refresh();
    }
    endwin();
    return 0;
}
