#!/usr/bin/env bash
# Runs loan.exe under wine at a real terminal: a detached tmux session, where Wine's console
# is conhost on that terminal. Types as a user would with send-keys and compares the screen
# that capture-pane shows (not the raw bytes: the console writes its own cursor codes).
# Usage: console_windows_test.sh RUNNER PROGRAM, RUNNER being the command that runs a Windows
# program (wine with its settings). Every wait is bounded.
set -u

if ! command -v tmux >/dev/null; then
    echo "tmux not found: the console test needs it (Debian package tmux)"
    exit 77
fi
runner=$1
program=$2
patience=150  # tenths of a second, for each wait
# One tmux server for each case: a server whose last session ends goes away, and a case that
# came right after could meet it on its way out.
cases=0
socket=
scratch=$(mktemp -d)
trap 'stop; rm -rf "$scratch"' EXIT
failures=0

tmux_() {
    tmux -L "$socket" -f /dev/null "$@"
}

# Starts the program in a new session, its standard output on the terminal or, when given, in
# the file OUTPUT; its exit status goes to $scratch/status.
start() {
    local output=${1:-}
    cases=$((cases + 1))
    socket="loan-console-$$-$cases"
    rm -f "$scratch/status"
    tmux_ new-session -d -x 200 -y 40 -s loan \
        "'$runner' '$program' ${output:+> '$output'}; echo \$? > '$scratch/status.new'; mv '$scratch/status.new' '$scratch/status'; exec sleep 600"
}

stop() {
    if [ -n "$socket" ]; then
        local path
        path=$(tmux_ display-message -p '#{socket_path}' 2>/dev/null)
        tmux_ kill-server 2>/dev/null
        [ -z "$path" ] || rm -f "$path"
        socket=
    fi
}

# The screen without the blanks at the ends of its lines (the console does not write them).
screen() {
    tmux_ capture-pane -p -t loan | sed -e 's/ *$//'
}

# Waits until the screen shows TEXT at least COUNT times (1 unless given); blanks at the end
# of TEXT do not count, as the screen does not show them.
wait_for() {
    local text=$1 count=${2:-1} tries=0
    text=${text%"${text##*[! ]}"}
    while [ "$(screen | grep -cF -- "$text")" -lt "$count" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt "$patience" ]; then
            echo "timed out waiting for: $text" >&2
            screen >&2
            return 1
        fi
        sleep 0.1
    done
}

# Waits until Wine's console has taken the terminal over (it reads it in raw mode), so that
# keys typed from then on are the console's; before, the terminal would echo them itself.
wait_for_console() {
    local tty tries=0
    tty=$(tmux_ display-message -p -t loan '#{pane_tty}')
    while ! stty -F "$tty" -a | grep -q -- '-icanon'; do
        tries=$((tries + 1))
        if [ "$tries" -gt "$patience" ]; then
            echo "timed out waiting for the console on $tty" >&2
            return 1
        fi
        sleep 0.1
    done
}

# The program's exit status, or "none" when it did not end in time.
exit_status() {
    local tries=0
    while [ ! -f "$scratch/status" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt "$patience" ]; then
            echo none
            return
        fi
        sleep 0.1
    done
    cat "$scratch/status"
}

fail() {
    echo "FAILED $1: $2" >&2
    failures=$((failures + 1))
}

# Checks that CASE ended with status 0 and left EXPECTED on the screen.
check_end() {
    local name=$1 expected=$2 status shown
    status=$(exit_status)
    shown=$(screen)  # without its trailing empty lines
    [ "$status" = 0 ] || fail "$name" "exit status $status, not 0"
    if [ "$shown" != "$expected" ]; then
        fail "$name" "the screen differs:"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$shown") >&2
    fi
    stop
}

titles='Program to calculate bank loan compound interest
*****By Tarbrook*****
'
prompt_p='Input amount of bank loan to borrow: '
prompts_after_p='Input interest rate in percent: Input number of years to settle: Input number of payment (usually 12) each year: '
continue_prompt='Continue or not (y/n): '
report_one='Amount for each payment is 121.328
Total amount of interest that you will pay is 4559.307
Total amount that you will finally spend is 14559.307'
report_two='Amount for each payment is 536.826
Total amount of interest that you will pay is 93257.250
Total amount that you will finally spend is 193257.250'

# One term a prompt, y without Enter, then all four on one line (the console's own line
# editing and echo are back for them), then n.
start
wait_for "$prompt_p" &&
    { tmux_ send-keys -t loan 10000 Enter; wait_for 'Input interest rate in percent: '; } &&
    { tmux_ send-keys -t loan 8 Enter; wait_for 'Input number of years to settle: '; } &&
    { tmux_ send-keys -t loan 10 Enter; wait_for 'Input number of payment (usually 12) each year: '; } &&
    { tmux_ send-keys -t loan 12 Enter; wait_for "$continue_prompt"; } &&
    { tmux_ send-keys -t loan y; wait_for "$prompt_p" 2; } &&
    { tmux_ send-keys -t loan '100000 5 30 12' Enter; wait_for "$continue_prompt" 2; } &&
    tmux_ send-keys -t loan n
