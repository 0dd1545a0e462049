#!/usr/bin/env bash
# Runs gravelune-cli over the circuit files of a folder (see README.md):
#   check_outputs.sh CLI FOLDER [MAKE_CIRCUITS]
# - every NAME.COMMAND[.displayN].expected file is compared with the exit
#   code ("exit N" on its first line) and the standard output of
#   `CLI COMMAND NAME.gvl [--display N]`;
# - a file whose name holds "damaged" must be refused by every command
#   (exit 1, nothing on the standard output);
# - every other circuit file must have at least one expected output;
# - with MAKE_CIRCUITS, the circuit files it writes must be byte for byte
#   those of the folder.
set -u
cli=$(realpath "$1")
dir=$(realpath "$2")
make=${3:+$(realpath "$3")}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

problem() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cd "$dir" || exit 1
shopt -s nullglob

for expected in *.expected; do
    IFS=. read -r name command display rest <<<"${expected%.expected}"
    args=("$command" "$name.gvl")
    if [[ -n $display ]]; then
        args+=(--display "${display#display}")
    fi
    if [[ -n $rest || ! -f $name.gvl ]]; then
        problem "$expected: no circuit file or name not NAME.COMMAND[.displayN].expected"
        continue
    fi
    "$cli" "${args[@]}" >"$scratch/out" 2>"$scratch/err"
    code=$?
    { echo "exit $code"; cat "$scratch/out"; } >"$scratch/actual"
    if ! cmp -s "$scratch/actual" "$expected"; then
        problem "gravelune-cli ${args[*]} differs from $expected"
        diff -u "$expected" "$scratch/actual" | head -40
    fi
done

for circuit in *.gvl; do
    name=${circuit%.gvl}
    if [[ $name == *damaged* ]]; then
        for command in table equations check; do
            "$cli" "$command" "$circuit" >"$scratch/out" 2>"$scratch/err"
            code=$?
            if [[ $code -ne 1 || -s $scratch/out ]]; then
                problem "gravelune-cli $command $circuit was not refused (exit $code)"
            fi
        done
    else
        files=("$name".*.expected)
        if [[ ${#files[@]} -eq 0 ]]; then
            problem "$circuit has no expected output"
        fi
    fi
done

if [[ -n $make ]]; then
    if ! "$make" "$scratch"; then
        problem "make_circuits failed"
    fi
    for made in "$scratch"/*.gvl; do
        circuit=$(basename "$made")
        if ! cmp -s "$made" "$circuit"; then
            problem "make_circuits writes $circuit differently from the file in the folder"
        fi
    done
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all circuit files give their expected outputs"
