/*
 * Carries the cash register's and the business panel's requests to the backend and reads the
 * answers into plain structs: dashboard, shifts, tax days, courier company summary, sales,
 * purchases, package returns and invoices. Most requests pair a coroutine that builds the
 * arguments and checks the answer's shape with a plain function that reads the JSON, so the
 * reading can be used without a call. Single members are read leniently, with missing figures as
 * 0, while an answer of the wrong shape gives nothing or throws, depending on the request. No
 * state is kept here; a sale may instead end in the offline queue.
 */
#include "veri/kasa_kayitlari.h"

#include <QStringList>
#include <cmath>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/havuz.h"
#include "veri/isletme_kayitlari.h"
#include "veri/urunler.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kasa_kayitlari {

namespace {
// A number as it is, or its text; 0 for anything else.
double sayi(const Json &d) { return json::gercek(d, 0, json::Metinden::Evet); }
// Unreadable input is 0 here too, so a caller that must tell a missing count from a real zero has
// to look at the raw value.
qint64 tam(const Json &d) { return json::tamSayi(d, 0, json::Metinden::Evet); }
}  // namespace

// ---------------------------------------------------------------- dashboard

Gosterge gostergeOku(const Json &o) {
  // Each figure falls back on its own, so a partial answer still fills the rest of the dashboard.
  // Whether the answer is a map at all is checked by `isletmeGostergesi`.
  Gosterge g;
  g.ciro = sayi(json::uye(o, "ciro"));
  g.gecenAyniSaat = sayi(json::uye(o, "gecenAyniSaat"));
  g.adet = tam(json::uye(o, "adet"));
  g.gecenAdet = tam(json::uye(o, "gecenAdet"));
  g.bekleyen = tam(json::uye(o, "bekleyen"));
  g.hazirlanan = tam(json::uye(o, "hazirlanan"));
  g.havuzda = tam(json::uye(o, "havuzda"));
  g.stokAzalan = tam(json::uye(o, "stokAzalan"));
  const Json &masa = json::harita(json::uye(o, "masa"));
  g.masaDolu = tam(json::uye(masa, "dolu"));
  g.masaToplam = tam(json::uye(masa, "toplam"));
  g.enCokBugun = json::dogruMu(o, "enCokBugun");
  for (const Json &e : json::haritalar(json::uye(o, "enCok")))
    g.enCok.append({deger::metinHali(json::uye(e, "ad")), sayi(json::uye(e, "adet"))});
  for (const Json &e : json::haritalar(json::uye(o, "odemeTurleri")))
    g.odemeTurleri.append({deger::metinHali(json::uye(e, "tur")), sayi(json::uye(e, "tutar"))});
  for (const Json &e : json::haritalar(json::uye(o, "saatlik")))
    g.saatlik.append({json::kisaTamSayi(json::uye(e, "s"), 0, json::Metinden::Evet), sayi(json::uye(e, "bu")),
                      sayi(json::uye(e, "gecen"))});
  g.saat = json::kisaTamSayi(json::uye(o, "saat"), 0, json::Metinden::Evet);
  for (const Json &e : json::haritalar(json::uye(o, "sonSiparisler")))
    g.sonSiparisler.append({deger::metinHali(json::uye(e, "saat")), deger::doluYazi(json::uye(e, "masa")),
                            deger::metinHali(json::uye(e, "kaynak")), deger::metinHali(json::uye(e, "durum")),
                            sayi(json::uye(e, "toplam"))});
  for (const Json &e : json::haritalar(json::uye(o, "stokListe")))
    g.stokListe.append({deger::metinHali(json::uye(e, "ad")), sayi(json::uye(e, "miktar")),
                        deger::metinHali(json::uye(e, "birim")), sayi(json::uye(e, "kritik"))});
  return g;
}

QCoro::Task<Gosterge> isletmeGostergesi(QString firmaKod) {
  const Json c =
      co_await Agac::rpc(QStringLiteral("isletme_gostergesi"), json::nesne("f", json::ss(firmaKod)));
  // Without this check, an answer of another shape would pass as a dashboard full of zeros.
  if (!c.is_object()) throw std::runtime_error("Gösterge okunamadı.");
  co_return gostergeOku(c);
}

// ---------------------------------------------------------------- cash shift

double vardiyaTutari(const Json &deger) { return sayi(deger); }

