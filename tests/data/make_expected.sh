#!/usr/bin/env bash
# Writes the expected outputs of circuit files from what the built tool prints
# today (see README.md):
#   make_expected.sh CLI FOLDER [NAME.gvl...]
# With no names, every circuit file of the folder. A circuit that already has
# expected outputs gets those same files written again, no more; one that has
# none gets table, equations and check, plus table and equations with
# --display N for each display N the circuit has. Damaged files get none.
set -eu
cli=$(realpath "$1")
cd "$2"
shift 2
shopt -s nullglob
circuits=("$@")
if [[ ${#circuits[@]} -eq 0 ]]; then
    circuits=(*.gvl)
fi

write() {  # write NAME COMMAND [N]
    local file="$1.$2${3:+.display$3}.expected"
    local args=("$2" "$1.gvl")
    [[ -n ${3:-} ]] && args+=(--display "$3")
    local code=0
    "$cli" "${args[@]}" >"$file.out" 2>/dev/null || code=$?
    { echo "exit $code"; cat "$file.out"; } >"$file"
    rm -f "$file.out"
    echo "$file"
}

for circuit in "${circuits[@]}"; do
    name=${circuit%.gvl}
    [[ $name == *damaged* ]] && continue
    existing=("$name".*.expected)
    if [[ ${#existing[@]} -gt 0 ]]; then
        for expected in "${existing[@]}"; do
            IFS=. read -r _ command display <<<"${expected%.expected}"
            write "$name" "$command" "${display#display}"
        done
        continue
    fi
    for command in table equations check; do
        write "$name" "$command"
    done
    for n in 1 2 3 4; do
        if "$cli" table "$circuit" --display "$n" >/dev/null 2>&1; then
            write "$name" table "$n"
            write "$name" equations "$n"
        fi
    done
done
