#!/usr/bin/env python3
"""Three attacks of one hostile client against the service, each while an ordinary client asks
for the country list every 100 ms: how long it waits, and the service's memory meanwhile.

    ataques.py PUERTO PID IMAGEN [SEGUNDOS]

1. rangos: 16 clients ask again and again for a picture with 1,200 overlapping ranges.
2. lentos: 300 connections each send one header line every 6 s and never finish (more than
   one address may hold: the rest are refused, and the service cuts the others at its deadline).
3. cabeceras: 8 connections send header lines as fast as they can, reconnecting when cut.
"""
import socket
import statistics
import sys
import threading
import time

PUERTO = int(sys.argv[1])
PID = int(sys.argv[2])
IMAGEN = sys.argv[3]
SEGUNDOS = float(sys.argv[4]) if len(sys.argv) > 4 else 15.0


def conectar(espera=5.0, origen="127.0.0.2"):
    """The attacker connects from 127.0.0.2, the ordinary client from 127.0.0.9."""
    s = socket.create_connection(("127.0.0.1", PUERTO), timeout=espera, source_address=(origen, 0))
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def leer_todo(s):
    datos = b""
    while True:
        bloque = s.recv(65536)
        if not bloque:
            return datos
        datos += bloque


def rss_kib():
    with open(f"/proc/{PID}/status") as f:
        for linea in f:
            if linea.startswith("VmRSS:"):
                return int(linea.split()[1])
    return 0


def rangos(fin):
    cabecera = "Range: bytes=0-" + ",0-" * 1199
    pedido = f"GET /Images/{IMAGEN} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n{cabecera}\r\n\r\n".encode()
    while time.time() < fin:
        try:
            with conectar() as s:
                s.sendall(pedido)
                leer_todo(s)
        except OSError:
            pass


def lentos(fin):
    abiertos = []
    ultimo = 0.0
    while time.time() < fin:
        while len(abiertos) < 300:
            try:
                s = conectar()
                s.sendall(b"GET /api/paises HTTP/1.1\r\nHost: x\r\n")
                abiertos.append(s)
            except OSError:
                time.sleep(0.05)
                break
        if time.time() - ultimo >= 6:
            ultimo = time.time()
            vivos = []
            for s in abiertos:
                try:
                    s.sendall(b"X-Lento: 1\r\n")
                    vivos.append(s)
                except OSError:
                    s.close()
            abiertos = vivos
        time.sleep(0.1)
    for s in abiertos:
        s.close()


def cabeceras(fin):
    linea = b"X-Relleno: " + b"r" * 60 + b"\r\n"
    rafaga = linea * 256
    while time.time() < fin:
        try:
            with conectar() as s:
                s.sendall(b"GET /api/paises HTTP/1.1\r\nHost: x\r\n")
                while time.time() < fin:
                    s.sendall(rafaga)
        except OSError:
            pass


def sondear(fin, latencias, fallos):
    pedido = b"GET /api/paises HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"
    while time.time() < fin:
        inicio = time.perf_counter()
        try:
            with conectar(espera=2.0, origen="127.0.0.9") as s:
                s.sendall(pedido)
                respuesta = leer_todo(s)
            if respuesta.startswith(b"HTTP/1.1 200"):
                latencias.append((time.perf_counter() - inicio) * 1000)
            else:
                fallos.append(1)
        except OSError:
            fallos.append(1)
        time.sleep(max(0.0, 0.1 - (time.perf_counter() - inicio)))


def fase(nombre, ataque, hilos):
    fin = time.time() + SEGUNDOS
    memoria = [rss_kib()]
    atacantes = [threading.Thread(target=ataque, args=(fin,), daemon=True) for _ in range(hilos)] if ataque else []
    for a in atacantes:
        a.start()
    latencias, fallos = [], []
    sonda = threading.Thread(target=sondear, args=(fin, latencias, fallos))
    sonda.start()
    while time.time() < fin:
        time.sleep(0.5)
        memoria.append(rss_kib())
    sonda.join()
    for a in atacantes:
        a.join(timeout=10)
    time.sleep(1)
    memoria.append(rss_kib())
    orden = sorted(latencias) or [0.0]
    p99 = orden[min(len(orden) - 1, int(len(orden) * 0.99))]
    print(f"{nombre:<12} {len(latencias):>6} {len(fallos):>7} {statistics.median(orden):>8.2f} {p99:>8.2f} "
          f"{orden[-1]:>8.2f}   {memoria[0] / 1024:>6.1f} {max(memoria) / 1024:>6.1f} {memoria[-1] / 1024:>6.1f}")
    return orden[-1], len(fallos), max(memoria) - memoria[0]


print(f"{SEGUNDOS:.0f} s por fase; la sonda pide GET /api/paises cada 100 ms.")
print(f"{'fase':<12} {'sondas':>6} {'fallidas':>7} {'p50 ms':>8} {'p99 ms':>8} {'máx ms':>8}   "
      f"{'RSS MiB: inicio':>6} {'máx':>6} {'fin':>6}")
fase("sin ataque", None, 0)
resultados = [fase("rangos", rangos, 16), fase("lentos", lentos, 1), fase("cabeceras", cabeceras, 8)]
bien = all(maximo < 100 and fallidas == 0 for maximo, fallidas, _ in resultados)
print("Conclusión: " + ("cada sonda se atendió en menos de 100 ms." if bien else "hubo sondas lentas o fallidas."))
