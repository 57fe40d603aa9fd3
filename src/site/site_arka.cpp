/*
 * Translates between the web-shop page and the server: coroutines send a request and await its
 * JSON, and separate plain functions turn JSON into structs or structs into JSON without any I/O.
 * Direct Agac::rpc calls carry the business's code under "f"; other requests go through
 * site_kayitlari, yz_islem, isletme_ayar_arka and baglantilar. No state is kept between calls, so
 * whatever a later step needs, such as the published theme or the previous marketplace record, is
 * passed in by the caller. An answer of an unexpected shape ends in an exception, an empty
 * optional or default fields, depending on the call, so check which one applies before changing a
 * caller.
 */
#include "site/site_arka.h"

#include <stdexcept>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "veri/isletme_kayitlari.h"
#include "veri/site_kayitlari.h"
#include "veri/yz_islem.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace site_arka {

namespace {
// Argument object for the calls that need nothing but the business; calls with more members build
// their own object and must repeat the "f" key.
Json kodla(const QString &kod) { return json::nesne("f", json::ss(kod)); }
}  // namespace

// ------------------------------------------------------------------ sections

Bolum bolumOku(const Json &b) {
  Bolum s;
  s.bolum = json::metin(json::uye(b, "bolum"));
  s.ad = json::metin(json::uye(b, "ad"));
  s.aciklama = json::metin(json::uye(b, "aciklama"));
  s.acik = json::dogruMu(b, "acik");
  // Asks whether the member is false and negates the answer, whereas acik above asks whether it is
  // true; the two tests are not interchangeable when the member is missing.
  s.uygun = !json::yanlisMi(json::uye(b, "uygun"));
  s.kanalKapali = json::yanlisMi(json::uye(b, "kanalAcik"));
  s.kanal = json::metinMi(json::uye(b, "kanal"));
  return s;
}

// Fetches the whole section list and takes the first entry whose "bolum" equals the parameter; an
// unknown section gives nullopt, not an error.
QCoro::Task<std::optional<Bolum>> bolum(QString kod, QString bolum) {
  const QList<Json> liste = co_await site_kayitlari::bolumler(kod);
  for (const Json &b : liste)
    if (json::metin(json::uye(b, "bolum")) == bolum) co_return bolumOku(b);
  co_return std::nullopt;
}

QCoro::Task<> bolumuAc(QString kod, Bolum b) {
  // The channel comes before the section: if opening it throws, the section is left as it was,
  // while a failure in the second call leaves the channel open. A closed channel without a name in
  // the record is skipped and only the section is set.
  if (b.kanalKapali && b.kanal) co_await isletme_ayar_arka::kanaliAc(kod, *b.kanal);
  co_await isletme_ayar_arka::bolumAyarla(kod, b.bolum, true);
}

Profil profilOku(const Json &p) {
  // Filled by position, so the order here has to follow the member order of Profil.
  return {json::yanlisMi(json::uye(p, "platformFiyat")), json::metinMi(json::uye(p, "profil"))};
}

// ------------------------------------------------------------------ setup

Kurulum kurulumOku(const Json &k) {
  Kurulum s;
  s.tamam = json::dogruMu(k, "tamam");
  for (const Json &a : json::liste(json::uye(k, "adimlar"))) {
    // Entries that are not objects are dropped instead of becoming blank steps, so anything
    // counted over adimlar does not include them.
    if (!a.is_object()) continue;
    Adim d;
    d.adim = json::metin(json::uye(a, "adim"));
    d.durum = json::metin(json::uye(a, "durum"));
    d.baslik = json::metin(json::uye(a, "baslik"));
    d.metin = json::metin(json::uye(a, "metin"));
    // Kept optional, unlike the neighbouring texts, so a step without a target differs from one
    // with an empty target.
    d.git = json::metinMi(json::uye(a, "git"));
    d.eylem = json::metin(json::uye(a, "eylem"));
    s.adimlar << d;
  }
  return s;
}

QCoro::Task<std::optional<Kurulum>> kurulum(QString kod) {
  const Json arg = kodla(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("firma_sitesi_kurulum"), arg);
  // Three outcomes: an object is read, null means there is no setup to show and gives nullopt, and
  // anything else, such as a list or a number, throws.
  if (!c.is_object() && !c.is_null()) throw std::runtime_error("İşlem yapılamadı.");
  if (!c.is_object()) co_return std::nullopt;
  co_return kurulumOku(c);
}

// The answer is discarded; the caller learns of a failure only through an exception and has to
// read the setup again to see the new steps.
QCoro::Task<> otomatikHazirla(QString kod) {
  const Json arg = kodla(kod);
  co_await Agac::rpc(QStringLiteral("firma_sitesi_otomatik"), arg);
}

QCoro::Task<> urunleriAc(QString kod) {
  const Json arg = kodla(kod);
  co_await Agac::rpc(QStringLiteral("site_urunlerini_ac"), arg);
}

