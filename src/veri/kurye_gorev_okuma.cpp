/*
 * Reads a courier firm's couriers, their tasks and their working programmes from the backend, and
 * sends task requests and notices. The argument builders make the request, Agac::rpc carries it,
 * and plain readers turn the answer into records. A task travels as a key "tur:kod": gorevListesi
 * splits such keys for the backend, and gorevProgramlari files its programmes under keys of the
 * same form. gorevProgramlari and mesaiYerleri treat a failed read as an empty one, while the
 * other backend calls let the failure through. The one state kept between calls is the rules text,
 * held by kurallarOnbellegi.
 */
#include "veri/kurye_gorev_okuma.h"

#include <QStringDecoder>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/mesai_islem.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"

namespace kurye_gorev_okuma {

namespace {
// An empty tel leaves "t" out instead of sending an empty text, so the same builder serves calls
// about the whole firm and about one courier.
Json gorevArgumani(const QString &kod, const QString &tel = {}) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  if (!tel.isEmpty()) a["t"] = json::ss(tel);
  return a;
}
// A count of the status: a number, or a text that writes one.
int durumSayisi(const Json &v) {
  const Json s = teslim_degeri::sayi(v);
  // Null, a map or an unreadable text counts as 0, so a damaged count does not stop the rest of
  // the record from being read.
  if (!s.is_number()) return 0;
  return int(json::tamSayi(s));
}
int durumSayisi(const Json &m, std::string_view ad) { return durumSayisi(json::uye(m, ad)); }
QString durumYazisi(const Json &m, std::string_view ad) { return deger::metinHali(json::uye(m, ad)); }
std::optional<QString> durumdakiAd(const Json &m, std::string_view ad) {
  return deger::doluYazi(json::uye(m, ad));
}
Json gorevListesi(const QStringList &anahtarlar) {
  Json l = Json::array();
  for (const QString &k : anahtarlar) {
    if (k.isEmpty()) continue;
    // Splits at the first colon only: "havuz:A1" gives tur "havuz" and kod "A1", "firma:a:b" gives
    // kod "a:b", and a key without a colon becomes the tur with an empty kod.
    const qsizetype i = k.indexOf(QLatin1Char(':'));
    l.push_back(json::nesne("tur", json::ss(i < 0 ? k : k.left(i)), "kod",
                            json::ss(i < 0 ? QString() : k.mid(i + 1))));
  }
  return l;
}
Json gorevArgumani(const QString &kod, const QString &tel, const QStringList &anahtarlar) {
  Json a = gorevArgumani(kod, tel);
  // Without keys this is still an empty list, not a missing field.
  a["gorevler"] = gorevListesi(anahtarlar);
  return a;
}
QList<Gorev> gorevler(const Json &liste) {
  QList<Gorev> l;
  for (const Json &g : json::haritalar(liste))
    l << Gorev{durumYazisi(g, "tur"), durumYazisi(g, "kod"), durumYazisi(g, "ad"),
               json::dogruMu(g, "bekliyor")};
  return l;
}
// Hands out a reference to one static value, made on first use; kurallar fills it and
// kurallariUnut clears it. No lock guards it, so its callers belong on one thread.
std::optional<QString> &kurallarOnbellegi() {
  static std::optional<QString> m;
  return m;
}
}  // namespace

QCoro::Task<std::optional<QString>> metinIndir(QString yol) {
  QByteArray veri;
  try {
    veri = co_await Agac::dosyaIndir(QStringLiteral("uygulamalar"), yol);
  } catch (...) {  // the dialog says the rules could not be read; the next opening tries again
    co_return std::nullopt;
  }
  // Stateless makes a character cut off at the end of the data an error instead of something held
  // back for a next call, so a truncated file is refused below.
  QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoding runs when the result becomes a QString. With auto it would be put off, and
  // hasError would be asked too early.
  QString metin = cozucu.decode(veri);
  if (cozucu.hasError()) co_return std::nullopt;
  co_return metin;
}

