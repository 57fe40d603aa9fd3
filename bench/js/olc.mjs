// The same measurements as bench/olc.cpp, made with the official JavaScript
// client (@supabase/supabase-js, the version pinned by tests/uyum) on Node 22.
// Prints one JSON object with the figures.
//
// Connection and account come from the environment:
//   VELNORA_OLCUM_ADRES, VELNORA_OLCUM_ANAHTAR, VELNORA_OLCUM_EPOSTA, VELNORA_OLCUM_SIFRE
// Options: --cagri N, --degisiklik N, --yol P, --tekrar N, --yalniz rpc,gz,agac.
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

const burasi = path.dirname(fileURLToPath(import.meta.url));
// The client is taken from the conformance checks' modules, so both use one pinned version.
const uyum = createRequire(path.join(burasi, '..', '..', 'tests', 'uyum', 'package.json'));
const { createClient } = await import(pathToFileURL(uyum.resolve('@supabase/supabase-js')).href);

const PARTI = 1000;
const ISINMA_CAGRISI = 100;
const ISINMA_DEGISIKLIGI = 1000;
const EN_UZUN_BEKLEME_MS = 120000;

function secenekler() {
  const s = { cagri: 2000, degisiklik: 10000, tekrar: 5, yol: 'olcum/buyuk', yalniz: [] };
  const a = process.argv.slice(2);
  for (let i = 0; i < a.length; ++i) {
    const ad = a[i];
    if (ad === '--yol' && i + 1 < a.length) { s.yol = a[++i]; continue; }
    if (ad === '--yalniz' && i + 1 < a.length) { s.yalniz = a[++i].split(',').filter(Boolean); continue; }
    const anahtar = { '--cagri': 'cagri', '--degisiklik': 'degisiklik', '--tekrar': 'tekrar' }[ad];
    const n = Number(a[i + 1]);
    if (!anahtar || !Number.isInteger(n) || n <= 0) throw new Error(`bilinmeyen ya da eksik seçenek: ${ad}`);
    s[anahtar] = n;
    ++i;
  }
  return s;
}

function ortam(ad) {
  const v = process.env[ad];
  if (!v) throw new Error(`${ad} ortam değişkeni eksik.`);
  return v;
}

const duvarUs = () => Math.round((performance.timeOrigin + performance.now()) * 1000);
const ortanca = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const uyu = (ms) => new Promise((r) => setTimeout(r, ms));

async function bekle(kosul, neIcin) {
  const son = Date.now() + EN_UZUN_BEKLEME_MS;
  while (!kosul()) {
    if (Date.now() > son) throw new Error(`${neIcin} zamanında gerçekleşmedi`);
    await uyu(1);
  }
}

// (1) sequential procedure calls
async function cagrilar(sb, adet) {
  for (let i = 0; i < ISINMA_CAGRISI; ++i) {
    const { error } = await sb.rpc('olcum_cevap', { i });
    if (error) throw new Error(error.message);
  }
  const bas = performance.now();
  for (let i = 0; i < adet; ++i) {
    const { data, error } = await sb.rpc('olcum_cevap', { i });
    if (error) throw new Error(error.message);
    if (typeof data !== 'object' || data === null) throw new Error('olcum_cevap beklenmeyen bir yanıt verdi.');
  }
  return performance.now() - bas;
}

// (2) realtime changes from the table write to the listener
async function satirlariYaz(sb, tablo, bas, adet) {
  const t = duvarUs();
  const satirlar = [];
  for (let i = bas; i < bas + adet; ++i) satirlar.push({ id: i, firma: 'F1', tutar: 12.5, not: 'çay', t });
  const { error } = await sb.from(tablo).insert(satirlar);
  if (error) throw new Error(error.message);
}

async function degisiklikTuru(sb, tablo, adet, g) {
  Object.assign(g, { sayi: 0, gecikmeToplamUs: 0, sonUs: 0, beklenen: adet });
  const basUs = duvarUs();
  for (let bas = 0; bas < adet; bas += PARTI) await satirlariYaz(sb, tablo, bas, Math.min(PARTI, adet - bas));
  await bekle(() => g.sayi >= adet, `${adet} değişiklik`);
  return (g.sonUs - basUs) / 1000;
}

