// The kitchen's rules and tracking (pure), then the screen's data core:
// reading, processing, actions, stations and switches.
#include "siparis/siparis_mutfak.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/gorunur_zaman.h"
#include "platform/json_haritalari.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "servis/ses.h"
#include "tema/tema.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace siparis_mutfak {

namespace {

QString alanMetni(const Json &m, const char *ad) { return deger::metinHali(json::uye(m, ad)); }

qint64 siparisNo(const Json &siparis) { return json::tamSayi(json::uye(siparis, "id")); }

}  // namespace

QString imza(const Json &siparis) {
  QStringList satirlar;
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
    satirlar << alanMetni(k, "ad") + QLatin1Char('|') + alanMetni(k, "adet") + QLatin1Char('|') +
                    alanMetni(k, "secim") + QLatin1Char('|') + alanMetni(k, "ekstra");
  }
  return satirlar.join(QLatin1Char(';'));
}

namespace detail {

QString saat(const Json &ms) {
  const qint64 t = json::gercekMi(ms) ? json::kirpikTamSayi(ms) : 0;
  return tema::saatMetni(t);
}

bool iptalMi(const Json &s) { return json::metin(json::uye(s, "durum")) == QLatin1String("iptal"); }
bool hazirMi(const Json &s) { return !json::uye(s, "hazir").is_null(); }
bool basladiMi(const Json &s) { return !json::uye(s, "basladi").is_null(); }

std::optional<qint64> kalanDk(const Json &siparis, qint64 saat) {
  const auto hedef = json::gercekMi(json::uye(siparis, "hedef"));
  if (!hedef) return std::nullopt;
  const double m = std::round((*hedef - double(saat)) / 60000.0);
  if (!std::isfinite(m) || std::fabs(m) > 9e15) return std::nullopt;
  return qint64(m);
}

qint64 gecenDk(const Json &siparis, qint64 saat) {
  const auto zaman = json::gercekMi(json::uye(siparis, "zaman"));
  const double z = zaman.value_or(double(saat));
  const double e = std::floor((double(saat) - z) / 60000.0);
  if (!(e > 0)) return 0;
  return e > 99999 ? 99999 : qint64(e);
}

QString sure(const Json &siparis, qint64 saat) {
  if (iptalMi(siparis)) return QStringLiteral("İPTAL");
  if (hazirMi(siparis)) return QStringLiteral("Hazır ✓");
  const auto m = kalanDk(siparis, saat);
  if (!m) return QString::number(gecenDk(siparis, saat)) + QStringLiteral(" dk");
  if (*m < 0) return QString::number(-*m) + QStringLiteral(" dk geç");
  return QString::number(*m) + QStringLiteral(" dk");
}

Renkler renkler(const Json &siparis, qint64 saat, bool geriSayim) {
  const QColor yazi = tema::renk(tema::Rol::markaUstu);
  if (iptalMi(siparis)) return {tema::renk(tema::Rol::mutfakIptal), yazi};
  if (hazirMi(siparis)) return {tema::renk(tema::Rol::mutfakHazir), yazi};
  const auto m = kalanDk(siparis, saat);
  if (!geriSayim || !m) return {tema::renk(tema::Rol::mutfakSayimYok), yazi};
  if (*m < 0) return {tema::renk(tema::Rol::mutfakGec), yazi};
  if (*m > 3) return {tema::renk(tema::Rol::mutfakBol), yazi};
  return {tema::renk(tema::Rol::mutfakAz), tema::renk(tema::Rol::mutfakZemin)};
}

QString baslik(const Json &s) {
  const Json &masa = json::uye(s, "masa");
  if (!masa.is_null()) return QStringLiteral("Masa ") + deger::metinHali(masa);
  if (json::metin(json::uye(s, "durum")) == QLatin1String("gelal"))
    return QStringLiteral("🥡 Gel-Al ") + alanMetni(s, "id");
  const Json &adisyon = json::uye(s, "adisyon");
  return QStringLiteral("Paket ") + deger::metinHali(adisyon.is_null() ? json::uye(s, "id") : adisyon);
}

QList<Json> uyarilar(const Json &s) { return json::haritalar(json::uye(s, "uyarilar")); }
QList<Json> cevaplar(const Json &s) { return json::haritalar(json::uye(s, "cevaplar")); }

int gorulmemis(const Json &s) {
  int n = 0;
  for (const Json &u : uyarilar(s))
    if (json::uye(u, "cozuldu").is_null()) ++n;
  return n;
}

QString kaynakEtiketi(const Json &kaynak) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("site"), QStringLiteral("Site")},
      {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
      {QStringLiteral("telefon"), QStringLiteral("Telefon")},
      {QStringLiteral("masa"), QStringLiteral("Masa QR")},
      {QStringLiteral("elle"), QStringLiteral("Elle")},
      {QStringLiteral("tedarik"), QStringLiteral("Tedarik")},
      {QStringLiteral("platform"), QStringLiteral("Platform")},
      {QStringLiteral("kendi_site"), QStringLiteral("Web siteniz")},
  };
  const QString k = deger::metinHali(kaynak);
  return tablo.value(k, k);
}

