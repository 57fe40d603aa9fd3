// Writes the scenario of a benchmark run: one user (address and password from
// the environment), the answer of the procedure "olcum_cevap" and a tree node
// of at least the given size at olcum/buyuk, shaped like a business's package
// records (about 1 kB each).
//   node senaryo.mjs FILE [MB]
import { writeFileSync } from 'node:fs';

const [dosya, mbMetni = '5'] = process.argv.slice(2);
if (!dosya) throw new Error('kullanım: node senaryo.mjs DOSYA [MB]');
const hedef = Math.round(Number(mbMetni) * 1024 * 1024);
const eposta = process.env.VELNORA_OLCUM_EPOSTA;
const sifre = process.env.VELNORA_OLCUM_SIFRE;
if (!eposta || !sifre) throw new Error('VELNORA_OLCUM_EPOSTA ve VELNORA_OLCUM_SIFRE gerekli.');

// A small deterministic generator: every run measures the same node.
let tohum = 20241215;
const rastgele = () => ((tohum = (tohum * 1103515245 + 12345) % 2147483648) / 2147483648);
const harfler = '-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz';
const itmeKimligi = (i) => {
  let s = '-O' + i.toString(36).padStart(6, '0');
  for (let k = 0; k < 12; ++k) s += harfler[Math.floor(rastgele() * harfler.length)];
  return s;
};
const sokaklar = ['Atatürk Cad.', 'İnönü Sk.', 'Çiçek Sk.', 'Şehit Öğretmen Cad.', 'Gül Sk.', 'Ihlamur Yolu'];
const urunler = ['Lahmacun', 'Döner dürüm', 'Ayran', 'Künefe', 'Çoban salata', 'Izgara köfte', 'Su'];

const dugum = {};
let boyut = 2;
for (let i = 0; boyut < hedef; ++i) {
  const kalemler = [];
  const adet = 2 + Math.floor(rastgele() * 4);
  for (let k = 0; k < adet; ++k) {
    kalemler.push({
      ad: urunler[Math.floor(rastgele() * urunler.length)],
      adet: 1 + Math.floor(rastgele() * 3),
      fiyat: Math.round(rastgele() * 40000) / 100,
      not: rastgele() < 0.3 ? 'acısız olsun' : '',
    });
  }
  const kayit = {
    kuryeTel: '5' + String(Math.floor(rastgele() * 1e9)).padStart(9, '0'),
    zaman: 1734220800000 + i * 37000,
    durum: ['bekliyor', 'yolda', 'teslim'][i % 3],
    tutar: Math.round(rastgele() * 150000) / 100,
    odeme: i % 2 ? 'nakit' : 'kart',
    musteri: { ad: `Müşteri ${i}`, tel: '5' + String(i).padStart(9, '0') },
    adres: `${sokaklar[i % sokaklar.length]} No:${1 + (i % 120)} D:${1 + (i % 14)}, Kadıköy/İstanbul — kapıda zili çalmayın, ` +
      'apartman görevlisine bırakılabilir; bina girişi arka sokaktadır.',
    konum: { lat: 40.98 + rastgele() / 50, lng: 29.02 + rastgele() / 50 },
    kalemler,
    etiketler: { hizli: i % 5 === 0, ilkSiparis: i % 11 === 0 },
  };
  const anahtar = itmeKimligi(i);
  dugum[anahtar] = kayit;
  boyut += JSON.stringify(anahtar).length + 2 + JSON.stringify(kayit).length;
}

const senaryo = {
  ayarlar: { erisim_suresi_s: 3600 },
  kullanicilar: [{ id: '6f1c2a4e-8b3d-4c5e-9a7f-1d2e3f4a5b6c', email: eposta, sifre, app_metadata: {}, user_metadata: {} }],
  rpc: { olcum_cevap: { cevap: { tamam: true, sayi: 42, metin: 'çay', liste: [1, 2.5, 'üç'] } } },
  agac: { olcum: { buyuk: dugum } },
};
writeFileSync(dosya, JSON.stringify(senaryo));
console.error(`senaryo: olcum/buyuk ${Object.keys(dugum).length} kayıt, ${(boyut / 1048576).toFixed(2)} MB`);