QCoro::Task<> yayinla(QString kod) { co_await site_kayitlari::yayinla(kod, true); }

// ------------------------------------------------------------------ switch

SiteDurumu siteDurumuOku(const Json &d) { return {json::dogruMu(d, "yayinda"), json::dogruMu(d, "kapali")}; }

// Softer than kurulum(): every answer that is not an object, null or otherwise, gives nullopt and
// nothing is thrown for it here.
QCoro::Task<std::optional<SiteDurumu>> siteDurumu(QString kod) {
  const Json arg = kodla(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("firma_sitesi_durumu"), arg);
  if (!c.is_object()) co_return std::nullopt;
  co_return siteDurumuOku(c);
}

QCoro::Task<bool> kapat(QString kod, bool kapali) {
  const Json arg = json::nesne("f", json::ss(kod), "kapali", kapali);
  const Json c = co_await Agac::rpc(QStringLiteral("firma_sitesi_kapat"), arg);
  // Returns what the server answered, not the requested `kapali`, so a caller should display this
  // value instead of assuming that its request took effect.
  co_return json::dogruMu(c);
}

// ------------------------------------------------------------------ storefront

Vitrin vitrinOku(const Json &kayit) {
  Vitrin v;
  // A reference, not a copy; it is used only while `kayit` is alive and must not be stored in the
  // result.
  const Json &il = json::uye(kayit, "iletisim");
  v.adres = json::metin(json::uye(kayit, "adres"));
  v.telefon = json::metin(json::uye(il, "telefon"));
  v.whatsapp = json::metin(json::uye(il, "whatsapp"));
  v.telefonGizli = json::dogruMu(kayit, "telefonGizli");
  v.yayinZamani = json::msMi(json::uye(kayit, "yayinZamani"));
  // A presence test, not a boolean: here "yayinda" holds the published copy, from which taslakOku
  // reads a theme, so any non-null value counts. siteDurumuOku reads a member of the same name as
  // true or false.
  v.yayinda = !json::uye(kayit, "yayinda").is_null();
  return v;
}

// ------------------------------------------------------------------ editor

namespace {
// Both gorselKoy and gorselIndir name this bucket, so a path stored by one can be fetched by the
// other; change it for both or neither.
const QString siteKovasi = QStringLiteral("urun-gorselleri");

// Same write as taslakDuzenle with the returned record dropped, for the editor actions that return
// nothing to their callers.
QCoro::Task<> taslagaYaz(QString kod, Json icerik) {
  co_await taslakDuzenle(std::move(kod), std::move(icerik));
}
}  // namespace

QCoro::Task<Json> taslakDuzenle(QString kod, Json icerik) {
  // `icerik` carries just the members its caller wants written: temaYaz sends only "tema",
  // taslakYaz the four texts as well. The keys are the wire format and must match what taslakOku
  // reads.
  const Json arg = json::nesne("f", json::ss(kod), "icerik", std::move(icerik));
  co_return co_await Agac::rpc(QStringLiteral("firma_sitesi_taslak_duzenle"), arg);
}

Taslak taslakOku(const std::optional<Json> &kayit) {
  Taslak t;
  // Without a record the editor gets a default Taslak, so callers need no separate empty case.
  if (!kayit) return t;
  const Json &taslak = json::harita(json::uye(*kayit, "taslak"));
  t.baslik = deger::metinHali(json::uye(taslak, "baslik"));
  t.slogan = deger::metinHali(json::uye(taslak, "slogan"));
  t.kampanya = deger::metinHali(json::uye(taslak, "kampanya"));
  t.hakkimizda = deger::metinHali(json::uye(taslak, "hakkimizda"));
  t.tema = json::harita(json::uye(taslak, "tema"));
  // Taken from the published copy, not the draft; eskiGorseliSil needs this theme to tell whether
  // an old picture is still on show.
  t.yayindaTema = json::harita(json::uye(json::uye(*kayit, "yayinda"), "tema"));
  return t;
}

Gorunum gorunumOku(const Json &t) {
  Gorunum g;
  // Only the preset and the size have a fallback: an empty theme reads as "klasik" and "orta",
  // while duzen and anaRenk stay without one so that a missing choice remains visible.
  g.hazir = json::metinMi(json::uye(t, "hazir")).value_or(QStringLiteral("klasik"));
  g.duzen = json::metin(json::uye(t, "duzen"));
  g.boyut = json::metinMi(json::uye(t, "boyut")).value_or(QStringLiteral("orta"));
  g.anaRenk = json::metin(json::uye(t, "anaRenk"));
  g.koyu = json::dogruMu(t, "koyu");
  return g;
}

// Pictures sit directly in the theme under their kind `tur`, the same key that gorselli, gorselKoy
// and gorselKaldir write.
std::optional<QString> gorsel(const Json &tema, const QString &tur) {
  return json::metinMi(json::uye(tema, json::ss(tur)));
}

