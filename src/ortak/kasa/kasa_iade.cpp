#include "ortak/kasa/kasa_iade.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "veri/iadeler.h"
#include "veri/urunler.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace kasa_iade {
namespace detail {

namespace {
QColor iadeRengi(tema::Rol r) { return tema::renk(r); }
KasaTusu *iadeTusu(const QString &etiket, std::function<void()> eylem, tema::Rol zemin,
                   QColor yazi = tema::renk(tema::Rol::markaUstu), int yukseklik = 48, int boyut = 16) {
  return new KasaTusu(etiket, std::move(eylem), iadeRengi(zemin), yazi, yukseklik, boyut);
}
QLabel *iadeEtiket(const QString &metin, const QString &stil = {}) {
  auto *e = new QLabel(metin);
  e->setWordWrap(true);
  if (!stil.isEmpty()) tema::stilVer(e, stil);
  return e;
}
// The same with a role of the theme and only sizes in `olcu`.
QLabel *iadeEtiket(const QString &metin, ogeler::Rol rol, const QString &olcu = {}) {
  auto *e = iadeEtiket(metin);
  ogeler::rol(e, rol, olcu);
  return e;
}
// Gives the widgets one width and puts them in the row in order: the − count + (✕) of a line.
void esitGenislikte(QHBoxLayout *satir, std::initializer_list<QWidget *> ogeler, int genislik) {
  for (QWidget *w : ogeler) {
    w->setFixedWidth(genislik);
    satir->addWidget(w);
  }
}
}  // namespace

QList<Satir> cozumle(const QString &metin, const Bulucu &bul) {
  static const QRegularExpression ayrac(QStringLiteral("[,\\n\\r]"));
  static const QRegularExpression kalip(QStringLiteral("^(\\d+(?:[.,]\\d+)?)\\s*[xX×]\\s*(.+)$"));
  QList<Satir> sonuc;
  for (QString parca : metin.split(ayrac)) {
    parca = parca.trimmed();
    if (parca.isEmpty()) continue;
    Satir s;
    const auto m = kalip.match(parca);
    if (m.hasMatch()) {
      bool tamam = false;
      const double n = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
      s.adet = tamam ? n : 0;
      s.ad = m.captured(2).trimmed();
    } else {
      s.adet = 1;
      s.ad = parca;
    }
    if (bul) {
      if (const auto b = bul(s.ad)) {
        s.fiyat = b->first;
        s.urunId = b->second;
      }
    }
    sonuc << s;
  }
  return sonuc;
}

Json satirMap(const Satir &s) {
  Json m = Json::object();
  if (s.urunId) m["urunId"] = *s.urunId;
  m["ad"] = json::ss(s.ad);
  m["adet"] = s.adet == std::floor(s.adet) && std::fabs(s.adet) < 1e15 ? Json(static_cast<qint64>(s.adet))
                                                                       : Json(s.adet);
  m["fiyat"] = s.fiyat == std::floor(s.fiyat) && std::fabs(s.fiyat) < 1e15
                   ? Json(static_cast<qint64>(s.fiyat))
                   : Json(s.fiyat);
  return m;
}

Json kaynakHaritasi(const Json &kayit, const Json &paket) {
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

double kapidaTutar(double alinan, double verilen) { return para::yuvarla(verilen - alinan); }

std::pair<QString, bool> kapiMetni(double d) {
  if (d > 0) return {QStringLiteral("müşteriden ") + para::tl2(d) + QStringLiteral(" alır"), true};
  if (d < 0) return {QStringLiteral("müşteriye ") + para::tl2(-d) + QStringLiteral(" öder"), false};
  return {QStringLiteral("para yok"), true};
}

double adetOku(const Json &d) { return json::gercek(d, 0, json::Metinden::Evet); }

QList<Satir> kaynakSatirlari(const Json &kalemler) {
  QList<Satir> sonuc;
  if (!kalemler.is_array()) return sonuc;
  for (const Json &e : kalemler) {
    if (!e.is_object()) continue;
    Satir s;
    const Json &ad = json::uye(e, "ad");
    s.ad = ad.is_string() ? json::metin(ad) : (ad.is_null() ? QString() : json::qs(ad.dump()));
    s.adet = adetOku(json::uye(e, "adet"));
    s.fiyat = json::gercek(json::uye(e, "fiyat"));
    const Json &u = json::uye(e, "urunId");
    if (u.is_number()) s.urunId = havuz::tamSayi(u);
    sonuc << s;
  }
  return sonuc;
}

QList<KatalogUrunu> katalog(const Json &cevap) {
  QList<KatalogUrunu> sonuc;
  auto urun = [&sonuc](const Json &u) {
    if (!u.is_object()) return;
    if (u.contains("aktif") && u["aktif"] == false) return;
    const Json &id = json::uye(u, "id");
    if (!id.is_number()) return;
    KatalogUrunu k;
    k.id = havuz::tamSayi(id);
    k.ad = json::metin(json::uye(u, "ad"));
    const Json &f = json::uye(u, "fiyat");
    k.fiyat = f.is_number() ? f.get<double>() : 0;
    sonuc << k;
  };
  if (!cevap.is_array()) return sonuc;
  for (const Json &e : cevap) {
    if (e.is_object() && e.contains("urunler") && e["urunler"].is_array()) {
      for (const Json &u : e["urunler"]) urun(u);
    } else {
      urun(e);
    }
  }
  return sonuc;
}

QCoro::Task<QList<KatalogUrunu>> girisUrunleri(QString firmaKodu) {
  co_return katalog(co_await urunler::katalog(firmaKodu));
}

// ---------------------------------------------------------------- window

IadePenceresi::IadePenceresi(QString firmaKodu, Json paket, std::function<void(bool)> kapat, bool geri,
                             QWidget *ust)
    : YenidenCizilen(ust),
      firmaKodu_(std::move(firmaKodu)),
      paket_(std::move(paket)),
      kapat_(std::move(kapat)),
      geri_(geri) {
  setObjectName(QStringLiteral("iadePenceresi"));
  arama_ = kalici(new QLineEdit(this));
  arama_->setObjectName(QStringLiteral("urunAra"));
  kasa_alim::detail::dek(arama_, QStringLiteral("Ürün ara"), 15);
  arama_->hide();
  // A letter draws only the suggestions under the field.
  oneriParcasi_ = kalici(new kasa_alim::detail::CizilenParca(
      QStringLiteral("oneriYeri"),
      [this](QVBoxLayout *l) {
        const QList<KatalogUrunu> o = oneriler();
        if (!o.isEmpty()) l->addWidget(oneriKutusu(o));
      },
      this));
  connect(arama_, &QLineEdit::textChanged, oneriParcasi_, &kasa_alim::detail::CizilenParca::ciz);
  hemenCiz();
  urunleriYukle();
  kayitOku();
}

QCoro::Task<> IadePenceresi::urunleriYukle() {
  QPointer<IadePenceresi> ben(this);
  QList<KatalogUrunu> k;
  try {
    k = co_await girisUrunleri(firmaKodu_);
  } catch (...) {
    // A failure leaves the catalogue empty.
    co_return;
  }
  if (!ben) co_return;
  katalog_ = k;
  ciz();
}

QCoro::Task<> IadePenceresi::kayitOku() {
  QPointer<IadePenceresi> ben(this);
  const QString anahtar = havuz::str(paket_, "_anahtar");
  Json kayit;
  try {
    kayit = co_await Agac::oku(QStringLiteral("firmalar/") + firmaKodu_ + QStringLiteral("/paketGecmisi/") +
                               anahtar);
  } catch (...) {
    // A failure counts as an empty record.
    kayit = nullptr;
  }
  if (!ben) co_return;
  if (!kayit.is_object()) kayit = Json::object();
  kayit_ = kayit;
  ciz();
  const Json &no = json::uye(kayit, "siparisNo");
  if (!no.is_string() || json::metin(no).isEmpty()) co_return;
  Json cevap;
  try {
    Json a = Json::object();
    a["f"] = json::ss(firmaKodu_);
    a["siparis_no"] = no;
    cevap = co_await Agac::rpc(QStringLiteral("iade_kaynagi"), a);
  } catch (...) {
    // The window keeps the lines parsed from the products text.
    cevap = nullptr;
  }
  if (!ben || !cevap.is_object()) co_return;
  if (cevap.contains("kalemler") && cevap["kalemler"].is_array())
    kaynak_ = kaynakSatirlari(cevap["kalemler"]);
  else if (!cevap.contains("kalemler") || cevap["kalemler"].is_null())
    kaynak_.reset();
  isaretli_.clear();
  const Json &is = json::uye(cevap, "isaretli");
  if (is.is_array())
    for (const Json &e : is) isaretli_ << (e.is_string() ? json::metin(e) : json::qs(e.dump()));
  ciz();
}

std::optional<std::pair<double, qint64>> IadePenceresi::urunBul(const QString &ad) const {
  const QString aranan = kasa_ortak::trKucuk(ad);
  for (const KatalogUrunu &k : katalog_)
    if (kasa_ortak::trKucuk(k.ad) == aranan) return std::pair{k.fiyat, k.id};
  return std::nullopt;
}

QList<Satir> IadePenceresi::kalemler() const {
  if (kaynak_) return *kaynak_;
  const QString metin = kayit_ ? havuz::str(*kayit_, "urunler") : QString();
  return cozumle(metin, [this](const QString &ad) { return urunBul(ad); });
}

QList<double> IadePenceresi::miktarlar(const QList<Satir> &k) const {
  QList<double> m;
  for (int i = 0; i < k.size(); ++i) {
    if (secim_)
      m << secim_->value(i, 0);
    else
      m << (isaretli_.contains(k[i].ad) ? k[i].adet : 0);
  }
  return m;
}

QList<Satir> IadePenceresi::alinacaklar() const {
  const QList<Satir> k = kalemler();
  const QList<double> m = miktarlar(k);
  QList<Satir> sonuc;
  for (int i = 0; i < k.size(); ++i)
    if (m[i] > 0) {
      Satir s = k[i];
      s.adet = m[i];
      sonuc << s;
    }
  return sonuc;
}

void IadePenceresi::miktarDegistir(int i, double yeni) {
  const QList<Satir> k = kalemler();
  if (!secim_) {
    const QList<double> m = miktarlar(k);
    QMap<int, double> s;
    for (int j = 0; j < m.size(); ++j) s[j] = m[j];
    secim_ = s;
  }
  if (i >= 0) (*secim_)[i] = yeni;
  ciz();
}

QList<KatalogUrunu> IadePenceresi::oneriler() const {
  const QString a = kasa_ortak::trKucuk(arama_->text().trimmed());
  QList<KatalogUrunu> s;
  if (a.size() < 2) return s;
  for (const KatalogUrunu &k : katalog_) {
    if (kasa_ortak::trKucuk(k.ad).contains(a)) s << k;
    if (s.size() == 8) break;
  }
  return s;
}

QCoro::Task<> IadePenceresi::gonder(QString tur) {
  QPointer<IadePenceresi> ben(this);
  const auto kapat = kapat_;
  mesgul_ = true;
  hata_.clear();
  ciz();
  Json a = Json::object();
  a["f"] = json::ss(firmaKodu_);
  a["tur"] = json::ss(tur);
  a["kaynak"] = kaynakHaritasi(kayit_.value_or(Json::object()), paket_);
  Json alin = Json::array();
  for (const Satir &s : alinacaklar()) alin.push_back(satirMap(s));
  a["alinacak"] = alin;
  Json gotur = Json::array();
  if (tur == QLatin1String("degisim"))
    for (const Satir &s : yerine_) gotur.push_back(satirMap(s));
  a["goturulecek"] = gotur;
  a["paket_sayilsin"] = paketSayilsin_;
  std::exception_ptr hata;
  try {
    co_await Agac::rpc(QStringLiteral("iade_baslat"), a);
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) {
    if (!ben) co_return;
    mesgul_ = false;
    hata_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  if (ben) {
    mesgul_ = false;
    ciz();
  }
  if (kapat) kapat(true);
}

void IadePenceresi::kur(QVBoxLayout *l) {
  l->addLayout(basSatiri());
  if (!kayit_) {
    auto *d = new OkumaDurumu;
    d->kenarlariAyarla(0, 0, 0, 0);
    l->addWidget(d);
  }
  if (!isaretli_.isEmpty())
    l->addWidget(
        detail::iadeEtiket(QStringLiteral("Müşteri yanlış gelen ürünleri işaretlemiş; seçili geldi."),
                           ogeler::Rol::uyariKutusu, QStringLiteral("border-radius:8px;padding:8px;")));
  const QList<Satir> k = kalemler();
  const QList<double> m = miktarlar(k);
  l->addLayout(kalemlerBasligi());
  if (kayit_ && k.isEmpty())
    l->addWidget(
        detail::iadeEtiket(QStringLiteral("Bu paketin ürün listesi yok (saklama süresi dolmuş olabilir)."),
                           ogeler::Rol::ikincil));
  for (int i = 0; i < k.size(); ++i) l->addWidget(kalemSatiri(i, k[i], m[i]));
  double alinan = 0;
  for (const Satir &s : alinacaklar()) alinan += s.adet * s.fiyat;
  double verilen = 0;
  if (degisim_) verilen = yerineVerilecekler(l);
  l->addWidget(ozetKutusu(alinan, verilen));
  if (!hata_.isEmpty()) {
    auto *h = detail::iadeEtiket(hata_, ogeler::Rol::hata);
    h->setObjectName(QStringLiteral("hata"));
    l->addWidget(h);
  }
  l->addLayout(tusSatiri());
  l->addStretch();
}

QHBoxLayout *IadePenceresi::basSatiri() {
  const QString musteri = havuz::str(paket_, "musteriAdi");
  auto *bas = new QHBoxLayout;
  auto *baslik = detail::iadeEtiket(
      QStringLiteral("Değişiklik / İptal · ") + (musteri.isEmpty() ? havuz::str(paket_, "adres") : musteri),
      ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:600;"));
  baslik->setObjectName(QStringLiteral("baslik"));
  bas->addWidget(baslik, 1);
  auto *kapa = new QPushButton(geri_ ? QStringLiteral("‹ Geri") : QStringLiteral("✕"));
  kapa->setObjectName(QStringLiteral("kapat"));
  connect(kapa, &QPushButton::clicked, this, [this] {
    auto k = kapat_;
    if (k) k(false);
  });
  bas->addWidget(kapa);
  return bas;
}

QHBoxLayout *IadePenceresi::kalemlerBasligi() {
  auto *ust = new QHBoxLayout;
  ust->addWidget(detail::iadeEtiket(QStringLiteral("Siparişteki ürünler · seçilen müşteriden geri alınır"),
                                    ogeler::Rol::metin, QStringLiteral("font-weight:600;")),
                 1);
  auto *hepsi = detail::iadeTusu(
      QStringLiteral("Tümünü seç"),
      [this] {
        const QList<Satir> k = kalemler();
        QMap<int, double> s;
        for (int i = 0; i < k.size(); ++i) s[i] = k[i].adet;
        secim_ = s;
        ciz();
      },
      tema::Rol::hata, tema::renk(tema::Rol::markaUstu), 36, 13);
  hepsi->setObjectName(QStringLiteral("tumunuSec"));
  hepsi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  ust->addWidget(hepsi);
  return ust;
}

QWidget *IadePenceresi::kalemSatiri(int i, const Satir &s, double miktarI) {
  auto *satir = new QFrame;
  satir->setObjectName(QStringLiteral("satir%1").arg(i));
  auto *sl = new QHBoxLayout(satir);
  auto *sol = new QVBoxLayout;
  auto *ad = detail::iadeEtiket(s.ad, miktarI > 0 ? ogeler::Rol::hataKoyu : ogeler::Rol::metin,
                                QStringLiteral("font-weight:600;"));
  sol->addWidget(ad);
  sol->addWidget(detail::iadeEtiket(
      QStringLiteral("siparişte ") + para::sayiTr(s.adet) +
          (s.fiyat == 0 ? QStringLiteral(" · fiyat bulunamadı") : QStringLiteral(" · ") + para::tl2(s.fiyat)),
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  sl->addLayout(sol, 1);
  auto *eksi = detail::iadeTusu(QStringLiteral("−"),
                                miktarI > 0 ? std::function<void()>([this, i, v = miktarI] {
                                  miktarDegistir(i, v - 1 < 0 ? 0 : v - 1);
                                })
                                            : std::function<void()>(),
                                tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  eksi->setObjectName(QStringLiteral("eksi"));
  auto *miktar = detail::iadeEtiket(miktarI == 0 ? QStringLiteral("—") : para::sayiTr(miktarI));
  miktar->setObjectName(QStringLiteral("miktar"));
  auto *arti =
      detail::iadeTusu(QStringLiteral("+"),
                       miktarI < s.adet ? std::function<void()>([this, i, v = miktarI, enCok = s.adet] {
                         miktarDegistir(i, std::min(v + 1, enCok));
                       })
                                        : std::function<void()>(),
                       tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  arti->setObjectName(QStringLiteral("arti"));
  esitGenislikte(sl, {eksi, miktar, arti}, 48);
  if (miktarI > 0)
    ogeler::rol(satir, ogeler::Rol::hataZemini, QStringLiteral("#satir%1{border-radius:8px;}").arg(i));
  return satir;
}

double IadePenceresi::yerineVerilecekler(QVBoxLayout *l) {
  l->addWidget(detail::iadeEtiket(QStringLiteral("Yerine verilecek ürünler (mutfağa / havuza gider)"),
                                  ogeler::Rol::metin, QStringLiteral("font-weight:600;")));
  l->addWidget(arama_);
  l->addWidget(oneriParcasi_);
  double verilen = 0;
  for (int i = 0; i < yerine_.size(); ++i) {
    const Satir s = yerine_[i];
    l->addWidget(yerineSatiri(i, s));
    verilen += s.adet * s.fiyat;
  }
  return verilen;
}

QWidget *IadePenceresi::oneriKutusu(const QList<KatalogUrunu> &o) {
  auto *kutu = new QWidget;
  kutu->setObjectName(QStringLiteral("oneriler"));
  kutu->setMaximumHeight(240);
  auto *kl = new QVBoxLayout(kutu);
  kl->setContentsMargins(0, 0, 0, 0);
  for (const KatalogUrunu &u : o) {
    auto *b = new QPushButton(u.ad + QStringLiteral("  ") + para::tl2(u.fiyat));
    b->setObjectName(QStringLiteral("oneri"));
    b->setAccessibleName(u.ad);
    connect(b, &QPushButton::clicked, this, [this, u] {
      bool var = false;
      for (Satir &s : yerine_)
        if (s.urunId && *s.urunId == u.id) {
          s.adet += 1;
          s.fiyat = u.fiyat;
          var = true;
          break;
        }
      if (!var) yerine_ << Satir{u.ad, 1, u.fiyat, u.id};
      arama_->clear();
      ciz();
    });
    kl->addWidget(b);
  }
  return kutu;
}

QWidget *IadePenceresi::yerineSatiri(int i, const Satir &s) {
  auto *satir = new QFrame;
  satir->setObjectName(QStringLiteral("yerine%1").arg(i));
  ogeler::rol(satir, ogeler::Rol::basariZemini, QStringLiteral("#yerine%1{border-radius:8px;}").arg(i));
  auto *sl = new QHBoxLayout(satir);
  sl->addWidget(detail::iadeEtiket(s.ad + QStringLiteral("  ") + para::tl2(s.fiyat)), 1);
  const qint64 id = s.urunId.value_or(0);
  auto adim = [this, id](double d) {
    for (Satir &y : yerine_)
      if (y.urunId && *y.urunId == id) {
        y.adet += d;
        break;
      }
    ciz();
  };
  auto *eksi = detail::iadeTusu(
      QStringLiteral("−"), s.adet > 1 ? std::function<void()>([adim] { adim(-1); }) : std::function<void()>(),
      tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  eksi->setObjectName(QStringLiteral("yerineEksi"));
  auto *miktar = detail::iadeEtiket(para::sayiTr(s.adet));
  miktar->setObjectName(QStringLiteral("yerineMiktar"));
  auto *arti = detail::iadeTusu(
      QStringLiteral("+"), [adim] { adim(1); }, tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  arti->setObjectName(QStringLiteral("yerineArti"));
  auto *sil = detail::iadeTusu(
      QStringLiteral("✕"),
      [this, i] {
        if (i < yerine_.size()) yerine_.removeAt(i);
        ciz();
      },
      tema::Rol::hata, tema::renk(tema::Rol::markaUstu), 40, 16);
  sil->setObjectName(QStringLiteral("yerineSil"));
  esitGenislikte(sl, {eksi, miktar, arti, sil}, 44);
  return satir;
}

QWidget *IadePenceresi::ozetKutusu(double alinan, double verilen) {
  auto *ozet = new QFrame;
  ozet->setObjectName(QStringLiteral("ozet"));
  ogeler::rol(ozet, ogeler::Rol::zemin, QStringLiteral("#ozet{border-radius:10px;}"));
  auto *ol = new QVBoxLayout(ozet);
  auto *alinanE = detail::iadeEtiket(QStringLiteral("Müşteriden alınacak: ") + para::tl2(alinan));
  alinanE->setObjectName(QStringLiteral("alinacak"));
  ol->addWidget(alinanE);
  if (degisim_) {
    auto *v = detail::iadeEtiket(QStringLiteral("Müşteriye verilecek: ") + para::tl2(verilen));
    v->setObjectName(QStringLiteral("verilecek"));
    ol->addWidget(v);
  }
  const auto [kapi, olumlu] = kapiMetni(kapidaTutar(alinan, degisim_ ? verilen : 0));
  auto *kapiE = detail::iadeEtiket(QStringLiteral("Kurye kapıda: ") + kapi,
                                   olumlu ? ogeler::Rol::basariKoyu : ogeler::Rol::hataKoyu,
                                   QStringLiteral("font-size:17px;font-weight:600;"));
  kapiE->setObjectName(QStringLiteral("kapida"));
  kapiE->setProperty("olumlu", olumlu);
  ol->addWidget(kapiE);
  auto *sayil = new QCheckBox(QStringLiteral("Kapıda iptal: kuryeye paket sayılsın"));
  sayil->setObjectName(QStringLiteral("paketSayilsin"));
  sayil->setChecked(paketSayilsin_);
  connect(sayil, &QCheckBox::toggled, this, [this](bool v) { paketSayilsin_ = v; });
  ol->addWidget(sayil);
  return ozet;
}

QHBoxLayout *IadePenceresi::tusSatiri() {
  auto *tuslar = new QHBoxLayout;
  const bool secimVar = !alinacaklar().isEmpty();
  if (secilenTur_.isEmpty()) {
    auto *iade = detail::iadeTusu(QStringLiteral("İade al"),
                                  secimVar ? std::function<void()>([this] {
                                    degisim_ = false;
                                    secilenTur_ = QStringLiteral("iade");
                                    ciz();
                                  })
                                           : std::function<void()>(),
                                  tema::Rol::hata);
    iade->setObjectName(QStringLiteral("iadeAl"));
    const bool hazir = degisim_ && !yerine_.isEmpty();
    auto *degis = detail::iadeTusu(hazir ? QStringLiteral("Değiştir") : QStringLiteral("Değiştir…"),
                                   secimVar || degisim_ ? std::function<void()>([this, hazir] {
                                     if (hazir)
                                       secilenTur_ = QStringLiteral("degisim");
                                     else
                                       degisim_ = true;
                                     ciz();
                                   })
                                                        : std::function<void()>(),
                                   tema::Rol::bilgiMetin);
    degis->setObjectName(QStringLiteral("degistir"));
    tuslar->addWidget(iade);
    tuslar->addWidget(degis);
  } else {
    auto *onay = detail::iadeTusu(QStringLiteral("Onayla, Havuz'a gönder"),
                                  mesgul_ ? std::function<void()>() : std::function<void()>([this] {
                                    if (!mesgul_) gonder(secilenTur_);
                                  }),
                                  tema::Rol::hata);
    onay->setObjectName(QStringLiteral("onayla"));
    auto *vazgec = detail::iadeTusu(
        QStringLiteral("Vazgeç"),
        [this] {
          secilenTur_.clear();
          ciz();
        },
        tema::Rol::yuzey, tema::renk(tema::Rol::metin));
    vazgec->setObjectName(QStringLiteral("vazgec"));
    tuslar->addWidget(onay);
    tuslar->addWidget(vazgec);
  }
  return tuslar;
}

}  // namespace detail

QCoro::Task<bool> iadePenceresiAc(QWidget *baglam, QString firmaKodu, Json paket) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("iadeDiyalogu"));
  d->setMaximumWidth(672);
  auto *l = new QVBoxLayout(d);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  QPointer<QDialog> dp(d);
  auto *p = new detail::IadePenceresi(
      std::move(firmaKodu), std::move(paket),
      [dp](bool v) {
        if (dp) dp->done(v ? QDialog::Accepted : 2);
      },
      false);
  kaydir->setWidget(p);
  l->addWidget(kaydir);
  // as tall as its lines, within the screen (the kit sizes it when shown)
  d->setMinimumWidth(640);
  const int r = co_await bilesenler::diyalogBekle(d);
  co_return r == QDialog::Accepted;
}

// ---------------------------------------------------------------- returns panel

IadeGonder::IadeGonder(QString firmaKodu, Json paket, Json kayit, QWidget *ust)
    : YenidenCizilen(ust),
      firmaKodu_(std::move(firmaKodu)),
      paket_(std::move(paket)),
      kayit_(std::move(kayit)) {
  setObjectName(QStringLiteral("iadeGonder"));
  hemenCiz();
  oku();
}

QCoro::Task<> IadeGonder::oku() {
  QPointer<IadeGonder> ben(this);
  const QString no = havuz::str(kayit_, "siparisNo");
  if (no.isEmpty()) co_return;
  Json c;
  try {
    Json a = Json::object();
    a["f"] = json::ss(firmaKodu_);
    a["siparis_no"] = json::ss(no);
    c = co_await Agac::rpc(QStringLiteral("iade_kaynagi"), a);
  } catch (...) {
    // A failure counts as no answer: no returns listed.
    c = nullptr;
  }
  if (!ben) co_return;
  iadeler_.clear();
  const Json &liste = json::uye(c, "iadeler");
  if (liste.is_array())
    for (const Json &e : liste)
      if (e.is_object()) iadeler_ << e;
  ciz();
}

QCoro::Task<> IadeGonder::teslimAldim(Json id) {
  QPointer<IadeGonder> ben(this);
  const QString anahtar = json::qs(id.dump());
  gonderilen_.insert(anahtar);
  ciz();
  try {
    co_await iadeler::yoneticiTeslim(firmaKodu_, id);
  } catch (...) {
    // The key comes back and the read below shows the return's real state.
  }
  if (!ben) co_return;
  gonderilen_.remove(anahtar);
  ciz();
  co_await oku();
}

QCoro::Task<> IadeGonder::ac() {
  QPointer<IadeGonder> ben(this);
  adim_.clear();
  ciz();
  const bool gonderildi = co_await iadePenceresiAc(this, firmaKodu_, paket_);
  if (ben && gonderildi) co_await oku();
}

void IadeGonder::kur(QVBoxLayout *l) {
  for (const Json &r : iadeler_) {
    const bool kapali = r.contains("kapanis") && !r["kapanis"].is_null();
    auto *kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("iade"));
    ogeler::rol(kutu, kapali ? ogeler::Rol::zemin : ogeler::Rol::uyariZemini,
                QStringLiteral("#iade{border-radius:8px;}"));
    auto *kl = new QVBoxLayout(kutu);
    const Json &kod = json::uye(r, "kod");
    QString b = json::metin(json::uye(r, "tur")) == QLatin1String("iade") ? QStringLiteral("İade")
                                                                          : QStringLiteral("Değişim");
    if (!kod.is_null())
      b += QStringLiteral(" · ") + (kod.is_string() ? json::metin(kod) : json::qs(kod.dump()));
    kl->addWidget(detail::iadeEtiket(b, QStringLiteral("font-weight:700;")));
    auto *d = detail::iadeEtiket(paket_ekleri::iadeDurumu(r));
    d->setObjectName(QStringLiteral("durum"));
    kl->addWidget(d);
    if (r.contains("paketSayilsin") && r["paketSayilsin"] == false)
      kl->addWidget(detail::iadeEtiket(QStringLiteral("(kuryeye paket sayılmaz)"), ogeler::Rol::ikincil,
                                       QStringLiteral("font-size:11px;")));
    const bool yonetici = r.contains("yoneticiTeslim") && !r["yoneticiTeslim"].is_null();
    if (!kapali && !yonetici) {
      const Json id = json::uye(r, "id");
      const bool gidiyor = gonderilen_.contains(json::qs(id.dump()));
      auto *t = detail::iadeTusu(
          QStringLiteral("Teslim aldım"),
          gidiyor ? std::function<void()>() : std::function<void()>([this, id] { teslimAldim(id); }),
          tema::Rol::basari, tema::renk(tema::Rol::markaUstu), 40, 14);
      t->setObjectName(QStringLiteral("teslimAldim"));
      kl->addWidget(t);
    }
    l->addWidget(kutu);
  }
  if (adim_.isEmpty()) {
    auto *b = new QPushButton(QStringLiteral("↩ İade / değişim"));
    b->setObjectName(QStringLiteral("iadeDegisim"));
    ogeler::rol(b, ogeler::Rol::tehlikeCizgi, QStringLiteral("border-radius:8px;padding:8px;"));
    connect(b, &QPushButton::clicked, this, [this] {
      adim_ = QStringLiteral("onay");
      ciz();
    });
    l->addWidget(b);
  } else {
    l->addWidget(detail::iadeEtiket(QStringLiteral("Bu sipariş için iade ya da değişim açılsın mı?")));
    auto *sat = new QHBoxLayout;
    auto *evet = new QPushButton(QStringLiteral("Evet, aç"));
    evet->setObjectName(QStringLiteral("evetAc"));
    ogeler::rol(evet, ogeler::Rol::tehlike, QStringLiteral("border-radius:8px;padding:8px;"));
    connect(evet, &QPushButton::clicked, this, [this] { bilesenler::arkada(ac(), this); });
    auto *vaz = new QPushButton(QStringLiteral("Vazgeç"));
    vaz->setObjectName(QStringLiteral("vazgec"));
    connect(vaz, &QPushButton::clicked, this, [this] {
      adim_.clear();
      ciz();
    });
    sat->addWidget(evet);
    sat->addWidget(vaz);
    l->addLayout(sat);
  }
}

// ---------------------------------------------------------------- chooser

GecmistenIade::GecmistenIade(QString firmaKodu, std::function<void()> bitti, QWidget *ust)
    : YenidenCizilen(ust), firmaKodu_(std::move(firmaKodu)), bitti_(std::move(bitti)) {
  setObjectName(QStringLiteral("gecmistenIade"));
  arama_ = kalici(new QLineEdit(this));
  arama_->setObjectName(QStringLiteral("gecmisAra"));
  kasa_alim::detail::dek(arama_, QStringLiteral("Müşteri adı, telefon ya da sipariş no"), 16);
  arama_->hide();
  bekleme_.setSingleShot(true);
  bekleme_.setInterval(350);
  connect(&bekleme_, &QTimer::timeout, this, [this] { yukle(); });
  connect(arama_, &QLineEdit::textChanged, this, [this] { bekleme_.start(); });
  // The answer of a search draws the list alone: the field typed in stays.
  listeParcasi_ = kalici(new kasa_alim::detail::CizilenParca(
      QStringLiteral("gecmisListeYeri"), [this](QVBoxLayout *l) { l->addWidget(listeKutusu()); }, this));
  hemenCiz();
  yukle();
}

GecmistenIade::~GecmistenIade() { bekleme_.stop(); }

QCoro::Task<> GecmistenIade::yukle() {
  QPointer<GecmistenIade> ben(this);
  const int no = ++sayac_;
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  Json a = Json::object();
  a["firma"] = json::ss(firmaKodu_);
  a["sayfa"] = 0;
  a["adet"] = 40;
  const QString ara = arama_->text().trimmed();
  a["ara"] = ara.isEmpty() ? Json(nullptr) : Json(json::ss(ara));
  Json filtre = Json::object();
  filtre["bas"] = simdi - 2592000000LL;
  filtre["son"] = simdi;
  filtre["durumlar"] = Json::array({"Zamanında Teslim", "Geç Teslim"});
  a["filtre"] = filtre;
  Json c;
  bool basarisiz = false;
  try {
    c = co_await Agac::rpc(QStringLiteral("paket_gecmisi_sayfa"), a);
  } catch (...) {
    // The list shows that nothing was found.
    basarisiz = true;
  }
  if (!ben) co_return;
  ++gelenCevap_;
  if (no != sayac_) co_return;
  QList<Json> liste;
  if (!basarisiz) {
    const Json &k = json::uye(c, "kayitlar");
    if (k.is_array())
      for (const Json &e : k)
        if (e.is_object() && !havuz::str(e, "platform").startsWith(QStringLiteral("Alım"))) liste << e;
  }
  liste_ = liste;
  listeParcasi_->ciz();
}

void GecmistenIade::sec(const Json &kayit) {
  secili_ = kayit;
  QPointer<GecmistenIade> ben(this);
  pencere_ = kalici(new detail::IadePenceresi(
      firmaKodu_, kayit,
      [ben](bool v) {
        if (!ben) return;
        if (v) ben->tamam_ = true;
        ben->secili_.reset();
        if (ben->pencere_) {
          ben->pencere_->hide();
          ben->pencere_->deleteLater();
        }
        ben->ciz();
      },
      true, this));
  ciz();
}

void GecmistenIade::kur(QVBoxLayout *l) {
  if (tamam_) {
    l->addWidget(
        detail::iadeEtiket(QStringLiteral("✓ İade / değişim paketi Havuz'a düştü; sıradaki kuryeye gider."),
                           ogeler::Rol::basariKutusu, QStringLiteral("border-radius:10px;padding:12px;")));
    auto *t = new KasaTusu(
        QStringLiteral("Tamam"),
        [this] {
          auto b = bitti_;
          if (b) b();
        },
        tema::renk(tema::Rol::marka), tema::renk(tema::Rol::markaUstu), 48, 16);
    t->setObjectName(QStringLiteral("tamam"));
    l->addWidget(t);
    return;
  }
  if (secili_ && pencere_) {
    l->addWidget(pencere_);
    return;
  }
  l->addWidget(arama_);
  l->addWidget(listeParcasi_);
}

QWidget *GecmistenIade::listeKutusu() {
  auto *kutu = new QFrame;
  kutu->setObjectName(QStringLiteral("gecmisListe"));
  kutu->setMinimumHeight(96);
  kutu->setMaximumHeight(420);
  ogeler::rol(kutu, ogeler::Rol::inceCerceve, QStringLiteral("#gecmisListe{border-radius:10px;}"));
  auto *kl = new QVBoxLayout(kutu);
  if (!liste_ || liste_->isEmpty()) {
    auto *d = new OkumaDurumu;
    d->kenarlariAyarla(0, 0, 0, 0);
    if (liste_) d->bos(QStringLiteral("Son 30 günde teslim edilmiş sipariş yok."));
    kl->addWidget(d);
  } else {
    auto *kaydir = bilesenler::kaydirmaAlani();
    auto *ic = new QWidget;
    auto *il = new QVBoxLayout(ic);
    for (const Json &r : *liste_) {
      QString ad = havuz::str(r, "musteriAdi");
      if (ad.isEmpty()) ad = havuz::str(r, "adres");
      if (ad.isEmpty()) ad = QStringLiteral("Müşteri");
      QString zaman;
      for (const char *k : {"teslimZamani", "alinmaZamani", "zaman"}) {
        const Json &z = json::uye(r, k);
        if (z.is_number()) {
          const qint64 ms = havuz::tamSayi(z);
          zaman = tema::tarihMetni(ms) + QLatin1Char(' ') + tema::saatMetni(ms);
          break;
        }
      }
      const Json &top = json::uye(r, "genelToplam");
      auto *b = new QPushButton;
      b->setObjectName(QStringLiteral("gecmisSatir"));
      b->setAccessibleName(ad);
      b->setFlat(true);
      auto *bl = new QHBoxLayout(b);
      auto *sol = new QVBoxLayout;
      auto *adE = new QLabel(ad);
      adE->setObjectName(QStringLiteral("ad"));
      sol->addWidget(adE);
      auto *alt = new QLabel(zaman + QStringLiteral(" · ") + havuz::str(r, "adisyonNo"));
      alt->setObjectName(QStringLiteral("zaman"));
      ogeler::rol(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      sol->addWidget(alt);
      bl->addLayout(sol, 1);
      bl->addWidget(new QLabel(para::tl2(top.is_number() ? top.get<double>() : 0)));
      b->setMinimumHeight(52);
      const Json kayit = r;
      connect(b, &QPushButton::clicked, this, [this, kayit] { sec(kayit); });
      il->addWidget(b);
    }
    il->addStretch();
    kaydir->setWidget(ic);
    kl->addWidget(kaydir);
  }
  return kutu;
}

}  // namespace kasa_iade
