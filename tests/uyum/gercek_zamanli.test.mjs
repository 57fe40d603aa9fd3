// Realtime postgres_changes as realtime-js (protocol 1.0.0) sees them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { arkaUcBaslat, girisliIstemci, istemci, KULLANICI, bekle } from './yardimci.mjs';

let arkaUc;
before(async () => { arkaUc = await arkaUcBaslat(); });
after(async () => { await arkaUc?.durdur(); });

function abone(kanal) {
  return new Promise((coz, reddet) => {
    kanal.subscribe((durum, hata) => {
      if (durum === 'SUBSCRIBED') coz();
      else if (durum === 'CHANNEL_ERROR' || durum === 'TIMED_OUT') reddet(new Error(`${durum}: ${hata?.message ?? ''}`));
    });
  });
}

const degistir = (tablo, tur, kayit, eski) =>
  arkaUc.denetimIstegi('POST', 'gercek-zamanli', { tablo, tur, kayit, ...(eski ? { eski } : {}) });

test('istemci 1.0.0 konuşur', () => {
  const sb = istemci(arkaUc);
  assert.equal(sb.realtime.vsn, '1.0.0');
  assert.match(sb.realtime.endpointURL(), /[?&]vsn=1\.0\.0(&|$)/);
});

test('eq süzgeçli abonelik kendi satırlarının INSERT ve UPDATE\'ini alır, başkasınınkini almaz', async () => {
  const sb = await girisliIstemci(arkaUc);
  try {

    const gelenler = [];
    const kanal = sb
      .channel('siparisler-F1')
      .on('postgres_changes', { event: '*', schema: 'public', table: 'siparisler', filter: 'firma=eq.F1' },
        (p) => gelenler.push(p));
    const nobetler = [];
    const nobet = sb
      .channel('nobet')
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'nobet' }, (p) => nobetler.push(p));
    await abone(kanal);
    await abone(nobet);

    // Another business's row first: if it were delivered it would come first.
    await degistir('siparisler', 'INSERT', { id: 90, firma: 'F2', tutar: 5 });
    await degistir('siparisler', 'INSERT', { id: 7, firma: 'F1', tutar: 12.5, not: 'çay' });
    await degistir('siparisler', 'UPDATE', { id: 90, firma: 'F2', tutar: 6 }, { id: 90 });
    await degistir('siparisler', 'UPDATE', { id: 7, firma: 'F1', tutar: 13, not: 'çay' }, { id: 7 });
    await bekle(() => gelenler.length >= 2, { neIcin: 'iki değişiklik' });
    // Changes reach one socket in order: once the watch row arrived, nothing
    // else of the earlier changes is on its way.
    await degistir('nobet', 'INSERT', { id: 1 });
    await bekle(() => nobetler.length === 1, { neIcin: 'nöbet satırı' });

    assert.equal(gelenler.length, 2, JSON.stringify(gelenler));
    const [ekleme, guncelleme] = gelenler;
    assert.equal(ekleme.eventType, 'INSERT');
    assert.equal(ekleme.schema, 'public');
    assert.equal(ekleme.table, 'siparisler');
    assert.equal(ekleme.new.id, 7);
    assert.equal(ekleme.new.firma, 'F1');
    assert.equal(ekleme.new.not, 'çay');
    assert.deepEqual(ekleme.old, {});
    assert.equal(ekleme.errors, null);
    assert.match(ekleme.commit_timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);

    assert.equal(guncelleme.eventType, 'UPDATE');
    assert.equal(guncelleme.new.id, 7);
    assert.equal(guncelleme.new.tutar, 13);
    assert.equal(guncelleme.old.id, 7);
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
});

test('DELETE eski satırla eşleşir; yalnız INSERT dinleyen UPDATE almaz', async () => {
  const sb = istemci(arkaUc);
  try {
    const silinenler = [];
    const eklenenler = [];
    const kanal = sb
      .channel('siparisler-sil')
      .on('postgres_changes', { event: 'DELETE', schema: 'public', table: 'siparisler', filter: 'firma=eq.F1' },
        (p) => silinenler.push(p))
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'siparisler', filter: 'firma=eq.F1' },
        (p) => eklenenler.push(p));
    await abone(kanal);
    await degistir('siparisler', 'UPDATE', { id: 7, firma: 'F1' }, { id: 7 });
    await degistir('siparisler', 'DELETE', null, { id: 8, firma: 'F2' });
    await degistir('siparisler', 'DELETE', null, { id: 7, firma: 'F1' });
    await bekle(() => silinenler.length >= 1, { neIcin: 'silme' });
    await degistir('siparisler', 'INSERT', { id: 11, firma: 'F1' });
    await bekle(() => eklenenler.length >= 1, { neIcin: 'ekleme' });
    assert.equal(silinenler.length, 1);
    assert.equal(silinenler[0].eventType, 'DELETE');
    assert.equal(silinenler[0].old.id, 7);
    assert.deepEqual(silinenler[0].new, {});
    assert.equal(eklenenler.length, 1);
    assert.equal(eklenenler[0].new.id, 11);
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
});