// These five build a theme change with a single key, the shape temaUstune takes as `degisim`:
// hazirSecimi("klasik") gives {"hazir": "klasik"}.
Json hazirSecimi(const QString &hazir) { return json::nesne("hazir", json::ss(hazir)); }
Json duzenSecimi(const QString &duzen) { return json::nesne("duzen", json::ss(duzen)); }
Json boyutSecimi(const QString &boyut) { return json::nesne("boyut", json::ss(boyut)); }
Json renkSecimi(const QString &renk) { return json::nesne("anaRenk", json::ss(renk)); }
Json koyuSecimi(bool koyu) { return json::nesne("koyu", koyu); }

// Lays the top-level keys of `degisim` over a copy of `tema`: {"koyu": false, "boyut": "orta"}
// with {"koyu": true} gives {"koyu": true, "boyut": "orta"}. Nested objects are replaced whole,
// and a null in the change is stored as null, not removed. A `tema` that is not an object counts
// as empty.
Json temaUstune(const Json &tema, const Json &degisim) {
  Json yeni = tema.is_object() ? tema : Json::object();
  if (degisim.is_object())
    for (auto it = degisim.begin(); it != degisim.end(); ++it) yeni[it.key()] = it.value();
  return yeni;
}

// Local counterpart of gorselKoy and gorselKaldir: it changes a theme in memory and sends nothing.
// Without a path the key is set to null instead of being erased, matching what gorselKaldir sends.
Json gorselli(const Json &tema, const QString &tur, const std::optional<QString> &yol) {
  Json t = tema.is_object() ? tema : Json::object();
  if (yol)
    t[json::ss(tur)] = json::ss(*yol);
  else
    t[json::ss(tur)] = nullptr;
  return t;
}

// Sends the given theme as the only member, so the draft's texts are not part of this write.
QCoro::Task<> temaYaz(QString kod, Json tema) {
  Json icerik = Json::object();
  icerik["tema"] = std::move(tema);
  co_await taslagaYaz(kod, std::move(icerik));
}

QCoro::Task<> taslakYaz(QString kod, QString baslik, QString slogan, QString kampanya, QString hakkimizda,
                        Json tema) {
  // Sent exactly as typed.
  Json icerik = json::nesne("baslik", json::ss(baslik), "slogan", json::ss(slogan), "kampanya",
                            json::ss(kampanya), "hakkimizda", json::ss(hakkimizda));
  // Added separately so that the theme can be moved in; an empty text above is still sent as an
  // empty text, not left out.
  icerik["tema"] = std::move(tema);
  co_await taslagaYaz(kod, std::move(icerik));
}

QCoro::Task<QByteArray> gorselIndir(QString yol) { co_return co_await Agac::dosyaIndir(siteKovasi, yol); }

QCoro::Task<> gorselKoy(QString kod, QString tur, QString yol, QByteArray jpeg) {
  const QString tip = QStringLiteral("image/jpeg");
  // The upload precedes the draft write so that the draft does not name a file that is not there
  // yet. If the upload throws, nothing has been written and there is nothing to undo.
  co_await Agac::dosyaYukle(siteKovasi, yol, jpeg, tip);
  Json parca = Json::object();
  parca[json::ss(tur)] = json::ss(yol);
  Json icerik = Json::object();
  icerik["tema"] = parca;
  // C++ does not allow co_await inside a catch handler, and the clean-up has to await a deletion.
  // The exception is therefore parked here and handled after the try block.
  std::exception_ptr yazilamadi;
  try {
    co_await taslagaYaz(kod, icerik);
  } catch (...) {
    yazilamadi = std::current_exception();
  }
  if (yazilamadi) {
    // The draft does not name the new file: it goes again.
    try {
      co_await Agac::dosyaSil(yol);
    } catch (...) {
      // A leftover the draft does not name is harmless.
    }
    // The caller gets the original write error, even when the deletion above failed too.
    std::rethrow_exception(yazilamadi);
  }
}

// Writes null under the picture's kind and leaves the stored file alone; removing that file is the
// separate job of eskiGorseliSil.
QCoro::Task<> gorselKaldir(QString kod, QString tur) {
  Json parca = Json::object();
  parca[json::ss(tur)] = nullptr;
  Json icerik = Json::object();
  icerik["tema"] = parca;
  co_await taslagaYaz(kod, icerik);
}

// Does not look at the draft, so call it only after the write that took `yol` out of the draft.
// The published theme is compared for this one `tur` only, and an empty path does nothing.
QCoro::Task<> eskiGorseliSil(QString yol, Json yayindaTema, QString tur) {
  // The published copy may still show it: that file stays.
  if (yol.isEmpty() || json::metin(json::uye(yayindaTema, json::ss(tur))) == yol) co_return;
  try {
    co_await Agac::dosyaSil(yol);
  } catch (...) {
    // A file that could not be deleted stays in storage; the draft no
    // longer names it.
  }
}

