#!/usr/bin/env bash
# Builds Telvarion and runs what it can run so far: the local reference web service on its
# embedded default (http://127.0.0.1:8787, data in ./data), which the app talks to.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTELVARION_TESTS=OFF -DTELVARION_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

DATA=${TELVARION_DATA:-data}
mkdir -p "$DATA"
cat <<TXT

Telvarion: compilado en $BUILD.
El programa de escritorio todavía no existe; lo que ya se puede ejecutar:
  - el servicio web de referencia, que arranca ahora en http://127.0.0.1:8787 (datos en $DATA/,
    correos con los códigos en $DATA/outbox/);
  - las pruebas, con sus capturas de pantalla de los diálogos (bash scripts/test.sh; PNG en
    build/test/test-output/).
Ctrl+C detiene el servicio.

TXT
exec "$BUILD/service/telvarion-service" --data "$DATA" "$@"