QCoro::Task<std::optional<QString>> kurallar() {
  if (kurallarOnbellegi()) co_return kurallarOnbellegi();
  std::optional<QString> m = co_await metinIndir(QStringLiteral("icerik/yonetici-kurye-kurallari.txt"));
  // The second text is tried when the first cannot be downloaded and also when it is not valid
  // UTF-8.
  if (!m) m = co_await metinIndir(QStringLiteral("icerik/kurye-gorev-kurallari.txt"));
  // Only a success is stored, so after a failure the next call downloads again. Calls that overlap
  // before the first success each download for themselves.
  if (m) kurallarOnbellegi() = m;
  co_return m;
}

void kurallariUnut() { kurallarOnbellegi().reset(); }

QCoro::Task<Json> firmaDurumu(QString kod) {
  const Json a = gorevArgumani(kod);
  co_return co_await Agac::rpc(QStringLiteral("kurye_firmasi_durumu"), a);
}

QList<HavuzSecimi> havuzlarim(const Json &durum) {
  QList<HavuzSecimi> l;
  for (const Json &h : json::haritalar(json::uye(durum, "havuzlarim")))
    l << HavuzSecimi{deger::yazi(h, "ad"), deger::yazi(h, "kod")};
  return l;
}

QList<FirmaSecimi> firmalarim(const Json &durum) {
  QList<FirmaSecimi> l;
  for (const Json &f : json::haritalar(json::uye(durum, "firmalarim")))
    l << FirmaSecimi{deger::yaziDegeri(json::uye(f, "ad")), deger::yazi(f, "kod")};
  return l;
}

FirmaDurumu firmaDurumuKaydi(const Json &d) {
  FirmaDurumu f;
  for (const Json &k : json::haritalar(json::uye(d, "kuryeler"))) {
    DurumKuryesi y;
    y.tel = durumYazisi(k, "tel");
    y.ad = durumYazisi(k, "ad");
    y.doluAd = durumdakiAd(k, "ad");
    y.kuryeNo = durumYazisi(k, "kuryeNo");
    for (const Json &fi : json::haritalar(json::uye(k, "firmalar"))) y.firmalar << durumYazisi(fi, "ad");
    y.lat = json::gercekMi(json::uye(k, "lat"));
    y.lng = json::gercekMi(json::uye(k, "lng"));
    y.mesaide = json::dogruMu(k, "mesaide");
    y.molada = json::dogruMu(k, "molada");
    y.izinli = json::dogruMu(k, "izinli");
    if (const Json &g = json::uye(k, "gorev"); g.is_object())
      y.gorev = DurumGorevi{durumYazisi(g, "tur"), durumYazisi(g, "ad"), durumdakiAd(g, "ad")};
    y.paket = durumSayisi(k, "paket");
    y.bugun = durumSayisi(k, "bugun");
    y.zaman = json::msMi(json::uye(k, "zaman"));
    f.kuryeler << y;
  }
  for (const Json &e : json::haritalar(json::uye(d, "eksikler")))
    f.eksikler << DurumEksigi{durumdakiAd(e, "firmaAd"), durumSayisi(e, "eksik")};
  const Json &istekler = json::uye(d, "istekler");
  // The requests are counted by the length of their list, whatever its items are, while the shift
  // requests below arrive as a finished count.
  f.istekler = istekler.is_array() ? int(istekler.size()) : 0;
  f.mesaiIstekleri = durumSayisi(d, "mesaiIstekleri");
  f.bostaKurye = durumSayisi(d, "bostaKurye");
  f.havuzlar = havuzlarim(d);
  f.firmalar = firmalarim(d);
  return f;
}

QCoro::Task<std::optional<FirmaDurumu>> firmaDurumuOku(QString kod) {
  const Json d = co_await firmaDurumu(kod);
  // An answer that is no map gives nothing, while a failed call throws, so the caller can treat
  // the two differently.
  if (!d.is_object()) co_return std::nullopt;
  co_return firmaDurumuKaydi(d);
}