KasaDurumu kasaDurumu(const Json &c) {
  KasaDurumu d;
  if (const Json &no = json::uye(c, "kasaNo"); !no.is_null()) d.kasaNo = deger::metinHali(no);
  d.pinli = json::dogruMu(c, "pinli");
  const Json &oturum = json::uye(c, "oturum");
  // Anything but null counts as an open session, yet the shift's details are filled only from a
  // map. `oturumVar` can therefore be true while `vardiya` is unset, and users of `vardiya` must
  // test it by itself.
  d.oturumVar = !oturum.is_null();
  if (oturum.is_object()) {
    AcikVardiya v;
    v.kasaNo = deger::metinHali(json::uye(oturum, "kasaNo"));
    v.kasiyer = deger::metinHali(json::uye(oturum, "kasiyer"));
    v.acilis = json::msMi(json::uye(oturum, "acilis"));
    const Json &ozet = json::harita(json::uye(oturum, "ozet"));
    // Cash expected in the drawer: the opening cash plus the cash taken since, so 500 at opening
    // and 1250.5 in sales give 1750.5. A sum that is not finite becomes 0.
    const double nakit = sayi(json::uye(oturum, "acilisNakit")) + sayi(json::uye(ozet, "nakit"));
    v.nakit = std::isfinite(nakit) ? nakit : 0;
    v.tahsilat = sayi(json::uye(ozet, "toplam"));
    d.vardiya = v;
  }
  return d;
}

QCoro::Task<std::optional<KasaDurumu>> kasaDurumum(QString firmaKod) {
  const Json c = co_await Agac::rpc(QStringLiteral("kasa_durumum"), json::nesne("f", json::ss(firmaKod)));
  if (!c.is_object()) co_return std::nullopt;
  co_return kasaDurumu(c);
}

QCoro::Task<std::optional<KasaDurumu>> kasaAc(QString firmaKod, QString pin, double acilisNakit) {
  const Json c = co_await Agac::rpc(
      QStringLiteral("kasa_ac"),
      json::nesne("f", json::ss(firmaKod), "pin", json::ss(pin), "acilis_nakit", acilisNakit));
  // An empty map is refused here as well, whereas `kasaDurumum` reads one as a state with no
  // session.
  if (!c.is_object() || c.empty()) co_return std::nullopt;
  co_return kasaDurumu(c);
}

namespace {
// A count as the backend sent it; a missing one reads 0.
QString sayim(const Json &d) {
  // Kept as text for the report, so a count that `sayiMetni` cannot render still appears in its
  // plain form instead of turning into 0.
  if (d.is_null()) return QStringLiteral("0");
  return deger::sayiMetni(d).value_or(deger::metinHali(d));
}
}  // namespace

// Reads the closing report of a shift. Money sits partly in the report itself (opening, expected
// and counted cash, difference) and partly in its "ozet" map (total, payment kinds, counts). The
// difference is taken as sent, not worked out from the other two.
ZRaporu zRaporu(const Json &rapor) {
  ZRaporu z;
  z.kasaNo = deger::metinHali(json::uye(rapor, "kasaNo"));
  z.kasiyer = deger::metinHali(json::uye(rapor, "kasiyer"));
  z.acilis = json::msMi(json::uye(rapor, "acilis"));
  z.kapanis = json::msMi(json::uye(rapor, "kapanis"));
  const Json &ozet = json::harita(json::uye(rapor, "ozet"));
  const Json &odemeler = json::harita(json::uye(ozet, "odemeler"));
  for (auto it = odemeler.begin(); it != odemeler.end(); ++it)
    z.odemeler.append({json::qs(it.key()), sayi(it.value())});
  z.toplam = sayi(json::uye(ozet, "toplam"));
  z.acilisNakit = sayi(json::uye(rapor, "acilisNakit"));
  z.beklenenNakit = sayi(json::uye(rapor, "beklenenNakit"));
  z.sayilanNakit = sayi(json::uye(rapor, "sayilanNakit"));
  z.fark = sayi(json::uye(rapor, "fark"));
  z.satis = sayim(json::uye(ozet, "satis"));
  z.iptal = sayim(json::uye(ozet, "iptal"));
  // Tested on the number because `iptal` is text: a count of "0" is not an empty text, yet means
  // no cancellation.
  z.iptalVar = sayi(json::uye(ozet, "iptal")) > 0;
  z.siparis = sayim(json::uye(ozet, "siparis"));
  z.masa = sayim(json::uye(ozet, "masa"));
  z.notu = deger::metinHali(json::uye(rapor, "notu"));
  return z;
}