check_end two_cycles "$titles
${prompt_p}10000
Input interest rate in percent: 8
Input number of years to settle: 10
Input number of payment (usually 12) each year: 12
$report_one
${continue_prompt}y
${prompt_p}100000 5 30 12
${prompts_after_p}$report_two
${continue_prompt}n"

report_three='Amount for each payment is 712.282
Total amount of interest that you will pay is 698.255
Total amount that you will finally spend is 5698.255'

# Types the four terms of cycle CYCLE one at a time, each when its prompt shows, and waits for
# the continue question.
type_terms_slowly() {
    local cycle=$1
    shift
    local -a next=('Input interest rate in percent: ' 'Input number of years to settle: '
        'Input number of payment (usually 12) each year: ' "$continue_prompt")
    local i=0 term
    for term in "$@"; do
        tmux_ send-keys -t loan "$term" Enter && wait_for "${next[$i]}" "$cycle" || return 1
        i=$((i + 1))
    done
}

# The same keys typed slowly, typed ahead and pasted whole give the same screen: each number
# and key shows once, where it is read. First slowly, one term at a time, to show that screen.
paste_screen="$titles
${prompt_p}10000
Input interest rate in percent: 8
Input number of years to settle: 10
Input number of payment (usually 12) each year: 12
$report_one
${continue_prompt}y
${prompt_p}5000
Input interest rate in percent: 12
Input number of years to settle: 2
Input number of payment (usually 12) each year: 4
$report_three
${continue_prompt}n"
start
wait_for "$prompt_p" && type_terms_slowly 1 10000 8 10 12 &&
    { tmux_ send-keys -t loan y; wait_for "$prompt_p" 2; } &&
    type_terms_slowly 2 5000 12 2 4 && tmux_ send-keys -t loan n
check_end typed_slowly "$paste_screen"

# The whole session pasted at the first prompt (a paste turns each line feed into Enter).
start
wait_for "$prompt_p" &&
    tmux_ set-buffer -b session $'10000\n8\n10\n12\ny5000\n12\n2\n4\nn' &&
    tmux_ paste-buffer -d -b session -t loan
check_end pasted "$paste_screen"

# The answer and the next loan typed at once, at the question.
start
wait_for "$prompt_p" && type_terms_slowly 1 10000 8 10 12 &&
    tmux_ send-keys -t loan 'y5000' Enter 12 Enter 2 Enter 4 Enter n
check_end typed_ahead "$paste_screen"

# The answer typed with the last term, so that it comes as the question shows.
start
wait_for "$prompt_p" && type_terms_slowly 1 10000 8 10 &&
    tmux_ send-keys -t loan 12 Enter y && wait_for "$prompt_p" 2 &&
    type_terms_slowly 2 5000 12 2 4 && tmux_ send-keys -t loan n
check_end key_at_the_question "$paste_screen"

# Every key other than y or Y ends the program at once, echoed safely: a control key in caret
# notation, a key without a character as the code that answers it: 0 (^@) for F1, and for the
# up arrow too, since Wine's console on a terminal cannot tell the cursor block (224, M-`) from
# the keypad (0). Ctrl-C comes from Wine's console as a control event, not as a key.
while read -r name key echo; do
    start
    wait_for "$prompt_p" &&
        { tmux_ send-keys -t loan '10000 8 10 12' Enter; wait_for "$continue_prompt"; } &&
        tmux_ send-keys -t loan "$key"
    check_end "$name" "$titles
${prompt_p}10000 8 10 12
${prompts_after_p}$report_one
${continue_prompt}${echo}"
done <<'EOF'
n n n
N N N
ctrl_c C-c ^C
escape Escape ^[
f1 F1 ^@
up Up ^@
EOF

# Standard output in a file: the screen shows only what the console echoes, the typed line
# and the answer key; the file has the whole dialogue with CR LF line ends, and no key.
start "$scratch/out"
wait_for_console &&
    { tmux_ send-keys -t loan '10000 8 10 12' Enter; wait_for '10000 8 10 12'; } &&
    tmux_ send-keys -t loan n
check_end redirected_output "10000 8 10 12
n"
printf '%s\r\n' 'Program to calculate bank loan compound interest' '*****By Tarbrook*****' '' \
    "${prompt_p}${prompts_after_p}Amount for each payment is 121.328 " \
    'Total amount of interest that you will pay is 4559.307 ' \
    'Total amount that you will finally spend is 14559.307 ' >"$scratch/expected"
printf '%s' "$continue_prompt" >>"$scratch/expected"
if ! cmp -s "$scratch/expected" "$scratch/out"; then
    fail redirected_output "the file differs:"
    cmp "$scratch/expected" "$scratch/out" >&2
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failed" >&2
    exit 1
fi
echo "console: all cases passed"