KuryeGorevleri kuryeGorevleri(const Json &d) {
  KuryeGorevleri k;
  k.gorevler = gorevler(json::uye(d, "gorevler"));
  if (const Json &i = json::uye(d, "istek"); i.is_object()) {
    GorevIstegi istek;
    // A null list is not read and leaves the request's gorevler at its default; a list that is
    // there is read even when empty.
    if (const Json &l = json::uye(i, "gorevler"); !l.is_null()) istek.gorevler = gorevler(l);
    istek.zaman = json::msMi(json::uye(i, "zaman"));
    k.istek = istek;
  }
  if (const Json &y = json::uye(d, "sonYanit"); y.is_object())
    k.sonYanit = GorevYaniti{reddetti(y), onayladi(y), json::msMi(json::uye(y, "zaman"))};
  k.digerGorev = durumSayisi(d, "digerGorev");
  k.buAy = durumSayisi(d, "buAy");
  return k;
}

QCoro::Task<KuryeGorevleri> kuryeGorevleriOku(QString kod, QString tel) {
  const Json a = gorevArgumani(kod, tel);
  const Json d = co_await Agac::rpc(QStringLiteral("kurye_gorevleri"), a);
  // Null is accepted and gives a record without tasks or a request; another wrong shape throws.
  if (!d.is_object() && !d.is_null()) throw std::runtime_error("Görevler okunamadı.");
  co_return kuryeGorevleri(d);
}

QList<ProgramGunu> programGunleri(const Json &program) {
  QList<ProgramGunu> l;
  // The days come out in the order of mesai::gunAdlari, not in the key order of the map.
  for (const QString &ad : mesai::gunAdlari()) {
    const Json &g = json::uye(program, json::ss(ad));
    if (!g.is_object() || json::dogruMu(g, "izin")) continue;
    const QString bas = durumYazisi(g, "baslangic");
    const QString bit = durumYazisi(g, "bitis");
    // A day off can also be written as the word "izin" in place of the start. A day needs both
    // ends: "09:00" with an empty end is left out.
    if (bas.isEmpty() || bas == u"izin" || bit.isEmpty()) continue;
    l << ProgramGunu{ad, bas, bit};
  }
  return l;
}

QCoro::Task<QMap<QString, QList<ProgramGunu>>> gorevProgramlari(QString kod, QString tel) {
  // A QCoro task starts running when it is called, so both requests are under way before the first
  // await. Each is then awaited in a try of its own, so one failure does not lose the other's
  // answer.
  auto disOkuma = disProgramlar(kod);
  auto mesaiOkuma = mesaiDurumu(kod, tel);
  Json dis, mesai;
  try {
    dis = co_await std::move(disOkuma);
  } catch (...) {  // no outside programmes: "Mesai yazılmadı"
    dis = Json();
  }
  try {
    mesai = co_await std::move(mesaiOkuma);
  } catch (...) {  // no pool programmes
    mesai = Json();
  }
  QMap<QString, QList<ProgramGunu>> programlar;
  // The last entry for a key wins, even an empty one: if a second "havuz:A1" has no working day,
  // the first is removed. A key in the result therefore has at least one day.
  auto koy = [&programlar](const QString &anahtar, const Json &program) {
    QList<ProgramGunu> gunler = programGunleri(program);
    if (gunler.isEmpty())
      programlar.remove(anahtar);
    else
      programlar.insert(anahtar, std::move(gunler));
  };
  // The answer covers the couriers of the firm, so the entries are filtered by phone here.
  for (const Json &m : json::haritalar(dis))
    if (durumYazisi(m, "tel") == tel)
      koy(QStringLiteral("firma:") + durumYazisi(m, "firma"), json::uye(m, "program"));
  if (mesai.is_object())
    for (const Json &m : json::haritalar(json::uye(mesai, "havuzlar"))) {
      const QString k = durumYazisi(m, "kod");
      // The code "ILAN" gets the key "ilan:ILAN"; another code, say "A1", gets "havuz:A1".
      koy((k == QLatin1String("ILAN") ? QStringLiteral("ilan:") : QStringLiteral("havuz:")) + k,
          json::uye(m, "program"));
    }
  co_return programlar;
}

