#!/usr/bin/env bash
# One command for the whole app on this machine: installs what is missing, builds, starts the
# local reference web service on loopback (its demo content is created on first start) and the
# app against it: in a window when there is a display, otherwise headless through the demo
# script, whose screenshots and speech files it names at the end. The service stops with the app.
# TELVARION_JOBS caps the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTELVARION_TESTS=OFF -DTELVARION_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"${TELVARION_JOBS:-$(nproc)}"

DATA=${TELVARION_DATA:-data}
PORT=${TELVARION_PORT:-8787}
ORIGIN="http://127.0.0.1:$PORT"
mkdir -p "$DATA"
chmod 700 "$DATA"

# The first administrator is created with this password when the service's database is new.
if [ -z "${TELVARION_ADMIN_PASSWORD:-}" ] && [ ! -f "$DATA/servicio/telvarion.db" ]; then
  # 10 characters with a capital, small letters, digits and a symbol, as the service requires.
  LETTERS=$(head -c 512 /dev/urandom | LC_ALL=C tr -dc 'a-z')
  DIGITS=$(head -c 512 /dev/urandom | LC_ALL=C tr -dc '0-9')
  TELVARION_ADMIN_PASSWORD="Tv#${DIGITS:0:3}${LETTERS:0:4}"
fi
export TELVARION_ADMIN_PASSWORD=${TELVARION_ADMIN_PASSWORD:-}

"$BUILD/service/telvarion-service" --data "$DATA/servicio" --port "$PORT" >"$DATA/servicio.log" 2>&1 &
SERVICE=$!
trap 'kill "$SERVICE" 2>/dev/null; wait "$SERVICE" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "escuchando en" "$DATA/servicio.log" 2>/dev/null && break
  kill -0 "$SERVICE" 2>/dev/null || { cat "$DATA/servicio.log"; echo "El servicio no arrancó." >&2; exit 1; }
  sleep 0.1
done

echo
echo "Servicio web de referencia en $ORIGIN (datos en $DATA/servicio, correos en $DATA/servicio/outbox)."
if [ -n "$TELVARION_ADMIN_PASSWORD" ]; then
  echo "Administrador: admin@telvarion.local, contraseña: $TELVARION_ADMIN_PASSWORD"
else
  echo "Administrador: admin@telvarion.local, con la contraseña de su primer arranque"
  echo "  (para empezar de cero, borre $DATA/servicio)."
fi
echo

APP=("$BUILD/desktop/telvarion" --server "$ORIGIN" --data "$DATA/app")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Telvarion se abre en una ventana; ciérrela para terminar."
  "${APP[@]}" "$@"
else
  echo "No hay pantalla: Telvarion se ejecuta sin ventana con el guion de demostración."
  bash scripts/demo.sh "$BUILD/desktop/telvarion" "$ORIGIN" "$DATA"
fi
