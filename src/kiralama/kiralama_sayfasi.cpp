#include "kiralama/kiralama_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "kiralama/fiyatlar.h"
#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralama_sozlesme.h"
#include "kiralama/kiralama_takvimi.h"
#include "kiralama/tutanak_formu.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using stok_ortak::sN;

namespace stok_kiralama {

DurumRozeti durumRozeti(const QString &durum) {
  if (durum == QLatin1String("rezerve")) return {QStringLiteral("Rezerve"), ogeler::Rol::bilgiHap};
  if (durum == QLatin1String("teslim")) return {QStringLiteral("Kirada"), ogeler::Rol::uyariSeridi};
  if (durum == QLatin1String("iade")) return {QStringLiteral("İade edildi"), ogeler::Rol::basariKutusu};
  return {QStringLiteral("İptal"), ogeler::Rol::zeminIkincilHap};
}

QString degerMetni(const Json &deger) { return kiralama_arka::kiralamaMetni(deger); }

namespace {}  // namespace

QString kiralamaSatiri(const Json &k) {
  QString s = stok_ortak::gunSaat(sN(json::uye(k, "baslangic"))) + QStringLiteral(" → ") +
              stok_ortak::gunSaat(sN(json::uye(k, "bitis"))) + QStringLiteral(" · ") +
              degerMetni(json::uye(k, "gun")) + QStringLiteral(" gün · ") +
              para::tlYazi(sN(json::uye(k, "fiyat")));
  const Json &aciklama = json::uye(k, "fiyatAciklama");
  if (!aciklama.is_null() && degerMetni(aciklama) != QLatin1String("elle"))
    s += QStringLiteral(" (") + degerMetni(aciklama) + QLatin1Char(')');
  if (sN(json::uye(k, "depozito")) != 0)
    s += QStringLiteral(" · depozito ") + para::tlYazi(sN(json::uye(k, "depozito")));
  return s;
}

QString cikisSatiri(const Json &k) {
  const Json &c = json::uye(k, "cikis");
  if (!c.is_object()) return {};
  QString s = QStringLiteral("Çıkış: ") + stok_ortak::trSayi(sN(json::uye(c, "km"))) +
              QStringLiteral(" km · yakıt ") + degerMetni(json::uye(c, "yakit")) + QStringLiteral("/8");
  QStringList bolgeler;
  for (const Json &h : json::liste(json::uye(c, "hasar"))) bolgeler << degerMetni(json::uye(h, "bolge"));
  if (!bolgeler.isEmpty()) s += QStringLiteral(" · hasar: ") + bolgeler.join(QStringLiteral(", "));
  return s;
}

QString donusSatiri(const Json &k) {
  const Json &d = json::uye(k, "donus");
  if (!d.is_object()) return {};
  const double km = sN(json::uye(d, "km"));
  const double yapilan = km - sN(json::uye(json::uye(k, "cikis"), "km"));
  return QStringLiteral("Dönüş: ") + stok_ortak::trSayi(km) + QStringLiteral(" km (") +
         degerMetni(Json(yapilan == std::trunc(yapilan) && std::abs(yapilan) < 9e15 ? Json(qint64(yapilan))
                                                                                    : Json(yapilan))) +
         QStringLiteral(" km yapıldı) · yakıt ") + degerMetni(json::uye(d, "yakit")) + QStringLiteral("/8");
}

QString teklifMetni(const Json &t) {
  if (!json::uye(t, "hata").is_null()) return degerMetni(json::uye(t, "hata"));
  if (!json::uye(t, "cakisma").is_null()) return degerMetni(json::uye(t, "cakisma"));
  const QString gun = stok_ortak::trSayi(sN(json::uye(t, "gun")));
  if (json::dogruMu(t, "fiyatYok"))
    return gun + QStringLiteral(" gün · bu aracın fiyatı yok; fiyatı aşağıya yazın.");
  const Json &f = json::uye(t, "fiyat");
  QString s = gun + QStringLiteral(" gün · ") + para::tlYazi(sN(json::uye(f, "tutar"))) +
              QStringLiteral(" (") + degerMetni(json::uye(f, "aciklama")) + QLatin1Char(')');
  if (sN(json::uye(t, "depozito")) != 0)
    s += QStringLiteral(" · depozito ") + para::tlYazi(sN(json::uye(t, "depozito")));
  if (sN(json::uye(t, "kmLimit")) != 0)
    s += QStringLiteral(" · ") + degerMetni(json::uye(t, "kmLimit")) + QStringLiteral(" km dahil");
  return s;
}

Json ekstralar(const QList<QPair<QString, QString>> &satirlar) {
  Json l = Json::array();
  for (const auto &[ad, tutarYazisi] : satirlar) {
    const QString a = ad.trimmed();
    QString t = tutarYazisi.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double d = t.toDouble(&tamam);
    const double miktar = tamam && std::isfinite(d) ? d : 0;
    if (a.isEmpty() || !(miktar > 0)) continue;
    Json e = Json::object();
    e["ad"] = json::ss(a);
    e["tutar"] = miktar;
    l.push_back(std::move(e));
  }
  return l;
}

EkstraSatiri::EkstraSatiri(const QString &ad, const QString &tutar, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("ekstraSatiri"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);
  ad_ = new QLineEdit(ad, this);
  stok_ortak::girdi(ad_, QStringLiteral("ör. Ek sürücü, Bebek koltuğu"));
  h->addWidget(ad_, 1);
  tutar_ = new QLineEdit(tutar, this);
  stok_ortak::girdi(tutar_, QStringLiteral("TL"));
  tutar_->setFixedWidth(96);
  h->addWidget(tutar_);
  kaldir_ = new QPushButton(QStringLiteral("✕"), this);
  kaldir_->setObjectName(QStringLiteral("ekstraKaldir"));
  kaldir_->setToolTip(QStringLiteral("Ekstrayı kaldır"));
  ogeler::rol(kaldir_, ogeler::Rol::tehlikeCizgi,
              QStringLiteral("QPushButton{font-size:12px;padding:2px 6px;}"));
  h->addWidget(kaldir_);
}

QLabel *kiralamaYazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust, bool sar) {
  return ogeler::duzYazi(metin, ust, rol, olcu, sar);
}

}  // namespace stok_kiralama