QCoro::Task<std::optional<ZRaporu>> kasaKapat(QString firmaKod, double sayilanNakit, QString notu) {
  Json arg = Json::object();
  arg["f"] = json::ss(firmaKod);
  arg["sayilan_nakit"] = sayilanNakit;
  // An empty note goes as null, not as an empty text.
  arg["notu"] = notu.isEmpty() ? Json() : Json(json::ss(notu));
  const Json c = co_await Agac::rpc(QStringLiteral("kasa_kapat"), std::move(arg));
  if (!c.is_object() || c.empty()) co_return std::nullopt;
  co_return zRaporu(c);
}

// ---------------------------------------------------------------- tax calendar

QCoro::Task<QList<VergiSonGunu>> vergiTakvimi(QString bas, int gun) {
  const Json arg = json::nesne("bas", json::ss(bas), "gun", gun);
  const Json c = co_await Agac::rpc(QStringLiteral("vergi_takvimi"), arg);
  QList<VergiSonGunu> l;
  for (const Json &e : json::haritalar(c)) {
    VergiSonGunu v;
    v.ad = deger::metinHali(json::uye(e, "ad"));
    v.tarih = deger::metinHali(json::uye(e, "tarih"));
    v.kalan = json::kisaTamSayi(json::uye(e, "kalan"), 0, json::Metinden::Evet);
    l << v;
  }
  co_return l;
}

KuryeFirmasiDurumu kuryeFirmasiDurumuOku(const Json &ozet) {
  KuryeFirmasiDurumu s;
  const Json &kuryeler = json::liste(json::uye(ozet, "kuryeler"));
  // Counts every entry of the list, while the two counters below grow only for couriers on shift
  // and for couriers with at least one company. One courier can raise both, so they do not add up
  // to the total.
  s.kuryeSayisi = qint64(kuryeler.size());
  for (const Json &k : kuryeler) {
    if (json::dogruMu(k, "mesaide")) ++s.mesaide;
    const Json &f = json::uye(k, "firmalar");
    if (f.is_array() && !f.empty()) ++s.firmalarda;
  }
  s.mesaiIstekleri = tam(json::uye(ozet, "mesaiIstekleri"));
  // Open requests of both sorts together: two entries in "istekler" and a "mesaiIstekleri" of 3
  // give 5.
  s.istek = qint64(json::liste(json::uye(ozet, "istekler")).size()) + s.mesaiIstekleri;
  const Json &eksikler = json::liste(json::uye(ozet, "eksikler"));
  double eksik = 0;
  QStringList parcalar;
  for (const Json &e : eksikler) {
    // The shortfalls add up as doubles and are made whole once after the loop. Entries of 2 for
    // "A" and 1 without a company name give a total of 3 and the line "A: 2, İşletme: 1".
    eksik += sayi(json::uye(e, "eksik"));
    const Json &ad = json::uye(e, "firmaAd");
    parcalar << (ad.is_null() ? QStringLiteral("İşletme") : deger::metinHali(ad)) + QStringLiteral(": ") +
                    deger::metinHali(json::uye(e, "eksik"));
  }
  s.eksik = tam(Json(eksik));
  // Decided by the list, not by the sum: an entry with a shortfall of 0 is still named.
  s.eksikSatiri = eksikler.empty() ? QStringLiteral("eksik yok") : parcalar.join(QStringLiteral(", "));
  s.bostaKurye = tam(json::uye(ozet, "bostaKurye"));
  const Json &bugun = json::harita(json::uye(ozet, "bugun"));
  s.bugunTeslim = tam(json::uye(bugun, "teslim"));
  s.bugunFirma = tam(json::uye(bugun, "firma"));
  s.alacak = sayi(json::uye(ozet, "alacak"));
  return s;
}

QCoro::Task<KuryeFirmasiDurumu> kuryeFirmasiDurumu(QString firmaKod) {
  const Json arg = json::nesne("f", json::ss(firmaKod));
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_firmasi_durumu"), arg);
  // Read as nothing, the card would wait for ever without a word.
  if (!c.is_object()) throw std::runtime_error("Kurye firması özeti okunamadı.");
  co_return kuryeFirmasiDurumuOku(c);
}