QCoro::Task<GorevOnBilgisi> gorevOnBilgisi(QString kod, QString tel, QStringList anahtarlar) {
  const Json a = gorevArgumani(kod, tel, anahtarlar);
  const Json on = co_await Agac::rpc(QStringLiteral("kurye_gorev_on_bilgi"), a);
  // Null throws here as well, unlike in kuryeGorevleriOku, since there is no neutral value for
  // this answer.
  if (!on.is_object()) throw std::runtime_error("Görev bilgisi okunamadı.");
  GorevOnBilgisi b;
  // The presence of the key decides, not its value.
  if (on.contains("hata")) b.hata = deger::metinHali(json::uye(on, "hata"));
  b.buAy = durumYazisi(on, "buAy");
  const Json yeni = teslim_degeri::sayi(json::uye(on, "yeni"));
  // Set only for a count above zero: 2 is kept as text, while 0 or an unreadable value leaves yeni
  // unset.
  if (yeni.is_number() && json::gercek(yeni) > 0) b.yeni = deger::metinHali(yeni);
  co_return b;
}

QCoro::Task<> gorevHakkiBildir(QString kod, QString tel) {
  const Json a = gorevArgumani(kod, tel);
  co_await Agac::rpc(QStringLiteral("kurye_gorev_hakki_bildir"), a);
}

QCoro::Task<> gorevIstegiGonder(QString kod, QString tel, QStringList anahtarlar) {
  const Json a = gorevArgumani(kod, tel, anahtarlar);
  co_await Agac::rpc(QStringLiteral("kurye_gorev_istegi_gonder"), a);
}

QCoro::Task<MesaiYerleri> mesaiYerleri(QString kod, QString tel) {
  // Stands outside the first try because the ordering at the end needs it after both reads.
  std::optional<QString> gorevFirma;
  MesaiYerleri y;
  try {
    const Json d = co_await mesaiDurumu(kod, tel);
    if (d.is_object()) {
      const Json &g = json::uye(d, "gorev");
      if (json::dogruMu(d, "kuryeFirmasi") && g.is_object() &&
          json::metin(json::uye(g, "tur")) == QLatin1String("firma"))
        gorevFirma = durumYazisi(g, "kod");
      for (const Json &h : json::haritalar(json::uye(d, "havuzlar")))
        y.havuzlar << MesaiHavuzu{durumYazisi(h, "kod"), durumYazisi(h, "ad"),
                                  mesai::programiCoz(json::uye(h, "program"))};
    }
  } catch (...) {
    // A failed status read counts as no answer: no task firm, no pools.
  }
  try {
    const Json c = co_await disProgramlar(kod);
    for (const Json &e : json::haritalar(c)) {
      if (durumYazisi(e, "tel") != tel) continue;
      const auto ad = deger::yaziDegeri(json::uye(e, "firmaAd"));
      y.dislar << DisProgrami{durumYazisi(e, "firma"), ad ? *ad : QStringLiteral("Firma"),
                              mesai::programiCoz(json::uye(e, "program"))};
    }
  } catch (...) {
    // A failed read counts as no outside programs.
  }
  if (gorevFirma) {
    // Moves the programmes of the task's firm to the front and keeps the order within both groups:
    // A, B, C with the task at C becomes C, A, B.
    QList<DisProgrami> once, sonra;
    for (const DisProgrami &p : std::as_const(y.dislar)) (p.firma == *gorevFirma ? once : sonra) << p;
    y.dislar = once + sonra;
  }
  co_return y;
}

