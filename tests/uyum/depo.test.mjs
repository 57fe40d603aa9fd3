// Storage as storage-js sees it: upload, duplicate, public and signed addresses, download.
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

const icerik = 'Velnora görsel içeriği ğüşiöç';

test('yükleme, aynı nesneyi ikinci kez yükleme 409', async () => {
  const depo = sb.storage.from('urun-gorselleri');
  const { data, error } = await depo.upload('F1/cay.txt', Buffer.from(icerik), { contentType: 'text/plain' });
  assert.equal(error, null);
  assert.equal(data.path, 'F1/cay.txt');
  assert.equal(data.fullPath, 'urun-gorselleri/F1/cay.txt');
  assert.ok(data.id);

  const ikinci = await depo.upload('F1/cay.txt', Buffer.from('başka'), { contentType: 'text/plain' });
  assert.equal(ikinci.data, null);
  assert.ok(ikinci.error);
  assert.equal(ikinci.error.statusCode, '409');
  assert.equal(ikinci.error.status, 400);

  // With upsert the object is replaced.
  const ucuncu = await depo.upload('F1/cay.txt', Buffer.from(icerik + '!'), { contentType: 'text/plain', upsert: true });
  assert.equal(ucuncu.error, null);
  const { data: blob } = await depo.download('F1/cay.txt');
  assert.equal(await blob.text(), icerik + '!');
});

test('açık adres ve imzalı adres getirilir, indirme içeriği verir', async () => {
  const depo = sb.storage.from('urun-gorselleri');
  const yukle = await depo.upload('F1/kahve.txt', Buffer.from(icerik), { contentType: 'text/plain' });
  assert.equal(yukle.error, null);

  const { data: acik } = depo.getPublicUrl('F1/kahve.txt');
  assert.equal(acik.publicUrl, `${arkaUc.adres}/storage/v1/object/public/urun-gorselleri/F1/kahve.txt`);
  const r1 = await fetch(acik.publicUrl);
  assert.equal(r1.status, 200);
  assert.equal(await r1.text(), icerik);

  const { data: imzali, error: e2 } = await depo.createSignedUrl('F1/kahve.txt', 60);
  assert.equal(e2, null);
  assert.ok(imzali.signedUrl.startsWith(`${arkaUc.adres}/storage/v1/object/sign/urun-gorselleri/F1/kahve.txt?token=`));
  const r2 = await fetch(imzali.signedUrl);
  assert.equal(r2.status, 200);
  assert.equal(await r2.text(), icerik);

  const { data: blob, error: e3 } = await depo.download('F1/kahve.txt');
  assert.equal(e3, null);
  assert.equal(await blob.text(), icerik);
});

test('kapalı depoda imzalı adres çalışır, açık adres çalışmaz; olmayan nesne hata verir', async () => {
  const depo = sb.storage.from('belgeler');
  const { error } = await depo.upload('F1/fatura.txt', Buffer.from('fatura'), { contentType: 'text/plain' });
  assert.equal(error, null);
  const { data: acik } = depo.getPublicUrl('F1/fatura.txt');
  const r1 = await fetch(acik.publicUrl);
  assert.notEqual(r1.status, 200);

  const { data: imzali } = await depo.createSignedUrl('F1/fatura.txt', 60);
  const r2 = await fetch(imzali.signedUrl);
  assert.equal(await r2.text(), 'fatura');

  const { data, error: e3 } = await depo.download('F1/olmayan.txt');
  assert.equal(data, null);
  assert.ok(e3);
});

test('Blob çok parçalı gönderilir; silinen nesne artık indirilmez', async () => {
  const depo = sb.storage.from('urun-gorselleri');
  const blob = new Blob([icerik], { type: 'text/plain' });
  const { data, error } = await depo.upload('F1/blob.txt', blob);
  assert.equal(error, null);
  assert.equal(data.path, 'F1/blob.txt');
  const { data: inen } = await depo.download('F1/blob.txt');
  assert.equal(await inen.text(), icerik);

  const { data: silinen, error: e2 } = await depo.remove(['F1/blob.txt']);
  assert.equal(e2, null);
  assert.ok(Array.isArray(silinen));
  assert.equal(silinen.length, 1);
  const { data: yok, error: e3 } = await depo.download('F1/blob.txt');
  assert.equal(yok, null);
  assert.ok(e3);
});
