#include "siparis/siparis_girisi_kurallar.h"

#include <qcoro/qcorosignal.h>

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "ortak/ogeler/urun_simgesi.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/firma.h"
#include "veri/isletme_profili.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace siparis_girisi {

namespace {

[[noreturn]] void bozuk(const char *ne) {
  throw std::runtime_error(std::string("Ürün bilgisi okunamadı: ") + ne);
}

// A list, none counting as empty; anything else is malformed.
const Json &listeOku(const Json &d, const char *ne) {
  static const Json bos = Json::array();
  if (d.is_null()) return bos;
  if (!d.is_array()) bozuk(ne);
  return d;
}

// Text or none; anything else is malformed.
std::optional<QString> metinYaDaYok(const Json &d, const char *ne) {
  if (d.is_null()) return std::nullopt;
  if (!d.is_string()) bozuk(ne);
  return json::qs(d.get<std::string>());
}

Secenek secenekOku(const Json &d) {
  Secenek s;
  s.ad = deger::metinHali(json::uye(d, "ad"));
  s.fiyat = sayi(json::uye(d, "fiyat"));
  return s;
}

// The product's id as an integer; an id that is no number is malformed.
qint64 kimlikOku(const Json &d) {
  const Json &id = json::uye(d, "id");
  if (!id.is_number()) bozuk("id");
  return json::kirpikTamSayi(id);
}

// Text form of a key or value of a choice map.
QString yaziHali(const Json &d) { return deger::metinHali(d); }

Json secimOku(const Json &d) {
  Json secim = Json::object();
  if (d.is_null()) return secim;
  if (!d.is_object()) throw std::runtime_error("Kalem seçimi okunamadı.");
  for (auto it = d.begin(); it != d.end(); ++it) secim[it.key()] = json::ss(yaziHali(it.value()));
  return secim;
}

QStringList ekstraOku(const Json &d) {
  QStringList l;
  if (!d.is_array()) return l;
  for (const auto &e : d) l << yaziHali(e);
  return l;
}

// A line's "secim" and "ekstra" put at the end of its map, each only when not
// empty.
void secimVeEkstraYaz(Json &m, const Json &secim, const QStringList &ekstra) {
  if (!secim.empty()) m["secim"] = secim;
  if (!ekstra.isEmpty()) {
    Json e = Json::array();
    for (const auto &x : ekstra) e.push_back(json::ss(x));
    m["ekstra"] = std::move(e);
  }
}

}  // namespace

// ------------------------------------------------------------------ lines

Json FormKalemi::girdi() const {
  Json m = Json::object();
  m["urunId"] = urunId;
  m["adet"] = adet;
  secimVeEkstraYaz(m, secim, ekstra);
  return m;
}

QString FormKalemi::secilen(const QString &icerik) const {
  const Json &d = json::uye(secim, json::ss(icerik));
  return d.is_string() ? json::qs(d.get<std::string>()) : QString();
}

Json FormKalemi::saklanan() const {
  Json m = Json::object();
  m["urunId"] = urunId;
  m["ad"] = json::ss(ad);
  m["adet"] = adet;
  m["fiyat"] = fiyat ? Json(*fiyat) : Json(nullptr);
  secimVeEkstraYaz(m, secim, ekstra);
  return m;
}

FormKalemi FormKalemi::saklanandan(const Json &harita, int anahtar) {
  FormKalemi k;
  const Json &id = json::uye(harita, "urunId");
  if (!id.is_number()) throw std::runtime_error("Kalem okunamadı.");
  k.urunId = json::kirpikTamSayi(id);
  const Json &ad = json::uye(harita, "ad");
  k.ad = ad.is_null() ? QStringLiteral("Ürün") : yaziHali(ad);
  const Json &adet = json::uye(harita, "adet");
  k.adet = adet.is_number()
               ? static_cast<int>(std::clamp<qint64>(json::kirpikTamSayi(adet), -1000000, 1000000))
               : 1;
  k.fiyat = sayi(json::uye(harita, "fiyat"));
  k.secim = secimOku(json::uye(harita, "secim"));
  k.ekstra = ekstraOku(json::uye(harita, "ekstra"));
  k.anahtar = anahtar;
  return k;
}

