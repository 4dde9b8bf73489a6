#!/usr/bin/env bash
# The packages tried from outside, as a park's IT would (run by `bash scripts/package.sh --check`):
# in a fresh minimal Debian 12 root made here with debootstrap, `apt-get install` of both .deb
# files with their dependencies; the unit checked by systemd-analyze; the service started the way
# the unit starts it, answering; the installed program's headless demo journey against it; an
# upgrade that keeps the settings and the data; a purge that leaves only the kept data. Then the
# arm64 packages: their programs ELF aarch64, running and passing their tests under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."

MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
OUT=$PWD/build/packages
CHECK=$PWD/build/check
BASE=$CHECK/base
ROOT=$CHECK/root
ARM64_ROOT=$PWD/build/arm64/root
UNIT=/lib/systemd/system/telvarion-service.service
SETTINGS=/etc/telvarion-service
# The unit's exposure by `systemd-analyze security --offline=yes` must stay at or under this, in
# tenths as systemd counts them: 20 is 2.0 on its scale from 0 (locked down) to 10 ("OK" is
# under 2.0 there).
SECURITY_THRESHOLD=${SECURITY_THRESHOLD:-20}

say() { printf '\n== %s\n' "$*"; }
fail() { echo "COMPROBACIÓN FALLIDA: $*" >&2; exit 1; }
ok() { echo "  bien: $*"; }
skip() { echo "package.sh --check: se omite la comprobación: $*"; exit 0; }
in_root() { chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }

[ "$(id -u)" -eq 0 ] || skip "hace falta ser root para crear la raíz de Debian (chroot)."
chroot / /bin/true 2>/dev/null || skip "este entorno no permite chroot."
unshare --mount true 2>/dev/null || skip "este entorno no permite montar /proc en una raíz."

PACKAGES=("$OUT"/telvarion_*_amd64.deb "$OUT"/telvarion-service_*_amd64.deb)
[ -f "${PACKAGES[0]}" ] && [ -f "${PACKAGES[1]}" ] || { ARCH=amd64 bash scripts/package.sh; PACKAGES=("$OUT"/telvarion_*_amd64.deb "$OUT"/telvarion-service_*_amd64.deb); }
command -v debootstrap >/dev/null && command -v desktop-file-validate >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap desktop-file-utils >/dev/null

SERVICE_PID=""
cleanup() {
  [ -n "$SERVICE_PID" ] && kill "$SERVICE_PID" 2>/dev/null && wait "$SERVICE_PID" 2>/dev/null
  for m in "$ROOT/dev/pts" "$ROOT/dev" "$ROOT/proc"; do mountpoint -q "$m" && umount -l "$m"; done
  return 0
}
trap cleanup EXIT

# --- A fresh Debian 12 -------------------------------------------------------------------------
if [ ! -f "$BASE/.telvarion-base" ]; then
  say "Debian 12 mínima en $BASE (debootstrap, solo la primera vez)"
  rm -rf "$BASE"
  mkdir -p "$CHECK"
  debootstrap --variant=minbase bookworm "$BASE" "$MIRROR" > "$CHECK/debootstrap.log" 2>&1 ||
    { tail -n 20 "$CHECK/debootstrap.log"; skip "debootstrap no pudo crear la raíz (registro: $CHECK/debootstrap.log)."; }
  touch "$BASE/.telvarion-base"
fi
say "Raíz nueva en $ROOT, copiada de la mínima"
rm -rf "$ROOT"
cp -a "$BASE" "$ROOT"
rm -f "$ROOT/.telvarion-base"
mount -t proc proc "$ROOT/proc"
mount --bind /dev "$ROOT/dev"
mount --bind /dev/pts "$ROOT/dev/pts"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
in_root apt-get update -qq
# systemd-analyze comes with systemd and reads the unit's manual page with man: both are there
# before the packages, so they count as the system's.
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends systemd man-db >/dev/null

listing() {
  in_root find / -xdev \( -path /proc -o -path /dev -o -path /sys -o -path /run -o -path /tmp \) -prune -o -print | sort
}
listing > "$CHECK/antes.txt"

# --- Install -----------------------------------------------------------------------------------
say "apt-get install de ${PACKAGES[*]##*/}"
mkdir -p "$ROOT/tmp/paquetes"
cp "${PACKAGES[@]}" "$ROOT/tmp/paquetes/"
(cd "$ROOT/tmp/paquetes" && DEBIAN_FRONTEND=noninteractive chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  sh -c "cd /tmp/paquetes && apt-get install -y -q --no-install-recommends ./*.deb" > "$CHECK/instalacion.log" 2>&1) ||
  { tail -n 30 "$CHECK/instalacion.log"; fail "apt-get install"; }
