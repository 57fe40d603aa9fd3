#!/usr/bin/env python3
"""The floor of each figure: a minimal client in Python's standard library
making the same calls to the same stand-in as bench/olc.cpp and
bench/js/olc.mjs, with nothing of a client library in between (one kept-alive
http.client connection, one WebSocket read in a plain loop). What it takes is
the stand-in's own work plus the loopback and a minimal parse.

Connection and account come from the environment like the other clients:
  VELNORA_OLCUM_ADRES, VELNORA_OLCUM_ANAHTAR, VELNORA_OLCUM_EPOSTA, VELNORA_OLCUM_SIFRE
Options: --cagri N, --degisiklik N, --yol P, --tekrar N, --yalniz rpc,gz,agac.
Prints one JSON object with the figures.
"""
import base64
import http.client
import json
import os
import socket
import statistics
import struct
import sys
import threading
import time
import urllib.parse

PARTI = 1000
ISINMA_CAGRISI = 100
ISINMA_DEGISIKLIGI = 1000
EN_UZUN_BEKLEME_S = 120


def secenekler():
    s = {"cagri": 2000, "degisiklik": 10000, "tekrar": 5, "yol": "olcum/buyuk", "yalniz": []}
    a = sys.argv[1:]
    i = 0
    while i < len(a):
        ad = a[i]
        if ad == "--yol" and i + 1 < len(a):
            s["yol"] = a[i + 1]
        elif ad == "--yalniz" and i + 1 < len(a):
            s["yalniz"] = [x for x in a[i + 1].split(",") if x]
        elif ad in ("--cagri", "--degisiklik", "--tekrar") and i + 1 < len(a) and a[i + 1].isdigit():
            s[ad[2:]] = int(a[i + 1])
        else:
            raise SystemExit(f"taban.py: bilinmeyen ya da eksik seçenek: {ad}")
        i += 2
    return s


def ortam(ad):
    v = os.environ.get(ad)
    if not v:
        raise SystemExit(f"taban.py: {ad} ortam değişkeni eksik.")
    return v


class Baglanti:
    def __init__(self, adres, anahtar):
        u = urllib.parse.urlsplit(adres)
        self.https = u.scheme == "https"
        self.makine = u.hostname
        self.port = u.port or (443 if self.https else 80)
        sinif = http.client.HTTPSConnection if self.https else http.client.HTTPConnection
        self.c = sinif(self.makine, self.port)
        self.anahtar = anahtar
        self.jeton = anahtar

    def istek(self, yontem, yol, govde=None, ek=None):
        b = {
            "apikey": self.anahtar,
            "Authorization": "Bearer " + self.jeton,
            "Content-Type": "application/json",
            "Accept": "application/json",
            "X-Client-Info": "velnora-isletme-qt/1",
        }
        if ek:
            b.update(ek)
        veri = None if govde is None else json.dumps(govde).encode()
        self.c.request(yontem, yol, body=veri, headers=b)
        r = self.c.getresponse()
        metin = r.read()
        if r.status // 100 != 2:
            raise SystemExit(f"taban.py: {yontem} {yol}: HTTP {r.status} {metin[:200]!r}")
        return metin


def cagrilar(b, adet):
    for i in range(ISINMA_CAGRISI):
        b.istek("POST", "/rest/v1/rpc/olcum_cevap", {"i": i})
    bas = time.perf_counter()
    for i in range(adet):
        if not isinstance(json.loads(b.istek("POST", "/rest/v1/rpc/olcum_cevap", {"i": i})), dict):
            raise SystemExit("taban.py: olcum_cevap beklenmeyen bir yanıt verdi.")
    return (time.perf_counter() - bas) * 1000