std::optional<double> sayi(const Json &deger) {
  const Json s = teslim_ortak::sayi(deger);
  if (!s.is_number()) return std::nullopt;
  return s.get<double>();
}

// ------------------------------------------------------------------ products

QList<GirisUrunu> urunleriOku(const Json &firmaUrunleri, const Json *kasaUrunleri) {
  QHash<qint64, Json> kasaSatirlari;
  if (kasaUrunleri && kasaUrunleri->is_array()) {
    for (const auto &s : *kasaUrunleri) {
      if (!s.is_object() || !json::uye(s, "id").is_number()) continue;
      kasaSatirlari.insert(json::kirpikTamSayi(json::uye(s, "id")), s);
    }
  }
  QList<GirisUrunu> sonuc;
  for (const auto &grup : listeOku(firmaUrunleri, "liste")) {
    const QString kategori = deger::metinHali(json::uye(grup, "kategori"));
    for (const auto &u : listeOku(json::uye(grup, "urunler"), "urunler")) {
      if (!u.is_object()) bozuk("ürün");
      const Json &aktif = json::uye(u, "aktif");
      if (json::yanlisMi(aktif)) continue;
      GirisUrunu g;
      g.id = kimlikOku(u);
      g.ad = deger::metinHali(json::uye(u, "ad"));
      g.fiyat = sayi(json::uye(u, "fiyat"));
      g.kategori = kategori;
      for (const auto &ic : listeOku(json::uye(u, "icerikler"), "icerikler")) {
        Icerik i;
        i.ad = deger::metinHali(json::uye(ic, "ad"));
        i.miktar = metinYaDaYok(json::uye(ic, "miktar"), "miktar");
        i.tur = metinYaDaYok(json::uye(ic, "tur"), "tur");
        for (const auto &s : listeOku(json::uye(ic, "secenekler"), "secenekler"))
          i.secenekler << secenekOku(s);
        g.icerikler << i;
      }
      for (const auto &e : listeOku(json::uye(u, "ekstralar"), "ekstralar")) g.ekstralar << secenekOku(e);
      g.gorsel = metinYaDaYok(json::uye(u, "gorsel"), "gorsel");
      const auto kasa = kasaSatirlari.constFind(g.id);
      if (kasa != kasaSatirlari.constEnd()) {
        if (!g.gorsel) g.gorsel = metinYaDaYok(json::uye(*kasa, "gorsel"), "gorsel");
        g.satis = sayi(json::uye(*kasa, "satis")).value_or(0);
      }
      sonuc << g;
    }
  }
  return sonuc;
}

QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString kod, bool kasa) {
  const Json cevap = co_await urunler::katalog(kod);
  if (!kasa) co_return urunleriOku(cevap, nullptr);
  Json kasaCevabi = Json::array();
  try {
    for (Json &s : co_await urunler::kasaUrunleri(kod)) kasaCevabi.push_back(std::move(s));
  } catch (...) {
    // Optional: the products then load without the register's prices.
    kasaCevabi = Json::array();
  }
  co_return urunleriOku(cevap, &kasaCevabi);
}

QList<FormKalemi> duzenlenecekKalemler(const Json &siparis, const QList<GirisUrunu> &urunler) {
  QList<FormKalemi> sonuc;
  const Json &kalemler = json::uye(siparis, "kalemler");
  if (!kalemler.is_array()) return sonuc;
  int i = 0;
  for (const auto &e : kalemler) {
    const Json &id = json::uye(e, "urunId");
    const Json &adet = json::uye(e, "adet");
    if (!id.is_number() || !adet.is_number()) throw std::runtime_error("Sipariş kalemi okunamadı.");
    FormKalemi k;
    k.urunId = json::kirpikTamSayi(id);
    const GirisUrunu *urun = nullptr;
    for (const auto &u : urunler)
      if (u.id == k.urunId) {
        urun = &u;
        break;
      }
    k.ad = urun ? urun->ad : deger::metinHali(json::uye(e, "ad"));
    k.adet = static_cast<int>(std::clamp<qint64>(json::kirpikTamSayi(adet), -1000000, 1000000));
    k.fiyat = urun ? urun->fiyat : std::nullopt;
    const Json &girdi = json::uye(e, "girdi");
    k.secim = secimOku(json::uye(girdi, "secim"));
    k.ekstra = ekstraOku(json::uye(girdi, "ekstra"));
    k.anahtar = -1 - i;
    sonuc << k;
    ++i;
  }
  return sonuc;
}