QCoro::Task<QList<PlanOturumu>> havuzOturumlari(QString kod, QString tel, QString havuz, qint64 basMs,
                                                qint64 bitMs) {
  // The call names only the firm and the range, so courier and pool are sorted out in the loop.
  const Json a = json::nesne("f", json::ss(kod), "bas_ms", basMs, "bit_ms", bitMs);
  const Json c = co_await Agac::rpc(QStringLiteral("mesai_plani_oturumlari"), a);
  QList<PlanOturumu> l;
  for (const Json &o : json::haritalar(c)) {
    if (durumYazisi(o, "tel") != tel) continue;
    if (json::metin(json::uye(o, "gorevYeri")) != QLatin1String("havuz")) continue;
    const Json &gh = json::uye(o, "gorevHavuz");
    // The parameter havuz is a full key, hence the prefix. For "havuz:A1" a session with "A1" is
    // kept and one with "B2" skipped; a session that names no pool is kept for whichever pool is
    // asked.
    if (!gh.is_null() && QStringLiteral("havuz:") + deger::metinHali(gh) != havuz) continue;
    PlanOturumu p;
    p.acik = json::dogruMu(o, "acik");
    p.ad = json::metin(json::uye(o, "ad"));
    p.baslangic = json::tamSayi(json::uye(o, "baslangic"));
    p.bitis = json::tamSayi(json::uye(o, "bitis"));
    p.program = json::metin(json::uye(o, "program"));
    p.tel = tel;
    // Anything but "yan", a missing kind included, counts as "ana".
    p.tur = json::metin(json::uye(o, "tur")) == QLatin1String("yan") ? QStringLiteral("yan")
                                                                     : QStringLiteral("ana");
    l << p;
  }
  co_return l;
}

GunRakami gunRakami(const Json &c) {
  auto al = [&c](const char *ad) { return json::gercek(json::uye(c, ad), 0); };
  return GunRakami{al("mesaiMs"), al("molaMs"), al("paket"), al("tutar"), al("kazanc")};
}

QCoro::Task<GunRakami> gunRakamiOku(QString kod, QString tel, qint64 basMs, qint64 bitMs) {
  // Asks for the kind "ana" only, so work recorded under "yan" is not requested.
  co_return gunRakami(co_await Mesai::hakedisAraligi(kod, tel, QStringLiteral("ana"), basMs, bitMs));
}

QMap<QString, QString> istihdamHaritasi(const Json &cevap) {
  QMap<QString, QString> m;
  // This test must come before the loop: the iterator's key() works for maps only and throws on a
  // list.
  if (!cevap.is_object()) return m;
  for (auto it = cevap.begin(); it != cevap.end(); ++it)
    m.insert(json::qs(it.key()), deger::metinHali(it.value()));
  return m;
}

QCoro::Task<QMap<QString, QString>> istihdamlar(QString kod) {
  const Json a = gorevArgumani(kod);
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_kurye_istihdamlari"), a);
  co_return istihdamHaritasi(cevap);
}

QCoro::Task<Json> disProgramlar(QString kod) {
  const Json a = gorevArgumani(kod);
  co_return co_await Agac::rpc(QStringLiteral("kurye_dis_programlari"), a);
}

// Answers the raw Json because its callers read different parts: gorevProgramlari takes the pools'
// days, mesaiYerleri the task's firm and the parsed programmes.
QCoro::Task<Json> mesaiDurumu(QString kod, QString tel) {
  const Json a = gorevArgumani(kod, tel);
  co_return co_await Agac::rpc(QStringLiteral("kurye_mesai_durumu"), a);
}

// Two exact tests on one word: a "durum" other than "red" and "kabul" makes both false, so not
// refused does not mean accepted.
bool reddetti(const Json &sonYanit) { return deger::metinHali(json::uye(sonYanit, "durum")) == u"red"; }
bool onayladi(const Json &sonYanit) { return deger::metinHali(json::uye(sonYanit, "durum")) == u"kabul"; }

}  // namespace kurye_gorev_okuma
