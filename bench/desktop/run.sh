#!/usr/bin/env bash
# Peak resident memory of the desktop program over the whole visitor journey of the demo script,
# against a throwaway reference service on loopback.
#
#   bench/desktop/run.sh [path/to/telvarion-service]
set -euo pipefail

RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
SERVICIO=${1:-$RAIZ/build/bench/service/telvarion-service}
PROGRAMA=$(dirname "$SERVICIO")/../desktop/telvarion
[ -x "$SERVICIO" ] && [ -x "$PROGRAMA" ] || { echo "Compile primero el servicio y el programa." >&2; exit 1; }

TMP=$(mktemp -d /tmp/telvarion-bench-desktop.XXXXXX)
TELVARION_ADMIN_PASSWORD='Banco#2026' "$SERVICIO" --data "$TMP/servicio" --port 0 >"$TMP/servicio.log" 2>&1 &
PID=$!
trap 'kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null || true; rm -rf "$TMP"' EXIT
for _ in $(seq 100); do grep -q "escuchando en" "$TMP/servicio.log" && break; sleep 0.1; done
ORIGEN=$(grep -oE 'http://127\.0\.0\.1:[0-9]+' "$TMP/servicio.log" | head -n 1)
bash "$RAIZ/scripts/demo.sh" "$PROGRAMA" "$ORIGEN" "$TMP" | grep -E "memoria|terminada"
