// Prints the figures of both clients side by side with the ratio ours/theirs
// (below 1: our client is faster).
//   node tablo.mjs OURS.json THEIRS.json
import { readFileSync } from 'node:fs';

const [bizimDosya, onlarinDosya] = process.argv.slice(2);
const oku = (d) => JSON.parse(readFileSync(d, 'utf8'));
const b = oku(bizimDosya);
const o = oku(onlarinDosya);

const satirlar = [
  [`(1) ${b.rpc_adet} sıralı yordam çağrısı, toplam ms`, 'rpc_ms'],
  [`(2) ${b.gz_adet} gerçek zamanlı değişiklik, ilk yazıdan son geri çağrıya ms`, 'gz_ms'],
  ['(2) değişiklik başına ortalama gecikme, ms', 'gz_gecikme_ms'],
  [`(3) ${b.agac_cocuk} kayıtlık büyük düğüm, ilk okuma ms (ortanca)`, 'agac_ilk_ms'],
  ['(3) aynı düğüm değişmeden, okuma ms (ortanca)', 'agac_ayni_ms'],
];
if (b.agac_cocuk !== o.agac_cocuk) console.log(`UYARI: düğüm kayıt sayıları farklı (${b.agac_cocuk} / ${o.agac_cocuk})`);

const genislik = Math.max(...satirlar.map(([ad]) => ad.length));
const sutun = (s, n) => String(s).padStart(n);
console.log(`${'ölçüm'.padEnd(genislik)}  ${sutun('bizim', 10)}  ${sutun('supabase-js', 11)}  ${sutun('oran', 6)}`);
for (const [ad, alan] of satirlar) {
  const x = b[alan];
  const y = o[alan];
  const oran = y > 0 ? (x / y).toFixed(2) : '-';
  console.log(`${ad.padEnd(genislik)}  ${sutun(x.toFixed(1), 10)}  ${sutun(y.toFixed(1), 11)}  ${sutun(oran, 6)}`);
}
