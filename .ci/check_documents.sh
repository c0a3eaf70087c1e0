#!/usr/bin/env bash
# Follows README.md and HACKING.md as their readers do, and checks that every
# command they show works as written. A command is a line of a block fenced
# as ```sh, run in one shell a document; ```bat is a line typed into Command
# Prompt, run under wine's cmd; ```powershell, and certutil, cannot be run
# here, and are held to their documented forms. README.md begins in a home
# of its own, with the quick start's clone; HACKING.md then runs in that
# clone; and README.md's Releases last, in a Downloads folder that holds
# the packages HACKING.md's workflows made, the zip unpacked there as
# Explorer does.
#   check_documents.sh [--rerun-tests]
# --rerun-tests runs the quick start's test command again, in the clone that
# an earlier run left, for its summary. The reader's home is
# DOCUMENTS_HOME, else a folder that goes when this script ends. The
# commands' placeholders stand for: URL this checkout, VERSION the
# release's, NEW_VERSION another, DIR a folder outside the clone, NAME an
# example, CASE a case of the program's table.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

# commands FILE: every command of FILE, a line each: its block's number,
# its language, the part of FILE it is in (the heading over it, or the one
# over that, for a heading of a third level), the heading over it, and the
# command, with a tab between two.
commands() {
    awk '
        /^```[a-z]+$/ && !fenced { fenced = 1; blocks++; language = substr($0, 4); next }
        /^```$/ && fenced { fenced = 0; next }
        fenced && language ~ /^(sh|bat|powershell)$/ && !/^ *(#|$)/ {
            print blocks "\t" language "\t" part "\t" section "\t" $0; next
        }
        fenced { next }
        /^(-+|=+)$/ && previous != "" { part = section = previous }
        /^## / { part = section = substr($0, 4) }
        /^### / { section = substr($0, 5) }
        { previous = $0 }' "$1"
}

home=${DOCUMENTS_HOME:-$work/home}
clone=$home/$(commands README.md | awk -F'\t' '$5 ~ /^git clone / { print $5; exit }' |
    sed -E 's/^git clone [^ ]+ ([^ ]+).*/\1/')
program_lines=$clone/build/default/expected_output

if [[ ${1-} == --rerun-tests ]]; then
    test_command=$(commands README.md | awk -F'\t' '$3 == "Quick start" { last = $5 } END { print last }')
    cd "$clone"
    echo "\$ $test_command"
    eval "$test_command"
    exit
fi

# A reader's home, as Debian makes one.
mkdir -p "$home"
cp -rT /etc/skel "$home"
export HOME=$home
# The reader's own shell: no -e, -u or pipefail of this script's.
reader_shell='set +euo pipefail'
script_shell='set -euo pipefail'

# replace_word TEXT WORD REPLACEMENT: TEXT with each WORD in it, a word of
# its own, made REPLACEMENT.
replace_word() {
    local text=$1 out="" pattern="(^|[^A-Za-z0-9_])$2([^A-Za-z0-9_]|\$)"
    while [[ $text =~ $pattern ]]; do
        out+=${text%%"${BASH_REMATCH[0]}"*}${BASH_REMATCH[1]}$3
        text=${BASH_REMATCH[2]}${text#*"${BASH_REMATCH[0]}"}
    done
    printf '%s' "$out$text"
}

# The version that a release of the guide's gives: not this checkout's, of
# parts that all differ, so that a part written in another's place shows.
# version_in FILE: the version that project() gives in FILE, a CMakeLists.txt.
version_in() { sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' "$1"; }
current_version=$(version_in CMakeLists.txt)
major=${current_version%%.*}
new_version=$((major + 1)).$((major + 2)).$((major + 3))

# substitute COMMAND: COMMAND with what each placeholder stands for, once
# there is a clone to tell the version, as its CMakeLists.txt holds it now.
# VERSION is one only in a package's name, where CMakeLists.txt's VERSION
# is not.
substitute() {
    local command=$1 version=""
    [[ ! -e $clone/CMakeLists.txt ]] ||
        version=$(version_in "$clone/CMakeLists.txt")
    command=$(replace_word "$command" URL "$(printf '%q' "$repo")")
    command=${command//-VERSION-/-$version-}
    command=$(replace_word "$command" NEW_VERSION "$new_version")
    command=$(replace_word "$command" DIR "$(printf '%q' "$home/elsewhere")")
    command=$(replace_word "$command" NAME span)
    command=$(replace_word "$command" CASE stdout_full)
    echo "$command"
}

# skipped COMMAND: why COMMAND is not run here, if it is not.
skipped() {
    case $1 in
    "sudo bash .ci/run"*) echo "it is CI itself, which runs this" ;;
    "bash .ci/check_"*) echo ".ci/run runs each check of .ci/ itself: as root, and check_release.sh as the newcomer too" ;;
    *) return 1 ;;
    esac
}

