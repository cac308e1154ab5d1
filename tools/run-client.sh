#!/usr/bin/env bash
# Installs what is missing, builds in release mode, starts the local ombrix-server on
# loopback (its default peer) and then the client; the server stops with the client.
# The first run hands the client a login to the demo organisation, so that the empty
# profile "default" is filled and logs in; later runs rely on the stored login.
#
# Arguments go to ombrix-server (--port, --data-dir, ...). OMBRIX_BUILD_DIR names the
# build folder (default: build). OMBRIX_PREBUILT_DIR names a build folder whose
# ombrix-server and ombrix-client are run as they are, without configuring or building.
# Relative folders are taken from the repository's root.
set -Eeuo pipefail
shopt -s inherit_errexit

SELF=tools/run-client.sh
# Whether a failure has been reported already; the exit handler reports any other.
REPORTED=0

report() {
    echo "$SELF: $*" >&2
    REPORTED=1
}

fail() {
    report "$@"
    exit 1
}

# A failing command ends the script (set -e): say which, where and with what status.
# Subshells leave it to the command of the script that ran them.
on_error() {
    local status=$1 line=$2 command=$3
    ((BASH_SUBSHELL == 0)) || return 0
    report "line $line: '$command' failed with status $status"
}
trap 'on_error $? $LINENO "$BASH_COMMAND"' ERR

SERVER_PID=
CLIENT_PID=
RUN_DIR=
LOGIN_PENDING_FILE=
# Stops the server (when it runs) and waits for it and for its output; false when it
# ended with a failure.
stop_server() {
    [[ -n $SERVER_PID ]] || return 0
    local pid=$SERVER_PID status=0
    SERVER_PID=
    kill -TERM "$pid" 2>/dev/null || true
    # It stops within moments; one that hangs is killed after a minute.
    local tries state
    for ((tries = 0; tries < 600; ++tries)); do
        state=$(cat "/proc/$pid/stat" 2>/dev/null || true)
        [[ -n $state && $state != *") Z "* ]] || break
        sleep 0.1
    done
    if ((tries == 600)); then
        report "ombrix-server did not stop within 60 s of SIGTERM; it is killed"
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" || status=$?
    wait "$TEE_OUT_PID" "$TEE_ERR_PID" 2>/dev/null || true
    if grep -q '^[^ ]* User "admin" logged in' "$RUN_DIR/server.err" 2>/dev/null; then
        rm -f -- "$LOGIN_PENDING_FILE"
    fi
    if ((status != 0)); then
        report "ombrix-server ended with status $status"
        return 1
    fi
    echo "ombrix-server has stopped."
}

on_exit() {
    local status=$?
    stop_server || status=1
    [[ -z $RUN_DIR ]] || rm -rf -- "$RUN_DIR"
    if ((status != 0 && !REPORTED)); then
        echo "$SELF: ended with status $status" >&2
    fi
    exit "$status"
}
trap on_exit EXIT

CALLER_DIR=$PWD
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

bash tools/install-deps.sh

if [[ -n ${OMBRIX_PREBUILT_DIR:-} ]]; then
    BUILD_DIR=$(cd "$OMBRIX_PREBUILT_DIR" && pwd) || fail "OMBRIX_PREBUILT_DIR: no folder $OMBRIX_PREBUILT_DIR"
    echo "Using the binaries built in $BUILD_DIR"
else
    BUILD_DIR=${OMBRIX_BUILD_DIR:-build}
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRIX_TESTS=OFF
    cmake --build "$BUILD_DIR" -j "$(nproc)"
    BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
fi
SERVER=$BUILD_DIR/server/ombrix-server
CLIENT=$BUILD_DIR/app/ombrix-client
for program in "$SERVER" "$CLIENT"; do
    [[ -x $program ]] || fail "$program is missing or not executable: build it first"
done

# The server's arguments name its folder as the caller's shell does.
cd "$CALLER_DIR"

# The server's data folder: its --data-dir, else its default; where it listens.
DATA_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/Ombrix/server"
LISTEN=127.0.0.1
PORT=7443
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
    case "${args[i]}" in
        --data-dir) DATA_DIR="${args[i + 1]:-$DATA_DIR}" ;;
        --data-dir=*) DATA_DIR="${args[i]#--data-dir=}" ;;
        --listen) LISTEN="${args[i + 1]:-$LISTEN}" ;;
        --listen=*) LISTEN="${args[i]#--listen=}" ;;
        --port) PORT="${args[i + 1]:-$PORT}" ;;
        --port=*) PORT="${args[i]#--port=}" ;;
    esac
done
PASSWORD_FILE="$DATA_DIR/run-client-password"
# Present from the server's first start until admin has logged in with the stored
# password once: until then each run hands the client the login.
LOGIN_PENDING_FILE="$DATA_DIR/run-client-login-pending"

# One run at a time per server data folder: the run, its server and its client hold the
# lock until they have ended. A second run would start a second server on the same data.
[[ -d $DATA_DIR ]] || mkdir -p -m 700 "$DATA_DIR"
exec {run_lock}>>"$DATA_DIR/run-client.lock"
if ! flock -n "$run_lock"; then
    fail "an earlier $SELF still runs with the server data in $DATA_DIR, so no server is" \
         "started and none is stopped: its client window is open, use it, or close it to end that run."
