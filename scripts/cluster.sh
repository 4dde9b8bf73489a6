#!/usr/bin/env bash
# A local cluster of the reference web service: a throwaway PostgreSQL server, N instances of
# the service on its one database, and nginx in front of them as the load balancer, all on
# loopback. Instances that die are started again on their port, and the database server two
# seconds after it died (meanwhile the instances answer 503). Everything stops, and the
# throwaway data goes, when this script ends (Ctrl-C).
#
#   bash scripts/cluster.sh [--instances N] [--port P] [--service PROGRAMA] [--state DIR]
#
# --instances  how many instances (default 3)
# --port       nginx's port (default: a free one)
# --service    the telvarion-service program to run (default: built here in Release)
# --state      the folder for the cluster's files (default: a new one under /tmp); it holds
#              origen (the URL), instancias/N.puerto and N.pid, and the logs
set -euo pipefail
cd "$(dirname "$0")/.."

INSTANCES=3
PORT=""
SERVICE=""
STATE=""
while [ $# -gt 0 ]; do
  case "$1" in
    --instances) INSTANCES=$2; shift 2 ;;
    --port) PORT=$2; shift 2 ;;
    --service) SERVICE=$2; shift 2 ;;
    --state) STATE=$2; shift 2 ;;
    *) echo "Opción desconocida: $1" >&2; exit 2 ;;
  esac
done
case "$INSTANCES" in ''|*[!0-9]*|0) echo "--instances debe ser un número mayor que 0." >&2; exit 2 ;; esac

if [ -z "$SERVICE" ]; then
  bash scripts/install-deps.sh
  BUILD=build/release
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTELVARION_TESTS=OFF -DTELVARION_BENCH=OFF >/dev/null
  cmake --build "$BUILD" -j"$(nproc)" --target telvarion-service
  SERVICE=$BUILD/service/telvarion-service
