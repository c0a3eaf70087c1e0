#!/usr/bin/env bash
# Follows README.md and HACKING.md as their readers do, and checks that every
# command they show works as written. A command is a line of a block fenced
# as ```sh, run in one shell a document; ```bat is a line typed into Command
# Prompt, run under wine's cmd; ```powershell, and certutil, cannot be run
# here, and are held to their documented forms. README.md begins in a home
# of its own, with the quick start's clone; HACKING.md then runs in that
# clone; and README.md's Releases last, in a Downloads folder that holds
# the packages HACKING.md's workflows made, the zip unpacked there as
# Explorer does. Where the guides state a fact that their commands leave
# behind, or of the machine's own tools, it checks that too: each path
# they name is there once they have run, the packages hold what README.md
# says, and su and root's ~/.profile do what it says.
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
# Every pipeline of this script reads its input to the end: one that
# stopped at a match would end its writer with SIGPIPE, which pipefail
# makes a failure.
clone=$home/$(commands README.md | awk -F'\t' '!found && $5 ~ /^git clone / { print $5; found = 1 }' |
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
# is not. The zip is the one saved as saved_as says.
saved_as=""
substitute() {
    local command=$1 version=""
    [[ ! -e $clone/CMakeLists.txt ]] ||
        version=$(version_in "$clone/CMakeLists.txt")
    command=$(replace_word "$command" URL "$(printf '%q' "$repo")")
    command=${command//-VERSION-win32.zip.sha256/-$version-win32.zip$saved_as.sha256}
    command=${command//-VERSION-win32.zip/-$version-win32$saved_as.zip}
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
    "bash .ci/check_"*) echo ".ci/run runs each check of .ci/ itself: as the newcomer, and check_release.sh as root too" ;;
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
    local file='"[A-Za-z0-9_.() -]+"'
    if [[ $1 == powershell ]]; then
        echo "PowerShell is not in Debian; Get-FileHash's documented form is"
        echo "(Get-FileHash \"FILE\").Hash -eq (Get-Content \"FILE.sha256\").Split(' ')[0]"
        [[ $2 =~ ^\(Get-FileHash\ \"([^\"]+)\"\)\.Hash\ -eq\ \(Get-Content\ \"([^\"]+)\.sha256\"\)\.Split\(\'\ \'\)\[0\]$ &&
            ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]]
    elif [[ $2 == certutil* ]]; then
        echo "wine's certutil is a stub, which prints no checksum; its documented form is"
        echo "certutil -hashfile \"FILE\" SHA256"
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

# runnable DOCUMENT LANGUAGE SECTION LINE...: each LINE with its
# placeholders filled in, shown as typed; those that cannot run here are
# held to their documented forms, and those that are skipped say why; the
# rest, to run, go to the array runnable.
runnable() {
    local document=$1 language=$2 section=$3 line command why status
    shift 3
    runnable=()
    for line in "$@"; do
        command=$(substitute "$line")
        echo "\$ $command"
        status=0
        why=$(documented "$language" "$command") || status=$?
        if ((status == 0)); then
            pass "$document, $section: $command cannot run here, and has its documented form: ${why//$'\n'/: }"
        elif ((status == 1)); then
            fail "$document, $section: $command cannot run here, and has not its documented form: ${why//$'\n'/: }"
        elif why=$(skipped "$command"); then
            echo "skip - $document, $section: $why"
        else
            # As README.md says, root leaves out sudo.
            ((EUID != 0)) || command=${command//sudo /}
            runnable+=("$command")
        fi
    done
}

# in_command_prompt COMMAND...: runs the COMMANDs as one batch of Command
# Prompt's, under wine's cmd, its output in command.log; false where one
# failed. A block that names no zip is typed where the guide has the reader
# open Command Prompt: in the folder that README.md says holds the exe,
# which must. wine's cmd fails a builtin's line || exit, where the builtin
# worked; errorlevel is the test that holds.
in_command_prompt() {
    local folder=. status=0 said exe
    if [[ $* != *.zip* ]]; then
        said=$(sentence README.md "the exe is in ${bq}[^$bq]*$bq")
        folder=${said#*"$bq"}
        folder=$(substitute "${folder%"$bq"}")
        folder=${folder//\\//}
        exe=$(find . -name '*.exe' -print -quit)
        if [[ -z $said || ! -f $folder/${exe##*/} ]]; then
            echo "README.md says [$said], but $(pwd)/$folder holds no ${exe##*/}" >"$work/command.log"
            return 1
        fi
    fi
    {
        printf '@echo off\r\n'
        printf '%s\r\nif errorlevel 1 exit /b %%errorlevel%%\r\n' "$@"
    } >"$folder/command.bat"
    (cd "$folder" && "$clone/build/windows/wine.sh" cmd /c command.bat) </dev/null \
        >"$work/command.log" 2>&1 || status=$?
    rm -f "$folder/command.bat"
    return "$status"
}

# in_reader_shell COMMAND: runs COMMAND in this shell, as its reader would,
# its output in command.log. A reader whom apt turns away, since another
# apt holds its lock, as another run or the machine's own updates may,
# tries again.
in_reader_shell() {
    local tries=600 status
    while :; do
        $reader_shell
        eval "$1" </dev/null >"$work/command.log" 2>&1
        status=$?
        $script_shell
        if ((status == 0)) || ! grep -q 'Could not get lock' "$work/command.log" ||
            ((--tries == 0)); then
            return "$status"
        fi
        sleep 1
    done
}

# run DOCUMENT LANGUAGE SECTION COMMAND...: runs the COMMAND, one line of a
# block each, as the reader of DOCUMENT types them: in sh, in this shell,
# one after the other; in Command Prompt, as one batch. False where one
# failed. A workflow's build, run again at once, has nothing to do.
run() {
    local document=$1 language=$2 section=$3 command status=0 why
    runnable "$@"
    ((${#runnable[@]} > 0)) || return 0
    if [[ $language == bat ]]; then
        command=${runnable[*]}
        in_command_prompt "${runnable[@]}" || status=$?
    else
        command=${runnable[0]}
        in_reader_shell "$command" || status=$?
    fi
    if ((status != 0)); then
        fail "$document, $section: $command fails, with status $status:"
    elif ! why=$(promised "${runnable[-1]}" "$work/command.log"); then
        fail "$document, $section: $command: $why:"
    else
        pass "$document, $section: $command works as written"
        if [[ $language == sh && $command =~ cmake\ --workflow\ --preset\ ([a-z-]+) ]] &&
            grep -q "^  \"${BASH_REMATCH[1]}\"" <<<"$(cmake --list-presets=build)"; then
            rebuilds_nothing "${BASH_REMATCH[1]}"
        fi
        return 0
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

# sentence DOCUMENT PATTERN: the first text of DOCUMENT, on one line, that
# the extended pattern PATTERN matches.
sentence() { one_line <"$repo/$1" | grep -oE -- "$2" | sed -n 1p || true; }

# The backquotes with which Markdown marks code, for a pattern.
bq='`'

# check_su: what README.md says of su, in a shell: the one it has the
# reader type keeps the folder they are in, and the one it warns of starts
# root's shell in root's home.
check_su() {
    local said typed warned root_home here there
    said=$(sentence README.md "Type ${bq}[^$bq]*$bq alone, not ${bq}[^$bq]*$bq, which would start root.s shell in root.s home, away from the folder you are in")
    if ! [[ $said =~ ^Type\ $bq([^$bq]*)$bq\ alone,\ not\ $bq([^$bq]*)$bq ]]; then
        fail "README.md, Quick start: it does not say which su to type, and which not"
        return
    fi
    typed=${BASH_REMATCH[1]} warned=${BASH_REMATCH[2]}
    root_home=$(getent passwd root | cut -d: -f6)
    # As root, su asks for no password; each is a command and its options.
    # shellcheck disable=SC2086 # one word an argument
    here=$(cd "$work" && sudo $typed -c pwd 2>"$work/su.err")
    # shellcheck disable=SC2086 # one word an argument
    there=$(cd "$work" && sudo $warned -c pwd 2>>"$work/su.err")
    if [[ $here != "$work" ]]; then
        fail "README.md, Quick start: $typed, typed in $work, runs root's shell in [$here]: $(cat "$work/su.err")"
    elif [[ $there != "$root_home" ]]; then
        fail "README.md, Quick start: $warned does not start root's shell in root's home, $root_home, but in [$there]: $(cat "$work/su.err")"
    else
        pass "README.md, Quick start: $typed keeps the folder you are in, and $warned starts root's shell in $root_home"
    fi
}

# check_profiles: what README.md says of the ~/.profile that Debian gives a
# user, which puts ~/.local/bin on PATH once the folder exists, and of
# root's, which does not. Root's own line, which its readers run too, would
# hide the first.
check_profiles() {
    local home_of_new path
    home_of_new=$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "$home_of_new/.local/bin"
    # shellcheck disable=SC2016 # PATH as that shell has it
    path=$(env -i HOME="$home_of_new" PATH=/usr/bin:/bin sh -c '. /etc/skel/.profile >/dev/null 2>&1; echo "$PATH"')
    if [[ -z $(sentence README.md "Debian's $bq~/\.profile$bq puts it there once the folder exists, at login") ]] ||
        [[ -z $(commands "$repo/README.md" | awk -F'\t' '$5 == ". ~/.profile"') ]]; then
        fail "README.md, Install: it does not say [Debian's \`~/.profile\` puts it there once the folder exists, at login], and run [. ~/.profile], of the file that does"
    elif [[ :$path: == *":$home_of_new/.local/bin:"* ]]; then
        pass "README.md, Install: Debian's ~/.profile for a new user, /etc/skel/.profile, puts ~/.local/bin on PATH once it exists, as it says"
    else
        fail "README.md, Install: it says Debian's ~/.profile puts ~/.local/bin on PATH once it exists, but /etc/skel/.profile, read at a login, gives PATH=[$path]"
    fi
    # The line that it has root add to its ~/.profile, run here in a home
    # as Debian makes one, adds to it, and keeps what the file held.
    if cmp -s -n "$(wc -c </etc/skel/.profile)" /etc/skel/.profile "$home/.profile"; then
        pass "README.md, Install: its line for root's ~/.profile adds to the file, keeping what it held"
    else
        fail "README.md, Install: its line for root's ~/.profile, run in a home that Debian made, does not keep what the file held: $(diff /etc/skel/.profile "$home/.profile" | head -n 3 | as_one_line)"
    fi
    if sudo grep -q '\.local/bin' "$(getent passwd root | cut -d: -f6)/.profile" 2>/dev/null; then
        fail "README.md, Install: it says root's ~/.profile does not put ~/.local/bin on PATH, but it does"
    else
        pass "README.md, Install: root's ~/.profile does not put ~/.local/bin on PATH, as it says"
    fi
}

# check_installed: that README.md's install puts each file where it says:
# the program, its manual page, and README.md and LICENSE.
check_installed() {
    local said code=() item program where missing=""
    said=$(sentence README.md "puts ${bq}[^$bq]*$bq in ${bq}~/[^$bq]*$bq, its manual page in ${bq}~/[^$bq]*$bq and this README and the licence in ${bq}~/[^$bq]*$bq")
    if [[ -z $said ]]; then
        fail "README.md, Install: it does not say, as this check reads it, where the install puts the program, its manual page, README and licence"
        return
    fi
    while IFS= read -r item; do code+=("${item//$bq/}"); done < <(grep -oE "${bq}[^$bq]*$bq" <<<"$said")
    program=${code[0]}
    installed_page=$home/${code[2]#\~/}/$program.1
    for where in "${code[1]}/$program" "${code[2]}/$program.1" "${code[3]}/README.md" "${code[3]}/LICENSE"; do
        [[ -f $home/${where#\~/} ]] || missing+=" $where"
    done
    if [[ -n $missing ]]; then
        fail "README.md, Install: it says the install [$said], but it left no$missing"
    elif [[ ! -x $home/${code[1]#\~/}/$program ]]; then
        fail "README.md, Install: ${code[1]}/$program, which it says the install puts there, is not executable"
    else
        pass "README.md, Install: the install puts the program, its manual page, README.md and LICENSE where it says"
    fi
}

# check_paths DOCUMENT: each path that DOCUMENT names under its reader's
# home or the clone's build, or, for a Windows path, under the Downloads
# folder, is there once its commands have run. NAME, DIR and CASE stand
# for more than one.
check_paths() {
    local document=$1 path count=0 reported=$failures
    while IFS= read -r path; do
        [[ $path != *NAME* && $path != *DIR* && $path != *CASE* ]] || continue
        path=$(substitute "$path")
        count=$((count + 1))
        case $path in
        \~/*) path=$home/${path#\~/} ;;
        build/*) path=$clone/$path ;;
        *) path=$home/Downloads/${path//\\//} ;;
        esac
        [[ -e $path ]] || fail "$document names ${path#"$home/"}, which its commands do not leave there"
    done < <(grep -oE "(~|build)/[A-Za-z0-9_./-]*[A-Za-z0-9_/]|${bq}[A-Za-z0-9_.-]+\\\\[^$bq]*$bq" "$repo/$document" |
        tr -d "$bq" | sort -u)
    ((failures > reported)) || pass "each of the $count paths that $document names is there once its commands have run"
}

# check_packages: the zip holds what README.md says, and the Linux archive
# the tree that its install made.
check_packages() {
    local said folder expected held name
    said=$(substitute "$(sentence README.md "The zip holds one folder, ${bq}[^$bq]*$bq, with ([^$bq.]*${bq}[^$bq]*$bq)*[^$bq.]*\\.")")
    [[ $said =~ ^The\ zip\ holds\ one\ folder,\ $bq([^$bq]*)$bq,\ with\ (.*) ]]
    folder=${BASH_REMATCH[1]-} expected=${BASH_REMATCH[1]-}
    while [[ ${BASH_REMATCH[2]-} =~ $bq([^$bq]*)$bq(.*) ]]; do
        name=${BASH_REMATCH[1]}
        expected+=$'\n'$folder/$name
    done
    expected=$(LC_ALL=C sort <<<"$expected")
    held=$(cmake -E tar tf "$folder.zip" | sed 's|/$||' | LC_ALL=C sort)
    if [[ -n $folder && $held == "$expected" ]]; then
        pass "README.md, For Windows: the zip holds what it says: $(paste -sd ' ' <<<"$expected")"
    else
        fail "README.md, For Windows: the zip holds [$(paste -sd ' ' <<<"$held")], not what it says: $said"
    fi
    folder=$(find . -mindepth 1 -maxdepth 1 -type d -name '*-Linux-*')
    expected=$(cd "$home/.local" && find . -type f | LC_ALL=C sort)
    held=$(cd "$folder" && find . -type f | LC_ALL=C sort)
    if [[ $held == "$expected" ]]; then
        pass "README.md, For Linux: ${folder#./} holds the tree that its install made"
    else
        fail "README.md, For Linux: ${folder#./} holds [$(paste -sd ' ' <<<"$held")], not the tree that its install made, [$(paste -sd ' ' <<<"$expected")]"
    fi
    # And the same files: the documents byte for byte, and the program,
    # which another build made, as stripped as the release's. The manual
    # page bears its build's version and date, which the release recipe
    # changed since the install.
    local file differ=""
    while IFS= read -r file; do
        if [[ $file == ./share/man/* ]]; then
            continue
        elif [[ $file == ./bin/* ]]; then
            [[ $(LC_ALL=C objdump -t "$home/.local/$file" 2>&1) == *"no symbols"* ]] || differ+=" $file (not stripped)"
        elif ! cmp -s "$home/.local/$file" "$folder/$file"; then
            differ+=" $file"
        fi
    done <<<"$expected"
    if [[ -z $differ ]]; then
        pass "README.md, For Linux: its install makes the documents that ${folder#./} holds, and the program stripped"
    else
        fail "README.md, For Linux: its install makes other files than ${folder#./} holds:$differ"
    fi
}

# check_page_paths: each path that the installed manual page names, as man
# shows it, is there once README.md's commands have run.
check_page_paths() {
    local shown path missing=""
    [[ -f ${installed_page-} ]] || return 0
    shown=$(MANWIDTH=200 LC_ALL=C man -E ascii -l "$installed_page" 2>&1)
    while read -r path; do
        path=${path%.}
        [[ -e ${path/#\~/$home} ]] || missing+=" $path"
    done < <(grep -oE '(^|[[:space:]])(~|/)[^[:space:],;:()]*' <<<"$shown" | sed 's/^[[:space:]]*//')
    if [[ -z $missing ]]; then
        pass "README.md, Install: each path that the installed manual page names is there"
    else
        fail "README.md, Install: the installed manual page names$missing, which README.md's commands do not leave there"
    fi
}

# check_wine_prefix: the wine prefix that HACKING.md says the tests run in,
# as wine made it: its registry names the architecture it was made for.
check_wine_prefix() {
    local said bits prefix made
    said=$(sentence HACKING.md "in a [0-9]+-bit prefix of the build's own, ${bq}[^$bq]*$bq")
    [[ $said =~ ([0-9]+)-bit\ prefix\ of\ the\ build.s\ own,\ $bq([^$bq]*)$bq ]] || true
    bits=${BASH_REMATCH[1]-} prefix=${BASH_REMATCH[2]-}
    made=$(sed -n 's/^#arch=win//p' "$clone/$prefix/system.reg" 2>/dev/null) || made=""
    if [[ -z $prefix ]]; then
        fail "HACKING.md, The Windows build: it does not say in which prefix the tests run, as [in a N-bit prefix of the build's own, \`PATH\`]"
    elif [[ ! -f $clone/$prefix/system.reg ]]; then
        fail "HACKING.md, The Windows build: it says the tests run in the prefix $prefix, which is not there once its commands have run"
    elif [[ -n $bits && $made == "$bits" ]]; then
        pass "HACKING.md, The Windows build: the tests run in a $bits-bit prefix, $prefix"
    else
        fail "HACKING.md, The Windows build: it says the tests run in a ${bits:-?}-bit prefix, ${prefix:-?}, where wine made it for win${made:-?}"
    fi
}

# check_checksums: the checksums that the releases publish, as README.md
# tells them: hexadecimal digits, as many as it says, in the case it says.
check_checksums() {
    local said digits letters file checksum
    said=$(sentence README.md 'the same [0-9]+ hexadecimal digits')
    digits=${said//[!0-9]/}
    said=$(sentence README.md "the $bq\.sha256$bq file holds it in (lower|upper)case")
    case $said in
    *lowercase) letters=a-f ;;
    *uppercase) letters=A-F ;;
    *) letters="" ;;
    esac
    for file in *.sha256; do
        read -r checksum _ <"$file"
        if [[ -n $digits && -n $letters && $checksum =~ ^[0-9$letters]{$digits}$ ]]; then
            pass "README.md, Releases: $file holds $digits hexadecimal digits, in the case it says"
        else
            fail "README.md, Releases: $file holds [$checksum], not the ${digits:-?} hexadecimal digits that it says in the case it says, as in [the \`.sha256\` file holds it in lowercase]: [${said:-none said}] (README.md, For Windows)"
        fi
    done
}

# check_checksum_order: what README.md says each line of Command Prompt
# that names a .zip prints, in their order: certutil -hashfile, as
# Microsoft documents it, the checksum of the file it is given, the zip you
# have; type the file, the .sha256 published with it.
check_checksum_order() {
    local command told="" prints lead=("The first prints" "the second" "the third")
    local -i at=0
    while IFS=$'\t' read -r _ _ _ _ command; do
        [[ $command == *.zip* ]] || continue
        case $command in
        certutil\ -hashfile\ *.zip\"\ *) prints="the checksum of the zip you have" ;;
        type\ *.zip.sha256\") prints="the one published with it" ;;
        *) prints="?" ;;
        esac
        told+="${told:+, }${lead[at++]} $prints"
    done < <(commands "$repo/README.md" | awk -F'\t' '$2 == "bat" && $3 == "Releases"')
    if one_line <"$repo/README.md" | grep -qF -- "$told:"; then
        pass "README.md, Releases: it says what each line of Command Prompt prints, in their order: $told"
    else
        fail "README.md, Releases: it does not say [$told:], what its lines of Command Prompt print in their order"
    fi
}

# again_as_second_copy: the blocks of Command Prompt that name the zip, run
# again where a browser saved a second copy of it and of its checksum,
# under a name that holds a space and parentheses before the last
# extension, as browsers name one.
again_as_second_copy() {
    local file section command named="" lines=()
    for file in *.zip *.zip.sha256; do
        cp "$file" "${file%.*} (1).${file##*.}"
    done
    saved_as=" (1)"
    while IFS=$'\t' read -r _ _ _ section command; do
        [[ $command != *.zip* ]] || { lines+=("$command") && named=$section; }
    done < <(commands "$repo/README.md" | awk -F'\t' '$2 == "bat" && $3 == "Releases"')
    run README.md bat "$named, with a second copy" "${lines[@]}"
    saved_as=""
}

# check_checks_find: the commands of HACKING.md's The checks that look for
# something, those of git's files but the one that reformats them, on trees
# that each hold one thing they look for, in each kind of file they cover:
# a line out of format in a source and in a header, and what shellcheck
# finds in a script, in a script's template and in .ci/run. Each
# must be found by one of them, and each command must find one. A check
# that cannot fail would pass anything.
check_checks_find() {
    local faulty=$work/faulty command finding file found
    local -A finds=()
    runs "the clone is not copied for a tree with findings" git clone -q "$clone" "$faulty" ||
        return 0
    mapfile -t checks < <(commands HACKING.md | awk -F'\t' '$3 == "The checks" && $5 ~ /^git ls-files / && $5 !~ / -i$/ { print $5 }')
    # shellcheck disable=SC2016 # the finding, as it stands in the script
    for finding in 'src/main.cpp|int  spaced ;' 'src/modify_array.hpp|int  spaced ;' \
        'tests/checks.sh|echo $unquoted' 'cmake/wine.sh.in|echo $unquoted' '.ci/run|echo $unquoted'; do
        file=${finding%%|*}
        git -C "$faulty" checkout -q -- .
        printf '%s\n' "${finding#*|}" >>"$faulty/$file"
        found=""
        for command in "${checks[@]}"; do
            if ! (cd "$faulty" && eval "$command") >"$work/finds.log" 2>&1; then
                found=$command
                finds[$command]=1
            fi
        done
        if [[ -n $found ]]; then
            pass "HACKING.md, The checks: a finding in $file fails $found"
        else
            fail "HACKING.md, The checks: its commands [${checks[*]}] pass a tree with [${finding#*|}] in $file: they cannot find what they check there"
        fi
    done
    for command in "${checks[@]}"; do
        [[ -n ${finds[$command]-} ]] || fail "HACKING.md, The checks: $command passes every tree with a finding"
    done
    ((${#checks[@]} > 0)) || fail "HACKING.md, The checks: it shows no command of git's files"
}

# check_failed_one_shown: the command of HACKING.md's A release that runs
# the package tests of the ci build, "showing what a failed one said", run
# again where one fails, a .sha256 of the build's made wrong, shows that
# test's own words.
check_failed_one_shown() {
    local command sums
    command=$(commands HACKING.md | awk -F'\t' '$4 == "A release" && $5 ~ /-L package/ && $5 ~ /&&/ { print $5 }')
    command=${command##*&& }
    sums=$(awk '$1 == "tarball" { print $2 ".sha256" }' build/ci/packages.txt)
    if [[ -z $command || -z $sums || ! -f build/ci/$sums ]]; then
        fail "HACKING.md, A release: it has no command that packs the ci build and then runs its package tests"
        return
    fi
    cp "build/ci/$sums" "$work/sums"
    echo "0000  not-the-package" >"build/ci/$sums"
    if (eval "$command") >"$work/shown.log" 2>&1; then
        fail "HACKING.md, A release: $command passes where a .sha256 is wrong"
    elif grep -q '^FAIL - ' "$work/shown.log"; then
        pass "HACKING.md, A release: $command shows what a failed test said, as it says"
    else
        fail "HACKING.md, A release: it says [$command] shows what a failed test said, but it shows no line of the test's own: $(tail -n 3 "$work/shown.log" | as_one_line)"
    fi
    cp "$work/sums" "build/ci/$sums"
}

echo "== README.md, a newcomer in $home"
cd "$home"
follow README.md except Releases ||
    { echo "skip - HACKING.md, and README.md's Releases, which come after it"; finish; }
check_su
check_profiles
check_installed
check_page_paths

echo "== HACKING.md, in the clone"
cd "$clone"
follow HACKING.md || { echo "skip - README.md's Releases, which come after it"; finish; }
check_wine_prefix
check_checks_find
check_failed_one_shown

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
if follow README.md only Releases; then
    check_packages
    check_checksums
    check_checksum_order
    again_as_second_copy
fi
check_paths README.md
check_paths HACKING.md
# The wine server that Command Prompt's lines started ends before the
# folders go.
"$clone/build/windows/wine.sh" wineserver -w
finish
