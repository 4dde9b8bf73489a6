#!/usr/bin/env bash
# Peak resident memory of the desktop program while the administrator opens the visitor list of
# a park with 100,000 visitors, searches it, empties the search and flings the whole list to its
# end; against a throwaway reference service on loopback, seeded through its database.
#
#   bench/desktop/visitantes.sh [path/to/telvarion-service [path/to/telvarion ...]]
#
# Each program given is measured in turn against the same service (the figures of two builds
# side by side); by default the one beside the service.
set -euo pipefail

RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
SERVICIO=${1:-$RAIZ/build/bench/service/telvarion-service}
shift || true
PROGRAMAS=("$@")
[ ${#PROGRAMAS[@]} -gt 0 ] || PROGRAMAS=("$(dirname "$SERVICIO")/../desktop/telvarion")
CUANTOS=100000
CONTRASENA='Banco#2026'
[ -x "$SERVICIO" ] || { echo "Compile primero el servicio." >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "Falta sqlite3 (scripts/install-deps.sh lo instala)." >&2; exit 1; }

TMP=$(mktemp -d /tmp/telvarion-bench-visitantes.XXXXXX)
TELVARION_ADMIN_PASSWORD="$CONTRASENA" "$SERVICIO" --data "$TMP/servicio" --port 0 >"$TMP/servicio.log" 2>&1 &
PID=$!
trap 'kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null || true; rm -rf "$TMP"' EXIT
for _ in $(seq 100); do grep -q "escuchando en" "$TMP/servicio.log" && break; sleep 0.1; done
ORIGEN=$(grep -oE 'http://127\.0\.0\.1:[0-9]+' "$TMP/servicio.log" | head -n 1)

# Verified visitors who have come in, each at its own time, a fifth of them named Lucía.
sqlite3 "$TMP/servicio/telvarion.db" >/dev/null <<SQL
PRAGMA busy_timeout = 10000;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $CUANTOS)
INSERT INTO usuarios(nombre, email, hash, rol, verificado, creado, ultimo_acceso)
SELECT (CASE i % 5 WHEN 0 THEN 'Lucía' WHEN 1 THEN 'José' WHEN 2 THEN 'Ana' WHEN 3 THEN 'Carmen' ELSE 'Andrés' END)
       || ' Pérez Gómez ' || i, 'visita' || i || '@ejemplo.co', 'x', 1, 1, 1767000000, 1767000000 + i FROM n;
SQL

LISTA="Administrador/Cuerpo/Pantallas/Visitantes"
for PROGRAMA in "${PROGRAMAS[@]}"; do
  [ -x "$PROGRAMA" ] || { echo "No existe el programa $PROGRAMA" >&2; exit 1; }
  coproc APP { exec "$PROGRAMA" --headless --server "$ORIGEN" --data "$TMP/app-$RANDOM" --script - 2>"$TMP/telvarion.log"; }
  order() {
    printf '%s\n' "$1" >&"${APP[1]}"
    local answer=""
    IFS= read -r -t 300 answer <&"${APP[0]}" || { echo "Telvarion no respondió a: $1" >&2; exit 1; }
    case "$answer" in *'"ok":true'*) ;; *) echo "Se detuvo en: $1: $answer" >&2; exit 1 ;; esac
  }
  inicio=$(date +%s.%N)
  order '{"cmd":"wait","scene":"Inicio sesion","timeout":30}'
  order '{"cmd":"type","path":"Lienzo/Contenido/GrupoCorreo/Correo","text":"admin@telvarion.local"}'
  order "{\"cmd\":\"type\",\"path\":\"Lienzo/Contenido/GrupoContrasena/Contrasena\",\"text\":\"$CONTRASENA\"}"
  order '{"cmd":"click","path":"Lienzo/Contenido/Entrar"}'
  order '{"cmd":"wait","scene":"Administrador","timeout":30}'
  order '{"cmd":"click","path":"Administrador/Cuerpo/Pestanas/Visitantes"}'
  order "{\"cmd\":\"wait\",\"text\":\"Visitas totales: $CUANTOS\",\"timeout\":300}"
  order "{\"cmd\":\"type\",\"path\":\"$LISTA/Buscador\",\"text\":\"lucía\"}"
  order "{\"cmd\":\"wait\",\"text\":\"Resultados: $((CUANTOS / 5))\",\"timeout\":300}"
  for _ in 1 2 3 4 5; do order '{"cmd":"key","key":"Backspace"}'; done
  order "{\"cmd\":\"wait\",\"text\":\"Resultados: $CUANTOS\",\"timeout\":300}"
  # The last visitor is the one who came in first. A build without the scroll order is measured
  # without the fling.
  final="sin ir al final: el programa no tiene la orden scroll"
  printf '%s\n' "{\"cmd\":\"scroll\",\"path\":\"$LISTA/Lista\",\"steps\":-1000000}" >&"${APP[1]}"
  IFS= read -r -t 300 respuesta <&"${APP[0]}"
  if [[ "$respuesta" == *'"ok":true'* ]]; then
    order '{"cmd":"wait","frames":5}'
    order '{"cmd":"wait","text":"José Pérez Gómez 1","timeout":30}'
    final="ir al final"
  fi
  PICO=$(awk '/^VmHWM:/ { printf "%.1f MB", $2 / 1024 }' "/proc/$APP_PID/status")
  fin=$(date +%s.%N)
  order '{"cmd":"quit"}'
  wait "$APP_PID" 2>/dev/null || true
  printf '%s: memoria residente máxima %s (abrir, buscar, vaciar la búsqueda, %s: %s s)\n' \
    "$PROGRAMA" "$PICO" "$final" "$(awk -v a="$inicio" -v b="$fin" 'BEGIN { printf "%.1f", b - a }')"
done