test('ayrılma kanalı kapatır', async () => {
  const sb = istemci(arkaUc);
  try {
    const kanal = sb.channel('ayrilacak').on('postgres_changes', { event: '*', schema: 'public', table: 'siparisler' }, () => {});
    await abone(kanal);
    assert.equal(await kanal.unsubscribe(), 'ok');
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
});

test('yenilenen jeton kanala gider; süresi dolmuş jeton kanalı kapatır', async () => {
  const sb = istemci(arkaUc);
  try {
    const { data: giris, error } = await sb.auth.signInWithPassword(KULLANICI);
    assert.equal(error, null);
    const gelenler = [];
    const sistem = [];
    const durumlar = [];
    const kanal = sb
      .channel('jetonlu')
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'siparisler' }, (p) => gelenler.push(p))
      .on('system', {}, (p) => sistem.push(p));
    await new Promise((coz, reddet) => {
      kanal.subscribe((durum, hata) => {
        durumlar.push(durum);
        if (durum === 'SUBSCRIBED') coz();
        else if (durum !== 'CLOSED') reddet(new Error(`${durum}: ${hata?.message ?? ''}`));
      });
    });

    // A refresh hands the new token to the channel (access_token message).
    const { error: e2 } = await sb.auth.refreshSession({ refresh_token: giris.session.refresh_token });
    assert.equal(e2, null);
    await degistir('siparisler', 'INSERT', { id: 21, firma: 'F1' });
    await bekle(() => gelenler.length === 1, { neIcin: 'yenilemeden sonraki değişiklik' });

    const iddialar = Buffer.from(JSON.stringify({ sub: giris.user.id, exp: Math.floor(Date.now() / 1000) - 60 }))
      .toString('base64url');
    await sb.realtime.setAuth(`eyJhbGciOiJIUzI1NiJ9.${iddialar}.eA`);
    await bekle(() => durumlar.includes('CLOSED'), { neIcin: 'kanalın kapanması' });
    const hata = sistem.find((s) => s.status === 'error');
    assert.ok(hata, JSON.stringify(sistem));
    assert.match(hata.message, /^Token has expired \d+ seconds ago$/);
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
});

test('bağlantılar kesilince istemci yeniden bağlanır, yeniden katılır ve değişiklikleri alır', async () => {
  const sb = istemci(arkaUc);
  try {
    const gelenler = [];
    let abonelik = 0;
    const kanal = sb
      .channel('kopacak')
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'siparisler', filter: 'firma=eq.F3' },
        (p) => gelenler.push(p));
    kanal.subscribe((durum) => { if (durum === 'SUBSCRIBED') abonelik += 1; });
    await bekle(() => abonelik === 1, { neIcin: 'ilk abonelik' });
    await arkaUc.denetimIstegi('POST', 'soketleri-kes');
    await bekle(() => abonelik === 2, { neIcin: 'yeniden abonelik', zamanAsimiMs: 15000 });
    await degistir('siparisler', 'INSERT', { id: 31, firma: 'F3' });
    await bekle(() => gelenler.length === 1, { neIcin: 'yeniden bağlandıktan sonraki değişiklik' });
    assert.equal(gelenler[0].new.id, 31);
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
});

test('tabloya istemciyle yazılan satır abonelere değişiklik olarak gelir', async () => {
  const sb = await girisliIstemci(arkaUc);
  try {
    const gelenler = [];
    const kanal = sb
      .channel('yazilanlar')
      .on('postgres_changes', { event: '*', schema: 'public', table: 'siparisler', filter: 'firma=eq.F4' },
        (p) => gelenler.push(p));
    await abone(kanal);
    const ekle = await sb.from('siparisler').insert({ id: 41, firma: 'F4', tutar: 3 });
    assert.equal(ekle.error, null);
    const guncelle = await sb.from('siparisler').update({ tutar: 4 }).eq('id', 41);
    assert.equal(guncelle.error, null);
    await bekle(() => gelenler.length >= 2, { neIcin: 'yazmaların değişiklikleri' });
    assert.equal(gelenler[0].eventType, 'INSERT');
    assert.equal(gelenler[0].new.id, 41);
    assert.equal(gelenler[1].eventType, 'UPDATE');
    assert.equal(gelenler[1].new.tutar, 4);
    assert.equal(gelenler[1].new.firma, 'F4');
  } finally {
    await sb.removeAllChannels();
    sb.realtime.disconnect();
  }
});
