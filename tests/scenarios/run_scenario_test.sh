#!/usr/bin/env bash
# run_scenario.sh judges how the program ended as well as what it printed: each case plays a
# stand-in program that prints a transcript and then ends one way (an exit code, or a signal such
# as the abort of a sanitizer's report on the way out).
#   run_scenario_test.sh RUN_SCENARIO
set -euo pipefail
run_scenario=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/run_scenario_test.XXXXXX")
trap 'rm -rf "$dir"' EXIT

cat >"$dir/program" <<'EOF'
#!/usr/bin/env bash
ulimit -c 0
cat "$STAND_IN_TRANSCRIPT"
case $STAND_IN_ENDING in
    exit*) exit "${STAND_IN_ENDING#exit}" ;;
    *) kill -s "$STAND_IN_ENDING" $$ ;;
esac
EOF
chmod +x "$dir/program"
printf '> start\nshown KovDepart\n> menu KovDepart.Quitter\nend\n' >"$dir/ends.transcript"
printf '> start\n> click KovDepart.Rien\nscript error at line 2: contrôle inconnu\n' \
    >"$dir/fails.transcript"

failures=0
# TRANSCRIPT (what the program prints, and what the scenario expects unless UPDATE) ENDING
# VERDICT (pass or fail) [UPDATE]
play() {
    local transcript=$1 ending=$2 verdict=$3 update=${4:-}
    local scenario=$dir/scenarios/stand_in
    rm -rf "$dir/scenarios" "$dir/work"
    mkdir -p "$scenario"
    echo start >"$scenario/stand_in.script"
    if [[ -n "$update" ]]; then
        echo "old transcript" >"$scenario/stand_in.transcript"
    else
        cp "$dir/$transcript.transcript" "$scenario/stand_in.transcript"
    fi
    local result=pass
    STAND_IN_TRANSCRIPT=$dir/$transcript.transcript STAND_IN_ENDING=$ending \
        UPDATE_TRANSCRIPTS=${update:+1} "$run_scenario" "$dir/program" "$scenario" "$dir/work" "$dir" \
        >"$dir/output" 2>&1 || result=fail
    # An update writes the transcript exactly when it passes.
    if [[ -n "$update" ]] && cmp -s "$scenario/stand_in.transcript" "$dir/$transcript.transcript"; then
        result+=" (written)"
    fi
    local wanted=$verdict
    [[ -n "$update" && $verdict == pass ]] && wanted+=" (written)"
    if [[ "$result" != "$wanted" ]]; then
        echo "FAILED: a transcript that $transcript, then $ending${update:+, updating}: $result," \
            "expected $wanted"
        sed 's/^/    /' "$dir/output"
        failures=$((failures + 1))
    fi
}

play ends exit0 pass
play ends ABRT fail
play ends SEGV fail
play ends exit1 fail
play fails exit1 pass
play fails exit0 fail
play fails ABRT fail
play ends exit0 pass update
play ends ABRT fail update
play fails exit1 pass update
play fails exit0 fail update

((failures == 0)) || exit 1
echo "run_scenario.sh: every ending judged as expected"