// ------------------------------------------------------------------ own site

QCoro::Task<bool> kendiSiteYokDedi(QString kod) {
  const Json arg = kodla(kod);
  Json soru;
  try {
    soru = co_await Agac::rpc(QStringLiteral("kendi_site_sorusu"), arg);
  } catch (...) {
    // Read as an answer without "yok".
    soru = nullptr;
  }
  // A false result covers both "not said" and "could not be asked"; callers cannot tell the two
  // apart.
  co_return json::dogruMu(soru, "yok");
}

QCoro::Task<> kendiSiteYok(QString kod) {
  // Sets the same "yok" flag that kendiSiteYokDedi reads back.
  const Json arg = json::nesne("f", json::ss(kod), "yok", true);
  co_await Agac::rpc(QStringLiteral("kendi_site_yok"), arg);
}

std::optional<KendiSite> kendiSiteOku(const Json &kayit) {
  if (!kayit.is_object()) return std::nullopt;
  KendiSite k;
  k.tur = json::metin(json::uye(kayit, "tur"));
  k.adres = json::metin(json::uye(kayit, "adres"));
  k.bagli = json::dogruMu(kayit, "bagli");
  k.anahtarVar = json::dogruMu(kayit, "anahtarVar");
  // Only the presence of "magaza" is reported; its content is not passed on.
  k.magazaVar = !json::uye(kayit, "magaza").is_null();
  // sonHata stays unset for null, so an unset value means no recorded error, while a value that is
  // not text is turned into text instead of being lost.
  if (const Json &sh = json::uye(kayit, "sonHata"); !sh.is_null()) k.sonHata = deger::metinHali(sh);
  return k;
}

// Does not report failures: nullopt can also mean that the request failed, so it is no proof that
// the business has no site.
QCoro::Task<std::optional<KendiSite>> kendiSitem(QString kod) {
  Json kayit;
  try {
    kayit = co_await yz_islem::kendiSitem(kod);
  } catch (...) {
    // Read as no site on record.
    kayit = nullptr;
  }
  co_return kendiSiteOku(kayit);
}

QCoro::Task<SiteBulgusu> kendiSiteBul(QString kod, QString adres) {
  Json ek = json::nesne("adres", json::ss(adres));
  const Json c = co_await site_kayitlari::_fonksiyon(kod, QStringLiteral("sitebul"), QStringLiteral("1"), ek);
  // Checked before any member is read; otherwise an unusable answer would look like a site that
  // was examined and had neither property.
  if (!c.is_object()) throw std::runtime_error("Sunucuya ulaşılamadı, tekrar deneyin.");
  SiteBulgusu b;
  b.baglanamaz = json::metin(json::uye(c, "tur")) == QLatin1String("kendi_site");
  b.wordpress = json::dogruMu(c, "wordpress");
  co_return b;
}

SiteDenemesi siteDenemesiOku(const Json &cevap) {
  SiteDenemesi d;
  d.bagli = json::metin(json::uye(cevap, "durum")) == QLatin1String("bagli");
  // Separates a missing count from an unreadable one: without the key urunSayisi stays unset, and
  // with a value that adetMetni cannot render it becomes a dash.
  if (cevap.is_object() && cevap.contains("urunSayisi"))
    d.urunSayisi = deger::adetMetni(cevap["urunSayisi"]).value_or(QStringLiteral("—"));
  return d;
}

QCoro::Task<SiteDenemesi> kendiSiteDene(QString kod, QString tur) {
  Json ek = json::nesne("tur", json::ss(tur));
  const Json c = co_await site_kayitlari::_fonksiyon(kod, QStringLiteral("dene"), QStringLiteral("1"), ek);
  co_return siteDenemesiOku(c);
}

Json anahtarDegerleri(const QMap<QString, QString> &alanlar) {
  Json d = Json::object();
  // Only these four keys are taken, trimmed, and blank ones are left out: {"anahtar": " abc ",
  // "sir": "  "} gives {"anahtar": "abc"}. A new form field has to be added here or it is silently
  // not sent.
  for (const char *ad : {"anahtar", "sir", "jeton", "magaza"}) {
    const QString metin = alanlar.value(QString::fromLatin1(ad)).trimmed();
    if (!metin.isEmpty()) d[ad] = json::ss(metin);
  }
  return d;
}

// An empty object is still sent when every field is blank; a caller that wants to prevent this has
// to check first.
QCoro::Task<> kendiSiteAnahtarlari(QString kod, QMap<QString, QString> alanlar) {
  co_await yz_islem::kendiSiteAnahtarlari(kod, anahtarDegerleri(alanlar));
}

