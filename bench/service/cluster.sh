#!/usr/bin/env bash
# The service scaled out: 1, 2 and 3 instances on PostgreSQL behind nginx (scripts/cluster.sh)
# against one instance on its embedded SQLite file, under a visitor's mixed load and under the
# login storm (carga.py: every visitor from its own loopback address, signing in to its own account).
#
#   bench/service/cluster.sh [path/to/telvarion-service]
#
# Environment: DURACION (seconds per run, 15), VISITANTES (64 for the mix), TORMENTA (200
# visitors signing in). Everything listens on loopback only and is removed on exit.
set -euo pipefail

RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
SERVICIO=$(realpath "${1:-$RAIZ/build/release/service/telvarion-service}")
DURACION=${DURACION:-15}
VISITANTES=${VISITANTES:-64}
TORMENTA=${TORMENTA:-200}
CORREO='carga{n}@ejemplo.com'  # carga.py puts each visitor's number in place of {n}
CLAVE=Visita#2026
export TELVARION_ADMIN_PASSWORD='Banco#2026'
[ -x "$SERVICIO" ] || { echo "No encuentro el servicio en $SERVICIO; compílalo primero." >&2; exit 1; }

TMP=$(mktemp -d /tmp/telvarion-bench-cluster.XXXXXX)
chmod 711 "$TMP"  # the cluster's database server runs as nobody under root
PID=""
limpiar() {
  [ -n "$PID" ] && { kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; }
  rm -rf "$TMP"
}
trap limpiar EXIT
trap 'exit 130' INT TERM

# Simulated visitor n's account, registered from the loopback address carga.py gives it (one
# registration per address, within each address's registration budget).
crear_visitante() {  # origen carpeta-de-correo n
  local correo=carga$3@ejemplo.com
  local ip=127.$((1 + $3 / 62500)).$((($3 / 250) % 250)).$((1 + $3 % 250))
  curl -sf --interface "$ip" --data-urlencode "Nombre=Carga" --data-urlencode "Email=$correo" \
    --data-urlencode "Contrasena=$CLAVE" --data "id_pais=1&id_departamento=1&id_municipio=1" "$1/api/registro" >/dev/null
  local codigo
  codigo=$(grep -l "To: $correo" "$2"/*.eml | sort | tail -1 | xargs sed -n '/^\r$/,$p' | grep -o '\b[0-9]\{6\}\b' | head -1)
  curl -sf --interface "$ip" --data-urlencode "Email=$correo" --data "codigo=$codigo" "$1/api/registro/verificar" >/dev/null
}
export -f crear_visitante
export CLAVE

crear_visitantes() {  # origen carpeta-de-correo
  local total=$((VISITANTES > TORMENTA ? VISITANTES : TORMENTA))
  seq 0 $((total - 1)) | xargs -P 8 -I{} bash -c 'crear_visitante "$@"' _ "$1" "$2" {}
}

medir() {  # etiqueta puerto
  local mixta tormenta
  mixta=$(python3 "$RAIZ/bench/service/carga.py" "$2" mixta "$DURACION" "$VISITANTES" "$CORREO" "$CLAVE")
  tormenta=$(python3 "$RAIZ/bench/service/carga.py" "$2" tormenta "$DURACION" "$TORMENTA" "$CORREO" "$CLAVE")
  read -r m_rps m_p50 m_p99 m_no _ _ <<<"$mixta"
  read -r t_rps t_p50 t_p99 t_no l_p50 l_p99 <<<"$tormenta"
  printf '%-34s | %7s/s p50 %6s ms p99 %7s ms (%s refused) | %5s logins/s p50 %7s ms p99 %7s ms (%s refused); reads p50 %6s ms p99 %7s ms\n' \
    "$1" "$m_rps" "$m_p50" "$m_p99" "$m_no" "$t_rps" "$t_p50" "$t_p99" "$t_no" "$l_p50" "$l_p99"
}

echo "$(nproc) núcleos, carga media $(cut -d' ' -f1 /proc/loadavg); $DURACION s por prueba; mixta: $VISITANTES visitantes; tormenta: $TORMENTA."

# --- one instance on SQLite --------------------------------------------------------------------
"$SERVICIO" --port 0 --data "$TMP/sqlite" >"$TMP/sqlite.log" 2>&1 &
PID=$!
until grep -q "escuchando en" "$TMP/sqlite.log" 2>/dev/null; do sleep 0.1; done
PUERTO=$(grep -o 'http://127.0.0.1:[0-9]*' "$TMP/sqlite.log" | head -1 | sed 's/.*://')
crear_visitantes "http://127.0.0.1:$PUERTO" "$TMP/sqlite/outbox"
medir "1 instancia, SQLite, sin nginx" "$PUERTO"
kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""

# --- 1, 2, 3 instances on PostgreSQL behind nginx ---------------------------------------------------
for n in 1 2 3; do
  bash "$RAIZ/scripts/cluster.sh" --instances "$n" --service "$SERVICIO" --state "$TMP/cluster$n" >"$TMP/cluster$n.log" 2>&1 &
  PID=$!
  until [ -f "$TMP/cluster$n/origen" ]; do kill -0 "$PID" || { cat "$TMP/cluster$n.log"; exit 1; }; sleep 0.2; done
  ORIGEN=$(cat "$TMP/cluster$n/origen")
  crear_visitantes "$ORIGEN" "$TMP/cluster$n/datos/outbox"
  medir "$n instancia(s), PostgreSQL, nginx" "${ORIGEN##*:}"
  kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""
done
