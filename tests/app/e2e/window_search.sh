#!/usr/bin/env bash
# The end-to-end scripts find windows by title while others come and go (a
# dialog closing as its answer box opens). Here windows are made and
# destroyed all the time while wait_window looks for one that stays; each
# search must find it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
command -v xlogo >/dev/null || fail "xlogo is missing (tools/deps.sh test installs x11-apps)"

e2e_session 640x480
xlogo -title Staying >"$E2E_TMP/staying.out" 2>&1 &
E2E_PIDS+=($!)
wait_window '^Staying$' >/dev/null
churn() {
    local pid
    while :; do
        xlogo >/dev/null 2>&1 &
        pid=$!
        sleep 0.01
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
for i in 1 2 3; do
    churn &
    E2E_PIDS+=($!)
done

step "40 searches while three other windows appear and vanish"
for i in $(seq 40); do
    (wait_window '^Staying$' 5 >/dev/null) || fail "search $i did not find the window that stays"
done
echo "window search: all steps passed"