grep -E "^(Setting up|Configurando) " "$CHECK/instalacion.log" | wc -l | xargs printf '  %s paquetes configurados\n'
for p in telvarion telvarion-service; do
  in_root dpkg-query -W -f='${Status} ${Version}\n' "$p" | grep -q "install ok installed" || fail "$p no quedó instalado"
done
ok "los dos paquetes y sus dependencias instalados"

uid=$(in_root getent passwd telvarion-service | cut -d: -f3)
[ -n "$uid" ] && [ "$uid" -lt 1000 ] || fail "no hay usuario del sistema telvarion-service"
[ "$(in_root stat -c "%U %a" /var/lib/telvarion-service)" = "telvarion-service 700" ] || fail "la carpeta de datos no es del servicio (0700)"
for secret in admin-password smtp-password pgpass; do
  [ "$(in_root stat -c "%U %a" "$SETTINGS/$secret")" = "root 600" ] || fail "$secret no es de root (0600)"
done
ok "usuario del sistema $uid, datos en /var/lib/telvarion-service (0700), contraseñas en $SETTINGS (root, 0600)"
for f in /usr/bin/telvarion /usr/bin/telvarion-service "/usr/share/telvarion/scenes/Inicio sesion.json" \
         /usr/share/telvarion/deployment/demo.json /usr/share/applications/telvarion.desktop \
         /usr/share/icons/hicolor/scalable/apps/telvarion.svg /usr/share/man/man1/telvarion.1.gz \
         /usr/share/man/man8/telvarion-service.8.gz "$UNIT" "$SETTINGS/telvarion-service.conf"; do
  [ -e "$ROOT$f" ] || fail "falta $f"
done
desktop-file-validate "$ROOT/usr/share/applications/telvarion.desktop" || fail "la entrada .desktop no es válida"
in_root telvarion --help | grep -q -- "--headless" || fail "telvarion --help"
in_root telvarion-service --help | grep -q -- "--trust-proxy" || fail "telvarion-service --help"
ok "programas, recursos, entrada .desktop, icono, páginas de manual y ajustes en su sitio"

# --- The unit ----------------------------------------------------------------------------------
say "systemd-analyze verify y security --offline=yes (umbral $SECURITY_THRESHOLD décimas)"
in_root systemd-analyze verify "$UNIT" || fail "systemd-analyze verify"
ok "systemd-analyze verify sin quejas"
in_root systemd-analyze security --offline=yes --threshold="$SECURITY_THRESHOLD" "$UNIT" > "$CHECK/seguridad.txt" 2>&1 ||
  { cat "$CHECK/seguridad.txt"; fail "la exposición pasa de $SECURITY_THRESHOLD décimas"; }
grep "Overall exposure level" "$CHECK/seguridad.txt" | sed 's/^/  /'

# --- The service, started as the unit starts it ------------------------------------------------
# No systemd runs as PID 1 here, so its part is done by hand from the installed unit: its user
# and group, its environment file, its credentials in a folder of their own given as
# $CREDENTIALS_DIRECTORY, its umask and its command line, expanded as systemd expands it.
unit_values() { sed -n "s/^$1=//p" "$ROOT$UNIT"; }