QCoro::Task<KasaSatisi> kasaSatisi(Json istek, QString ozet, double toplam, QList<SepetKalemi> sepet,
                                   double ekUcret, double indirim) {
  // The queue makes the call: its result either carries the backend's answer in `veri` or, in
  // `kuyrukta`, the record of a sale held for later.
  const cevrimdisi_kuyruk::KuyrukSonucu sonuc = co_await cevrimdisi_kuyruk::kasaSatisi(istek, ozet, toplam);
  Json satis;
  KasaSatisi s;
  // A held sale has no answer to read, so a map with the same member names is built from the cart
  // and the amounts passed in. The reading below then serves both paths; a member added there must
  // be added here too, or it stays at its default for held sales.
  if (sonuc.kuyrukta) {
    s.kuyrukNo = cevrimdisi_kuyruk::kuyrukNo(*sonuc.kuyrukta);
    Json kalemler = Json::array();
    for (const SepetKalemi &k : sepet)
      kalemler.push_back(json::nesne("ad", json::ss(k.ad), "adet", k.adet, "fiyat", k.fiyat));
    satis = json::nesne("id", json::ss(*s.kuyrukNo), "zaman", json::uye(*sonuc.kuyrukta, "zaman"), "kalemler",
                        std::move(kalemler), "ekUcret", ekUcret, "indirim", indirim, "toplam", toplam);
  } else {
    // An accepted sale without a usable map still gives a result, with id and amounts at 0,
    // because throwing here would make a completed sale look like a failed one.
    satis = sonuc.veri ? json::harita(*sonuc.veri) : Json::object();
  }
  // The id is kept as received beside its whole number. For a held sale it is the queue number as
  // text, so `kuyrukNo` is what tells such a sale apart, not `id`.
  s.idHam = json::uye(satis, "id");
  s.id = tam(s.idHam);
  s.zaman = json::uye(satis, "zaman");
  s.kalemler = json::liste(json::uye(satis, "kalemler"));
  s.toplam = sayi(json::uye(satis, "toplam"));
  s.ekUcret = sayi(json::uye(satis, "ekUcret"));
  s.indirim = sayi(json::uye(satis, "indirim"));
  co_return s;
}

QCoro::Task<> kasaSatisiIptal(QString firmaKod, qint64 id) {
  const Json arg = json::nesne("f", json::ss(firmaKod), "id", id);
  // The answer is not read: a return without an exception is the only sign of success.
  co_await Agac::rpc(QStringLiteral("kasa_satisi_iptal"), arg);
}

QCoro::Task<QList<AlimOnerisi>> alimOnerileri(QString firmaKod, QString metin, int n, bool firma) {
  Json c;
  // Both searches are read by the same loop below, so their entries must share the same member
  // names.
  if (firma)
    c = co_await musteriler::firmaAra(firmaKod, metin, n);
  else
    c = co_await musteriler::ara(firmaKod, metin, n);
  QList<AlimOnerisi> l;
  for (const Json &m : json::haritalar(c)) {
    AlimOnerisi o;
    o.ad = json::metinMi(json::uye(m, "ad"));
    o.adHali = deger::metinHali(json::uye(m, "ad"));
    o.telefon = json::metin(json::uye(m, "telefon"));
    o.adres = json::metinMi(json::uye(m, "adres"));
    o.notu = json::metin(json::uye(m, "notu"));
    o.bagli = json::dogruMu(m, "bagli");
    o.id = json::uye(m, "id");
    l << o;
  }
  co_return l;
}

QCoro::Task<FirmadanAlimSonucu> firmadanAlim(QString firmaKod, Json cari, QString ad, QString telefon,
                                             QString adres, QString liste, QString getiren) {
  const Json arg = json::nesne("f", json::ss(firmaKod), "cari", std::move(cari), "ad", json::ss(ad),
                               "telefon", json::ss(telefon), "adres", json::ss(adres), "liste",
                               json::ss(liste), "getiren", json::ss(getiren));
  const Json c = co_await Agac::rpc(QStringLiteral("firmadan_alim"), arg);
  if (!c.is_object()) throw std::runtime_error("İşlem yapılamadı.");
  FirmadanAlimSonucu s;
  s.gonderildi = json::dogruMu(c, "gonderildi");
  s.bildirildi = json::dogruMu(c, "bildirildi");
  // Missing and null are alike and leave the field unset, so the caller can tell "no number" from
  // an empty text.
  if (const Json &t = json::uye(c, "telefon"); !t.is_null()) s.telefon = deger::metinHali(t);
  if (const Json &w = json::uye(c, "whatsapp"); !w.is_null()) s.whatsapp = deger::metinHali(w);
  co_return s;
}

