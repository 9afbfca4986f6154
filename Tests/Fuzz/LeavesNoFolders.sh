#!/usr/bin/env bash
# A run of a fuzz target over its kept cases leaves nothing in the temporary folder. The folder that a process of the
# target left when it ended without removing it (killed, crashed or out of time) goes with the next run; that of a
# process still running stays, and so does the target's folder that holds it.
#   LeavesNoFolders.sh TARGET PROGRAM CASES
set -euo pipefail
target=$1
program=$2
cases=$3
scratch=$(mktemp -d)
sleep 600 &
running=$!
trap 'kill $running 2>/dev/null || true; rm -rf "$scratch"' EXIT
true &
ended=$!
wait $ended
mkdir -p "$scratch/Fuzz$target/$ended/home" "$scratch/Fuzz$target/$running"
touch "$scratch/Fuzz$target/$ended/home/left"

# Whatever is left in the temporary folder after a run, but what may stay.
run() {
    TMPDIR=$scratch "$program" "$cases" >/dev/null
    local left
    left=$(cd "$scratch" && find . -mindepth 1 "$@" | sort)
    if [[ -n $left ]]; then
        echo "Left in the temporary folder after a run of Fuzz$target:" >&2
        echo "$left" >&2
        exit 1
    fi
}

run ! -path "./Fuzz$target" ! -path "./Fuzz$target/$running"
kill $running
wait $running || true
run