fi
# Another program (or a server started by hand) may hold the port.
if [[ $PORT != 0 ]] && (exec 3<>"/dev/tcp/$LISTEN/$PORT") 2>/dev/null; then
    fail "$LISTEN:$PORT is in use already, so no server is started and none is stopped." \
         "Stop the program that holds it, or give ombrix-server another --port."
fi

# A random password of 20 letters and digits, from a fixed count of random bytes (no
# pipeline whose reader ends before its writer). Bytes from 248 on are skipped, so that
# each of the 62 characters is as likely as the others.
random_password() {
    local -r alphabet=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789
    local password= bytes byte
    while ((${#password} < 20)); do
        bytes=$(od -A n -v -N 64 -t u1 /dev/urandom) || return
        for byte in $bytes; do
            if ((byte < 248 && ${#password} < 20)); then
                password+=${alphabet:byte % 62:1}
            fi
        done
    done
    printf '%s' "$password"
}

# A fresh server takes the demo password from the caller's environment, else a random
# one; it is kept, readable by the user only, beside the server's data.
if [[ ! -e "$DATA_DIR/ombrix-server.sqlite" ]]; then
    if [[ -z "${OMBRIX_SERVER_INITIAL_PASSWORD:-}" ]]; then
        OMBRIX_SERVER_INITIAL_PASSWORD=$(random_password)
    fi
    (umask 077 && printf '%s\n' "$OMBRIX_SERVER_INITIAL_PASSWORD" >"$PASSWORD_FILE" && : >"$LOGIN_PENDING_FILE")
    chmod 600 "$PASSWORD_FILE"
    export OMBRIX_SERVER_INITIAL_PASSWORD
elif [[ ! -e "$PASSWORD_FILE" ]]; then
    echo "The server's data predates $PASSWORD_FILE: log in as admin with the password" \
         "ombrix-server printed at its first start." >&2
fi

# The server's output goes to the terminal and to files of this run, where the script
# reads the port it listens on and whether admin logged in.
RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ombrix-run-client.XXXXXX")
exec {server_out}> >(tee "$RUN_DIR/server.out")
TEE_OUT_PID=$!
exec {server_err}> >(tee "$RUN_DIR/server.err" >&2)
TEE_ERR_PID=$!
"$SERVER" "$@" >&"$server_out" 2>&"$server_err" {server_out}>&- {server_err}>&- &
SERVER_PID=$!
exec {server_out}>&- {server_err}>&-
unset OMBRIX_SERVER_INITIAL_PASSWORD

# Wait until the server reports where it listens (port 0 picks one).
listening=
for ((tries = 0; ; ++tries)); do
    if listening=$(grep -m 1 '^Listening on ' "$RUN_DIR/server.out" 2>/dev/null); then
        break
    fi
    if ! kill -0 "$SERVER_PID" 2>/dev/null; then
        status=0
        wait "$SERVER_PID" || status=$?
        SERVER_PID=
        # --help and --version end the server at once, successfully.
        ((status != 0)) || exit 0
        fail "ombrix-server did not start (status $status); its message is above."
    fi
    ((tries < 3000)) || fail "ombrix-server has not reported listening after 300 s."
    sleep 0.1
done
PORT=${listening##*:}

CLIENT_ARGS=()
if [[ -e $LOGIN_PENDING_FILE && -s $PASSWORD_FILE ]]; then
    # Percent-encoded, byte by byte, for the URL's query; the client blanks it in its own
    # arguments once read.
    percent_encoded() {
        local LC_ALL=C
        local raw=$1 encoded= c hex i
        for ((i = 0; i < ${#raw}; ++i)); do
            c=${raw:i:1}
            case $c in
                [A-Za-z0-9._~-]) encoded+=$c ;;
                *) printf -v hex '%%%02X' "'$c"; encoded+=$hex ;;
            esac
        done
        printf '%s' "$encoded"
    }
    password=$(percent_encoded "$(head -n 1 "$PASSWORD_FILE")")
    CLIENT_ARGS+=("ombrix://command?action=login&host=localhost&port=$PORT&un=admin&pw=$password&profile=default")
    unset password
fi

# The client runs in the background, so that a signal to this script reaches it: the
# client ends, and then the server.
echo "Starting ombrix-client; ombrix-server stops when it ends."
signalled=0
trap 'signalled=1; [[ -z $CLIENT_PID ]] || kill -TERM "$CLIENT_PID" 2>/dev/null || true' TERM INT HUP
started=$SECONDS
"$CLIENT" "${CLIENT_ARGS[@]}" &
CLIENT_PID=$!
unset CLIENT_ARGS
client_status=0
wait "$CLIENT_PID" || client_status=$?
# A signal to this script ends the wait early; the client is still ending. (A second
# wait for an ended client gives its status again.)
while ((signalled)); do
    signalled=0
    client_status=0
    wait "$CLIENT_PID" || client_status=$?
done
trap - TERM INT HUP

if ((client_status != 0)); then
    fail "ombrix-client ended with status $client_status"
fi
# Where an ombrix-client runs already, a new one hands its command to it and ends at once,
# without connecting to this run's server.
if ((SECONDS - started < 10)) && ! grep -q ' Connection .* opened$' "$RUN_DIR/server.err"; then
    echo "ombrix-client handed its command to the ombrix-client that was running already and" \
         "ended. That client is not served by the ombrix-server of this run, which stops now."
fi
