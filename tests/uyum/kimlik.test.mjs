// Sign-in, refresh with rotation, user and sign-out as the official client sees them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { arkaUcBaslat, istemci, KULLANICI } from './yardimci.mjs';

let arkaUc;
before(async () => { arkaUc = await arkaUcBaslat(); });
after(async () => { await arkaUc?.durdur(); });

test('doğru şifreyle oturum açılır', async () => {
  const sb = istemci(arkaUc);
  const { data, error } = await sb.auth.signInWithPassword(KULLANICI);
  assert.equal(error, null);
  assert.ok(data.session.access_token);
  assert.ok(data.session.refresh_token);
  assert.equal(data.session.token_type, 'bearer');
  assert.ok(data.session.expires_in > 0);
  assert.ok(data.session.expires_at > Date.now() / 1000);
  assert.equal(data.user.email, KULLANICI.email);
  assert.equal(data.user.id, '0b6f7a52-3c1d-4e8f-9a2b-5c6d7e8f9a01');
  assert.equal(data.user.app_metadata.provider, 'email');
  assert.equal(data.user.app_metadata.firmaKodu, 'F1');
  // The access token is a JWT whose claims the client can read.
  const iddialar = JSON.parse(Buffer.from(data.session.access_token.split('.')[1], 'base64url').toString());
  assert.equal(iddialar.sub, data.user.id);
  assert.equal(iddialar.email, KULLANICI.email);
  assert.ok(Array.isArray(iddialar.amr));
  assert.ok(iddialar.exp > iddialar.iat);
});

test('yanlış şifre ve bilinmeyen e-posta invalid_credentials / 400 alır', async () => {
  for (const giris of [
    { email: KULLANICI.email, password: 'yanlis' },
    { email: 'yok@velnora.test', password: KULLANICI.password },
  ]) {
    const sb = istemci(arkaUc);
    const { data, error } = await sb.auth.signInWithPassword(giris);
    assert.ok(error, 'hata beklenirdi');
    assert.equal(error.status, 400);
    assert.equal(error.code, 'invalid_credentials');
    assert.equal(error.message, 'Invalid login credentials');
    assert.equal(data.session, null);
  }
});

test('yenileme yeni jeton çifti verir, eski yenileme jetonu reddedilir', async () => {
  const sb = istemci(arkaUc);
  const { data: ilk, error: e1 } = await sb.auth.signInWithPassword(KULLANICI);
  assert.equal(e1, null);
  // Tokens made within the same second must still differ.
  const { data: yeni, error: e2 } = await sb.auth.refreshSession({ refresh_token: ilk.session.refresh_token });
  assert.equal(e2, null);
  assert.ok(yeni.session);
  assert.notEqual(yeni.session.refresh_token, ilk.session.refresh_token);
  assert.ok(yeni.session.access_token);
  assert.equal(yeni.user.id, ilk.user.id);

  const baska = istemci(arkaUc);
  const { data: eski, error: e3 } = await baska.auth.refreshSession({ refresh_token: ilk.session.refresh_token });
  assert.ok(e3, 'kullanılmış yenileme jetonu reddedilmeliydi');
  assert.equal(e3.status, 400);
  assert.ok(['refresh_token_already_used', 'refresh_token_not_found'].includes(e3.code), e3.code);
  assert.equal(eski.session, null);

  // The new one works once more.
  const { error: e4 } = await baska.auth.refreshSession({ refresh_token: yeni.session.refresh_token });
  assert.equal(e4, null);
});

test('getUser oturumun kullanıcısını verir, jetonsuz hata verir', async () => {
  const sb = istemci(arkaUc);
  const { data: giris } = await sb.auth.signInWithPassword(KULLANICI);
  const { data, error } = await sb.auth.getUser();
  assert.equal(error, null);
  assert.equal(data.user.id, giris.user.id);
  assert.equal(data.user.email, KULLANICI.email);

  const { data: d2, error: e2 } = await sb.auth.getUser('bozuk.jeton.degeri');
  assert.ok(e2);
  assert.ok(e2.status === 401 || e2.status === 403, String(e2.status));
  assert.equal(d2.user, null);
});

test('çıkış oturumu kapatır, yenileme jetonu artık geçmez', async () => {
  const sb = istemci(arkaUc);
  const { data: giris } = await sb.auth.signInWithPassword(KULLANICI);
  const { error } = await sb.auth.signOut();
  assert.equal(error, null);
  const { data: oturum } = await sb.auth.getSession();
  assert.equal(oturum.session, null);

  const { error: e2 } = await istemci(arkaUc).auth.refreshSession({ refresh_token: giris.session.refresh_token });
  assert.ok(e2, 'çıkıştan sonra yenileme reddedilmeliydi');
  assert.equal(e2.status, 400);
});

test('yanlış anahtarla her istek ağ geçidinde 401 alır', async () => {
  const sb = istemci({ ...arkaUc, anahtar: 'sb_publishable_yanlis_anahtar' });
  const { error } = await sb.auth.signInWithPassword(KULLANICI);
  assert.ok(error);
  assert.equal(error.status, 401);
  assert.equal(error.message, 'Invalid API key');
  const r = await sb.rpc('stok_say', { urun: 2 });
  assert.equal(r.status, 401);
  assert.equal(r.error.message, 'Invalid API key');
});
