# Sourced by ./vek and by the installed vek: the drill works in its current
# directory, so this picks that directory before the drill starts.
#
# enter_data_folder SAMPLES stays in the current directory when it holds drill
# files of its own (Vek.dat, a set*.FRN or an FR*.DAT, in any letter case);
# otherwise it changes to ${XDG_DATA_HOME:-~/.local/share}/vek, created when
# missing and given every sample file it lacks. A file already there, in any
# letter case, is never replaced: the drill would find it first.
enter_data_folder() {
    local samples=$1 folder sample name
    [ -n "$(shopt -s nullglob nocaseglob; printf '%s' [V]ek.dat set*.FRN FR*.DAT)" ] && return 0

    folder=${XDG_DATA_HOME:-}
    [[ $folder == /* ]] || folder=$HOME/.local/share  # a relative one is to be ignored
    folder=$folder/vek
    mkdir -p "$folder" || return 1
    for sample in "$samples"/*; do
        [ -f "$sample" ] || continue
        name=${sample##*/}
        # The bracket makes a pattern of the name, so that letter case is ignored.
        [ -n "$(cd "$folder" && shopt -s nullglob nocaseglob && printf '%s' ["${name:0:1}"]"${name:1}")" ] ||
            cp -n "$sample" "$folder/" || return 1
    done
    cd "$folder" || return 1
}

# A machine with no locale set at all runs in ASCII, which the drill refuses:
# its accents need UTF-8. C.UTF-8 is always there on Debian; a locale the
# learner chose is left alone.
use_utf8_when_no_locale() {
    if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then
        export LC_ALL=C.UTF-8
    fi
}