// Goes around anahtarDegerleri, whose fixed list has no "istemciSir"; the value is therefore sent
// untrimmed, exactly as given.
QCoro::Task<> kendiSiteSirri(QString kod, QString sir) {
  co_await yz_islem::kendiSiteAnahtarlari(kod, json::nesne("istemciSir", json::ss(sir)));
}

QCoro::Task<> kendiSiparis(QString kod, bool ac) {
  Json ek = json::nesne("ac", ac);
  co_await site_kayitlari::_fonksiyon(kod, QStringLiteral("kendisiparis"), QStringLiteral("1"), ek);
}

QCoro::Task<QString> kendiSiteCek(QString kod) {
  const Json c = co_await site_kayitlari::_fonksiyon(kod, QStringLiteral("dissite"), QStringLiteral("cek"));
  if (!c.is_object()) throw std::runtime_error("Sitenizin cevabı okunamadı.");
  const Json &n = json::uye(c, "urunSayisi");
  // A missing count is shown as "0"; anything else is turned into text, without the dash used by
  // siteDenemesiOku.
  co_return n.is_null() ? QStringLiteral("0") : deger::metinHali(n);
}

TakipDurumu takipDurumuOku(const Json &durum) {
  TakipDurumu t;
  const Json &s = json::uye(durum, "siparis");
  t.siparis.acik = json::dogruMu(s, "acik");
  // A value that is not a number leaves sonSiparis unset, meaning no order yet; a number that
  // cannot be read as a time becomes 0, so the order is still reported.
  if (const Json &son = json::uye(s, "sonSiparis"); son.is_number())
    t.siparis.sonSiparis = json::msMi(son).value_or(0);
  t.siparis.sayi = deger::metinHali(json::uye(s, "sayi"));
  if (const Json &h = json::uye(s, "hata"); !h.is_null()) t.siparis.hata = deger::metinHali(h);
  // takip is set only when the server sent an object, so its absence differs from a check that ran
  // and reported an error in f.hata.
  if (const Json &tk = json::uye(durum, "takip"); tk.is_object()) {
    KendiFiyatTakibi f;
    f.zaman = json::msMi(json::uye(tk, "zaman")).value_or(0);
    f.urunSayisi = deger::adetMetni(json::uye(tk, "urunSayisi")).value_or(QStringLiteral("—"));
    if (const Json &h = json::uye(tk, "hata"); !h.is_null()) f.hata = deger::metinHali(h);
    t.takip = f;
  }
  for (const Json &f : json::liste(json::uye(durum, "farklar"))) {
    if (!f.is_object()) continue;
    KendiFark k;
    k.ad = deger::metinHali(json::uye(f, "ad"));
    k.durum = json::metin(json::uye(f, "durum"));
    // The three prices stay optional; fiyatDegeri later sends an absent `burada` as null, not as
    // zero.
    k.burada = json::gercekMi(json::uye(f, "burada"));
    k.sitede = json::gercekMi(json::uye(f, "sitede"));
    k.sitedeIndirimli = json::gercekMi(json::uye(f, "sitedeIndirimli"));
    k.varyantli = json::dogruMu(f, "varyantli");
    t.farklar.append(std::move(k));
  }
  return t;
}

QCoro::Task<std::optional<TakipDurumu>> kendiSiteDurumu(QString kod) {
  const Json arg = kodla(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("kendi_site_durumu"), arg);
  // Null is a valid answer, nothing to report, while any other answer that is not an object is
  // treated as a failed request.
  if (c.is_null()) co_return std::nullopt;
  if (!c.is_object()) throw std::runtime_error("Sunucuya ulaşılamadı, tekrar deneyin.");
  co_return takipDurumuOku(c);
}

namespace {
// A price as a number, a whole one without a fraction.
Json fiyatDegeri(const std::optional<double> &f) {
  if (!f) return nullptr;
  // The comparison rejects values with a fraction: 45.0 is sent as the integer 45, 45.5 stays a
  // double. A value with no qint64 form also falls through to the double.
  if (const std::optional<qint64> t = json::tamKisim(*f); t && double(*t) == *f) return *t;
  return *f;
}
}  // namespace

// Makes one change per row: "sitede_yok" becomes "ekle" and every other state becomes "fiyat",
// both with the price held here. Rows are not filtered, so the caller must pass only those it
// wants sent.
Json degisiklikler(const QList<KendiFark> &satirlar) {
  Json l = Json::array();
  for (const KendiFark &f : satirlar)
    l.push_back(json::nesne("islem",
                            f.durum == QLatin1String("sitede_yok") ? json::ss(QStringLiteral("ekle"))
                                                                   : json::ss(QStringLiteral("fiyat")),
                            "ad", json::ss(f.ad), "fiyat", fiyatDegeri(f.burada)));
  return l;
}

