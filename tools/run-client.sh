#!/usr/bin/env bash
# Installs what is missing, builds in release mode, starts the local ombrix-server on
# loopback (its default peer) and then the client; the server stops with the client.
# The first run hands the client a login to the demo organisation, so that the empty
# profile "default" is filled and logs in; later runs rely on the stored login.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

BUILD_DIR=${OMBRIX_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRIX_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

# The server's data folder: its --data-dir, else its default.
DATA_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/Ombrix/server"
PORT=7443
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
    case "${args[i]}" in
        --data-dir) DATA_DIR="${args[i + 1]:-$DATA_DIR}" ;;
        --data-dir=*) DATA_DIR="${args[i]#--data-dir=}" ;;
        --port) PORT="${args[i + 1]:-$PORT}" ;;
        --port=*) PORT="${args[i]#--port=}" ;;
    esac
done
PASSWORD_FILE="$DATA_DIR/run-client-password"

# A fresh server takes the demo password from the caller's environment, else a random
# one; it is kept, readable by the user only, beside the server's data.
FIRST_RUN=0
if [[ ! -e "$DATA_DIR/ombrix-server.sqlite" ]]; then
    FIRST_RUN=1
    mkdir -p "$DATA_DIR"
    chmod 700 "$DATA_DIR"
    if [[ -z "${OMBRIX_SERVER_INITIAL_PASSWORD:-}" ]]; then
        OMBRIX_SERVER_INITIAL_PASSWORD=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 20)
    fi
    (umask 077 && printf '%s\n' "$OMBRIX_SERVER_INITIAL_PASSWORD" >"$PASSWORD_FILE")
    chmod 600 "$PASSWORD_FILE"
    export OMBRIX_SERVER_INITIAL_PASSWORD
elif [[ ! -e "$PASSWORD_FILE" ]]; then
    echo "The server's data predates $PASSWORD_FILE: log in as admin with the password" \
         "ombrix-server printed at its first start." >&2
fi

"$BUILD_DIR/server/ombrix-server" "$@" &
SERVER_PID=$!
unset OMBRIX_SERVER_INITIAL_PASSWORD
trap 'kill -TERM "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null || true' EXIT

# Wait until the port answers.
for ((tries = 0; ; ++tries)); do
    kill -0 "$SERVER_PID" 2>/dev/null || { echo "ombrix-server did not start" >&2; exit 1; }
    if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
        break
    fi
    ((tries < 300)) || { echo "ombrix-server does not answer on port $PORT" >&2; exit 1; }
    sleep 0.1
done

CLIENT_ARGS=()
if ((FIRST_RUN)); then
    # Percent-encoded, byte by byte, for the URL's query; the client blanks it in its own
    # arguments once read.
    raw=$(head -n 1 "$PASSWORD_FILE")
    password=
    LC_ALL=C
    for ((i = 0; i < ${#raw}; ++i)); do
        c=${raw:i:1}
        case $c in
            [A-Za-z0-9._~-]) password+=$c ;;
            *) printf -v hex '%%%02X' "'$c"; password+=$hex ;;
        esac
    done
    unset LC_ALL
    CLIENT_ARGS+=("ombrix://command?action=login&host=localhost&port=$PORT&un=admin&pw=$password&profile=default")
fi

"$BUILD_DIR/app/ombrix-client" "${CLIENT_ARGS[@]}"