// ------------------------------------------------------------------ prices

double icerikFarki(const FormKalemi &kalem, const GirisUrunu *urun) {
  if (!urun) return 0;
  double toplam = 0;
  for (const auto &ic : urun->icerikler) {
    const QString secilen = kalem.secilen(ic.ad);
    if (secilen.isEmpty()) continue;
    const Secenek *s = nullptr;
    for (const auto &x : ic.secenekler)
      if (x.ad == secilen) {
        s = &x;
        break;
      }
    if (!s) continue;
    if (!ic.tur && s->ad != QLatin1String("az") && s->ad != QLatin1String("bol") &&
        s->ad != QLatin1String("yok"))
      continue;
    toplam += s->fiyat.value_or(0);
  }
  return toplam;
}

std::optional<double> kalemFiyati(const FormKalemi &kalem, const GirisUrunu *urun) {
  double ek = 0;
  if (urun)
    for (const auto &e : urun->ekstralar)
      if (kalem.ekstra.contains(e.ad)) ek += e.fiyat.value_or(0);
  ek += icerikFarki(kalem, urun);
  if (!kalem.fiyat && ek == 0) return std::nullopt;
  return kalem.fiyat.value_or(0) + ek;
}

std::optional<double> teslimUcretiOku(const QString &metin) {
  if (metin.trimmed().isEmpty()) return 0.0;
  const auto d = para::virgulluOku(metin);
  if (!d || *d < 0 || *d > 9999999999.99) return std::nullopt;
  return d;
}

// ------------------------------------------------------------------ options

QString sonraki(const QString &durum) {
  if (durum.isEmpty()) return QStringLiteral("bol");
  if (durum == QLatin1String("bol")) return QStringLiteral("az");
  if (durum == QLatin1String("az")) return QStringLiteral("yok");
  return {};
}

QString secimOzeti(const FormKalemi &kalem) {
  QStringList parcalar;
  if (kalem.secim.is_object())
    for (auto it = kalem.secim.begin(); it != kalem.secim.end(); ++it) {
      const QString ad = json::qs(it.key());
      const QString d = deger::metinHali(it.value());
      if (d == QLatin1String("yok"))
        parcalar << ad + QStringLiteral(" yok");
      else if (d == QLatin1String("bol") || d == QLatin1String("az"))
        parcalar << d + QLatin1Char(' ') + ad;
      else
        parcalar << ad + QLatin1Char(' ') + d;
    }
  for (const auto &e : kalem.ekstra) parcalar << QStringLiteral("+ ") + e;
  return parcalar.join(QStringLiteral(" · "));
}

// ------------------------------------------------------------------ grid

IzgaraOlcusu izgaraOlcusu(double genislik, double enAz, double ara) {
  IzgaraOlcusu o;
  const double n = std::floor((genislik + ara) / (enAz + ara));
  o.sutun = static_cast<int>(std::clamp(n, 1.0, 99.0));
  o.hucre = (genislik - (o.sutun - 1) * ara) / o.sutun;
  return o;
}

// ------------------------------------------------------------------ icons

QString urunSimgesi(const QString &ad, const QString &kategori) {
  return urun_simgesi::buyukHarfle(ad, kategori);
}

// ------------------------------------------------------------------ tables

bool masaDolu(const Json &masa) { return json::uye(masa, "toplam").is_number(); }

QList<MasaGrubu> masaGruplari(const QList<Json> &masalar) {
  QList<MasaGrubu> gruplar;
  for (const auto &m : masalar) {
    const Json &a = json::uye(m, "alan");
    const QString alan = a.is_null() ? QStringLiteral("Salon") : deger::metinHali(a);
    auto it =
        std::find_if(gruplar.begin(), gruplar.end(), [&](const MasaGrubu &g) { return g.alan == alan; });
    if (it == gruplar.end()) {
      gruplar << MasaGrubu{alan, {}, {}};
      it = gruplar.end() - 1;
    }
    it->l << m;
  }
  for (auto &g : gruplar) {
    const QString ilk = deger::metinHali(json::uye(g.l.first(), "ad"));
    g.aralik =
        g.l.size() >= 2 ? ilk + QStringLiteral("–") + deger::metinHali(json::uye(g.l.last(), "ad")) : ilk;
  }
  return gruplar;
}