QList<Gonderim> gonderimOku(const Json &sonuc) {
  QList<Gonderim> l;
  for (const Json &s : json::liste(sonuc)) {
    if (!s.is_object()) continue;
    l.append({deger::metinHali(json::uye(s, "ad")), deger::metinHali(json::uye(s, "not")),
              json::dogruMu(s, "tamam")});
  }
  return l;
}

QCoro::Task<QList<Gonderim>> kendiSiteGonder(QString kod, QList<KendiFark> satirlar) {
  Json ek = json::nesne("degisiklikler", degisiklikler(satirlar));
  const Json c =
      co_await site_kayitlari::_fonksiyon(kod, QStringLiteral("dissite"), QStringLiteral("gonder"), ek);
  if (!c.is_object()) throw std::runtime_error("Sunucuya ulaşılamadı, tekrar deneyin.");
  const Json &sonuc = json::uye(c, "sonuc");
  // A readable answer whose "sonuc" is not a list gets its own message; without this check it
  // could pass for a sending with no results.
  if (!sonuc.is_array()) throw std::runtime_error("Sitenizin cevabı okunamadı.");
  co_return gonderimOku(sonuc);
}

FiyatAlimi fiyatAlimiOku(const Json &cevap) {
  FiyatAlimi a;
  a.degisen = deger::metinHali(json::uye(cevap, "degisen"));
  const Json &e = json::uye(cevap, "eklenen");
  // A null or zero count leaves eklenen unset, so the caller can omit that part of the message; 3
  // gives its text, and a value that is not a count gives a dash.
  if (!e.is_null() && !(e.is_number() && e.get<double>() == 0))
    a.eklenen = deger::adetMetni(e).value_or(QStringLiteral("—"));
  return a;
}

QCoro::Task<FiyatAlimi> kendiSiteFiyatAl(QString kod, std::optional<QStringList> adlar, bool ekle) {
  // Null and an empty list are sent as different things: without `adlar` the argument is null,
  // with an empty QStringList it is []. Do not merge the two cases.
  Json liste = nullptr;
  if (adlar) {
    liste = Json::array();
    for (const QString &a : *adlar) liste.push_back(json::ss(a));
  }
  const Json arg = json::nesne("f", json::ss(kod), "adlar", liste, "ekle", ekle);
  const Json c = co_await Agac::rpc(QStringLiteral("kendi_site_fiyat_al"), arg);
  if (!c.is_object()) throw std::runtime_error("Sunucuya ulaşılamadı, tekrar deneyin.");
  co_return fiyatAlimiOku(c);
}

// ------------------------------------------------------------------ platforms

PlatformSayfalari platformSayfalariOku(const Json &harita, const QStringList &anahtarlar) {
  PlatformSayfalari p;
  p.yok = json::dogruMu(harita, "yok");
  // One entry is added per key, even when the page is missing, so sayfalar[i] belongs to
  // anahtarlar[i]; skipping blanks would shift the later ones.
  for (const QString &k : anahtarlar) p.sayfalar << json::metin(json::uye(harita, json::ss(k)));
  for (const Json &d : json::liste(json::uye(harita, "diger"))) {
    p.diger.append({json::metin(json::uye(d, "ad")), json::metin(json::uye(d, "adres"))});
    // An entry with a "k" is listed in both diger and anahtarliDiger, the second time as key and
    // name without the address.
    if (const Json &k = json::uye(d, "k"); !k.is_null())
      p.anahtarliDiger.append({deger::metinHali(k), deger::metinHali(json::uye(d, "ad"))});
  }
  return p;
}

Json platformHaritasiYap(const QStringList &anahtarlar, const QStringList &sayfalar,
                         const QList<std::pair<QString, QString>> &diger) {
  Json h = Json::object();
  // value(i) returns an empty string past the end, so a `sayfalar` shorter than `anahtarlar` gives
  // empty pages instead of an out-of-range access.
  for (int i = 0; i < anahtarlar.size(); ++i) h[json::ss(anahtarlar[i])] = json::ss(sayfalar.value(i));
  Json l = Json::array();
  // Drops a row only when both name and address are blank. ("Shop", "") is kept, and the kept
  // texts are stored untrimmed.
  for (const auto &[ad, adres] : diger)
    if (!ad.trimmed().isEmpty() || !adres.trimmed().isEmpty())
      l.push_back(json::nesne("ad", json::ss(ad), "adres", json::ss(adres)));
  h["diger"] = l;
  return h;
}

Json platformHaritasi(const Json &siteKaydi) {
  return json::harita(json::uye(json::uye(siteKaydi, "taslak"), "platformlar"));
}

std::optional<Json> yazilanPlatformHaritasi(const Json &cevap) {
  const Json &taslak = json::uye(cevap, "taslak");
  // An answer without a draft gives nullopt, so a caller can keep the map it has; a draft without
  // platforms still gives a value.
  if (!taslak.is_object()) return std::nullopt;
  return json::harita(json::uye(taslak, "platformlar"));
}