class WebSoket:
    """Text frames only; enough for the realtime protocol's JSON messages."""

    def __init__(self, b):
        self.s = socket.create_connection((b.makine, b.port))
        if b.https:
            import ssl
            self.s = ssl.create_default_context().wrap_socket(self.s, server_hostname=b.makine)
        self.s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        anahtar = base64.b64encode(os.urandom(16)).decode()
        yol = "/realtime/v1/websocket?apikey=" + urllib.parse.quote(b.anahtar, safe="") + "&vsn=1.0.0"
        self.s.sendall((f"GET {yol} HTTP/1.1\r\nHost: {b.makine}:{b.port}\r\nUpgrade: websocket\r\n"
                        f"Connection: Upgrade\r\nSec-WebSocket-Key: {anahtar}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        self.tampon = b""
        while b"\r\n\r\n" not in self.tampon:
            parca = self.s.recv(65536)
            if not parca:
                raise SystemExit("taban.py: WebSocket el sıkışması kapandı.")
            self.tampon += parca
        bas, self.tampon = self.tampon.split(b"\r\n\r\n", 1)
        if b" 101 " not in bas.split(b"\r\n", 1)[0]:
            raise SystemExit(f"taban.py: WebSocket el sıkışması: {bas[:100]!r}")

    def gonder(self, metin):
        veri = metin.encode()
        maske = os.urandom(4)
        n = len(veri)
        if n < 126:
            bas = struct.pack("!BB", 0x81, 0x80 | n)
        elif n < 65536:
            bas = struct.pack("!BBH", 0x81, 0x80 | 126, n)
        else:
            bas = struct.pack("!BBQ", 0x81, 0x80 | 127, n)
        self.s.sendall(bas + maske + bytes(c ^ maske[i % 4] for i, c in enumerate(veri)))

    def _oku(self, n):
        while len(self.tampon) < n:
            parca = self.s.recv(262144)
            if not parca:
                raise EOFError
            self.tampon += parca
        veri, self.tampon = self.tampon[:n], self.tampon[n:]
        return veri

    def al(self):
        while True:
            b0, b1 = self._oku(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._oku(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._oku(8))[0]
            veri = self._oku(n)
            if b0 & 0x0F == 0x8:
                raise EOFError
            if b0 & 0x0F in (0x1, 0x0):
                return veri


def duvar_us():
    return time.time_ns() // 1000


def degisiklikler(b, adet):
    tablo, isinma = "olcum_taban", "olcum_isinma_taban"
    ws = WebSoket(b)
    konu = "realtime:olcum"
    baglar = [{"event": "INSERT", "schema": "public", "table": t} for t in (tablo, isinma)]
    ws.gonder(json.dumps({"topic": konu, "event": "phx_join", "ref": "1", "join_ref": "1", "payload": {
        "config": {"broadcast": {"ack": False, "self": False}, "presence": {"key": "", "enabled": False},
                   "postgres_changes": baglar, "private": False}, "access_token": b.jeton}}))
    while True:
        m = json.loads(ws.al())
        if m.get("event") == "phx_reply" and m.get("ref") == "1":
            if m.get("payload", {}).get("status") != "ok":
                raise SystemExit(f"taban.py: kanala katılınamadı: {m}")
            break
    g = {"sayi": 0, "gecikme": 0, "son": 0, "beklenen": 0}
    kosul = threading.Condition()

    def dinle():
        try:
            while True:
                m = json.loads(ws.al())
                if m.get("event") != "postgres_changes":
                    continue
                simdi = duvar_us()
                kayit = m.get("payload", {}).get("data", {}).get("record", {})
                with kosul:
                    if isinstance(kayit.get("t"), int):
                        g["gecikme"] += simdi - kayit["t"]
                    g["sayi"] += 1
                    if g["sayi"] == g["beklenen"]:
                        g["son"] = simdi
                        kosul.notify_all()
        except (EOFError, OSError):
            pass

    threading.Thread(target=dinle, daemon=True).start()

    def tur(t_ad, n):
        with kosul:
            g.update(sayi=0, gecikme=0, son=0, beklenen=n)
        bas = duvar_us()
        for ilk in range(0, n, PARTI):
            t = duvar_us()
            satirlar = [{"id": i, "firma": "F1", "tutar": 12.5, "not": "çay", "t": t} for i in range(ilk, min(n, ilk + PARTI))]
            b.istek("POST", "/rest/v1/" + t_ad, satirlar, {"Prefer": "return=minimal"})
        with kosul:
            if not kosul.wait_for(lambda: g["sayi"] >= n, EN_UZUN_BEKLEME_S):
                raise SystemExit(f"taban.py: {n} değişiklikten {g['sayi']} tanesi geldi.")
        return (g["son"] - bas) / 1000

    tur(isinma, ISINMA_DEGISIKLIGI)
    toplam = tur(tablo, adet)
    return toplam, g["gecikme"] / adet / 1000


def agac_okumalari(b, yol, tekrar):
    ilkler, aynilar = [], []
    ozet = None
    cocuk = 0
    for _ in range(tekrar):
        bas = time.perf_counter()
        cevap = json.loads(b.istek("POST", "/rest/v1/rpc/yoldan_oku_ozetli", {"yol": yol, "sorgu": None, "ozet": None}))
        ilkler.append((time.perf_counter() - bas) * 1000)
        ozet = cevap.get("ozet")
        cocuk = len(cevap.get("veri") or {})
    for _ in range(tekrar * 4):
        bas = time.perf_counter()
        cevap = json.loads(b.istek("POST", "/rest/v1/rpc/yoldan_oku_ozetli", {"yol": yol, "sorgu": None, "ozet": ozet}))
        aynilar.append((time.perf_counter() - bas) * 1000)
        if cevap.get("ayni") is not True:
            raise SystemExit("taban.py: değişmemiş düğüm yeniden geldi.")
    return statistics.median(ilkler), statistics.median(aynilar), cocuk


def main():
    s = secenekler()
    b = Baglanti(ortam("VELNORA_OLCUM_ADRES"), ortam("VELNORA_OLCUM_ANAHTAR"))
    giris = json.loads(b.istek("POST", "/auth/v1/token?grant_type=password",
                               {"email": ortam("VELNORA_OLCUM_EPOSTA"), "password": ortam("VELNORA_OLCUM_SIFRE")}))
    b.jeton = giris["access_token"]
    olcul = lambda ad: not s["yalniz"] or ad in s["yalniz"]
    sonuc = {"istemci": "taban"}
    if olcul("rpc"):
        sonuc.update(rpc_adet=s["cagri"], rpc_ms=cagrilar(b, s["cagri"]))
    if olcul("gz"):
        toplam, gecikme = degisiklikler(b, s["degisiklik"])
        sonuc.update(gz_adet=s["degisiklik"], gz_ms=toplam, gz_gecikme_ms=gecikme)
    if olcul("agac"):
        ilk, ayni, cocuk = agac_okumalari(b, s["yol"].strip("/"), s["tekrar"])
        sonuc.update(agac_cocuk=cocuk, agac_ilk_ms=ilk, agac_ayni_ms=ayni)
    print(json.dumps(sonuc))


if __name__ == "__main__":
    main()