using stok_kiralama::cikisSatiri;
using stok_kiralama::degerMetni;
using stok_kiralama::donusSatiri;
using stok_kiralama::durumRozeti;
using stok_kiralama::DurumRozeti;
using stok_kiralama::EkstraSatiri;
using stok_kiralama::Fiyatlar;
using stok_kiralama::KiralamaTakvimi;
using stok_kiralama::kiralamaYazi;
using stok_kiralama::TutanakFormu;

namespace {

// A list of maps, or null for an empty list; anything else is no answer.
bool haritaListesiMi(const Json &j) {
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  for (const Json &e : j)
    if (!e.is_object()) return false;
  return true;
}

// The four reads of a load, started at once; each is awaited, so none is
// left running. The first failure is kept; the load itself never fails.
struct KiralamaOkumasi {
  Json takvim, kiralamalar, musteriler, fiyatlar;
  std::exception_ptr hata;
};

QCoro::Task<KiralamaOkumasi> kiralamaOku(QString kod, QString gun) {
  QCoro::Task<Json> t1 = kiralama_arka::kiralamaTakvimi(kod, gun, stok_kiralama::pencereGunu);
  QCoro::Task<Json> t2 = kiralama_arka::kiralamalarim(kod, 60);
  QCoro::Task<Json> t3 = kiralama_arka::kiralamaMusterileri(kod, QString());
  QCoro::Task<Json> t4 = kiralama_arka::kiralamaFiyatlarim(kod);
  KiralamaOkumasi o;
  try {
    o.takvim = co_await t1;
  } catch (...) {
    o.hata = std::current_exception();
  }
  try {
    o.kiralamalar = co_await t2;
  } catch (...) {
    if (!o.hata) o.hata = std::current_exception();
  }
  try {
    o.musteriler = co_await t3;
  } catch (...) {
    if (!o.hata) o.hata = std::current_exception();
  }
  try {
    o.fiyatlar = co_await t4;
  } catch (...) {
    if (!o.hata) o.hata = std::current_exception();
  }
  co_return o;
}

}  // namespace