bool acik(const std::optional<Json> &ozellikler, const QString &k) {
  const bool kapaliVarsayilan = cihaz_yetkisi::varsayilanKapali().contains(k);
  if (!ozellikler || !ozellikler->is_object()) return !kapaliVarsayilan;
  const Json &d = json::uye(*ozellikler, json::ss(k));
  if (kapaliVarsayilan) return json::dogruMu(d);
  return !json::yanlisMi(d);
}

std::optional<QString> sabitIstasyon(const std::optional<Json> &ozellikler) {
  if (!ozellikler) return std::nullopt;
  return json::metinMi(json::uye(*ozellikler, "istasyon"));
}

int sira(const Json &s) {
  if (iptalMi(s)) return 2;
  if (hazirMi(s)) return 1;
  return 0;
}

QList<Json> gosterilenler(const Json &panel, const std::function<bool(const QString &)> &acikMi) {
  QList<Json> l;
  const bool iptalGoster = acikMi(QStringLiteral("iptal"));
  const bool hazirGoster = acikMi(QStringLiteral("hazirKart"));
  for (const Json &s : json::liste(json::uye(panel, "siparisler"))) {
    if (!s.is_object()) continue;
    if (iptalMi(s) && !iptalGoster) continue;
    if (!iptalMi(s) && hazirMi(s) && !hazirGoster) continue;
    l << s;
  }
  auto zaman = [](const Json &s) { return json::gercekMi(json::uye(s, "zaman")).value_or(0); };
  std::stable_sort(l.begin(), l.end(), [&](const Json &a, const Json &b) {
    const int sa = sira(a), sb = sira(b);
    if (sa != sb) return sa < sb;
    return zaman(a) < zaman(b);
  });
  return l;
}

Json fisHaritasi(const Json &s) {
  Json f = Json::object();
  f["id"] = json::uye(s, "id");
  const Json &adisyon = json::uye(s, "adisyon");
  f["no"] = adisyon.is_null() ? json::uye(s, "id") : adisyon;
  f["zaman"] = json::uye(s, "zaman");
  f["kaynak"] = json::uye(s, "kaynak");
  f["mutfak"] = true;
  if (!json::uye(s, "masa").is_null()) f["masa"] = json::ss(QStringLiteral("Masa ") + alanMetni(s, "masa"));
  if (!json::uye(s, "not").is_null()) f["musteri"] = Json{{"not", json::uye(s, "not")}};
  Json kalemler = Json::array();
  for (const Json &k : json::liste(json::uye(s, "kalemler"))) {
    QStringList parcalar;
    for (const char *ad : {"ad", "secim"}) {
      const Json &v = json::uye(k, ad);
      if (!v.is_null() && !deger::metinHali(v).isEmpty()) parcalar << deger::metinHali(v);
    }
    const Json &ekstra = json::uye(k, "ekstra");
    if (!ekstra.is_null() && !deger::metinHali(ekstra).isEmpty())
      parcalar << QStringLiteral("+ ") + deger::metinHali(ekstra);
    kalemler.push_back(
        Json{{"ad", json::ss(parcalar.join(QLatin1Char(' ')))}, {"adet", json::uye(k, "adet")}});
  }
  f["kalemler"] = std::move(kalemler);
  f["toplam"] = 0;
  return f;
}

QList<Json> sunulanKalemler(const Json &siparis, const QList<qint64> &sunulan) {
  QList<Json> l;
  for (const Json &k : json::liste(json::uye(siparis, "kalemler")))
    if (k.is_object() && sunulan.contains(json::tamSayi(json::uye(k, "i")))) l << k;
  return l;
}

QStringList eksikNedenleri(const Json &siparis, const QList<qint64> &sunulan,
                           const QList<qint64> &eksikKalemler, const QStringList &eksikIcerik,
                           const QStringList &genel, const QString &not_) {
  QStringList n;
  for (const Json &k : sunulanKalemler(siparis, sunulan))
    if (eksikKalemler.contains(json::tamSayi(json::uye(k, "i"))))
      n << alanMetni(k, "ad") + QStringLiteral(" yok");
  n << eksikIcerik << genel;
  const QString t = not_.trimmed();
  if (!t.isEmpty()) n << QStringLiteral("Not: ") + t.left(notSiniri);
  return n;
}