// ---------------------------------------------------------------- package returns

Json satirMap(const IadeSatiri &s) {
  Json m = Json::object();
  // Left out altogether for a line without a catalogue product, rather than sent as null.
  if (s.urunId) m["urunId"] = *s.urunId;
  m["ad"] = json::ss(s.ad);
  // Whole values go as integers, so 2.0 is sent as 2 while 2.5 stays 2.5. The bound of 1e15 keeps
  // the cast well inside the range of qint64, since converting a double outside it is undefined;
  // larger values and infinities stay doubles.
  m["adet"] = s.adet == std::floor(s.adet) && std::fabs(s.adet) < 1e15 ? Json(static_cast<qint64>(s.adet))
                                                                       : Json(s.adet);
  m["fiyat"] = s.fiyat == std::floor(s.fiyat) && std::fabs(s.fiyat) < 1e15
                   ? Json(static_cast<qint64>(s.fiyat))
                   : Json(s.fiyat);
  return m;
}

namespace {
// A text as it is, null empty, any other value as its JSON.
QString adMetni(const Json &d) {
  if (d.is_string()) return json::metin(d);
  return d.is_null() ? QString() : json::qs(d.dump());
}
}  // namespace

QList<IadeSatiri> kaynakSatirlari(const Json &kalemler) {
  QList<IadeSatiri> sonuc;
  for (const Json &e : json::haritalar(kalemler)) {
    IadeSatiri s;
    s.ad = adMetni(json::uye(e, "ad"));
    s.adet = sayi(json::uye(e, "adet"));
    s.fiyat = json::gercek(json::uye(e, "fiyat"));
    const Json &u = json::uye(e, "urunId");
    // Only a numeric id links the line to a product. With any other value the line is kept
    // unlinked, and `satirMap` later sends it without "urunId".
    if (u.is_number()) s.urunId = havuz::tamSayi(u);
    sonuc << s;
  }
  return sonuc;
}

QList<IadeUrunu> iadeUrunleriOku(const Json &cevap) {
  QList<IadeUrunu> sonuc;
  // Takes one product, passing over those with "aktif" exactly false and those without a numeric
  // id. A product that lacks "aktif" counts as active, and a price that is not a number reads 0.
  auto urun = [&sonuc](const Json &u) {
    if (!u.is_object() || json::yanlisMi(json::uye(u, "aktif"))) return;
    const Json &id = json::uye(u, "id");
    if (!id.is_number()) return;
    const Json &f = json::uye(u, "fiyat");
    sonuc << IadeUrunu{json::metin(json::uye(u, "ad")), f.is_number() ? f.get<double>() : 0,
                       havuz::tamSayi(id)};
  };
  for (const Json &e : json::liste(cevap)) {
    // The answer may hold products directly or groups with their own "urunler" list, even mixed. A
    // group with products 1 and 2, the second inactive, followed by a bare product 3 gives 1 and
    // 3. An entry with such a list is never taken as a product itself, even when the list is
    // empty.
    if (const Json &u = json::uye(e, "urunler"); u.is_array()) {
      for (const Json &ic : u) urun(ic);
    } else {
      urun(e);
    }
  }
  return sonuc;
}

QCoro::Task<QList<IadeUrunu>> iadeUrunleri(QString firmaKod) {
  co_return iadeUrunleriOku(co_await urunler::katalog(firmaKod));
}

QString paketMusterisi(const Json &paket) {
  const QString ad = havuz::str(paket, "musteriAdi");
  return ad.isEmpty() ? havuz::str(paket, "adres") : ad;
}

