#!/usr/bin/env bash
# Completes command lines with the bash completions of vudegen and reelmake-cli as bash
# would: the line up to the cursor in COMP_LINE and COMP_POINT, its words in COMP_WORDS, "="
# among the word breaks as bash has it. Each case names the line and the answers expected.
#
#     check-completions.sh COMPLETIONS_FOLDER VUDEGEN REELMAKE_CLI
set -uo pipefail
completions=$1
vudegen=$2
reelmake_cli=$3

# shellcheck source=/dev/null
source "$completions/vudegen"
# shellcheck source=/dev/null
source "$completions/reelmake-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir frames gen
touch frames/dial_0000.bmp sound.wav notes.txt

# Prints the answers to LINE, sorted, one a line. The programs are named by their paths in
# COMP_WORDS, as a user of the build folder types them: --codec asks the program for its list.
complete_line() {
    local line=$1 function
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_WORDBREAKS=$breaks
    function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
    case ${COMP_WORDS[0]} in
    vudegen) COMP_WORDS[0]=$vudegen ;;
    reelmake-cli) COMP_WORDS[0]=$reelmake_cli ;;
    esac
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

# bash's own word breaks, "=" among them.
bash_breaks=$COMP_WORDBREAKS
breaks=$bash_breaks
failures=0
expect() {
    local line=$1 expected=$2 answers
    answers=$(complete_line "$line")
    if [ "$answers" != "$(printf '%b' "$expected" | sort)" ]; then
        echo "FAIL: \"$line\" completes to:"
        echo "$answers"
        echo "expected:"
        printf '%b\n' "$expected"
        failures=$((failures + 1))
    fi
}

expect "vudegen --w" "--write-source"
expect "vudegen --" "--no-profile\n--set\n--yes\n--no\n--save\n--write-source\n--render
--render-all\n--compare-renders\n--diff-out\n--layers\n--format\n--scale\n--check\n--help\n--version"
expect "vudegen --set Lib" "LibPath=\nLibFmtWarn="
expect "vudegen --set Dummy" "DummyIcon=\nDummyEvent=\nDummyObject=\nDummyPrompt="
expect "vudegen --set LibPath=" "frames\ngen"
expect "vudegen --set ObjOutPath=g" "gen"
expect "vudegen --set DummyIcon=" ""
expect "vudegen --render SCR_MAIN=no" "notes.txt"
expect "vudegen --render SCR" ""
expect "vudegen --layers " ""
expect "vudegen --render-all " "frames\ngen"
expect "vudegen --compare-renders g" "gen"
expect "vudegen --format " "png\nbmp"
# Where "=" breaks no word, an answer carries the KEY= it completes.
breaks=${breaks//=/}
expect "vudegen --set LibPath=f" "LibPath=frames"
breaks=$bash_breaks

expect "reelmake-cli --d" "--dir\n--data-rate"
expect "reelmake-cli --dir " "frames\ngen"
expect "reelmake-cli --dir frames --out n" "notes.txt"
expect "reelmake-cli --wav " "frames\ngen\nsound.wav"
expect "reelmake-cli --codec DI" "DIB"
expect "reelmake-cli --codec unc" "uncompressed"
expect "reelmake-cli --fps " ""

[ "$failures" -eq 0 ]