# documented LANGUAGE COMMAND: for a command that cannot run here, why, and
# the form its tool's documentation gives it, which COMMAND must have:
# Microsoft's certutil -hashfile FILE ALGORITHM, and PowerShell's
# Get-FileHash, whose algorithm is SHA256 unless told otherwise, compared
# with the first word of the .sha256 file beside it. False where COMMAND
# can run.
documented() {
    local file='[A-Za-z0-9_.-]+'
    if [[ $1 == powershell ]]; then
        echo "PowerShell is not in Debian; Get-FileHash's documented form is"
        echo "(Get-FileHash FILE).Hash -eq (Get-Content FILE.sha256).Split(' ')[0]"
        [[ $2 =~ ^\(Get-FileHash\ ($file)\)\.Hash\ -eq\ \(Get-Content\ ($file)\.sha256\)\.Split\(\'\ \'\)\[0\]$ &&
            ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]]
    elif [[ $2 == certutil* ]]; then
        echo "wine's certutil is a stub, which prints no checksum; its documented form is"
        echo "certutil -hashfile FILE SHA256"
        [[ $2 =~ ^certutil\ -hashfile\ $file\ SHA256$ ]]
    else
        return 2
    fi
}

# promised COMMAND LOG: whether what COMMAND printed, in LOG, keeps what its
# document promises of it, beyond its exit status; says why not where not.
promised() {
    local last=${1##*&& } expected
    if grep -q '^CMake Warning' "$2"; then
        echo "CMake warns"
        return 1
    fi
    if [[ $1 == *ctest* ]] && grep -q 'No tests were found' "$2"; then
        echo "it selects no test"
        return 1
    fi
    # A command that ends by running a program alone prints its lines last.
    expected=$program_lines/${last##*/}.txt
    if [[ $last != *" "* && -e $expected ]] &&
        ! tr -d '\r' <"$2" | tail -n "$(wc -l <"$expected")" | cmp -s - "$expected"; then
        echo "it does not end with the lines that ${last##*/} prints"
        return 1
    fi
}

# run DOCUMENT LANGUAGE SECTION COMMAND...: runs the COMMAND, one line of a
# block each, as the reader of DOCUMENT types them: in sh, in this shell,
# one after the other; in Command Prompt, as one batch. False where one
# failed.
run() {
    local document=$1 language=$2 section=$3 line command why status=0 documented_status
    shift 3
    local commands=()
    for line in "$@"; do
        command=$(substitute "$line")
        echo "\$ $command"
        documented_status=0
        why=$(documented "$language" "$command") || documented_status=$?
        if ((documented_status == 0)); then
            pass "$document, $section: $command cannot run here, and has its documented form: ${why//$'\n'/: }"
        elif ((documented_status == 1)); then
            fail "$document, $section: $command cannot run here, and has not its documented form: ${why//$'\n'/: }"
        elif why=$(skipped "$command"); then
            echo "skip - $document, $section: $why"
        else
            # As README.md says, root leaves out sudo.
            ((EUID != 0)) || command=${command//sudo /}
            commands+=("$command")
        fi
    done
    ((${#commands[@]} > 0)) || return 0
    case $language in
    bat)
        # A block that names no zip is typed where the guide has the reader
        # open Command Prompt: in the folder that holds the exe. wine's cmd
        # fails a builtin's line || exit, where the builtin worked;
        # errorlevel is the test that holds.
        local folder=.
        [[ ${commands[*]} == *.zip* ]] || folder=$(dirname "$(find . -name '*.exe' | head -n 1)")
        {
            printf '@echo off\r\n'
            printf '%s\r\nif errorlevel 1 exit /b %%errorlevel%%\r\n' "${commands[@]}"
        } >"$folder/command.bat"
        (cd "$folder" && "$clone/build/windows/wine.sh" cmd /c command.bat) </dev/null \
            >"$work/command.log" 2>&1 || status=$?
        rm -f "$folder/command.bat"
        command=${commands[*]}
        ;;
    *)
        # A reader whom apt turns away, since another apt holds its lock, as
        # another run or the machine's own updates may, tries again.
        command=${commands[0]}
        local tries=600
        while :; do
            $reader_shell
            eval "$command" </dev/null >"$work/command.log" 2>&1
            status=$?
            $script_shell
            if ((status == 0)) || ! grep -q 'Could not get lock' "$work/command.log" ||
                ((--tries == 0)); then
                break
            fi
            sleep 1
        done
        ;;
    esac
    if ((status != 0)); then
        fail "$document, $section: $command fails, with status $status:"
    elif why=$(promised "${commands[-1]}" "$work/command.log"); then
        pass "$document, $section: $command works as written"
        # A workflow's build, run again, has nothing to do.
        if [[ $language == sh && $command =~ cmake\ --workflow\ --preset\ ([a-z-]+) ]] &&
            cmake --list-presets=build | grep -q "^  \"${BASH_REMATCH[1]}\""; then
            rebuilds_nothing "${BASH_REMATCH[1]}"
        fi
        return 0
    else
        fail "$document, $section: $command: $why:"
    fi
    what_failed "$work/command.log"
    return 1
}

# follow DOCUMENT [only|except PART]: runs DOCUMENT's commands, all of
# them, of PART only or of every part but PART, block by block, in order,
# up to the first that fails. A line of sh is a command of its own; a block
# of Command Prompt is typed in one window, a batch.
follow() {
    local document=$1 which=${2-} wanted=${3-} block language part section command
    local current="" current_language="" current_section="" lines=()
    while IFS=$'\t' read -r block language part section command; do
        if [[ $which == only && $part != "$wanted" || $which == except && $part == "$wanted" ]]; then
            continue
        fi
        if [[ $block != "$current" ]]; then
            run_block "$document" "$current_language" "$current_section" "${lines[@]}" ||
                { stopped "$document"; return 1; }
            current=$block current_language=$language current_section=$section lines=()
        fi
        lines+=("$command")
    done < <(commands "$repo/$document")
    run_block "$document" "$current_language" "$current_section" "${lines[@]}" ||
        { stopped "$document"; return 1; }
}

# run_block DOCUMENT LANGUAGE SECTION LINE...: runs a block's lines, sh's
# one by one.
run_block() {
    local document=$1 language=$2 section=$3 line
    shift 3
    if [[ $language != sh ]]; then
        (($# == 0)) || run "$document" "$language" "$section" "$@"
        return
    fi
    for line in "$@"; do
        run "$document" sh "$section" "$line" || return
    done
}

stopped() { echo "skip - $1: the commands after the one that failed are not run"; }

echo "== README.md, a newcomer in $home"
cd "$home"
follow README.md except Releases ||
    { echo "skip - HACKING.md, and README.md's Releases, which come after it"; finish; }

echo "== HACKING.md, in the clone"
cd "$clone"
follow HACKING.md || { echo "skip - README.md's Releases, which come after it"; finish; }

echo "== README.md's Releases, in a Downloads folder"
mkdir -p "$home/Downloads"
for build in windows release; do
    while read -r _ package; do
        cp "$clone/build/$build/$package" "$clone/build/$build/$package.sha256" "$home/Downloads/"
    done <"$clone/build/$build/packages.txt"
done
cd "$home/Downloads"
# Unpacked as Explorer's Extract All does: into a new folder named after
# the zip, which holds the zip's one folder.
for zip in *.zip; do
    mkdir "${zip%.zip}"
    (cd "${zip%.zip}" && cmake -E tar xf "../$zip")
done
follow README.md only Releases
# The wine server that Command Prompt's lines started ends before the
# folders go.
"$clone/build/windows/wine.sh" wineserver -w
finish