Json eksikIcerikListesi(const Json &siparis, const QList<qint64> &sunulan, const QStringList &eksikIcerik) {
  Json l = Json::array();
  for (const Json &k : sunulanKalemler(siparis, sunulan)) {
    const QString ad = alanMetni(k, "ad");
    for (const Json &ic : json::liste(json::uye(k, "icerikler"))) {
      const QString icAd = deger::metinHali(ic);
      if (eksikIcerik.contains(ad + QStringLiteral(": ") + icAd + QStringLiteral(" yok")))
        l.push_back(Json{{"i", json::uye(k, "i")}, {"ad", json::ss(icAd)}});
    }
  }
  return l;
}

const QStringList &genelNedenler() {
  static const QStringList l = {QStringLiteral("Usta yok"), QStringLiteral("Elektrik/Gaz yok"),
                                QStringLiteral("Ekipman yok"), QStringLiteral("Cihaz arızalı")};
  return l;
}

PanelTakibi::Sonuc PanelTakibi::isle(const Json &panel, qint64 simdi) {
  Sonuc s;
  QList<Json> siparisler;
  for (const Json &o : json::liste(json::uye(panel, "siparisler")))
    if (o.is_object()) siparisler << o;
  QHash<qint64, QPair<QString, QString>> yeni;
  for (const Json &o : siparisler)
    yeni.insert(siparisNo(o), {deger::metinHali(json::uye(o, "durum")), imza(o)});
  s.ilk = !goruntu_;
  if (goruntu_) {
    for (const Json &o : siparisler) {
      const qint64 id = siparisNo(o);
      const bool iptal = iptalMi(o);
      auto eski = goruntu_->constFind(id);
      if (eski == goruntu_->constEnd()) {
        if (iptal) continue;
        isaretler_.insert(id, {simdi + 15000, QStringLiteral("yeni")});
        s.yazdirilacak << o;
        s.degisti = true;
      } else if (iptal && eski->first != QLatin1String("iptal")) {
        s.iptal = true;
      } else if (eski->second != yeni.value(id).second) {
        isaretler_.insert(id, {simdi + 60000, QStringLiteral("degisti")});
        s.degisti = true;
      }
    }
  }
  goruntu_ = std::move(yeni);
  // Expired marks have no effect; drop them so the map stays small.
  for (auto it = isaretler_.begin(); it != isaretler_.end();)
    it = it->bitis <= simdi ? isaretler_.erase(it) : ++it;
  return s;
}

std::optional<QString> PanelTakibi::isaret(qint64 id, qint64 saat) const {
  auto it = isaretler_.constFind(id);
  if (it == isaretler_.constEnd() || saat >= it->bitis) return std::nullopt;
  return it->tur;
}

}  // namespace detail
}  // namespace siparis_mutfak

// ---------------------------------------------------------------- screen

using namespace siparis_mutfak::detail;

namespace {
std::function<qint64()> &saatKaynagi() {
  static std::function<qint64()> f;
  return f;
}
int &okumaAraligi() {
  static int ms = 5000;
  return ms;
}
}  // namespace

void MutfakEkrani::saatAyarla(std::function<qint64()> saat) { saatKaynagi() = std::move(saat); }
void MutfakEkrani::okumaAraligiAyarla(int ms) { okumaAraligi() = ms; }

qint64 MutfakEkrani::simdi() const {
  return saatKaynagi() ? saatKaynagi()() : QDateTime::currentMSecsSinceEpoch();
}

MutfakEkrani::MutfakEkrani(QString firmaKod, std::optional<Json> ozellikler, bool tamEkran, QWidget *ust)
    : QWidget(ust), kod_(std::move(firmaKod)), ozellikler_(std::move(ozellikler)), tamEkran_(tamEkran) {
  setObjectName(QStringLiteral("MutfakEkrani"));
  saat_ = simdi();
  sutun_ = tamEkran_ ? 5 : 3;
  ac();
}

MutfakEkrani::~MutfakEkrani() {
  canli_.iptal();
  for (const auto &d : diyaloglar_)
    if (d) d->deleteLater();
  if (tamEkranSayfasi_) tamEkranSayfasi_->deleteLater();
}

void MutfakEkrani::ac() {
  Tercihler &t = Tercihler::ortak();
  fisAcik_ = t.metin(QStringLiteral("mutfakFis")) == QLatin1String("1");
  const QString ist = t.metin(QStringLiteral("mutfakIstasyon"));
  if (!ist.isEmpty()) secilen_ = ist;
  ciz();
  (void)oku();

  okumaZamani_ = new QTimer(this);
  okumaZamani_->setInterval(okumaAraligi());
  connect(okumaZamani_, &QTimer::timeout, this, [this] { (void)oku(); });
  okumaZamani_->start();

  QPointer<MutfakEkrani> ben(this);
  canli_ = Canli::dinle(kod_, {QStringLiteral("siparis")}, [ben] {
    if (ben) (void)ben->oku();
  });

  // The clock ticks only while the screen is shown; shown again, it shows
  // the time at once.
  saatZamani_ = new QTimer(this);
  saatZamani_->setInterval(1000);
  const auto tik = [this] {
    saat_ = simdi();
    saatCiz();
  };
  connect(saatZamani_, &QTimer::timeout, this, tik);
  ogeler::gorunurkenCalisir(this, saatZamani_, tik);
}

