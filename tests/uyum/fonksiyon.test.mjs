// Edge functions as functions-js sees them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { FunctionsHttpError } from '@supabase/supabase-js';
import { arkaUcBaslat, girisliIstemci } from './yardimci.mjs';

let arkaUc;
let sb;
before(async () => {
  arkaUc = await arkaUcBaslat();
  sb = await girisliIstemci(arkaUc);
});
after(async () => { await arkaUc?.durdur(); });

test('2xx cevap JSON olarak gelir, istek kullanıcı jetonuyla gider', async () => {
  await arkaUc.denetimIstegi('DELETE', 'istekler');
  const { data, error } = await sb.functions.invoke('selamla', { body: { ad: 'Ayşe' } });
  assert.equal(error, null);
  assert.deepEqual(data, { merhaba: 'dünya' });
  const istekler = (await arkaUc.denetimIstegi('GET', 'istekler')).filter((i) => i.yol.includes('/functions/v1/selamla'));
  assert.equal(istekler.length, 1);
  assert.equal(istekler[0].yontem, 'POST');
  assert.deepEqual(istekler[0].govde, { ad: 'Ayşe' });
  const { data: oturum } = await sb.auth.getSession();
  assert.equal(istekler[0].basliklar.authorization, `Bearer ${oturum.session.access_token}`);
});

test('2xx olmayan cevap FunctionsHttpError, durum ve JSON gövdesiyle', async () => {
  const { data, error } = await sb.functions.invoke('reddet', { body: {} });
  assert.equal(data, null);
  assert.ok(error instanceof FunctionsHttpError, String(error));
  assert.equal(error.context.status, 422);
  assert.deepEqual(await error.context.json(), { hata: 'gecersiz_istek', mesaj: 'Eksik alan' });
});

test('bilinmeyen fonksiyon 404', async () => {
  const { error } = await sb.functions.invoke('yok-boyle', { body: {} });
  assert.ok(error instanceof FunctionsHttpError);
  assert.equal(error.context.status, 404);
});
