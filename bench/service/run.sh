#!/usr/bin/env bash
# Load figures of the reference service on loopback, next to nginx serving the same catalogue
# body as a static file (the ceiling for a JSON answer on this machine).
#
#   bench/service/run.sh [path/to/telvarion-service]
#
# Then the three attacks of one hostile client (ranges, slow heads, endless heads), each while an
# ordinary client is timed and the service's memory watched (ataques.py).
#
# Environment: DURACION (default 10s per run), CONEXIONES (32), HILOS_WRK (4),
# FASE_ATAQUE (seconds per attack, 15).
# Everything listens on 127.0.0.1 only and is removed on exit.
set -euo pipefail

RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
SERVICIO=${1:-$RAIZ/build/service/service/telvarion-service}
DURACION=${DURACION:-10s}
CONEXIONES=${CONEXIONES:-32}
HILOS_WRK=${HILOS_WRK:-4}
CLAVE_ADMIN=${TELVARION_BENCH_ADMIN_PASSWORD:-'Banco#2026'}  # the throwaway benchmark instance's administrator

for herramienta in wrk nginx curl python3; do
  command -v "$herramienta" >/dev/null || { echo "Falta $herramienta (scripts/install-deps.sh lo instala)." >&2; exit 1; }
done
[ -x "$SERVICIO" ] || { echo "No encuentro el servicio en $SERVICIO; compílalo primero." >&2; exit 1; }

TMP=$(mktemp -d /tmp/telvarion-bench.XXXXXX)
PIDS=()
limpiar() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$TMP"
}
trap limpiar EXIT
trap 'exit 130' INT TERM

puerto_libre() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

esperar_linea() {  # archivo patrón segundos
  local limite=$((SECONDS + $3))
  until grep -q "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $limite ] || { echo "El proceso no arrancó a tiempo; mira $1" >&2; cat "$1" >&2; exit 1; }
    sleep 0.1
  done
}

# --- the service, on a fresh data folder -----------------------------------------------------
TELVARION_ADMIN_PASSWORD="$CLAVE_ADMIN" "$SERVICIO" --host 127.0.0.1 --port 0 --data "$TMP/datos" \
  >"$TMP/servicio.out" 2>"$TMP/servicio.log" &
PIDS+=($!)
esperar_linea "$TMP/servicio.out" "escuchando en" 30
PUERTO=$(grep -o 'http://127.0.0.1:[0-9]*' "$TMP/servicio.out" | head -1 | sed 's/.*://')
ORIGEN="http://127.0.0.1:$PUERTO"

TOKEN=$(curl -sf --data-urlencode 'Email=admin@telvarion.local' --data-urlencode "Contrasena=$CLAVE_ADMIN" \
  "$ORIGEN/api/login" | python3 -c 'import json, sys; print(json.load(sys.stdin)["token"])')
ID=$(curl -sf "$ORIGEN/api/personajes" | python3 -c 'import json, sys; print(json.load(sys.stdin)["personajes"][0]["Id"])')

cat >"$TMP/progreso.lua" <<LUA
wrk.method = "POST"
wrk.body = "id_personaje=$ID"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Accept"] = "application/json"
wrk.headers["Authorization"] = "Bearer $TOKEN"
LUA

# --- nginx with the same body ----------------------------------------------------------------
mkdir -p "$TMP/www" "$TMP/nginx"
curl -sf "$ORIGEN/api/personajes" >"$TMP/www/personajes.json"
chmod 755 "$TMP" "$TMP/www"
chmod 644 "$TMP/www/personajes.json"
PUERTO_NGINX=$(puerto_libre)
cat >"$TMP/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $TMP/nginx/nginx.pid;
error_log $TMP/nginx/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $TMP/nginx/body;
  proxy_temp_path $TMP/nginx/proxy;
  fastcgi_temp_path $TMP/nginx/fastcgi;
  uwsgi_temp_path $TMP/nginx/uwsgi;
  scgi_temp_path $TMP/nginx/scgi;
  server {
    listen 127.0.0.1:$PUERTO_NGINX;
    location = /api/personajes { default_type "application/json; charset=utf-8"; alias $TMP/www/personajes.json; }
  }
}
CONF
nginx -p "$TMP/nginx" -c "$TMP/nginx.conf" 2>"$TMP/nginx/arranque.log" &
PIDS+=($!)
for _ in $(seq 1 100); do curl -sf "http://127.0.0.1:$PUERTO_NGINX/api/personajes" >/dev/null && break; sleep 0.1; done

# --- runs ------------------------------------------------------------------------------------
a_ms() {  # "812.00us" | "3.41ms" | "1.02s" -> milliseconds
  awk -v v="$1" 'BEGIN {
    n = v + 0
    if (v ~ /us$/) n = n / 1000; else if (v ~ /ms$/) n = n; else if (v ~ /s$/) n = n * 1000
    printf "%.2f", n }'
}

medir() {  # nombre url [script]
  local salida="$TMP/wrk-$1.txt"
  local extra=()
  [ -n "${3:-}" ] && extra=(-s "$3")
  wrk -t1 -c4 -d2s "${extra[@]}" "$2" >/dev/null 2>&1 || true  # warm-up
  timeout 120 wrk -t"$HILOS_WRK" -c"$CONEXIONES" -d"$DURACION" --latency "${extra[@]}" "$2" >"$salida"
  local rps p99 errores
  rps=$(awk '/^Requests\/sec:/ { print $2 }' "$salida")
  p99=$(a_ms "$(awk '$1 == "99%" { print $2 }' "$salida")")
  errores=$(awk '/Non-2xx or 3xx responses:/ { print $5 }' "$salida")
  echo "$1 $rps $p99 ${errores:-0}"
}

echo "Midiendo ($DURACION por prueba, $CONEXIONES conexiones, $HILOS_WRK hilos de wrk, $(nproc) núcleos)..."
read -r _ N_RPS N_P99 N_ERR < <(medir nginx "http://127.0.0.1:$PUERTO_NGINX/api/personajes")
read -r _ G_RPS G_P99 G_ERR < <(medir get "$ORIGEN/api/personajes")
read -r _ P_RPS P_P99 P_ERR < <(medir post "$ORIGEN/api/progreso" "$TMP/progreso.lua")

proporcion() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
printf '\n%-44s %12s %10s %10s %8s\n' "prueba" "peticiones/s" "p99 (ms)" "vs nginx" "no-2xx"
printf '%-44s %12s %10s %10s %8s\n' "nginx, GET personajes (archivo estático)" "$N_RPS" "$N_P99" "1.00" "$N_ERR"
printf '%-44s %12s %10s %10s %8s\n' "servicio, GET personajes" "$G_RPS" "$G_P99" "$(proporcion "$G_RPS" "$N_RPS")" "$G_ERR"
printf '%-44s %12s %10s %10s %8s\n' "servicio, POST progreso (escaneo repetido)" "$P_RPS" "$P_P99" "$(proporcion "$P_RPS" "$N_RPS")" "$P_ERR"
echo "Cuerpo de GET personajes: $(wc -c <"$TMP/www/personajes.json") bytes."

# --- attacks -----------------------------------------------------------------------------------
echo
echo "Ataques de un cliente hostil contra el servicio:"
python3 "$RAIZ/bench/service/ataques.py" "$PUERTO" "${PIDS[0]}" Patasola.png "${FASE_ATAQUE:-15}"
