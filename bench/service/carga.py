#!/usr/bin/env python3
"""Load of many visitors, each from its own loopback address (127.x.y.z), on keep-alive
connections: requests per second and latency percentiles of what was answered.

    carga.py PUERTO ESCENARIO SEGUNDOS VISITANTES CORREO CONTRASENA

ESCENARIO:
  mixta     a visitor's visit: one sign-in, then in turn the catalogue, a picture, the progress
            and a scan with its session (visitors arrive spread over the first second)
  tormenta  every visitor signs in again and again (each one an Argon2id hash), while one more
            client reads the country list: its latencies are reported apart

CORREO may hold `{n}`, the visitor's number (0, 1, ...): then each visitor signs in to an account
of its own, as a park's visitors do. One account signed in to from many new addresses at once is
what the account's try budget holds back, so with a single account most sign-ins would be
answered 429 at once. Answers other than 200 are counted as refused.
"""
import json
import multiprocessing
import socket
import sys
import time
import urllib.parse

PUERTO, ESCENARIO, SEGUNDOS, VISITANTES = int(sys.argv[1]), sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
CORREO, CONTRASENA = sys.argv[5], sys.argv[6]
PROCESOS = min(8, VISITANTES)


class Conexion:
    def __init__(self, origen):
        self.origen = origen
        self.socket = None

    def pedir(self, metodo, ruta, campos=None, token=None):
        cuerpo = urllib.parse.urlencode(campos or {}).encode()
        cabeceras = f"{metodo} {ruta} HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n"
        if token:
            cabeceras += f"Authorization: Bearer {token}\r\n"
        if metodo == "POST":
            cabeceras += f"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {len(cuerpo)}\r\n"
        for _ in range(2):  # a kept connection the server closed is opened again once
            try:
                if self.socket is None:
                    self.socket = socket.socket()
                    self.socket.bind((self.origen, 0))
                    self.socket.connect(("127.0.0.1", PUERTO))
                    self.lector = self.socket.makefile("rb")
                self.socket.sendall(cabeceras.encode() + b"\r\n" + cuerpo)
                return self.leer()
            except OSError:
                self.cerrar()
        return 0, b""

    def leer(self):
        estado = self.lector.readline()
        if not estado:
            raise OSError("cerrada")
        codigo = int(estado.split()[1])
        largo, cerrar = 0, False
        while True:
            linea = self.lector.readline().strip().lower()
            if not linea:
                break
            if linea.startswith(b"content-length:"):
                largo = int(linea.split(b":")[1])
            if linea == b"connection: close":
                cerrar = True
        cuerpo = self.lector.read(largo)
        if cerrar:
            self.cerrar()
        return codigo, cuerpo

    def cerrar(self):
        if self.socket:
            self.socket.close()
        self.socket = None


def origen(n):
    return f"127.{1 + n // 62500}.{(n // 250) % 250}.{1 + n % 250}"


def visitante(n, fin, salida):
    c = Conexion(origen(n))
    correo = CORREO.format(n=n)
    latencias, rechazos, token, paso = [], 0, None, 0
    if ESCENARIO == "mixta":
        time.sleep(n / VISITANTES)
    while time.time() < fin:
        if ESCENARIO == "tormenta" or token is None:
            pedido = ("POST", "/api/login", {"Email": correo, "Contrasena": CONTRASENA}, None)
        else:
            pedido = [("GET", "/api/personajes", None, token), ("GET", "/Images/Patasola.png", None, None),
                      ("GET", "/api/progreso", None, token),
                      ("POST", "/api/progreso", {"id_personaje": str(1 + paso % 12)}, token)][paso % 4]
        inicio = time.perf_counter()
        codigo, cuerpo = c.pedir(*pedido)
        latencias.append(time.perf_counter() - inicio)
        if codigo != 200:
            rechazos += 1
        elif pedido[1] == "/api/login":
            token = json.loads(cuerpo).get("token")
        paso += 1
    salida.put((latencias, rechazos))


def lector(fin, salida):
    c = Conexion("127.0.0.1")
    latencias = []
    while time.time() < fin:
        inicio = time.perf_counter()
        c.pedir("GET", "/api/paises")
        latencias.append(time.perf_counter() - inicio)
        time.sleep(0.01)
    salida.put(("lector", latencias))


def grupo(primeros, fin, salida):
    import threading
    hilos = [threading.Thread(target=visitante, args=(n, fin, salida)) for n in primeros]
    for h in hilos:
        h.start()
    for h in hilos:
        h.join()


def percentil(valores, p):
    valores = sorted(valores)
    return valores[min(len(valores) - 1, int(len(valores) * p))] * 1000 if valores else 0.0


def main():
    salida = multiprocessing.Queue()
    fin = time.time() + SEGUNDOS
    procesos = [multiprocessing.Process(target=grupo, args=(range(k, VISITANTES, PROCESOS), fin, salida))
                for k in range(PROCESOS)]
    if ESCENARIO == "tormenta":
        procesos.append(multiprocessing.Process(target=lector, args=(fin, salida)))
    for p in procesos:
        p.start()
    latencias, rechazos, lecturas = [], 0, []
    for _ in range(VISITANTES + (1 if ESCENARIO == "tormenta" else 0)):
        resultado = salida.get()
        if resultado[0] == "lector":
            lecturas = resultado[1]
        else:
            latencias += resultado[0]
            rechazos += resultado[1]
    for p in procesos:
        p.join()
    print(f"{len(latencias) / SEGUNDOS:.0f} {percentil(latencias, 0.5):.1f} {percentil(latencias, 0.99):.1f} "
          f"{rechazos} {percentil(lecturas, 0.5):.1f} {percentil(lecturas, 0.99):.1f}")


if __name__ == "__main__":
    main()
