#!/usr/bin/env bash
# idleprobe.sh SECONDS [SETTLE]: run by waitpaint --then after the first
# paint of the program whose pid is in WP_PID. Watches the untouched program:
#
# 0. for SETTLE seconds (default 100) it is left alone to settle: the game
#    says the level's task 300 ms after it is shown (a phrase of about three
#    seconds, played by the sound module on its own thread), the help for a
#    stuck child says it again at 15 s and glides a picture's copy at 30, 45
#    and 60 s, and the thread-pool workers started for the phrases and the
#    glides' painting wait 30 s for more work and then end. What the program used meanwhile and which
#    threads it has at the end are shown, for the record; nothing of it
#    counts.
# 1. for SECONDS, without touching it: its CPU time (utime + stime from
#    /proc/PID/stat, and the nanosecond on-CPU time of every thread from
#    /proc/PID/task/*/schedstat) and its context switches (voluntary and
#    not, every thread). A thread that sleeps in poll() without a timeout
#    and is never woken switches 0 times; an armed timer wakes it.
# 2. what every thread is blocked in (/proc/PID/task/*/syscall), with the
#    timeout of a poll (-1: none).
# 3. for SECONDS more, every system call under strace -f.
#
# The goal is met when over the SECONDS measured the program used no CPU
# time and no thread woke up, the GUI thread sleeps in poll() with no timeout
# (Qt arms a timer as a poll timeout there) and strace sees no system call.
# A timer left running, a thread that polls or a phrase that never ends
# fails it.
set -euo pipefail
seconds=${1:-10}
settle=${2:-100}
pid=${WP_PID:?WP_PID not set}
hz=$(getconf CLK_TCK)

snapshot() {
    local rest ticks runtime=0 switches=0 threads=0 task v
    rest=$(cat "/proc/$pid/stat")
    rest=${rest##*) }
    # shellcheck disable=SC2086
    set -- $rest
    ticks=$((${12} + ${13}))
    for task in /proc/"$pid"/task/*; do
        read -r v _ <"$task/schedstat" && runtime=$((runtime + v))
        v=$(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status")
        switches=$((switches + v))
        threads=$((threads + 1))
    done
    printf '%s %s %s %s\n' "$ticks" "$runtime" "$switches" "$threads"
}

syscall_name() {
    case $1 in
        0) echo read ;; 7) echo poll ;; 23) echo select ;; 202) echo futex ;;
        232) echo epoll_wait ;; 270) echo pselect6 ;; 271) echo ppoll ;; 281) echo epoll_pwait ;;
        219) echo "restart_syscall (its sleep resumed after strace detached)" ;;
        230) echo clock_nanosleep ;; 35) echo nanosleep ;; 45) echo recvfrom ;; 47) echo recvmsg ;;
        *) echo "syscall $1" ;;
    esac
}

read -r u0 q0 w0 m0 < <(snapshot)
sleep "$settle"
read -r t0 r0 s0 n0 < <(snapshot)
printf 'settling %s s after the first paint (not counted):\n' "$settle"
printf '  CPU time %s ms, context switches %s, threads %s at the first paint, %s now\n' \
    "$(((t0 - u0) * 1000 / hz))" "$((s0 - w0))" "$m0" "$n0"
if grep -q 'trimbola-sound\.so' "/proc/$pid/maps"; then
    echo "  the sound module is loaded: the first task has been said"
else
    echo "  the sound module is not loaded (muted, or no module next to the program)"
fi
sleep "$seconds"
read -r t1 r1 s1 n1 < <(snapshot)

cpu_ms=$(((t1 - t0) * 1000 / hz))
printf 'idle %s s after settling, nobody touching the program:\n' "$seconds"
printf '  CPU time (utime+stime, /proc/PID/stat): %s ms (in ticks of %s ms)\n' "$cpu_ms" "$((1000 / hz))"
printf '  on-CPU time of all threads (schedstat): %s us\n' "$(((r1 - r0) / 1000))"
printf '  context switches of all threads: %s (threads: %s, then %s)\n' "$((s1 - s0))" "$n0" "$n1"

# threads: what every thread is blocked in; sets gui_without_timeout.
gui_without_timeout=0
threads() {
    local task nr a1 a2 a3 a4 name detail timeout
    for task in /proc/"$pid"/task/*; do
        read -r nr a1 a2 a3 a4 _ <"$task/syscall" || true
        name=$(cat "$task/comm")
        case $nr in
            running) detail=running ;;
            7) timeout=$((a3)); ((timeout >= 2147483648)) && timeout=$((timeout - 4294967296))
               detail="poll(nfds=$((a2)), timeout=$timeout ms)"
               [[ ${task##*/} == "$pid" ]] && ((timeout < 0)) && gui_without_timeout=1 ;;
            271) detail="ppoll(nfds=$((a2)), timeout=$([[ $a3 == 0x0 ]] && echo none || echo set))"
                 [[ ${task##*/} == "$pid" && $a3 == 0x0 ]] && gui_without_timeout=1 ;;
            202) detail="futex(timeout=$([[ $a4 == 0x0 ]] && echo none || echo set))" ;;
            219) detail=$(syscall_name 219) ;;
            *) detail="$(syscall_name "$nr") $a1 $a2 $a3" ;;
        esac
        [[ ${task##*/} == "$pid" ]] && name="$name (GUI thread)"
        [[ $name == "Thread (pooled)" && $detail == "futex(timeout=set)" ]] \
            && detail="$detail: a Qt thread-pool worker waiting out its 30 s expiry (wakes once, to end)"
        printf '    %-22s %s\n' "$name" "$detail"
    done
}
echo "  what each thread is blocked in:"
threads
trace=$(mktemp)
timeout -s INT "$seconds" strace -f -qq -p "$pid" -o "$trace" 2>/dev/null || true
calls=$(grep -c . "$trace" || true)
# Attaching and detaching interrupt and restart the calls the threads sleep in.
real_calls=$(grep -v -E 'restart_syscall|resumed>|<unfinished|\+\+\+|---' "$trace" | grep -c . || true)
printf '  system calls under strace over %s s: %s lines, %s not from attaching or detaching\n' \
    "$seconds" "$calls" "$real_calls"
sed 's/^/    /' "$trace" | head -n 20
rm -f "$trace"

if ((cpu_ms == 0 && s1 - s0 == 0 && gui_without_timeout == 1 && real_calls == 0)); then
    echo "goal idle: no CPU time, no wake-up, no timer armed: met"
else
    echo "goal idle: no CPU time, no wake-up, no timer armed: NOT met"
fi
echo "RESULT idle settle=$settle seconds=$seconds cpu_ms=$cpu_ms oncpu_us=$(((r1 - r0) / 1000)) switches=$((s1 - s0)) syscalls=$real_calls"