QList<std::pair<QString, qint64>> siteUrunleri(const Json &siteKaydi) {
  QList<std::pair<QString, qint64>> l;
  // The outer "urunler" holds groups and each group has its own "urunler". The result is one flat
  // list in the server's order, without the products that have no whole-number id.
  for (const Json &g : json::liste(json::uye(siteKaydi, "urunler")))
    for (const Json &u : json::liste(json::uye(g, "urunler")))
      if (const std::optional<qint64> id = json::tamSayiMi(json::uye(u, "id")))
        l.append({json::metin(json::uye(u, "ad")), *id});
  return l;
}

Etkinlik etkinlikOku(const Json &b) {
  Etkinlik e;
  e.durum = json::metin(json::uye(b, "durum"));
  e.sonSiparis = json::msMi(json::uye(b, "sonSiparis"));
  e.sonCekme = json::msMi(json::uye(b, "sonCekme"));
  e.bekleyen = json::tamSayi(json::uye(b, "bekleyenBildirim"), 0);
  // Looks at the raw members, not at the times parsed above, so a timestamp that could not be read
  // still counts as a trace of activity.
  e.iz = !json::uye(b, "sonCekme").is_null() || !json::uye(b, "sonSiparis").is_null() ||
         !json::uye(b, "cekmeHatasi").is_null();
  return e;
}

namespace {
// The text of a value that is not null; nothing for null or a missing member.
std::optional<QString> doluysa(const Json &v) {
  if (v.is_null()) return std::nullopt;
  return deger::metinHali(v);
}
}  // namespace

PlatformBaglantisi platformBaglantisi(const Json &b) {
  PlatformBaglantisi p;
  p.tur = json::metin(json::uye(b, "tur"));
  p.durum = deger::metinHali(json::uye(b, "durum"));
  // Reads the same object a second time for the activity fields; cekmeHatasi therefore both sets
  // etkinlik.iz and is kept as text below.
  p.etkinlik = etkinlikOku(b);
  p.cekmeHatasi = doluysa(json::uye(b, "cekmeHatasi"));
  p.sonHata = doluysa(json::uye(b, "sonHata"));
  for (const Json &a : json::liste(json::uye(b, "adimlar"))) p.adimlar << deger::metinHali(a);
  return p;
}

QCoro::Task<QList<PlatformBaglantisi>> platformBaglantilari(QString kod) {
  const Json c = co_await baglantilar::oku(std::move(kod));
  QList<PlatformBaglantisi> l;
  for (const Json &b : json::liste(c))
    if (b.is_object()) l << platformBaglantisi(b);
  co_return l;
}

Onizleme onizlemeOku(const Json &o) {
  Onizleme s;
  for (const Json &d : json::liste(json::uye(o, "degisen"))) {
    const Json &eski = json::uye(d, "eski");
    // Whether an old price existed is stored apart from its value, because an empty optional alone
    // could also mean a price that was not readable.
    s.degisen.append({deger::metinHali(json::uye(d, "ad")), eski.is_null(), json::gercekMi(eski),
                      json::gercekMi(json::uye(d, "yeni"))});
  }
  for (const Json &y : json::liste(json::uye(o, "yeni")))
    s.yeni.append({deger::metinHali(json::uye(y, "ad")), json::metin(json::uye(y, "kategori")),
                   json::gercekMi(json::uye(y, "fiyat"))});
  s.ayni = deger::adetMetni(json::uye(o, "ayni"));
  return s;
}

FiyatDurumu fiyatDurumuOku(const Json &d) {
  FiyatDurumu f;
  f.trendyolBagli = json::dogruMu(d, "trendyolBagli");
  if (const Json &g = json::uye(json::uye(d, "guncellemeler"), "trendyol"); g.is_object())
    f.trendyol = FiyatGuncellemesi{json::msMi(json::uye(g, "zaman")), doluysa(json::uye(g, "hata")),
                                   deger::adetMetni(json::uye(g, "eslesen"))};
  // The two maps are filtered differently: "bagli" keeps only the names whose value is true,
  // whereas "basvuru" keeps every non-null value as text. {"a": true, "b": false} yields just "a".
  for (const auto &[k, v] : json::harita(json::uye(d, "bagli")).items())
    if (json::dogruMu(v)) f.bagli << json::qs(k);
  for (const auto &[k, v] : json::harita(json::uye(d, "basvuru")).items())
    if (!v.is_null()) f.basvuru.insert(json::qs(k), deger::metinHali(v));
  return f;
}

QCoro::Task<std::optional<FiyatDurumu>> platformFiyatDurumu(QString kod) {
  const Json arg = kodla(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("platform_fiyat_durumu"), arg);
  if (!c.is_object()) co_return std::nullopt;
  co_return fiyatDurumuOku(c);
}