// ------------------------------------------------------------------ profile

namespace {

QString ornek(const QHash<QString, QString> &tablo, const std::optional<QString> &profil) {
  if (profil && tablo.contains(*profil)) return tablo.value(*profil);
  if (rafProfiliMi(profil) && tablo.contains(QStringLiteral("raf")))
    return tablo.value(QStringLiteral("raf"));
  return tablo.value(QStringLiteral("genel"));
}

}  // namespace

bool rafProfiliMi(const std::optional<QString> &profil) {
  return profil && isletme_profili::rafProfiliMi(*profil);
}

QString siparisOrnegi(const std::optional<QString> &profil) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("genel"), QStringLiteral("2 adet ürün, 1 paket")},
      {QStringLiteral("restoran"), QStringLiteral("2 adana 1 ayran")},
      {QStringLiteral("raf"), QStringLiteral("2 süt 1 ekmek")},
      {QStringLiteral("toptanci"), QStringLiteral("5 koli su, 2 çuval un")},
      {QStringLiteral("hirdavat"), QStringLiteral("2 kutu vida, 1 silikon")},
      {QStringLiteral("eczane"), QStringLiteral("2 kutu, 1 şişe")},
      {QStringLiteral("su_tup"), QStringLiteral("2 damacana")},
      {QStringLiteral("cicekci"), QStringLiteral("1 buket gül")},
      {QStringLiteral("hizmet"), QStringLiteral("2 pantolon paça, 1 ceket temizleme")},
  };
  return ornek(tablo, profil);
}

QString notYeri(const std::optional<QString> &profil) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("genel"), QStringLiteral("hediye paketi olsun")},
      {QStringLiteral("restoran"), QStringLiteral("acısız, az pişmiş, soğan yok")},
      {QStringLiteral("raf"), QStringLiteral("poşet istemiyorum")},
      {QStringLiteral("su_tup"), QStringLiteral("boş damacanayı alın")},
      {QStringLiteral("cicekci"), QStringLiteral("kartta: İyi ki doğdun")},
      {QStringLiteral("hizmet"), QStringLiteral("paça 2 cm kısalsın, ütülü teslim")},
  };
  if (profil && *profil == QLatin1String("restoran"))
    return QStringLiteral("Mutfağa not (ör. ") + tablo.value(QStringLiteral("restoran")) + QLatin1Char(')');
  return QStringLiteral("Not (ör. ") + ornek(tablo, profil) + QLatin1Char(')');
}

QCoro::Task<std::optional<QString>> isProfili(QString kod) {
  // A failed read means no kind for now: the entry works as a general
  // business, and the next caller asks again.
  co_return co_await isletme_profili::profilMetni(std::move(kod));
}

QCoro::Task<QStringList> odemeSekilleri(QString kod, QStringList baslangic) {
  QStringList sonuc = baslangic;
  try {
    const auto listeler = co_await Firma::secimListeleri(kod);
    for (const auto &o : listeler.odeme)
      if (!sonuc.contains(o)) sonuc << o;
  } catch (...) {
    // The built-in payment kinds stand alone.
    co_return baslangic;
  }
  co_return sonuc;
}

// ------------------------------------------------------------------ time

QDateTime rezerveZamani(const QDateTime &simdi) {
  QDateTime t = simdi.addSecs(3600);
  t.setTime(QTime(t.time().hour(), t.time().minute(), 0));
  const int dakika = t.time().minute();
  const int yukari = (15 - dakika % 15) % 15;
  return t.addSecs(yukari * 60);
}

QString zamanMetni(const QDateTime &zaman) {
  return zaman.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

int yanSutunGenisligi(int genislik) {
  return std::clamp(static_cast<int>(std::lround(genislik * 0.38)), 380, 700);
}

}  // namespace siparis_girisi
