// Prints the figures of both clients side by side with the ratio ours/theirs
// (below 1: our client is faster), and beside them the floor (bench/taban.py)
// with the ratio ours/floor. Each file holds one JSON object per line, one
// line per round; the table shows the median of the rounds. STRACE.json holds
// the system call counts of bench/calistir.sh.
//   node tablo.mjs OURS.json THEIRS.json [LOAD.txt [FLOOR.json [STRACE.json]]]
import { existsSync, readFileSync } from 'node:fs';

const [bizimDosya, onlarinDosya, yukDosya, tabanDosya, straceDosya] = process.argv.slice(2);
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
const t = tabanDosya && existsSync(tabanDosya) ? satirlariOku(tabanDosya) : [];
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

const turSayisi = (turlar) => Math.max(...satirlar.map(([, alan]) => turlar.filter((t) => typeof t[alan] === 'number').length));
console.log(`tur: ${turSayisi(b)} / ${turSayisi(o)} / ${turSayisi(t)} (tur ortancası)`);
if (yukDosya) {
  const yuk = readFileSync(yukDosya, 'utf8').split('\n').filter(Boolean).map(Number);
  console.log(`yük ortalaması (1 dk): ${Math.min(...yuk).toFixed(2)}–${Math.max(...yuk).toFixed(2)}`);
}
const genislik = Math.max(...satirlar.map(([ad]) => ad.length));
const sutun = (s, n) => String(s).padStart(n);
console.log(
  `${'ölçüm'.padEnd(genislik)}  ${sutun('bizim', 10)}  ${sutun('supabase-js', 11)}  ${sutun('oran', 6)}` +
    `  ${sutun('taban', 10)}  ${sutun('bizim/taban', 11)}`,
);
for (const [ad, alan] of satirlar) {
  const x = deger(b, alan);
  const y = deger(o, alan);
  const z = deger(t, alan);
  const oran = y > 0 ? (x / y).toFixed(2) : '-';
  const tabanOrani = z > 0 ? (x / z).toFixed(2) : '-';
  console.log(
    `${ad.padEnd(genislik)}  ${sutun(x.toFixed(1), 10)}  ${sutun(y.toFixed(1), 11)}  ${sutun(oran, 6)}` +
      `  ${sutun(z === undefined ? '-' : z.toFixed(1), 10)}  ${sutun(tabanOrani, 11)}`,
  );
}
if (straceDosya && existsSync(straceDosya)) {
  const s = JSON.parse(readFileSync(straceDosya, 'utf8'));
  const n = s.cagri - 1;
  console.log(`yordam çağrısı başına sistem çağrısı (strace -c -f, ${s.cagri} ile 1 çağrının farkı): ` +
    `${((s.toplam_n - s.toplam_1) / n).toFixed(1)}, bunların okuma (read/recvfrom): ${((s.okuma_n - s.okuma_1) / n).toFixed(1)}`);
}