TeslimKaydi teslimKaydi(const Json &kayit) {
  TeslimKaydi k;
  // Anything but a map gives an empty record; `teslimKaydiOku` relies on this when it passes null
  // after a failed read.
  if (!kayit.is_object()) return k;
  k.siparisNo = havuz::str(kayit, "siparisNo");
  k.urunler = havuz::str(kayit, "urunler");
  k.kayit = kayit;
  return k;
}

QCoro::Task<TeslimKaydi> teslimKaydiOku(QString firmaKod, Json paket) {
  Json kayit;
  try {
    // The history record lies under the package's own key, so `paket` must carry "_anahtar".
    kayit = co_await Agac::oku(QStringLiteral("firmalar/") + firmaKod + QStringLiteral("/paketGecmisi/") +
                               havuz::str(paket, "_anahtar"));
  } catch (...) {
    // A failure counts as an empty record.
    kayit = nullptr;
  }
  co_return teslimKaydi(kayit);
}

Json kaynakHaritasi(const Json &kayit, const Json &paket) {
  // The source mixes two maps. The order number and phone come only from the delivery record, the
  // receipt number and key only from the package, and name and address from the record with the
  // package as fallback. After a failed record read, name and address therefore survive but the
  // order number does not.
  auto metinse = [&kayit](const char *k) { return havuz::str(kayit, k); };
  auto doluysa = [&](const char *k) {
    const QString v = havuz::str(kayit, k);
    return v.isEmpty() ? havuz::str(paket, k) : v;
  };
  Json m = Json::object();
  m["siparisNo"] = json::ss(metinse("siparisNo"));
  m["adisyonNo"] = json::ss(havuz::str(paket, "adisyonNo"));
  m["paketAnahtar"] = json::ss(havuz::str(paket, "_anahtar"));
  m["musteriAdi"] = json::ss(doluysa("musteriAdi"));
  m["telefon"] = json::ss(metinse("telefon"));
  m["adres"] = json::ss(doluysa("adres"));
  return m;
}

IadeKaynagi iadeKaynagiOku(const Json &c) {
  IadeKaynagi k;
  // Only a list sets the lines; otherwise they keep their default, which lets the caller see
  // whether the backend gave any.
  if (const Json &l = json::uye(c, "kalemler"); l.is_array()) k.kalemler = kaynakSatirlari(l);
  // Marks are brought to text so that they compare alike: "a" stays a, the number 12 becomes 12.
  for (const Json &e : json::liste(json::uye(c, "isaretli")))
    k.isaretli << (e.is_string() ? json::metin(e) : json::qs(e.dump()));
  for (const Json &r : json::haritalar(json::uye(c, "iadeler"))) {
    AcikIade a;
    a.id = json::uye(r, "id");
    if (const Json &kod = json::uye(r, "kod"); !kod.is_null()) a.kod = adMetni(kod);
    // Only the exact text "iade" sets this; every other kind, or none, reads false.
    a.iade = json::metin(json::uye(r, "tur")) == QLatin1String("iade");
    // Closed and handed over are both read from the presence of a value, whatever it is. The
    // package counts unless "paketSayilsin" is exactly false, so a missing member means it counts.
    a.kapali = !json::uye(r, "kapanis").is_null();
    a.paketSayilmaz = json::yanlisMi(json::uye(r, "paketSayilsin"));
    a.teslimAlindi = !json::uye(r, "yoneticiTeslim").is_null();
    a.ham = r;
    k.iadeler << a;
  }
  return k;
}

QCoro::Task<IadeKaynagi> iadeKaynagi(QString firmaKod, QString siparisNo) {
  const Json c = co_await Agac::rpc(QStringLiteral("iade_kaynagi"),
                                    json::nesne("f", json::ss(firmaKod), "siparis_no", json::ss(siparisNo)));
  if (!c.is_object()) throw std::runtime_error("İade bilgisi okunamadı.");
  co_return iadeKaynagiOku(c);
}