std::optional<QString> MutfakEkrani::istasyon() const {
  if (auto s = sabitIstasyon()) return s;
  return secilen_;
}

std::optional<QString> MutfakEkrani::isaret(const Json &siparis) const {
  return takip_.isaret(json::tamSayi(json::uye(siparis, "id")), saat_);
}

QCoro::Task<> MutfakEkrani::oku() { return panelIste(QStringLiteral("mutfak_paneli"), Json::object()); }

QCoro::Task<> MutfakEkrani::cagir(QString ad, Json arg) { return panelIste(std::move(ad), std::move(arg)); }

// Every kitchen call answers the panel. A reply to a call sent before the
// call whose panel was processed last is stale: processing it would take
// the screen back and make its newer orders "new" (and print them) again.
QCoro::Task<> MutfakEkrani::panelIste(QString ad, Json ekler) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod_);
  const auto ist = istasyon();
  arg["ist"] = ist ? Json(json::ss(*ist)) : Json();
  for (auto it = ekler.begin(); it != ekler.end(); ++it) arg[it.key()] = it.value();
  const quint64 sira = ++gonderilen_;
  QPointer<MutfakEkrani> ben(this);
  Json cevap;
  try {
    cevap = co_await Agac::rpc(ad, std::move(arg));
  } catch (...) {
    const auto hata = std::current_exception();
    if (!ben) co_return;
    ++yanitlar_;
    if (sira < islenen_) co_return;
    hata_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  if (!ben) co_return;
  ++yanitlar_;
  if (sira < islenen_) co_return;
  hata_.clear();
  if (cevap.is_object()) {
    islenen_ = sira;
    isle(cevap);
  } else {
    ciz();
  }
}

void MutfakEkrani::isle(const Json &panel) {
  const auto sonuc = takip_.isle(panel, simdi());
  if (!sonuc.ilk) {
    if (fisAcik_ && acik(QStringLiteral("fis"))) {
      const QString firma = deger::metinHali(json::uye(panel, "firmaAdi"));
      for (const Json &s : sonuc.yazdirilacak) fis::fisYazdir(fisHaritasi(s), firma);
    }
    if (sesAcik_) {
      if (sonuc.degisti)
        Ses::olay(QStringLiteral("mutfakYeni"));
      else if (sonuc.iptal)
        Ses::olay(QStringLiteral("mutfakIptal"));
    }
  }
  panel_ = panel;
  ciz();
  tik_.artir();
}

std::optional<Json> MutfakEkrani::siparis(qint64 id) const {
  if (!panel_) return std::nullopt;
  for (const Json &s : json::liste(json::uye(*panel_, "siparisler")))
    if (s.is_object() && json::tamSayi(json::uye(s, "id")) == id) return s;
  return std::nullopt;
}

QCoro::Task<> MutfakEkrani::hazir(Json siparis, bool deger) {
  QPointer<MutfakEkrani> ben(this);
  const Json id = json::uye(siparis, "id");
  if (deger && istasyon()) {
    for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
      if (json::dogruMu(k, "bitti")) continue;
      Json arguman = Json{{"siparis", id}, {"i", json::uye(k, "i")}, {"bitti", true}};
      co_await cagir(QStringLiteral("mutfak_paneli_kalem"), std::move(arguman));
      if (!ben) co_return;
    }
    co_return;
  }
  Json arguman = Json{{"siparis", id}, {"hazir", deger}};
  co_await cagir(QStringLiteral("mutfak_paneli_hazir"), std::move(arguman));
}

void MutfakEkrani::istasyonSec(std::optional<QString> ist) {
  secilen_ = std::move(ist);
  takip_.goruntuTemizle();
  // Replies to calls sent for the previous station are not this station's.
  islenen_ = gonderilen_ + 1;
  ++gonderilen_;
  ciz();
  Tercihler::ortak().yaz(QStringLiteral("mutfakIstasyon"), json::ss(secilen_.value_or(QString())));
  (void)oku();
}

void MutfakEkrani::sesDegistir() {
  sesAcik_ = !sesAcik_;
  ciz();
  if (sesAcik_) Ses::olay(QStringLiteral("mutfakYeni"));
}

void MutfakEkrani::fisDegistir() {
  fisAcik_ = !fisAcik_;
  ciz();
  Tercihler::ortak().yaz(QStringLiteral("mutfakFis"), fisAcik_ ? "1" : "0");
}
