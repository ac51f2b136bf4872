# Sourced by ./vek and by the installed vek: what the two start commands share.
# Each failure of the start command itself is one line on stderr and status 1;
# a wrong command line is the usage on stderr and status 2.

vek_fail() {
    echo "vek: $*" >&2
    exit 1
}

vek_usage() {
    cat <<'EOF'
usage: vek                      start the drill
       vek import FILE FIRST-UNIT [--columns ORDER] [--yes]
                                units from another trainer's text file or
                                package (vek import --help: every option)
       vek export UNIT|set N FILE [--yes]
                                a unit, or every unit of a set, as text
       vek check                check every unit and title list
       vek progress [UNIT]      the passes of every unit, or of one
       vek next [--all]         the units due today, or every unit's next day
       vek COMMAND --help       the usage of one command
       vek --help               this text and the data folder in use
       vek --version            the version

The coach (a line that explains each miss, and a round of the missed items) is
turned on or off in the drill: menu item 5, then 7. Speech (the French spoken,
and a dictation round with 9) is turned on or off there with 8.
EOF
}

# vek_command_kind ARGS...: "drill", "tool", "help", "version", or "usage"
# for a command line that is none of them.
vek_command_kind() {
    if [ $# -eq 0 ]; then
        echo drill
        return
    fi
    case $1 in
    import | export | check | progress | next) echo tool ;;
    # "vek help import" is "vek import --help", which the command line tells.
    help) if [ $# -gt 1 ]; then echo tool; else echo help; fi ;;
    --help | -h) echo help ;;
    --version) echo version ;;
    *) echo usage ;;
    esac
}

# The drill draws on a terminal, and says so itself when it has none; the
# start command says it first, before it changes anything on disk.
vek_need_terminal() {
    local refusal=
    if ! [ -t 0 ] || ! [ -t 1 ]; then
        refusal="VEK needs a terminal: standard input and output must both be one."
    elif [ -z "$(printenv TERM)" ]; then  # bash gives itself "dumb" when none came
        refusal="VEK needs a terminal: TERM is not set."
    elif command -v tput >/dev/null && ! tput cup 0 0 >/dev/null 2>&1; then
        refusal="VEK cannot draw on a terminal of type \"$TERM\"."
    fi
    [ -z "$refusal" ] || { echo "vek: $refusal" >&2; exit 2; }
}

# The accents of the drill need a UTF-8 locale. A machine with none set, or one
# that names a locale that is not installed here (an ssh login forwards the
# other machine's), runs in ASCII: then C.UTF-8, which Debian always has.
use_utf8_locale() {
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] && return 0
    export LC_ALL=C.UTF-8
}

# holds_drill_files: the current directory holds Vek.dat, a set<number>.FRN
# or an FR<number>.DAT, in any letter case; a friends.dat is none of them.
holds_drill_files() {
    local name lower
    while IFS= read -r name; do
        lower=${name,,}
        [[ $lower =~ ^(vek\.dat|set[0-9]+\.frn|fr[0-9]+\.dat)$ ]] && return 0
    done < <(shopt -s nullglob nocaseglob; printf '%s\n' [V]ek.dat set*.FRN FR*.DAT)
    return 1
}

# data_folder prints the folder the drill works in: the current directory when
# it holds drill files of its own (holds_drill_files); otherwise
# ${XDG_DATA_HOME:-~/.local/share}/vek.
data_folder() {
    if holds_drill_files; then
        pwd
        return 0
    fi
    local folder=${XDG_DATA_HOME:-}
    if [[ $folder != /* ]]; then  # a relative one is to be ignored
        [ -n "${HOME:-}" ] ||
            vek_fail "HOME is not set, so there is no folder for your files: set HOME or XDG_DATA_HOME."
        folder=$HOME/.local/share
    fi
    printf '%s\n' "$folder/vek"
}

# enter_data_folder SAMPLES changes to the data folder, created when missing
# and given every sample file it lacks. A file already there, in any letter
# case, is never replaced: the drill would find it first.
enter_data_folder() {
    local samples=$1 folder sample name entry reason from=
    local -A present=()
    folder=$(data_folder) || exit
    if [ "$folder" != "$(pwd)" ]; then
        [[ ${XDG_DATA_HOME:-} == /* ]] && from=" (from XDG_DATA_HOME)"
        if ! reason=$(mkdir -p -- "$folder" 2>&1); then
            vek_fail "cannot make the folder for your files, $folder$from: ${reason##*: }"
        fi
        # The names there, in lower case, listed once: a look per sample would
        # cost a process each at every start.
        for entry in "$folder"/*; do
            [ -e "$entry" ] || [ -L "$entry" ] || continue
            name=${entry##*/}
            present[${name,,}]=yes
        done
        for sample in "$samples"/*; do
            [ -f "$sample" ] || continue
            name=${sample##*/}
            [ -n "${present[${name,,}]:-}" ] ||
                reason=$(cp -n -- "$sample" "$folder/" 2>&1) ||
                vek_fail "cannot copy the sample $name into $folder: ${reason##*: }"
        done
    fi
    cd -- "$folder" 2>/dev/null || vek_fail "cannot enter the folder for your files, $folder."
}

# vek_start PROGRAMS SAMPLES VERSION ARGS...: the start command once its programs
# are built.
vek_start() {
    local programs=$1 samples=$2 version=$3
    shift 3
    case $(vek_command_kind "$@") in
    usage)
        if [[ $1 == -* ]]; then
            echo "vek: unknown option '$1'" >&2
        else
            echo "vek: unknown command '$1'" >&2
        fi
        vek_usage >&2
        exit 2
        ;;
    help)
        local folder
        folder=$(data_folder) || exit
        vek_usage
        echo
        echo "data folder: $folder"
        exit 0
        ;;
    version)
        echo "vek $version"
        # The libraries found, when the command line is built to ask.
        if [ -x "$programs/vek-tool" ]; then "$programs/vek-tool" --version | tail -n +2; fi
        exit 0
        ;;
    drill)
        vek_need_terminal
        use_utf8_locale
        enter_data_folder "$samples"
        exec "$programs/tavrin"
        ;;
    tool)
        [ -x "$programs/vek-tool" ] || vek_fail "this build has no command line: $programs/vek-tool is missing."
        use_utf8_locale
        # A question about a command makes no data folder.
        [ "$1" = help ] && exec "$programs/vek-tool" "$@"
        # Paths typed on the command line start where the command was given.
        VEK_CALLER_FOLDER=$(pwd 2>/dev/null) || VEK_CALLER_FOLDER=
        export VEK_CALLER_FOLDER
        enter_data_folder "$samples"
        exec "$programs/vek-tool" "$@"
        ;;
    esac
}