QCoro::Task<> iadeBaslat(QString firmaKod, QString tur, Json kayit, Json paket, QList<IadeSatiri> alinacak,
                         QList<IadeSatiri> goturulecek, bool paketSayilsin) {
  Json a = Json::object();
  a["f"] = json::ss(firmaKod);
  a["tur"] = json::ss(tur);
  // The backend gets the merged source, not the two maps themselves, so a new member must be added
  // in `kaynakHaritasi` to reach it.
  a["kaynak"] = kaynakHaritasi(kayit, paket);
  Json alin = Json::array();
  for (const IadeSatiri &s : alinacak) alin.push_back(satirMap(s));
  // With no lines to collect, an empty list is sent rather than a missing member; the same goes
  // for the lines to deliver.
  a["alinacak"] = alin;
  Json gotur = Json::array();
  for (const IadeSatiri &s : goturulecek) gotur.push_back(satirMap(s));
  a["goturulecek"] = gotur;
  a["paket_sayilsin"] = paketSayilsin;
  co_await Agac::rpc(QStringLiteral("iade_baslat"), std::move(a));
}

QCoro::Task<QList<TeslimEdilenPaket>> teslimEdilenPaketler(QString firmaKod, QString ara, qint64 simdi) {
  Json a = Json::object();
  a["firma"] = json::ss(firmaKod);
  // Only the first page of 40 is asked for. Older matches are reached by narrowing `ara`, not by
  // paging.
  a["sayfa"] = 0;
  a["adet"] = 40;
  a["ara"] = ara.isEmpty() ? Json(nullptr) : Json(json::ss(ara));
  Json filtre = Json::object();
  // Both ends come from the caller's `simdi`, so one value fixes the whole window and no clock is
  // read here.
  filtre["bas"] = simdi - 2592000000LL;
  filtre["son"] = simdi;
  // These texts are data the request filters by, not labels, so they must not be reworded or
  // translated.
  filtre["durumlar"] = Json::array({"Zamanında Teslim", "Geç Teslim"});
  a["filtre"] = filtre;
  const Json c = co_await Agac::rpc(QStringLiteral("paket_gecmisi_sayfa"), std::move(a));
  QList<TeslimEdilenPaket> liste;
  for (const Json &r : json::haritalar(json::uye(c, "kayitlar"))) {
    // Dropped after the page was cut, so fewer than 40 packages can come back even when more would
    // match.
    if (havuz::str(r, "platform").startsWith(QStringLiteral("Alım"))) continue;
    TeslimEdilenPaket p;
    p.ad = havuz::str(r, "musteriAdi");
    // Name, then address, then a fixed word, so that no row is left without a title.
    if (p.ad.isEmpty()) p.ad = havuz::str(r, "adres");
    if (p.ad.isEmpty()) p.ad = QStringLiteral("Müşteri");
    // The first numeric time in this order wins: with "teslimZamani" null, "alinmaZamani" 1000 and
    // "zaman" 900 the result is 1000. If none is a number, the field keeps its default.
    for (const char *k : {"teslimZamani", "alinmaZamani", "zaman"})
      if (const Json &z = json::uye(r, k); z.is_number()) {
        p.zaman = havuz::tamSayi(z);
        break;
      }
    p.adisyonNo = havuz::str(r, "adisyonNo");
    const Json &top = json::uye(r, "genelToplam");
    p.toplam = top.is_number() ? top.get<double>() : 0;
    // The whole record is kept because the return steps need members not read here, such as
    // "_anahtar".
    p.paket = r;
    liste << p;
  }
  co_return liste;
}

QCoro::Task<KasaIadesi> kasaIadesi(QString firmaKod, QList<IadeKalemi> kalemler, QString odeme) {
  Json k = Json::array();
  // Only product and quantity are sent; the refunded total is taken from the answer.
  for (const IadeKalemi &i : kalemler) k.push_back(json::nesne("urunId", i.urunId, "adet", i.adet));
  const Json arg = json::nesne("f", json::ss(firmaKod), "kalemler", std::move(k), "odeme", json::ss(odeme));
  const Json c = co_await Agac::rpc(QStringLiteral("kasa_iadesi"), arg);
  if (!c.is_object()) throw std::runtime_error("İşlem yapılamadı.");
  KasaIadesi r;
  r.id = json::uye(c, "id");
  // The printable number is a text id as it is or a numeric id in its digits; for any other id it
  // stays at its default.
  if (r.id.is_string())
    r.no = json::metin(r.id);
  else if (r.id.is_number())
    r.no = json::qs(r.id.dump());
  r.zaman = json::uye(c, "zaman");
  r.kalemler = json::uye(c, "kalemler");
  r.toplamHam = json::uye(c, "toplam");
  r.toplam = json::gercek(r.toplamHam);
  co_return r;
}

