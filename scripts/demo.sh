#!/usr/bin/env bash
# The headless demo of the whole app, run by scripts/run.sh where there is no display: a new
# visitor signs up, verifies the address with the code from the service's outbox, signs in,
# scans two sculptures (heard as WAV files), opens the catalogue with its marks and progress and
# hears a story there, dims the screen in the settings, and logs out.
# Usage: demo.sh PROGRAM ORIGIN DATA; the screenshots and speech files are left in a new folder
# under DATA, named at the end.
set -euo pipefail
PROGRAM=$1
ORIGIN=$2
DATA=$3
OUTBOX="$DATA/servicio/outbox"
OUT="$DATA/demo-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$OUT/capturas" "$OUT/voz"
EMAIL="visita$(date +%H%M%S)@telvarion.example"
PASSWORD="Parque#2026"
FORM="Registro/Vista/Formulario"

coproc APP { exec "$PROGRAM" --headless --server "$ORIGIN" --data "$OUT/app" --profile notch-720x1600 \
  --script - --screenshots "$OUT/capturas" --speech "$OUT/voz" 2>"$OUT/telvarion.log"; }

# One order to the app and its answer; the demo stops, saying why, when it is refused.
order() {
  printf '%s\n' "$1" >&"${APP[1]}"
  local answer=""
  if ! IFS= read -r -t 120 answer <&"${APP[0]}"; then
    echo "Telvarion no respondió a: $1 (registro en $OUT/telvarion.log)" >&2
    exit 1
  fi
  case "$answer" in
    *'"ok":true'*) ;;
    *) echo "La demostración se detuvo en: $1" >&2; echo "  $answer" >&2; exit 1 ;;
  esac
}
click() { order "{\"cmd\":\"click\",\"path\":\"$1\"}"; }
type_into() { order "{\"cmd\":\"type\",\"path\":\"$1\",\"text\":\"$2\"}"; }
scene() { order "{\"cmd\":\"wait\",\"scene\":\"$1\",\"timeout\":30}"; }
shot() { order "{\"cmd\":\"screenshot\",\"file\":\"$1\"}"; }
choose() {
  order "{\"cmd\":\"wait\",\"option\":\"$2\",\"path\":\"$1\",\"timeout\":30}"
  click "$1"
  order '{"cmd":"wait","active":"Lista desplegable"}'
  order "{\"cmd\":\"click\",\"path\":\"Lista desplegable/Panel/Contenido\",\"text\":\"$2\"}"
}
# The six-digit code of the newest message to $EMAIL, read from the message's body.
code_from_outbox() {
  local message
  message=$(grep -l "$EMAIL" "$OUTBOX"/*.eml 2>/dev/null | LC_ALL=C sort | tail -n 1)
  [ -n "$message" ] && awk 'body { print } /^\r?$/ { body = 1 }' "$message" | grep -oE '\b[0-9]{6}\b' | head -n 1
}

echo "Demostración: $EMAIL se registra, verifica su correo, entra, escanea y recorre la app..."
scene "Inicio sesion"
shot 01-inicio-sesion
click "Lienzo/Contenido/GrupoRegistro/Registro"
scene "Registro"
choose "$FORM/Pais/Lista" "Colombia"
choose "$FORM/Lugar/Departamento/Lista" "Antioquia"
choose "$FORM/Lugar/Municipio/Lista" "Medellín"
type_into "$FORM/Nombre/Campo" "Valentina Ríos"
type_into "$FORM/Correo/Campo" "$EMAIL"
type_into "$FORM/Contrasena/Campo" "$PASSWORD"
type_into "$FORM/Confirmar/Campo" "$PASSWORD"
click "$FORM/Terminos/Casilla"
shot 02-registro
click "$FORM/Registrar"
order '{"cmd":"wait","active":"Verificacion/Panel","timeout":30}'
CODE=""
for _ in $(seq 50); do CODE=$(code_from_outbox || true); [ -n "$CODE" ] && break; sleep 0.2; done
[ -n "$CODE" ] || { echo "No llegó el código de verificación a $OUTBOX" >&2; exit 1; }
type_into "Verificacion/Panel/Tarjeta/GrupoCodigo/Codigo" "$CODE"
shot 03-verificacion
click "Verificacion/Panel/Tarjeta/Verificar"
scene "Menu Inicio"

# Out and in again, as a returning visitor: the login field remembers the address.
click "Lienzo/Contenido/BotonSalir"
scene "Inicio sesion"
type_into "Lienzo/Contenido/GrupoContrasena/Contrasena" "$PASSWORD"
click "Lienzo/Contenido/Entrar"
scene "Menu Inicio"
shot 04-menu

click "Lienzo/Contenido/BotonEscanear"
scene "RA"
for target in Madremonte Mohan; do
  order "{\"cmd\":\"track\",\"target\":\"$target\"}"
  order '{"cmd":"wait","seconds":2}'
  shot "05-escaneo-$target"
done
order '{"cmd":"key","key":"Escape"}'
scene "Menu Inicio"

# The catalogue marks both and counts them; a character's story opens and is read aloud.
click "Lienzo/Contenido/BotonCatalogo"
scene "Catalogo"
order '{"cmd":"wait","text":"2 de 12 mitos escaneados","timeout":30}'
order '{"cmd":"wait","seconds":1}'
shot 06-catalogo
click "Catalogo/Cuerpo/Lista/Contenido/FilaPlantilla/Button"
order '{"cmd":"wait","text":"Escuchar\nhistoria","timeout":30}'
order '{"cmd":"click","path":"Catalogo/PanelInfo","text":"Escuchar\nhistoria"}'
order '{"cmd":"wait","seconds":2}'
shot 07-detalle
click "Catalogo/PanelInfo/Tarjeta/Cerrar"
order '{"cmd":"key","key":"Escape"}'
scene "Menu Inicio"

click "Lienzo/Contenido/BotonAjustes"
scene "Ajustes"
click "Lienzo/Contenido/TarjetaBrillo/Niveles/Alto"
shot 08-ajustes
order '{"cmd":"key","key":"Escape"}'
scene "Menu Inicio"
click "Lienzo/Contenido/BotonSalir"
scene "Inicio sesion"
PEAK=$(awk '/^VmHWM:/ { printf "%.1f MB", $2 / 1024 }' "/proc/$APP_PID/status" 2>/dev/null || true)
order '{"cmd":"quit"}'
wait "$APP_PID" 2>/dev/null || true

echo
echo "Demostración terminada. Capturas y voz en: $OUT"
echo "  capturas: $OUT/capturas ($(ls "$OUT/capturas" | wc -l) imágenes)"
echo "  voz:      $OUT/voz ($(ls "$OUT/voz"/*.wav 2>/dev/null | wc -l) archivos WAV y calls.log)"
[ -z "$PEAK" ] || echo "  memoria residente máxima de Telvarion en el recorrido: $PEAK"