QCoro::Task<Json> trendyolMenusu(QString kod) {
  const Json c = co_await site_kayitlari::_fonksiyon(std::move(kod), QStringLiteral("trendyolmenu"),
                                                     QStringLiteral("1"));
  const Json &urunler = json::uye(c, "urunler");
  // Any answer without a product list fails here. The server's own "hata" text is preferred and
  // the general sentence is used only when that is empty; an empty list is a valid menu and is
  // returned.
  if (!urunler.is_array()) {
    const QString h = json::metin(json::uye(c, "hata"));
    throw std::runtime_error((h.isEmpty() ? QStringLiteral("Trendyol menüsü alınamadı.") : h).toStdString());
  }
  co_return urunler;
}

// Returns the raw answer unread, for a trial run (`dene`) and a real one alike; the caller decides
// how to interpret it.
QCoro::Task<Json> platformFiyatlariUygula(QString kod, Json urunler, int indirim, bool yeniEkle, bool dene) {
  const Json arg = json::nesne("f", json::ss(kod), "urunler", std::move(urunler), "indirim", indirim,
                               "yeni_ekle", yeniEkle, "dene", dene);
  co_return co_await Agac::rpc(QStringLiteral("platform_fiyatlari_uygula"), arg);
}

// Product and amount are forwarded as Json without conversion, so the caller is responsible for
// their type, null included.
QCoro::Task<> urunPlatformFiyati(QString kod, Json urun, QString platform, Json tutar) {
  const Json arg = json::nesne("f", json::ss(kod), "urun", std::move(urun), "platform", json::ss(platform),
                               "tutar", std::move(tutar));
  co_await Agac::rpc(QStringLiteral("urun_platform_fiyati"), arg);
}

// ------------------------------------------------------------------ marketplace

namespace {
// The keys of `t` that are there over `s`.
void topluUstune(Toplu &s, const Json &t) {
  // Tests for the key, not the value: a missing key leaves the field of `s` alone, while a key
  // that is present overwrites it, even with null.
  if (t.contains("toplu")) s.toplu = json::dogruMu(t, "toplu");
  if (t.contains("buAy")) {
    // Kept twice, as a number to calculate or compare with and as text to show; both must be
    // updated together.
    s.buAy = json::gercek(json::uye(t, "buAy"));
    s.buAyMetni = deger::metinHali(json::uye(t, "buAy"));
  }
  if (t.contains("teslimKm")) s.teslimKm = json::gercekMi(json::uye(t, "teslimKm"));
}
}  // namespace

Toplu topluOku(const Json &t) {
  Toplu s;
  if (t.is_object()) topluUstune(s, t);
  return s;
}

QCoro::Task<std::optional<Toplu>> toplu(QString kod) {
  const Json arg = kodla(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("toplu_durumum"), arg);
  if (!c.is_object()) co_return std::nullopt;
  co_return topluOku(c);
}

// `once` is the caller's last known record, taken by value and returned with the answer laid over
// it. With teslimKm 5 and an answer of {"toplu": true}, toplu becomes true and teslimKm stays 5.
// If the answer is not an object the old record comes back, not the requested `acik` and `km`.
QCoro::Task<Toplu> topluAyarla(QString kod, bool acik, double km, Toplu once) {
  const Json arg = json::nesne("f", json::ss(kod), "acik", acik, "km", km);
  const Json c = co_await Agac::rpc(QStringLiteral("toplu_ayarla"), arg);
  if (c.is_object()) topluUstune(once, c);
  co_return once;
}

// ------------------------------------------------------------------ limits

Sinir sinirOku(const Json &s) {
  Sinir l;
  // The limits are kept as text for the input fields, although sinirKaydet sends them as integers;
  // sonSaat stays unset when the server gives no figure.
  l.saatlik = deger::metinHali(json::uye(s, "saatlik"));
  l.telefon = deger::metinHali(json::uye(s, "telefon"));
  const Json &son = json::uye(s, "sonSaat");
  if (!son.is_null()) l.sonSaat = deger::metinHali(son);
  return l;
}

QCoro::Task<std::optional<Sinir>> sinir(QString kod) {
  const Json arg = kodla(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("site_siparis_siniri"), arg);
  if (!c.is_object()) co_return std::nullopt;
  co_return sinirOku(c);
}

QCoro::Task<std::optional<Sinir>> sinirKaydet(QString kod, qint64 saatlik, qint64 telefon) {
  const Json arg = json::nesne("f", json::ss(kod), "saatlik", saatlik, "telefon", telefon);
  const Json c = co_await Agac::rpc(QStringLiteral("site_siparis_siniri_kaydet"), arg);
  // nullopt here means that the call returned without a readable record, not that saving failed; a
  // failed call surfaces as an exception.
  if (!c.is_object()) co_return std::nullopt;
  co_return sinirOku(c);
}

}  // namespace site_arka
