// Procedures and table reads as postgrest-js sees them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { arkaUcBaslat, girisliIstemci } from './yardimci.mjs';

let arkaUc;
let sb;
before(async () => {
  arkaUc = await arkaUcBaslat();
  sb = await girisliIstemci(arkaUc);
});
after(async () => { await arkaUc?.durdur(); });

test('rpc sonuç döndürür, argümana göre seçilir', async () => {
  const r1 = await sb.rpc('stok_say', { urun: 2 });
  assert.equal(r1.error, null);
  assert.equal(r1.data, 17);
  assert.equal(r1.status, 200);
  const r2 = await sb.rpc('stok_say', { urun: 3 });
  assert.equal(r2.error, null);
  assert.equal(r2.data, 0);
});

test('sonuçsuz rpc 204 ve data null', async () => {
  const { data, error, status } = await sb.rpc('oturumu_isaretle', {});
  assert.equal(error, null);
  assert.equal(status, 204);
  assert.equal(data, null);
});

test('reddedilen rpc P0001 ve mesajıyla döner', async () => {
  const { data, error, status } = await sb.rpc('stok_dus', { urun: 1, adet: 99 });
  assert.equal(data, null);
  assert.equal(status, 400);
  assert.equal(error.code, 'P0001');
  assert.equal(error.message, 'Stok yetersiz');
  assert.equal(error.details, null);
  assert.equal(error.hint, null);
});

test('bilinmeyen rpc PGRST202 / 404', async () => {
  const { error, status } = await sb.rpc('boyle_bir_islem_yok', { a: 1 });
  assert.equal(status, 404);
  assert.equal(error.code, 'PGRST202');
  assert.match(error.message, /boyle_bir_islem_yok/);
});

test('tablo okuma: eq, gte, sıralama ve sınır', async () => {
  const { data, error, status } = await sb
    .from('urunler')
    .select('id,ad,fiyat')
    .eq('firma', 'F1')
    .gte('fiyat', 10)
    .order('fiyat', { ascending: false })
    .limit(2);
  assert.equal(error, null);
  assert.equal(status, 200);
  assert.deepEqual(data, [
    { id: 4, ad: 'Tost', fiyat: 60 },
    { id: 2, ad: 'Kahve', fiyat: 45.5 },
  ]);
});

test('tablo okuma: count=exact ve aralık', async () => {
  const { data, error, count } = await sb
    .from('urunler')
    .select('id', { count: 'exact' })
    .eq('firma', 'F1')
    .order('id')
    .range(1, 2);
  assert.equal(error, null);
  assert.equal(count, 4);
  assert.deepEqual(data, [{ id: 2 }, { id: 3 }]);
});

test('tek kayıt beklenip hiç yoksa PGRST116', async () => {
  const { data, error } = await sb.from('urunler').select('id').eq('firma', 'YOK').single();
  assert.equal(data, null);
  assert.equal(error.code, 'PGRST116');
});

test('tablo okuma: in ve is süzgeçleri', async () => {
  const { data, error } = await sb.from('urunler').select('id').in('id', [1, 3, 5]).order('id', { ascending: true });
  assert.equal(error, null);
  assert.deepEqual(data, [{ id: 1 }, { id: 3 }, { id: 5 }]);
  const bos = await sb.from('urunler').select('id').is('ad', null);
  assert.equal(bos.error, null);
  assert.deepEqual(bos.data, []);
});

test('tablo yazma: ekle ve geri al, güncelle, sil', async () => {
  const ekle = await sb.from('siparisler').insert({ id: 501, firma: 'F9', tutar: 1 }).select();
  assert.equal(ekle.error, null);
  assert.equal(ekle.status, 201);
  assert.deepEqual(ekle.data, [{ id: 501, firma: 'F9', tutar: 1 }]);

  const guncelle = await sb.from('siparisler').update({ tutar: 2 }).eq('id', 501).select();
  assert.equal(guncelle.error, null);
  assert.deepEqual(guncelle.data, [{ id: 501, firma: 'F9', tutar: 2 }]);

  const sil = await sb.from('siparisler').delete().eq('id', 501);
  assert.equal(sil.error, null);
  assert.equal(sil.status, 204);
  const kalan = await sb.from('siparisler').select('id').eq('id', 501);
  assert.deepEqual(kalan.data, []);
});