declare -A SETTING
read_environment_file() {
  local line key value
  SETTING=()
  while IFS= read -r line || [ -n "$line" ]; do
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    key=${line%%=*}
    value=${line#*=}
    [[ "$value" =~ ^\"(.*)\"$ ]] && value=${BASH_REMATCH[1]}
    SETTING[$key]=$value
  done < "$ROOT$1"
}

# ExecStart's words: ${NAME} is one argument, $NAME its value split at blanks, others literal.
command_line() {
  local word
  ARGS=()
  for word in $(unit_values ExecStart); do
    if [[ "$word" =~ ^\$\{([A-Za-z_][A-Za-z0-9_]*)\}$ ]]; then
      ARGS+=("${SETTING[${BASH_REMATCH[1]}]-}")
    elif [[ "$word" =~ ^\$([A-Za-z_][A-Za-z0-9_]*)$ ]]; then
      # shellcheck disable=SC2206
      ARGS+=(${SETTING[${BASH_REMATCH[1]}]-})
    elif [[ "$word" == *'$'* ]]; then
      fail "ExecStart tiene una forma que esta comprobación no sabe expandir: $word"
    else
      ARGS+=("$word")
    fi
  done
}

start_service() {
  local user group credentials=/run/credentials/telvarion-service.service entry
  user=$(unit_values User)
  group=$(unit_values Group)
  read_environment_file "$(unit_values EnvironmentFile)"
  rm -rf "${ROOT:?}$credentials"
  install -d -m 0500 -o "$uid" "$ROOT$credentials"
  while IFS= read -r entry; do
    install -m 0400 -o "$uid" "$ROOT${entry#*:}" "$ROOT$credentials/${entry%%:*}"
  done < <(unit_values LoadCredential)
  command_line
  local environment=(PATH=/usr/local/bin:/usr/bin:/bin USER="$user" LOGNAME="$user" HOME=/var/lib/telvarion-service
                     CREDENTIALS_DIRECTORY="$credentials") key
  for key in "${!SETTING[@]}"; do environment+=("$key=${SETTING[$key]}"); done
  # The unit's own Environment= lines, with %d, the credentials folder, expanded.
  while IFS= read -r entry; do environment+=("${entry//%d/$credentials}"); done < <(unit_values Environment)
  : > "$CHECK/servicio.log"
  (umask "$(unit_values UMask)" && exec chroot --userspec="$user:$group" "$ROOT" /usr/bin/env -i "${environment[@]}" "${ARGS[@]}") \
    >> "$CHECK/servicio.log" 2>&1 &
  SERVICE_PID=$!
  for _ in $(seq 100); do
    grep -q "escuchando en" "$CHECK/servicio.log" && break
    kill -0 "$SERVICE_PID" 2>/dev/null || { cat "$CHECK/servicio.log"; fail "el servicio no arrancó"; }
    sleep 0.1
  done
  grep -q "escuchando en" "$CHECK/servicio.log" || fail "el servicio no dijo que escuchaba"
  ORIGIN=$(grep -o "escuchando en http://[0-9.]*:[0-9]*" "$CHECK/servicio.log" | cut -d' ' -f3)
}

stop_service() {
  kill "$SERVICE_PID" && wait "$SERVICE_PID" || true
  SERVICE_PID=""
}

# The administrator signs in with the password the unit handed over as a credential.
admin_signs_in() {
  local password_file=$CHECK/contrasena
  (umask 077 && printf '%s' "$(cat "$ROOT$SETTINGS/admin-password")" > "$password_file")
  curl -s "$ORIGIN/api/login" --data-urlencode "Email=admin@telvarion.local" --data-urlencode "Contrasena@$password_file" |
    grep -q '"status" *: *"OK"' || { rm -f "$password_file"; fail "el administrador no pudo entrar con la credencial"; }
  rm -f "$password_file"
}

# Port 0 in the settings makes the service pick a free one (this machine may have 8787 taken).
say "Configuración: PORT=0 en $SETTINGS/telvarion-service.conf; arranque como la unidad"
sed -i "s/^PORT=.*/PORT=0/" "$ROOT$SETTINGS/telvarion-service.conf"
start_service
echo "  $(grep "escuchando en" "$CHECK/servicio.log")"
curl -sf "$ORIGIN/api/paises" | grep -q '"Colombia"' || fail "GET /api/paises no respondió con los países"
ok "GET /api/paises responde como usuario $(unit_values User) en el puerto configurado"
grep -qF "$(cat "$ROOT$SETTINGS/admin-password")" "$CHECK/servicio.log" && fail "la contraseña del administrador quedó en el registro"
admin_signs_in
ok "el administrador entra con la contraseña de LoadCredential, que no aparece en el registro"

# --- The installed program, headless, through the demo journey ---------------------------------
say "El programa instalado recorre la demostración sin ventana contra el servicio instalado"
cat > "$CHECK/telvarion-en-la-raiz" <<EOF
#!/usr/bin/env bash
# The installed program inside the root; the demo's folders, given as host paths, become the root's.
args=()
for a in "\$@"; do args+=("\${a#$ROOT}"); done
exec chroot "$ROOT" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp/demo /usr/bin/telvarion "\${args[@]}"
EOF
chmod +x "$CHECK/telvarion-en-la-raiz"
DEMO=$ROOT/tmp/demo
rm -rf "$DEMO"
mkdir -p "$DEMO"
ln -s ../../var/lib/telvarion-service "$DEMO/servicio"
bash scripts/demo.sh "$CHECK/telvarion-en-la-raiz" "$ORIGIN" "$DEMO" > "$CHECK/demo.log" 2>&1 || { tail -n 20 "$CHECK/demo.log"; fail "la demostración"; }
shots=$(find "$DEMO" -name '*.png' | wc -l)
voices=$(find "$DEMO" -name '*.wav' | wc -l)
[ "$shots" -ge 5 ] && [ "$voices" -ge 1 ] || fail "la demostración dejó $shots capturas y $voices archivos de voz"
ok "demostración completa: $shots capturas, $voices archivos de voz (fuentes, voz y recursos instalados)"

# --- Upgrade -----------------------------------------------------------------------------------
say "Actualización a una versión mayor de los mismos paquetes"
stop_service
NEWER=$CHECK/nuevos
rm -rf "$NEWER"
mkdir -p "$NEWER"
for deb in "${PACKAGES[@]}"; do
  tree=$NEWER/$(basename "$deb" .deb)
  dpkg-deb -R "$deb" "$tree"
  sed -i 's/^Version: .*/&+1/' "$tree/DEBIAN/control"
  dpkg-deb -b --root-owner-group "$tree" "$ROOT/tmp/paquetes/" >/dev/null
  rm -rf "$tree"
done
password_before=$(md5sum < "$ROOT$SETTINGS/admin-password")
(DEBIAN_FRONTEND=noninteractive chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  sh -c 'cd /tmp/paquetes && apt-get install -y -q --no-install-recommends ./*+1_amd64.deb' > "$CHECK/actualizacion.log" 2>&1) ||
  { tail -n 30 "$CHECK/actualizacion.log"; fail "la actualización"; }
in_root dpkg-query -W -f='${Version}\n' telvarion-service | grep -q '+1$' || fail "no se actualizó"
grep -q "^PORT=0$" "$ROOT$SETTINGS/telvarion-service.conf" || fail "la actualización perdió el ajuste del puerto"
[ "$(md5sum < "$ROOT$SETTINGS/admin-password")" = "$password_before" ] || fail "la actualización cambió admin-password"
start_service
admin_signs_in
curl -sf "$ORIGIN/api/personajes" | grep -q 'Mohan.png' || fail "tras la actualización faltan los personajes"
ok "versión $(in_root dpkg-query -W -f='${Version}' telvarion-service): ajustes, contraseña y datos intactos"
stop_service

# --- Purge -------------------------------------------------------------------------------------
say "Purga: solo quedan los datos del servicio y su usuario (README)"
(DEBIAN_FRONTEND=noninteractive chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  sh -c 'apt-get purge -y -q telvarion telvarion-service && apt-get autoremove --purge -y -q' > "$CHECK/purga.log" 2>&1) ||
  { tail -n 30 "$CHECK/purga.log"; fail "la purga"; }
rm -rf "$ROOT/tmp/paquetes" "$DEMO"
listing > "$CHECK/despues.txt"
# What apt and dpkg keep of their own work is theirs, not the packages'.
left=$(comm -13 "$CHECK/antes.txt" "$CHECK/despues.txt" |
  grep -vE '^/var/(cache|log)/|^/var/lib/(apt|dpkg)/|^/etc/(ld\.so\.cache|(passwd|group|shadow|gshadow)-)$' || true)
kept=$(grep -E '^/var/lib/telvarion-service(/|$)' <<<"$left" || true)
other=$(grep -vE '^/var/lib/telvarion-service(/|$)' <<<"$left" || true)
[ -z "$other" ] || { echo "$other"; fail "la purga dejó archivos"; }
[ -n "$kept" ] || fail "la purga borró los datos que el README dice que quedan"
in_root getent passwd telvarion-service >/dev/null || fail "la purga borró el usuario que es dueño de los datos"
ok "quedan $(wc -l <<<"$kept") rutas bajo /var/lib/telvarion-service y el usuario telvarion-service; nada más"

# --- arm64 -------------------------------------------------------------------------------------
say "Paquetes arm64"
ARM_PACKAGES=("$OUT"/telvarion_*_arm64.deb "$OUT"/telvarion-service_*_arm64.deb)
if [ ! -f "${ARM_PACKAGES[0]}" ] || [ ! -f "${ARM_PACKAGES[1]}" ] || [ ! -d "$ARM64_ROOT" ]; then
  echo "  no hay paquetes arm64: ARCH=arm64 bash scripts/package.sh los construye (se omite esta parte)"
  exit 0
fi
ARM=$CHECK/arm64
rm -rf "$ARM"
for deb in "${ARM_PACKAGES[@]}"; do dpkg-deb -x "$deb" "$ARM"; done
for program in telvarion telvarion-service; do
  file -b "$ARM/usr/bin/$program" | grep -q "ELF 64-bit LSB.*ARM aarch64" || fail "$program no es ELF aarch64"
  qemu-aarch64 -L "$ARM64_ROOT" "$ARM/usr/bin/$program" --help > /dev/null || fail "$program arm64 no corre bajo qemu"
  ok "$program: $(file -b "$ARM/usr/bin/$program" | cut -d, -f1-2), corre bajo qemu-aarch64"
done
if [ -d build/package-arm64 ]; then
  ctest --test-dir build/package-arm64 -L 'unit|component' -j"${TELVARION_JOBS:-$(nproc)}" --timeout 900 \
    > "$CHECK/arm64-pruebas.log" 2>&1 || { tail -n 30 "$CHECK/arm64-pruebas.log"; fail "las pruebas arm64"; }
  ok "pruebas arm64 bajo qemu-aarch64: $(grep 'tests passed' "$CHECK/arm64-pruebas.log")"
fi
echo
echo "Comprobación completa."
