// Starts the local stand-in backend for one test file and talks to its
// control interface; builds the official client the way our checks use it.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { createClient } from '@supabase/supabase-js';

const burasi = path.dirname(fileURLToPath(import.meta.url));

export const SENARYO = path.join(burasi, 'senaryo.json');

export function program() {
  return process.env.VELNORA_YEREL_ARKA_UC ||
    path.join(burasi, '..', '..', 'build-test', 'tools', 'yerel-arka-uc', 'yerel-arka-uc');
}

// Resolves with {adres, anahtar, denetim, denetimIstegi, durdur} once the
// stand-in printed its first line.
export function arkaUcBaslat({ senaryo = SENARYO, zamanAsimiMs = 30000 } = {}) {
  const surec = spawn(program(), ['--port', '0', '--senaryo', senaryo], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  // Its log is kept and shown only when asked, so that test output stays readable.
  const gunluk = [];
  surec.stderr.setEncoding('utf8');
  surec.stderr.on('data', (parca) => {
    gunluk.push(parca);
    if (gunluk.length > 2000) gunluk.shift();
    if (process.env.VELNORA_UYUM_GUNLUK) process.stderr.write(parca);
  });

  return new Promise((coz, reddet) => {
    const zamanlayici = setTimeout(() => {
      surec.kill('SIGKILL');
      reddet(new Error(`yerel-arka-uc ${zamanAsimiMs} ms içinde başlamadı:\n${gunluk.join('')}`));
    }, zamanAsimiMs);
    surec.once('error', (hata) => {
      clearTimeout(zamanlayici);
      reddet(new Error(`yerel-arka-uc başlatılamadı (${program()}): ${hata.message}`));
    });
    surec.once('exit', (kod) => {
      clearTimeout(zamanlayici);
      reddet(new Error(`yerel-arka-uc erken çıktı (${kod}):\n${gunluk.join('')}`));
    });
    const satirlar = createInterface({ input: surec.stdout });
    satirlar.once('line', (satir) => {
      clearTimeout(zamanlayici);
      surec.removeAllListeners('exit');
      satirlar.close();
      surec.stdout.resume();
      let ilk;
      try {
        ilk = JSON.parse(satir);
      } catch {
        surec.kill('SIGKILL');
        reddet(new Error(`yerel-arka-uc ilk satırı JSON değil: ${satir}`));
        return;
      }
      const { adres, anahtar, denetim } = ilk;
      coz({
        adres,
        anahtar,
        denetim,
        gunluk: () => gunluk.join(''),
        async denetimIstegi(yontem, yol, govde) {
          const cevap = await fetch(`${adres}/_denetim/${yol}`, {
            method: yontem,
            headers: { 'x-denetim': denetim, 'content-type': 'application/json' },
            body: govde === undefined ? undefined : JSON.stringify(govde),
          });
          const metin = await cevap.text();
          if (!cevap.ok) throw new Error(`denetim ${yontem} ${yol}: HTTP ${cevap.status} ${metin}`);
          return metin ? JSON.parse(metin) : null;
        },
        durdur() {
          return new Promise((bitti) => {
            if (surec.exitCode !== null || surec.signalCode !== null) return bitti();
            surec.once('exit', () => bitti());
            surec.kill('SIGTERM');
            setTimeout(() => surec.kill('SIGKILL'), 5000).unref();
          });
        },
      });
    });
  });
}

// The official client as our checks use it: no stored session, no timers of
// its own, and realtime speaking protocol 1.0.0. The pinned realtime-js takes
// the protocol from its own `vsn` option (its `params.vsn` is overwritten by
// the socket, and the frame encoder follows `vsn` alone).
export function istemci(arkaUc) {
  return createClient(arkaUc.adres, arkaUc.anahtar, {
    realtime: { vsn: '1.0.0' },
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
  });
}

export const KULLANICI = { email: 'uyum@velnora.test', password: 'dogru-sifre-42' };

// A client of the stand-in, signed in as the scenario's user.
export async function girisliIstemci(arkaUc) {
  const sb = istemci(arkaUc);
  const { error } = await sb.auth.signInWithPassword(KULLANICI);
  if (error) throw new Error(`giriş olmadı: ${error.message}`);
  return sb;
}

// Waits for a condition without sleeping longer than needed.
export async function bekle(kosul, { zamanAsimiMs = 10000, aralikMs = 20, neIcin = 'koşul' } = {}) {
  const son = Date.now() + zamanAsimiMs;
  for (;;) {
    const deger = await kosul();
    if (deger) return deger;
    if (Date.now() > son) throw new Error(`${neIcin} ${zamanAsimiMs} ms içinde gerçekleşmedi`);
    await new Promise((r) => setTimeout(r, aralikMs));
  }
}