fi
SERVICE=$(realpath "$SERVICE")

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$PGBIN/initdb" ] || { echo "No está el servidor PostgreSQL (/usr/lib/postgresql/*/bin); instálelo con scripts/install-deps.sh." >&2; exit 1; }
command -v nginx >/dev/null || { echo "No está nginx; instálelo con scripts/install-deps.sh." >&2; exit 1; }

[ -n "$STATE" ] || STATE=$(mktemp -d /tmp/telvarion-cluster-XXXXXX)
mkdir -p "$STATE/instancias" "$STATE/datos" "$STATE/pg" "$STATE/nginx"
STATE=$(realpath "$STATE")
chmod 711 "$STATE"
chmod 700 "$STATE/datos"

# initdb and the server refuse root: under root they run as nobody.
AS=()
if [ "$(id -u)" -eq 0 ]; then
  AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  chown nobody:nogroup "$STATE/pg"
  "${AS[@]}" test -w "$STATE/pg" || {
    echo "nobody no llega a $STATE/pg: elija con --state una carpeta bajo otra que cualquiera pueda atravesar (p. ej. /tmp)." >&2
    exit 1
  }
fi
PIDS=()
stop_all() {
  set +e
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for f in "$STATE"/instancias/*.pid; do [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null; done
  [ -f "$STATE/nginx/nginx.pid" ] && kill -QUIT "$(cat "$STATE/nginx/nginx.pid")" 2>/dev/null
  "${AS[@]}" "$PGBIN/pg_ctl" -D "$STATE/pg/datos" -m fast -w stop >/dev/null 2>&1
  wait 2>/dev/null
  rm -rf "$STATE"
}
trap stop_all EXIT
trap 'exit 0' INT TERM

"${AS[@]}" "$PGBIN/initdb" -D "$STATE/pg/datos" -A trust -U postgres -E UTF8 --locale=C >"$STATE/pg/initdb.log"
# Only a Unix socket in the cluster's folder: nothing listens on the network.
start_postgres() {
  "${AS[@]}" "$PGBIN/pg_ctl" -D "$STATE/pg/datos" -l "$STATE/pg/registro.log" -w \
    -o "-k $STATE/pg -c listen_addresses= -c max_connections=300" start >/dev/null
}
# A killed server may linger as a zombie until someone reaps it: that is not alive.
postgres_alive() {
  local pid state
  pid=$(head -1 "$STATE/pg/datos/postmaster.pid" 2>/dev/null) && [ -n "$pid" ] || return 1
  state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}
start_postgres
DATABASE="postgresql:///postgres?host=$STATE/pg&user=postgres"
echo "$DATABASE" >"$STATE/database"

export TELVARION_ADMIN_PASSWORD=${TELVARION_ADMIN_PASSWORD:-}
# One instance, on `port` (0 the first time: a free one, kept for its restarts).
start_instance() {
  local n=$1 port=$2 log="$STATE/instancias/$1.log"
  # nginx is every instance's one TCP client; with --trust-proxy an instance counts its
  # per-client limit by the forwarded address, so each visitor meets the same 32 as at nginx.
  "$SERVICE" --data "$STATE/datos" --database "$DATABASE" --port "$port" --trust-proxy \
    --max-connections 1000 >>"$log" 2>&1 &
  echo $! >"$STATE/instancias/$n.pid"
}
wait_for_port() {
  local n=$1 pid
  pid=$(cat "$STATE/instancias/$n.pid")
  for _ in $(seq 300); do
    local line
    line=$(grep -o "escuchando en http://127.0.0.1:[0-9]*" "$STATE/instancias/$n.log" 2>/dev/null | tail -1 || true)
    if [ -n "$line" ]; then echo "${line##*:}" >"$STATE/instancias/$n.puerto"; return 0; fi
    kill -0 "$pid" 2>/dev/null || { cat "$STATE/instancias/$n.log" >&2; echo "La instancia $n no arrancó." >&2; exit 1; }
    sleep 0.1
  done
  echo "La instancia $n no arrancó a tiempo." >&2; exit 1
}
# The first starts alone (it creates the schema and the first administrator), the rest together.
start_instance 1 0
wait_for_port 1
for n in $(seq 2 "$INSTANCES"); do start_instance "$n" 0; done
for n in $(seq 2 "$INSTANCES"); do wait_for_port "$n"; done

UPSTREAMS=""
# max_fails=0: an instance is never set aside. A dead one refuses at once and the request goes to
# the next; setting aside one whose answer was slow (a login queued behind hashing) would send
# its whole share to the others at once.
for n in $(seq "$INSTANCES"); do UPSTREAMS+="    server 127.0.0.1:$(cat "$STATE/instancias/$n.puerto") max_fails=0;"$'\n'; done
write_nginx_conf() {
  cat >"$STATE/nginx/nginx.conf" <<EOF
daemon off;
worker_processes 2;
$([ "$(id -u)" -eq 0 ] && echo "user nobody nogroup;")
pid $STATE/nginx/nginx.pid;
error_log $STATE/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $STATE/nginx/cuerpos;
  proxy_temp_path $STATE/nginx/proxy;
  fastcgi_temp_path $STATE/nginx/fastcgi;
  uwsgi_temp_path $STATE/nginx/uwsgi;
  scgi_temp_path $STATE/nginx/scgi;
  client_max_body_size 1m;
  # Each visitor's own connection limit, before the service applies its per-client rules.
  limit_conn_zone \$binary_remote_addr zone=porcliente:10m;
  upstream telvarion {
$UPSTREAMS    keepalive 64;
  }
  server {
    listen 127.0.0.1:$1;
    limit_conn porcliente 32;
    location / {
      proxy_pass http://telvarion;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header Host \$host;
      # Replaced, not appended: the last entry the instances trust is the address nginx saw.
      proxy_set_header X-Forwarded-For \$remote_addr;
      # A request no instance took (refused connection) goes to the next; one that reached an
      # instance is never sent twice.
      proxy_next_upstream error timeout;
      proxy_connect_timeout 2s;
    }
  }
}
EOF
}
start_nginx() {
  write_nginx_conf "$1"
  rm -f "$STATE/nginx/nginx.pid"
  nginx -c "$STATE/nginx/nginx.conf" -p "$STATE/nginx" >"$STATE/nginx/salida.log" 2>&1 &
  local pid=$!
  for _ in $(seq 50); do
    if grep -q "" "$STATE/nginx/nginx.pid" 2>/dev/null && kill -0 "$pid" 2>/dev/null; then PIDS+=("$pid"); return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
if [ -n "$PORT" ]; then
  start_nginx "$PORT" || { cat "$STATE/nginx/salida.log" >&2; exit 1; }
else
  # nginx cannot pick a free port itself: try random ones until one is free.
  for _ in $(seq 20); do
    PORT=$((20000 + RANDOM % 40000))
    start_nginx "$PORT" && break
    PORT=""
  done
  [ -n "$PORT" ] || { cat "$STATE/nginx/salida.log" >&2; exit 1; }
fi

echo "http://127.0.0.1:$PORT" >"$STATE/origen"
echo "Clúster de Telvarion en http://127.0.0.1:$PORT: $INSTANCES instancias sobre PostgreSQL, nginx delante."
echo "Archivos del clúster (registros, correos en datos/outbox): $STATE"
[ -n "$TELVARION_ADMIN_PASSWORD" ] || grep -h "Contraseña inicial" "$STATE"/instancias/*.log || true
echo "Ctrl-C lo detiene todo."

# Instances that die are started again, on their own port, so nginx finds them there.
PG_DOWN_SINCE=0
while true; do
  if postgres_alive; then
    PG_DOWN_SINCE=0
  elif [ "$PG_DOWN_SINCE" -eq 0 ]; then
    PG_DOWN_SINCE=$SECONDS
  elif [ $((SECONDS - PG_DOWN_SINCE)) -ge 2 ]; then
    # Backends of the dead server may hold its shared memory a moment longer: try again later.
    start_postgres 2>/dev/null && PG_DOWN_SINCE=0 || true
  fi
  for n in $(seq "$INSTANCES"); do
    if ! kill -0 "$(cat "$STATE/instancias/$n.pid")" 2>/dev/null; then
      wait "$(cat "$STATE/instancias/$n.pid")" 2>/dev/null || true
      start_instance "$n" "$(cat "$STATE/instancias/$n.puerto")"
    fi
  done
  sleep 0.2
done
