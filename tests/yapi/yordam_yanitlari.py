#!/usr/bin/env python3
"""Every backend procedure the program can call has an answer in the demo.

The names are the string literals (plain, or in QStringLiteral,
QString::fromUtf8, fromLatin1 or QLatin1String) that stand as (or in) the first argument of
a call whose name says it calls the backend (rpc, kuyrukluCagir and the
screens' helpers Yordam, cagir, yap, yaz, iste ...), and the names put into a
variable that is then called (`ad = QStringLiteral("gider_oneri_uygula");`).
The answered ones are what the stand-in itself says it answers with the demo
scenario (`yerel-arka-uc --senaryo demo.json --yordamlar`): its fixed answers,
its declared record procedures and the built-in roads.

Names that the demo still cannot answer are listed in yordam_yanitlari.txt;
the list may only shrink: a name answered now must leave it, a new unanswered
name fails.

usage: yordam_yanitlari.py ROOT STAND_IN
"""
import os
import re
import subprocess
import sys

kok, program = sys.argv[1], sys.argv[2]
cagri = re.compile(r'\b(rpc|Rpc|kuyrukluCagir|Yordam|yordam|cagir|Cagir|Cagri|yap|yaz|iste)\w*\s*[({]\s*(?:[^;(){}]{0,80}?)'
                   r'(?:QStringLiteral\(|QString::fromUtf8\(|QString::fromLatin1\(|QLatin1String\(|u)?'
                   r'"([a-z][a-z0-9]*(?:_[a-z0-9]+)+)"')
atama = re.compile(r'\b(?:ad|yordam|yordamAdi|islem)\w*\s*=\s*(?:[^;]{0,60}?\?\s*)?'
                   r'QStringLiteral\("([a-z][a-z0-9]*(?:_[a-z0-9]+)+)"\)')
# Literals that stand where a procedure would but are not sent as one.
BASKA_ANLAM = {
    'kasa_satisi': "the offline queue's operation; it is sent as kasa_satisi_tekil",
}
yerler = {}
for dizin, _, dosyalar in os.walk(os.path.join(kok, 'src')):
    for d in sorted(dosyalar):
        if not d.endswith(('.cpp', '.h')):
            continue
        yol = os.path.join(dizin, d)
        metin = re.sub(r'//[^\n]*', '', open(yol, encoding='utf-8', errors='replace').read())
        for m in list(cagri.finditer(metin)) + list(atama.finditer(metin)):
            yerler.setdefault(m.group(m.lastindex), os.path.relpath(yol, kok))

senaryo = os.path.join(kok, 'tools', 'yerel-arka-uc', 'senaryolar', 'demo.json')
cikti = subprocess.run([program, '--port', '0', '--senaryo', senaryo, '--yordamlar'],
                       capture_output=True, text=True, timeout=60)
if cikti.returncode != 0:
    sys.exit(f'the stand-in did not list its procedures: {cikti.stderr.strip()}')
yanitli = set(cikti.stdout.split())

liste_yolu = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'yordam_yanitlari.txt')
bilinen = set()
for satir in open(liste_yolu, encoding='utf-8'):
    satir = satir.split('#', 1)[0].strip()
    if satir:
        bilinen.add(satir)

eksik = sorted(set(yerler) - yanitli - set(BASKA_ANLAM))
yeni = [a for a in eksik if a not in bilinen]
artik = sorted(a for a in bilinen if a not in eksik)
for a in yeni:
    print(f'"{a}" ({yerler[a]}) has no answer in the demo: declare it in a scenario part')
for a in artik:
    print(f'"{a}" is answered now (or no longer called): take it off tests/yapi/yordam_yanitlari.txt')
print(f'{len(eksik)} of {len(yerler)} procedure names the program calls have no answer in the demo '
      f'({len(bilinen)} listed as not yet answered)')
sys.exit(1 if yeni or artik else 0)
