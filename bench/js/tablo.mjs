// Prints the figures of both clients side by side with the ratio ours/theirs
// (below 1: our client is faster). Each file holds one JSON object per line,
// one line per round; the table shows the median of the rounds.
//   node tablo.mjs OURS.json THEIRS.json [LOAD.txt]
import { readFileSync } from 'node:fs';

const [bizimDosya, onlarinDosya, yukDosya] = process.argv.slice(2);
const satirlariOku = (d) =>
  readFileSync(d, 'utf8')
    .split('\n')
    .filter((s) => s.trim())
    .map((s) => JSON.parse(s));
const ortanca = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const n = s.length;
  if (n === 0) return undefined;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const b = satirlariOku(bizimDosya);
const o = satirlariOku(onlarinDosya);
const deger = (turlar, alan) => ortanca(turlar.map((t) => t[alan]).filter((x) => typeof x === 'number'));
const ilk = (turlar, alan) => turlar.find((t) => t[alan] !== undefined)?.[alan];

const satirlar = [
  [`(1) ${ilk(b, 'rpc_adet')} sıralı yordam çağrısı, toplam ms`, 'rpc_ms'],
  [`(2) ${ilk(b, 'gz_adet')} gerçek zamanlı değişiklik, ilk yazıdan son geri çağrıya ms`, 'gz_ms'],
  ['(2) değişiklik başına ortalama gecikme, ms', 'gz_gecikme_ms'],
  [`(3) ${ilk(b, 'agac_cocuk')} kayıtlık büyük düğüm, ilk okuma ms (ortanca)`, 'agac_ilk_ms'],
  ['(3) aynı düğüm değişmeden, okuma ms (ortanca)', 'agac_ayni_ms'],
].filter(([, alan]) => deger(b, alan) !== undefined && deger(o, alan) !== undefined);
if (ilk(b, 'agac_cocuk') !== ilk(o, 'agac_cocuk')) {
  console.log(`UYARI: düğüm kayıt sayıları farklı (${ilk(b, 'agac_cocuk')} / ${ilk(o, 'agac_cocuk')})`);
}

console.log(`tur: ${b.length} / ${o.length} (tur ortancası)`);
if (yukDosya) {
  const yuk = readFileSync(yukDosya, 'utf8').split('\n').filter(Boolean).map(Number);
  console.log(`yük ortalaması (1 dk): ${Math.min(...yuk).toFixed(2)}–${Math.max(...yuk).toFixed(2)}`);
}
const genislik = Math.max(...satirlar.map(([ad]) => ad.length));
const sutun = (s, n) => String(s).padStart(n);
console.log(`${'ölçüm'.padEnd(genislik)}  ${sutun('bizim', 10)}  ${sutun('supabase-js', 11)}  ${sutun('oran', 6)}`);
for (const [ad, alan] of satirlar) {
  const x = deger(b, alan);
  const y = deger(o, alan);
  const oran = y > 0 ? (x / y).toFixed(2) : '-';
  console.log(`${ad.padEnd(genislik)}  ${sutun(x.toFixed(1), 10)}  ${sutun(y.toFixed(1), 11)}  ${sutun(oran, 6)}`);
}