async function degisiklikler(sb, adet) {
  const tablo = 'olcum_supabase_js';
  const isinma = 'olcum_isinma_supabase_js';
  const g = { sayi: 0, gecikmeToplamUs: 0, sonUs: 0, beklenen: 0 };
  const sayac = (p) => {
    const simdi = duvarUs();
    if (Number.isInteger(p.new?.t)) g.gecikmeToplamUs += simdi - p.new.t;
    if (++g.sayi === g.beklenen) g.sonUs = simdi;
  };
  const kanal = sb
    .channel('olcum')
    .on('postgres_changes', { event: 'INSERT', schema: 'public', table: tablo }, sayac)
    .on('postgres_changes', { event: 'INSERT', schema: 'public', table: isinma }, sayac);
  await new Promise((coz, reddet) => {
    const zaman = setTimeout(() => reddet(new Error('Gerçek zamanlı kanal zamanında açılmadı.')), EN_UZUN_BEKLEME_MS);
    kanal.subscribe((durum, hata) => {
      if (durum === 'SUBSCRIBED') { clearTimeout(zaman); coz(); }
      else if (durum === 'CHANNEL_ERROR' || durum === 'TIMED_OUT') {
        clearTimeout(zaman);
        reddet(new Error(`Gerçek zamanlı kanala katılınamadı: ${durum} ${hata?.message ?? ''}`));
      }
    });
  });
  await degisiklikTuru(sb, isinma, ISINMA_DEGISIKLIGI, g);
  const toplamMs = await degisiklikTuru(sb, tablo, adet, g);
  const ortalamaGecikmeMs = g.gecikmeToplamUs / adet / 1000;
  await sb.removeChannel(kanal);
  return { toplamMs, ortalamaGecikmeMs };
}

// (3) digest read of a large tree node, with the same digest cache as our client
function agacOkuyucu(sb) {
  const kopyalar = new Map();
  return {
    sil: () => kopyalar.clear(),
    async oku(yol) {
      const temiz = yol.replace(/^\/+|\/+$/g, '');
      const once = kopyalar.get(temiz);
      const { data, error } = await sb.rpc('yoldan_oku_ozetli', { yol: temiz, sorgu: null, ozet: once?.ozet ?? null });
      if (error) throw new Error(error.message);
      const cevap = data ?? {};
      if (cevap.ayni === true && kopyalar.has(temiz)) return kopyalar.get(temiz).veri;
      const veri = cevap.veri ?? null;
      if (typeof cevap.ozet === 'string') kopyalar.set(temiz, { veri, ozet: cevap.ozet });
      return veri;
    },
  };
}

async function agacOkumalari(sb, yol, tekrar) {
  const agac = agacOkuyucu(sb);
  const ilkler = [];
  const aynilar = [];
  let cocuk = 0;
  for (let i = 0; i < tekrar; ++i) {
    agac.sil();
    const bas = performance.now();
    const v = await agac.oku(yol);
    ilkler.push(performance.now() - bas);
    if (typeof v !== 'object' || v === null) throw new Error('Büyük ağaç düğümü okunamadı.');
    cocuk = Object.keys(v).length;
  }
  for (let i = 0; i < tekrar * 4; ++i) {
    const bas = performance.now();
    const v = await agac.oku(yol);
    aynilar.push(performance.now() - bas);
    if (Object.keys(v).length !== cocuk) throw new Error('Değişmemiş okuma başka bir değer verdi.');
  }
  return { ilkMs: ortanca(ilkler), ayniMs: ortanca(aynilar), cocuk };
}

async function olc() {
  const s = secenekler();
  const sb = createClient(ortam('VELNORA_OLCUM_ADRES'), ortam('VELNORA_OLCUM_ANAHTAR'), {
    realtime: { vsn: '1.0.0' },
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
  });
  try {
    const { error } = await sb.auth.signInWithPassword({
      email: ortam('VELNORA_OLCUM_EPOSTA'),
      password: ortam('VELNORA_OLCUM_SIFRE'),
    });
    if (error) throw new Error(`giriş: ${error.message}`);
    const olcul = (ad) => s.yalniz.length === 0 || s.yalniz.includes(ad);
    const sonuc = { istemci: 'supabase-js' };
    if (olcul('rpc')) Object.assign(sonuc, { rpc_adet: s.cagri, rpc_ms: await cagrilar(sb, s.cagri) });
    if (olcul('gz')) {
      const gz = await degisiklikler(sb, s.degisiklik);
      Object.assign(sonuc, { gz_adet: s.degisiklik, gz_ms: gz.toplamMs, gz_gecikme_ms: gz.ortalamaGecikmeMs });
    }
    if (olcul('agac')) {
      const a = await agacOkumalari(sb, s.yol, s.tekrar);
      Object.assign(sonuc, { agac_cocuk: a.cocuk, agac_ilk_ms: a.ilkMs, agac_ayni_ms: a.ayniMs });
    }
    return sonuc;
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
}

try {
  console.log(JSON.stringify(await olc()));
  process.exit(0);
} catch (hata) {
  console.error(`olc.mjs: ${hata.message}`);
  process.exit(1);
}