// Picks the sentence shown after an invoice request by the document's "durum". A draft, an issued
// and a rejected document have their own; every other state, a missing one included, falls through
// to the queue message at the end.
QString faturaSonucu(const Json &belge) {
  const Json &durum = json::uye(belge, "durum");
  const QString d = json::metin(durum);
  if (d == QLatin1String("taslak"))
    return QStringLiteral("Taslak kaydedildi. Bağlantı kurulunca fatura kesilir (Muhasebe › e-Belgeler).");
  if (d == QLatin1String("onaylandi") || d == QLatin1String("gonderildi")) {
    const Json &turD = json::uye(belge, "tur");
    QString tur = turD.is_string() ? json::metin(turD) : (turD.is_null() ? QString() : json::qs(turD.dump()));
    // Three known kinds get their display name; another kind is shown as received.
    if (tur == QLatin1String("e_fatura"))
      tur = QStringLiteral("e-Fatura");
    else if (tur == QLatin1String("e_arsiv"))
      tur = QStringLiteral("e-Arşiv");
    else if (tur == QLatin1String("e_adisyon"))
      tur = QStringLiteral("e-Adisyon");
    QString s = tur + QStringLiteral(" kesildi");
    const Json &no = json::uye(belge, "belgeNo");
    // The number is added only when there is one: kind "e_arsiv" with number "A1" gives "e-Arşiv
    // kesildi: A1.", without a number "e-Arşiv kesildi.".
    if (belge.is_object() && belge.contains("belgeNo") && !no.is_null())
      s += QStringLiteral(": ") + (no.is_string() ? json::metin(no) : json::qs(no.dump()));
    return s + QLatin1Char('.');
  }
  if (d == QLatin1String("reddedildi")) {
    const Json &h = json::uye(belge, "hata");
    return QStringLiteral("Entegratör reddetti: ") + (h.is_string() ? json::metin(h) : QString());
  }
  return QStringLiteral("Belge kuyrukta; birkaç dakika içinde kesilir.");
}

QCoro::Task<bool> eBelgeBagliMi(QString firmaKodu) {
  try {
    const Json c = co_await e_belge::ayar(firmaKodu);
    co_return c.is_object() && json::dogruMu(c, "bagli");
  } catch (...) {
    // Any failure counts as not connected: the form then keeps a draft.
    co_return false;
  }
}

// Works in two steps: create the draft, then, if the business is connected, send it. A failure of
// the first reaches the caller; one of the second does not, since the draft already exists by
// then.
QCoro::Task<Json> faturaKes(QString firmaKodu, QString kaynak, QString kaynakId, Json alici, bool eAdisyon) {
  Json a = Json::object();
  a["f"] = json::ss(firmaKodu);
  a["kaynak"] = json::ss(kaynak);
  a["kaynak_id"] = json::ss(kaynakId);
  a["alici"] = std::move(alici);
  // Needs both the flag and a table bill as source; with any other source the kind goes as null
  // even when `eAdisyon` is set.
  a["tur"] = eAdisyon && kaynak == QLatin1String("masa_hesabi") ? Json("e_adisyon") : Json(nullptr);
  Json belge = co_await e_belge::taslakOlustur(std::move(a));
  // Without a connection nothing is sent, and the draft's answer is the result.
  if (!json::dogruMu(belge, "bagli")) co_return belge;
  try {
    Json g = Json::object();
    g["firma"] = json::ss(firmaKodu);
    // The id exists only in the draft's answer, which is why the draft must come first.
    g["id"] = json::uye(belge, "id");
    QList<QPair<QString, QString>> sorgu{{QStringLiteral("gonder"), QStringLiteral("1")}};
    const Json c = co_await Agac::fonksiyon(QStringLiteral("e-belge"), std::move(g), std::move(sorgu));
    const Json &b = json::uye(c, "belge");
    // Laid over the draft member by member: a newer "durum" replaces the old one, while members
    // the second answer lacks stay. `faturaSonucu` can then read the merged map. An answer without
    // a "belge" map leaves the draft as it was.
    if (b.is_object())
      for (auto it = b.begin(); it != b.end(); ++it) belge[it.key()] = it.value();
  } catch (...) {
    // The draft's own answer decides the message; it can be sent later.
  }
  co_return belge;
}

}  // namespace kasa_kayitlari