KiralamaSayfasi::KiralamaSayfasi(Isletme isletme, QWidget *ust)
    : QWidget(ust), isletme_(std::move(isletme)), bas_(QDate::currentDate()) {
  okuma_ = new bilesenler::Arkada(this);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  kaydirma->setObjectName(QStringLiteral("kiralamaKaydirma"));
  dis->addWidget(kaydirma);
  auto *icerik = new QWidget(kaydirma);
  kaydirma->setWidget(icerik);
  govde_ = new QVBoxLayout(icerik);
  govde_->setContentsMargins(16, 16, 16, 16);
  govde_->setSpacing(12);
  govde_->addWidget(new BolumUstu(QStringLiteral("kiralama"), icerik));

  auto *satir = new QHBoxLayout;
  satir->setSpacing(6);
  haplar_ = new QHBoxLayout;
  haplar_->setSpacing(6);
  satir->addLayout(haplar_);
  satir->addStretch();
  auto *yeni = stok_ortak::kucukDugme(
      QStringLiteral("+ Yeni kiralama"), [this] { yeniAc(); }, true, std::nullopt, icerik);
  yeni->setObjectName(QStringLiteral("yeniKiralama"));
  satir->addWidget(yeni);
  govde_->addLayout(satir);

  hataSeridi_ = new stok_ortak::MesajSeridi(QString(), true, icerik);
  govde_->addWidget(hataSeridi_);
  bildirimSeridi_ = new stok_ortak::MesajSeridi(QString(), false, icerik);
  govde_->addWidget(bildirimSeridi_);

  // Calendar card.
  auto *takvimIc = new QWidget(icerik);
  auto *ty = new QVBoxLayout(takvimIc);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->setSpacing(8);
  auto *ust1 = new QHBoxLayout;
  auto *geri = stok_ortak::kucukDugme(
      QStringLiteral("‹ 1 hafta"), [this] { haftaKaydir(-7); }, false, std::nullopt, takvimIc);
  geri->setObjectName(QStringLiteral("oncekiHafta"));
  ust1->addWidget(geri);
  aralik_ = kiralamaYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:600;"),
                         takvimIc);
  aralik_->setWordWrap(false);
  aralik_->setObjectName(QStringLiteral("takvimAraligi"));
  ust1->addWidget(aralik_);
  auto *ileri = stok_ortak::kucukDugme(
      QStringLiteral("1 hafta ›"), [this] { haftaKaydir(7); }, false, std::nullopt, takvimIc);
  ileri->setObjectName(QStringLiteral("sonrakiHafta"));
  ust1->addWidget(ileri);
  ust1->addStretch();
  ty->addLayout(ust1);
  takvimBos_ = kiralamaYazi(
      QStringLiteral("Kiralık araç yok. Önce Araçlar'dan araç ekleyin, Fiyatlar'dan fiyat girin."),
      ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), takvimIc);
  ty->addWidget(takvimBos_);
  takvimKaydirma_ = bilesenler::kaydirmaAlani(takvimIc);
  takvimKaydirma_->setObjectName(QStringLiteral("takvimKaydirma"));
  takvimKaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  takvimKaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  takvim_ = new KiralamaTakvimi(takvimKaydirma_);
  takvimKaydirma_->setWidget(takvim_);
  ty->addWidget(takvimKaydirma_);
  ty->addWidget(kiralamaYazi(QStringLiteral("Mavi: rezerve · Sarı: kirada · Yeşil: iade edildi. Boş güne "
                                            "tıklayınca o gün için kiralama açılır."),
                             ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"), takvimIc));
  takvimKarti_ = new stok_ortak::SKart(takvimIc, QMargins(12, 12, 12, 12), icerik);
  takvimKarti_->setObjectName(QStringLiteral("takvimKarti"));
  govde_->addWidget(takvimKarti_);
  connect(takvim_, &KiralamaTakvimi::bosGun, this, [this](qint64 arac, QDate gun) { yeniAc(arac, gun); });
  connect(takvim_, &KiralamaTakvimi::doluGun, this, [this] { sekmeSec(QStringLiteral("liste")); });

  // The forms, on every tab.
  formYeri_ = new QWidget(icerik);
  formYeriDuzeni_ = new QVBoxLayout(formYeri_);
  formYeriDuzeni_->setContentsMargins(0, 0, 0, 0);
  formYeriDuzeni_->setSpacing(12);
  govde_->addWidget(formYeri_);

  liste_ = new QWidget(icerik);
  liste_->setObjectName(QStringLiteral("kiralamaListesi"));
  new QVBoxLayout(liste_);
  liste_->layout()->setContentsMargins(0, 0, 0, 0);
  liste_->layout()->setSpacing(8);
  govde_->addWidget(liste_);
  musteriListesi_ = new QWidget(icerik);
  musteriListesi_->setObjectName(QStringLiteral("musteriListesi"));
  new QVBoxLayout(musteriListesi_);
  musteriListesi_->layout()->setContentsMargins(0, 0, 0, 0);
  govde_->addWidget(musteriListesi_);
  fiyatYeri_ = new QWidget(icerik);
  new QVBoxLayout(fiyatYeri_);
  fiyatYeri_->layout()->setContentsMargins(0, 0, 0, 0);
  govde_->addWidget(fiyatYeri_);
  govde_->addStretch(1);

  teklifZamani_ = new QTimer(this);
  teklifZamani_->setSingleShot(true);
  teklifZamani_->setInterval(250);
  connect(teklifZamani_, &QTimer::timeout, this, [this] {
    if (!teklifFormu_) return;
    bilesenler::arkada(teklifCagir(teklifSurumu_, *teklifFormu_), this);
  });

  takvimiCiz();
  listeyiCiz();
  musteriListesiniCiz();
  ciz();
  bilesenler::arkada(yukle(), this);
}

KiralamaSayfasi::~KiralamaSayfasi() { teklifZamani_->stop(); }

TutanakFormu *KiralamaSayfasi::tutanak() const { return tutanak_; }
Fiyatlar *KiralamaSayfasi::fiyatSekmesi() const { return fiyatSekmesi_; }

QLineEdit *KiralamaSayfasi::musteriAlani(const QString &anahtar) const {
  for (const auto &[a, e] : musteriAlanlari_)
    if (a == anahtar) return e;
  return nullptr;
}

// ---------------------------------------------------------------- loading

QCoro::Task<> KiralamaSayfasi::yukle() {
  const std::optional<KiralamaOkumasi> o = co_await bilesenler::Arkada::bekle<KiralamaOkumasi>(
      okuma_, kiralamaOku(isletme_.kod, stok_ortak::gunMetni(bas_)));
  // None: a newer load has started since (the window moved again), whose
  // answers the page shows whenever they arrive, or the page is gone.
  if (!o) co_return;
  const std::exception_ptr hata = o->hata;
  Json c1 = o->takvim, c2 = o->kiralamalar, c3 = o->musteriler, c4 = o->fiyatlar;
  QString hataMetni;
  if (hata)
    hataMetni = stok_ortak::stokHata(hata);
  else if (!haritaListesiMi(c1) || !haritaListesiMi(c2) || !haritaListesiMi(c3) ||
           !(c4.is_null() || c4.is_object()))
    hataMetni = QStringLiteral("İşlem yapılamadı.");
  if (!hataMetni.isEmpty()) {
    hata_ = hataMetni;
    seritleriCiz();
    Q_EMIT yuklendi();
    co_return;
  }
  araclar_ = c1.is_null() ? Json::array() : std::move(c1);
  kiralamalar_ = c2.is_null() ? Json::array() : std::move(c2);
  musteriler_ = kiralama_arka::musteriListesi(c3);
  fiyatlar_ = c4.is_null() ? Json::object() : std::move(c4);
  ++uygulanan_;
  takvimiCiz();
  listeyiCiz();
  musteriListesiniCiz();
  secimleriCiz();
  fiyatSekmesiniCiz();
  Q_EMIT yuklendi();
}

int KiralamaSayfasi::yuklemeSayisi() const { return static_cast<int>(okuma_->baslatilan()); }

// ---------------------------------------------------------------- drawing

void KiralamaSayfasi::ciz() {
  haplariCiz();
  seritleriCiz();
  takvimKarti_->setVisible(sekme_ == QLatin1String("takvim"));
  liste_->setVisible(sekme_ == QLatin1String("liste"));
  musteriListesi_->setVisible(sekme_ == QLatin1String("musteri"));
  fiyatSekmesiniCiz();
}

void KiralamaSayfasi::haplariCiz() {
  bilesenler::duzeniBosalt(haplar_);
  static const QList<QPair<QString, QString>> sekmeler = {
      {QStringLiteral("Takvim"), QStringLiteral("takvim")},
      {QStringLiteral("Kiralamalar"), QStringLiteral("liste")},
      {QStringLiteral("Müşteriler"), QStringLiteral("musteri")},
      {QStringLiteral("Fiyatlar"), QStringLiteral("fiyat")}};
  for (const auto &[etiket, anahtar] : sekmeler) {
    const QString a = anahtar;
    auto *h = new stok_ortak::HapDugme(etiket, sekme_ == a, [this, a] { sekmeSec(a); });
    h->setObjectName(QStringLiteral("sekme_") + a);
    haplar_->addWidget(h);
  }
}

void KiralamaSayfasi::seritleriCiz() {
  hataSeridi_->etiket()->setText(hata_);
  hataSeridi_->setVisible(!hata_.isEmpty());
  bildirimSeridi_->etiket()->setText(bildirim_);
  bildirimSeridi_->setVisible(!bildirim_.isEmpty());
}

void KiralamaSayfasi::sekmeSec(const QString &sekme) {
  sekme_ = sekme;
  ciz();
}

void KiralamaSayfasi::haftaKaydir(int gun) {
  bas_ = bas_.addDays(gun);
  takvimiCiz();
  bilesenler::arkada(yukle(), this);
}

void KiralamaSayfasi::takvimiCiz() {
  aralik_->setText(stok_kiralama::aralikMetni(bas_));
  takvim_->ayarla(kiralama_arka::takvimAraclari(araclar_), bas_);
  const bool bos = json::liste(araclar_).empty();
  takvimBos_->setVisible(bos);
  takvimKaydirma_->setVisible(!bos);
  takvim_->setFixedHeight(takvim_->sizeHint().height());
  takvimKaydirma_->setFixedHeight(takvim_->sizeHint().height() +
                                  takvimKaydirma_->horizontalScrollBar()->sizeHint().height());
}

QWidget *KiralamaSayfasi::kiralamaKarti(const Json &k) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  auto *ilk = new QHBoxLayout;
  ilk->setSpacing(8);
  ilk->addWidget(kiralamaYazi(degerMetni(json::uye(k, "plaka")), ogeler::Rol::metin,
                              QStringLiteral("font-weight:700;"), ic));
  QString kim = degerMetni(json::uye(k, "musteriAd"));
  const QString tel = degerMetni(json::uye(k, "musteriTel"));
  if (!tel.isEmpty()) kim += QStringLiteral(" · ") + tel;
  ilk->addWidget(kiralamaYazi(kim, ogeler::Rol::metin, QStringLiteral("font-size:13px;"), ic));
  const QString durum = json::metin(json::uye(k, "durum"));
  const DurumRozeti r = durumRozeti(durum);
  auto *rozet = new ogeler::Rozet(r.metin, r.rol, false, ic);
  rozet->setObjectName(QStringLiteral("durumRozeti"));
  ilk->addWidget(rozet);
  if (json::dogruMu(k, "gecikti")) {
    auto *g = new ogeler::Rozet(QStringLiteral("Dönüş gecikti"), ogeler::Rol::hataHap, false, ic);
    g->setObjectName(QStringLiteral("gecikmeRozeti"));
    ilk->addWidget(g);
  }
  ilk->addStretch();
  ilk->addWidget(kiralamaYazi(para::tlYazi(sN(json::uye(k, "toplam"))), ogeler::Rol::metin,
                              QStringLiteral("font-weight:600;"), ic));
  y->addLayout(ilk);
  y->addWidget(kiralamaYazi(stok_kiralama::kiralamaSatiri(k), ogeler::Rol::ikincil,
                            QStringLiteral("font-size:13px;"), ic));
  const Json &ekler = json::uye(k, "ekstralar");
  if (ekler.is_array() && !ekler.empty()) {
    QStringList l;
    for (const Json &e : ekler)
      l << degerMetni(json::uye(e, "ad")) + QLatin1Char(' ') + para::tlYazi(sN(json::uye(e, "tutar")));
    y->addWidget(kiralamaYazi(QStringLiteral("Ekstralar: ") + l.join(QStringLiteral(", ")),
                              ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  }
  if (const QString c = cikisSatiri(k); !c.isEmpty())
    y->addWidget(kiralamaYazi(c, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  if (const QString d = donusSatiri(k); !d.isEmpty())
    y->addWidget(kiralamaYazi(d, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  for (const Json &f : json::liste(json::uye(k, "farklar"))) {
    auto *l = kiralamaYazi(QStringLiteral("+ ") + degerMetni(json::uye(f, "aciklama")) +
                               QStringLiteral(": ") + para::tlYazi(sN(json::uye(f, "tutar"))),
                           ogeler::Rol::uyari, QStringLiteral("font-size:12px;"), ic);
    l->setObjectName(QStringLiteral("fark"));
    y->addWidget(l);
  }
  auto *dugmeler = new QHBoxLayout;
  dugmeler->setSpacing(6);
  const Json kopya = k;
  auto dugme = [&](const QString &ad, const QString &etiket, std::function<void()> f, bool dolu,
                   std::optional<ogeler::Rol> rol = std::nullopt) {
    auto *b = stok_ortak::kucukDugme(etiket, std::move(f), dolu, rol, ic);
    b->setObjectName(ad);
    dugmeler->addWidget(b);
  };
  if (durum == QLatin1String("rezerve")) {
    dugme(
        QStringLiteral("teslimEt"), QStringLiteral("Teslim et"),
        [this, kopya] { tutanakAc(QStringLiteral("teslim"), kopya); }, true);
    dugme(
        QStringLiteral("duzenle"), QStringLiteral("Düzenle"),
        [this, kopya] { yeniAc(std::nullopt, std::nullopt, &kopya); }, false);
    dugme(
        QStringLiteral("iptal"), QStringLiteral("İptal"),
        [this, kopya] { bilesenler::arkada(iptalEt(json::uye(kopya, "id")), this); }, false,
        ogeler::Rol::tehlikeCizgi);
  }
  if (durum == QLatin1String("teslim"))
    dugme(
        QStringLiteral("iadeAl"), QStringLiteral("İade al"),
        [this, kopya] { tutanakAc(QStringLiteral("iade"), kopya); }, true, ogeler::Rol::basariDugmesi);
  if (durum == QLatin1String("teslim") || durum == QLatin1String("iade"))
    dugme(
        QStringLiteral("cezaYansit"), QStringLiteral("Ceza / HGS yansıt"),
        [this, kopya] { bilesenler::arkada(cezaYansit(kopya), this); }, false);
  if (durum != QLatin1String("iptal"))
    dugme(
        QStringLiteral("sozlesme"), QStringLiteral("Sözleşme yazdır"),
        [this, kopya] {
          bilesenler::arkada(
              stok_kiralama_sozlesme::kiralamaSozlesmesiAc(this, isletme_.kod, json::uye(kopya, "id")), this);
        },
        false);
  dugmeler->addStretch();
  y->addLayout(dugmeler);
  auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12));
  kart->setObjectName(QStringLiteral("kiralamaKarti"));
  return kart;
}

void KiralamaSayfasi::listeyiCiz() {
  bilesenler::duzeniBosalt(liste_->layout());
  const Json &l = json::liste(kiralamalar_);
  if (l.empty()) {
    liste_->layout()->addWidget(kiralamaYazi(QStringLiteral("Kiralama yok."), ogeler::Rol::ikincil,
                                             QStringLiteral("font-size:13px;"), liste_));
    return;
  }
  for (const Json &k : l) {
    QWidget *kart = kiralamaKarti(k);
    kart->setParent(liste_);
    liste_->layout()->addWidget(kart);
  }
}

// ---------------------------------------------------------------- cancelling, fines

QCoro::Task<> KiralamaSayfasi::iptalEt(Json kiralama) {
  QPointer<KiralamaSayfasi> ben(this);
  hata_.clear();
  seritleriCiz();
  try {
    co_await kiralama_arka::kiralamaIptal(isletme_.kod, kiralama);
  } catch (...) {
    if (!ben) co_return;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->seritleriCiz();
    co_return;
  }
  if (!ben) co_return;
  ben->bildirim_ = QStringLiteral("Rezervasyon iptal edildi.");
  ben->seritleriCiz();
  co_await ben->yukle();
}

QCoro::Task<> KiralamaSayfasi::cezaYansit(Json kiralama) {
  QPointer<KiralamaSayfasi> ben(this);
  const QString kod = isletme_.kod;
  Json kayitlar;
  try {
    kayitlar = co_await kiralama_arka::kiralikAracKayitlari(json::uye(kiralama, "arac"), 365);
  } catch (...) {
    // A failed read counts as a vehicle without records; nothing is shown.
    kayitlar = Json::array();
  }
  if (!ben) co_return;
  QList<Json> yansitilmis;
  for (const Json &f : json::liste(json::uye(kiralama, "farklar")))
    if (f.is_object() && f.contains("kayit")) yansitilmis << f["kayit"];
  QList<Json> gidecek;
  for (const Json &r : json::liste(kayitlar)) {
    const QString tur = json::metin(json::uye(r, "tur"));
    if (tur != QLatin1String("ceza") && tur != QLatin1String("hgs")) continue;
    // Ids compared as numbers where both are numbers ("kayit" 7 is record 7.0).
    const Json &id = json::uye(r, "id");
    bool var = false;
    for (const Json &y : yansitilmis) {
      const auto a = json::gercekMi(y), b = json::gercekMi(id);
      if (y == id || (a && b && *a == *b)) var = true;
    }
    if (!var) gidecek << id;
  }
  if (gidecek.isEmpty()) {
    ben->bildirim_ =
        QStringLiteral("Bu araçta yansıtılacak ceza / HGS kaydı yok. Önce Araçlar'dan ceza kaydını girin.");
    ben->seritleriCiz();
    co_return;
  }
  for (const Json &id : gidecek) {
    std::exception_ptr hata;
    try {
      co_await kiralama_arka::kiralamaCezaYansit(kod, id);
    } catch (...) {
      hata = std::current_exception();
    }
    if (!ben) co_return;
    if (!hata) continue;
    QString tam = paketler::hataMetni(hata);
    try {
      std::rethrow_exception(hata);
    } catch (const std::exception &e) {
      tam += QLatin1Char(' ') + QString::fromUtf8(e.what());
    } catch (...) {
      // Not a standard exception: its user text above is all there is.
    }
    if (tam.contains(QStringLiteral("kirada değil")) || tam.contains(QStringLiteral("zaten"))) continue;
    ben->hata_ = stok_ortak::stokHata(hata);
    ben->seritleriCiz();
    co_return;
  }
  ben->bildirim_ = QStringLiteral("O tarihlerdeki ceza / HGS kayıtları kiralamaya yansıtıldı.");
  ben->seritleriCiz();
  co_await ben->yukle();
}

// ---------------------------------------------------------------- protocol, prices

void KiralamaSayfasi::tutanakAc(const QString &asama, const Json &kiralama) {
  if (tutanak_) bilesenler::cikarSonraSil(tutanak_);
  auto *t = new TutanakFormu(isletme_.kod, kiralama_arka::tutanakKiralamasi(kiralama), asama, formYeri_);
  t->setObjectName(degerMetni(json::uye(kiralama, "id")) + asama);
  connect(t, &TutanakFormu::bitti, this, [this](std::optional<QString> m) { tutanakBitti(std::move(m)); });
  tutanak_ = t;
  formYeriDuzeni_->addWidget(t);
}

void KiralamaSayfasi::tutanakBitti(std::optional<QString> mesaj) {
  if (tutanak_) bilesenler::cikarSonraSil(tutanak_);
  tutanak_ = nullptr;
  if (!mesaj) return;
  bildirim_ = *mesaj;
  seritleriCiz();
  bilesenler::arkada(yukle(), this);
}

void KiralamaSayfasi::fiyatSekmesiniCiz() {
  if (sekme_ != QLatin1String("fiyat")) {
    if (fiyatSekmesi_) bilesenler::cikarSonraSil(fiyatSekmesi_);
    fiyatSekmesi_ = nullptr;
    fiyatYeri_->setVisible(false);
    return;
  }
  fiyatYeri_->setVisible(true);
  if (!fiyatSekmesi_) {
    fiyatSekmesi_ = new Fiyatlar(
        isletme_.kod, [this]() -> QCoro::Task<> { return yukle(); }, fiyatYeri_);
    fiyatYeri_->layout()->addWidget(fiyatSekmesi_);
  }
  fiyatSekmesi_->ayarla(kiralama_arka::fiyatAraclari(araclar_), kiralama_arka::tarifeler(fiyatlar_));
}
