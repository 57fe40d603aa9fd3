// The records of the own fleet: the record form with the receipt photo that
// the assistant service reads, saving and deleting records, and the monthly
// cost report over all vehicles.
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <stdexcept>

#include "kiralama/araclar_sayfasi.h"
#include "kiralama/demirbas_ortak.h"
#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralik_araclar.h"
#include "kiralama/makineler_sayfasi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/para.h"

using stok_ortak::sN;

namespace {

AraclarSayfasi::FisSecici &fisSecici() {
  static AraclarSayfasi::FisSecici s = [](QWidget *ust) {
    return QFileDialog::getOpenFileName(ust, QStringLiteral("Fotoğraf"), QString(),
                                        QStringLiteral("Fotoğraf (*.jpg *.jpeg *.png *.webp *.heic)"));
  };
  return s;
}

const QStringList kayitAlanAdlari = {QStringLiteral("km"), QStringLiteral("litre"), QStringLiteral("tutar"),
                                     QStringLiteral("aciklama")};

// The odometer as typed, its grouping taken out when it is written grouped
// as the gauge reading gives it ("84.310" is 84310 km, not 84.31).
QString kmMetni(const QString &t) {
  static const QRegularExpression gruplu(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
  const QString s = t.trimmed();
  return gruplu.match(s).hasMatch() ? QString(s).remove(QLatin1Char('.')) : t;
}

}  // namespace

namespace stok_araclar {

FisOkumasi fisOkumasi(const std::optional<Json> &cevap) {
  const QString okunamadi = QStringLiteral("Fiş okunamadı; bilgileri elle yazın.");
  FisOkumasi o;
  if (!cevap) {
    o.hata = okunamadi;
    return o;
  }
  if (cevap->is_null()) return o;
  if (!cevap->is_object()) {
    o.hata = okunamadi;
    return o;
  }
  const Json &fis = json::uye(*cevap, "fis");
  if (!fis.is_null() && !fis.is_object()) {
    o.hata = okunamadi;
    return o;
  }
  if (fis.is_object()) o.fis = fis;
  const Json &hata = json::uye(*cevap, "hata");
  if (hata.is_string())
    o.hata = json::metin(hata);
  else if (!hata.is_null())
    o.hata = okunamadi;
  return o;
}

std::optional<QString> fisBoyutHatasi(qsizetype bayt) {
  if (bayt > 600000) return QStringLiteral("Fotoğraf küçültülemedi (en çok 600 KB).");
  return std::nullopt;
}

QStringList raporHucreleri(const Json &r) {
  const Json &turler = json::uye(r, "turler");
  auto ham = [&](const char *ad) {
    const Json &d = json::uye(r, ad);
    return d.is_null() ? QStringLiteral("—") : demirbas::degerMetni(d);
  };
  auto tl = [&](const char *ad) {
    const Json &d = json::uye(turler, ad);
    return d.is_null() ? QStringLiteral("—") : para::tlYazi(sN(d));
  };
  double diger = 0;
  const Json &h = json::harita(turler);
  for (auto it = h.begin(); it != h.end(); ++it)
    if (it.key() != "yakit" && it.key() != "bakim") diger += sN(it.value());
  const Json &toplam = json::uye(r, "toplam");
  const double km = sN(json::uye(r, "km")), t = sN(toplam);
  return {ham("km"),
          ham("litre"),
          tl("yakit"),
          tl("bakim"),
          diger == 0 ? QStringLiteral("—") : para::tlYazi(diger),
          toplam.is_null() ? QStringLiteral("—") : para::tlYazi(t),
          km == 0 || t == 0 ? QStringLiteral("—") : para::tlYazi(para::yuvarla(t / km, 2))};
}

}  // namespace stok_araclar

void AraclarSayfasi::fisSeciciAyarla(FisSecici secici) { fisSecici() = std::move(secici); }

void AraclarSayfasi::kayitAc(const Json &arac) {
  alanlariKurtar();
  for (const auto &[a, e] : std::as_const(kayitMetin_)) bilesenler::cikarSonraSil(e);
  kayitMetin_.clear();
  for (const QString &k : kayitAlanAdlari) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("kayit_") + k);
    e->hide();
    kayitMetin_ << qMakePair(k, e);
  }
  // The record's numbers are checked as they are typed.
  delete kayitDenetimi_;
  kayitDenetimi_ = new AlanDenetimi(this);
  // The odometer is a whole number, written plainly or grouped as the
  // gauge reading gives it ("84.310"), and is sent without the grouping.
  kayitDenetimi_->ekle(
      kayitAlani(QStringLiteral("km")),
      [](const QString &t) { return alan_denetimi::adet(kmMetni(t).trimmed(), false, 9'999'999).hata; },
      false);
  kayitDenetimi_->ekle(kayitAlani(QStringLiteral("litre")), alan_denetimi::miktarKurali(false, 1000), false);
  kayitDenetimi_->ekle(kayitAlani(QStringLiteral("tutar")), alan_denetimi::tutarKurali(false), false);
  kayitArac_ = arac;
  kayitTur_ = QStringLiteral("yakit");
  kayitTarih_.clear();
  fisYolu_.clear();
  bilgi_.clear();
  ciz();
}

void AraclarSayfasi::kayitFormunuKapat() {
  alanlariKurtar();
  kayitArac_.reset();
  ciz();
}

void AraclarSayfasi::kayitTuruSec(const QString &tur) {
  kayitTur_ = tur;
  QMetaObject::invokeMethod(
      this, [this] { ciz(); }, Qt::QueuedConnection);
}

void AraclarSayfasi::kayitTarihiAyarla(const QString &gun) {
  kayitTarih_ = gun;
  QMetaObject::invokeMethod(
      this, [this] { ciz(); }, Qt::QueuedConnection);
}

QWidget *AraclarSayfasi::kayitFormu() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  y->addWidget(
      demirbas::yazi(demirbas::degerMetni(json::uye(*kayitArac_, "plaka")) + QStringLiteral(" · kayıt ekle"),
                     ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"), ic));
  auto *turler = new QWidget(ic);
  auto *ak = new ogeler::AkisDuzeni(turler, 6);
  for (const auto &[k, e] : stok_araclar::kayitTurleri()) {
    const QString anahtar = k;
    auto *h = new stok_ortak::HapDugme(
        e, k == kayitTur_, [this, anahtar] { kayitTuruSec(anahtar); }, false, turler);
    h->setObjectName(QStringLiteral("kayitTuru_") + k);
    ak->addWidget(h);
  }
  y->addWidget(turler);
  auto *fisSatiri = new QHBoxLayout;
  const QString fisYazisi = okunuyor_ ? QStringLiteral("Okunuyor…")
                            : fisYolu_.isEmpty()
                                ? QStringLiteral("Fiş ya da gösterge fotoğrafı çek / seç")
                                : QStringLiteral("Fotoğraf eklendi ✓ (değiştirmek için dokunun)");
  auto *fis = stok_ortak::kucukDugme(
      fisYazisi, [this] { bilesenler::arkada(fisSec(), this); }, false, std::nullopt, ic);
  fis->setObjectName(QStringLiteral("fisKutusu"));
  fis->setEnabled(!okunuyor_);
  fisSatiri->addWidget(fis);
  fisSatiri->addWidget(
      demirbas::yazi(QStringLiteral("yapay zekâ fişten tarih / litre / tutarı, göstergeden km'yi okur"),
                     ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic),
      1);
  y->addLayout(fisSatiri);
  QList<QWidget *> alanlar;
  auto *tarih = new stok_ortak::TarihAlani(
      QStringLiteral("Tarih"),
      kayitTarih_.isEmpty() ? stok_ortak::gunMetni(QDate::currentDate()) : kayitTarih_,
      [this](QString gun) { kayitTarihiAyarla(gun); }, false, ic);
  tarih->setObjectName(QStringLiteral("kayitTarihi"));
  alanlar << tarih;
  auto kutu = [&](const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi) {
    QWidget *w = demirbas::alanKutusu(kayitAlani(anahtar), etiket, ipucu, sayi, ic);
    if (kayitDenetimi_)
      if (QLabel *h = kayitDenetimi_->etiket(kayitAlani(anahtar), w)) w->layout()->addWidget(h);
    return w;
  };
  alanlar << kutu(QStringLiteral("Km (gösterge)"), QStringLiteral("km"),
                  demirbas::degerMetni(json::uye(*kayitArac_, "km")), true);
  if (kayitTur_ == QLatin1String("yakit"))
    alanlar << kutu(QStringLiteral("Litre"), QStringLiteral("litre"), QString(), true);
  if (kayitTur_ != QLatin1String("km"))
    alanlar << kutu(QStringLiteral("Tutar (TL)"), QStringLiteral("tutar"), QString(), true);
  y->addWidget(stok_ortak::izgara(alanlar, 4, 4, 8, ic));
  const QString ipucu = kayitTur_ == QLatin1String("bakim") ? QStringLiteral("ör. yağ ve filtre değişimi")
                        : kayitTur_ == QLatin1String("ceza") ? QStringLiteral("ör. hız cezası")
                                                             : QStringLiteral("ör. istasyon");
  y->addWidget(kutu(QStringLiteral("Açıklama"), QStringLiteral("aciklama"), ipucu, false));
  y->addLayout(demirbas::formDugmeleri(
      QStringLiteral("kayit"), okunuyor_ || kayitKaydediliyor_,
      [this] { bilesenler::arkada(kayitKaydet(), this); }, [this] { kayitFormunuKapat(); }, QString(), {}, ic,
      &kayitKaydet_));
  return demirbas::kart(ic, QStringLiteral("kayitFormu"));
}

QCoro::Task<> AraclarSayfasi::fisSec() {
  if (!kayitArac_ || okunuyor_) co_return;
  QPointer<AraclarSayfasi> ben(this);
  const QString dosya = fisSecici()(this);
  if (!ben || dosya.isEmpty() || !ben->kayitArac_ || ben->okunuyor_) co_return;
  ben->hata_.clear();
  ben->okunuyor_ = true;
  ben->ciz();
  const Json aracId = json::uye(*ben->kayitArac_, "id");
  const QString yol = ben->isletme_.kod + QLatin1Char('/') + demirbas::degerMetni(aracId) + QLatin1Char('-') +
                      QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg");
  QByteArray jpeg;
  std::exception_ptr hata;
  try {
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Fotoğraf işlenemedi.");
    QByteArray veri = f.readAll();
    jpeg = co_await stok_ortak::resimKucult(veri);
    if (!ben) co_return;
    if (const auto sinir = stok_araclar::fisBoyutHatasi(jpeg.size()))
      throw std::runtime_error(json::ss(*sinir));
    co_await kiralama_arka::fisYukle(yol, jpeg);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    ben->hata_ = stok_ortak::stokHata(hata);
    ben->okunuyor_ = false;
    ben->ciz();
    co_return;
  }
  std::optional<Json> cevap;
  try {
    cevap = co_await kiralama_arka::fisOku(aracId, jpeg);
  } catch (...) {
    // A reading that fails leaves the photo attached; the user types the
    // values and the strip says so.
    cevap.reset();
  }
  if (!ben) co_return;
  const stok_araclar::FisOkumasi o = stok_araclar::fisOkumasi(cevap);
  ben->fisYolu_ = yol;
  if (o.fis && ben->kayitArac_) {
    const Json &f = *o.fis;
    const Json &tur = json::uye(f, "tur");
    if (tur.is_string() && !stok_araclar::etiket(stok_araclar::kayitTurleri(), json::metin(tur)).isEmpty())
      ben->kayitTur_ = json::metin(tur);
    const Json &tarih = json::uye(f, "tarih");
    if (tarih.is_string()) ben->kayitTarih_ = json::metin(tarih);
    for (const char *k : {"km", "litre", "tutar"})
      if (!json::uye(f, k).is_null())
        if (QLineEdit *e = ben->kayitAlani(QString::fromLatin1(k)))
          e->setText(demirbas::degerMetni(json::uye(f, k)));
    const Json &istasyon = json::uye(f, "istasyon");
    QLineEdit *aciklama = ben->kayitAlani(QStringLiteral("aciklama"));
    if (!istasyon.is_null() && aciklama && aciklama->text().isEmpty())
      aciklama->setText(demirbas::degerMetni(istasyon));
    ben->bilgi_ = !json::uye(f, "km").is_null() && json::uye(f, "litre").is_null()
                      ? QStringLiteral("Gösterge okundu; km'yi kontrol edip kaydedin.")
                      : QStringLiteral("Fiş okundu; bilgileri kontrol edip kaydedin.");
  } else {
    ben->bilgi_ = o.hata.value_or(QStringLiteral("Fotoğraf yüklendi."));
  }
  ben->okunuyor_ = false;
  ben->ciz();
}

QCoro::Task<> AraclarSayfasi::kayitKaydet() {
  // The reading fills the form; a second press while the save runs would
  // book the expense twice.
  if (!kayitArac_ || okunuyor_ || kayitKaydediliyor_) co_return;
  if (kayitDenetimi_ && !kayitDenetimi_->denetle()) co_return;
  QPointer<AraclarSayfasi> ben(this);
  hata_.clear();
  const Json arac = *kayitArac_;
  auto noktali = [this](const char *ad) {
    QString t = kayitAlani(QString::fromLatin1(ad))->text();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return json::ss(t);
  };
  Json v = Json::object();
  v["tur"] = json::ss(kayitTur_);
  v["tarih"] = json::ss(kayitTarih_.isEmpty() ? stok_ortak::gunMetni(QDate::currentDate()) : kayitTarih_);
  v["km"] = json::ss(kmMetni(kayitAlani(QStringLiteral("km"))->text()));
  v["litre"] = noktali("litre");
  v["tutar"] = noktali("tutar");
  v["aciklama"] = json::ss(kayitAlani(QStringLiteral("aciklama"))->text());
  v["fis"] = json::ss(fisYolu_);
  QString tutarMetni = kayitAlani(QStringLiteral("tutar"))->text().trimmed();
  tutarMetni.replace(QLatin1Char(','), QLatin1Char('.'));
  const QString tur = kayitTur_;
  auto is = kiralama_arka::aracKaydiEkle(json::uye(arac, "id"), v);
  const std::optional<Json> c = co_await cagir(std::move(is), &AraclarSayfasi::kayitKaydediliyor_);
  if (!c) co_return;
  const Json &cevap = *c;
  bool tamam = false;
  const double miktar = tutarMetni.toDouble(&tamam);
  const Json &tuketim = cevap.is_object() ? json::uye(cevap, "tuketim") : cevap;
  QString e = stok_araclar::etiket(stok_araclar::kayitTurleri(), tur);
  QString mesaj = (e.isEmpty() ? tur : e) + QStringLiteral(" kaydedildi");
  if (cevap.is_object() && !tuketim.is_null())
    mesaj += QStringLiteral(" (bu dolum ") + demirbas::degerMetni(tuketim) + QStringLiteral(" L/100 km)");
  mesaj += (tamam && miktar > 0) ? QStringLiteral("; muhasebeye gider yazıldı.") : QStringLiteral(".");
  ben->bilgi_ = mesaj;
  ben->alanlariKurtar();
  ben->kayitArac_.reset();
  ben->ciz();
  co_await ben->yukle();
  if (!ben) co_return;
  const qint64 id = kiralama_arka::kimlik(arac);
  if (ben->gecmisId_ && *ben->gecmisId_ == id) co_await ben->kayitlariOku(id);
}

QWidget *AraclarSayfasi::raporKarti() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->addLayout(demirbas::raporUstu(
      raporAy_,
      [this](const QString &ay) {
        raporAy_ = ay;
        bilesenler::arkada(raporAl(raporAy_), this);
      },
      QStringLiteral("aracRaporAyi"), [this] { raporuKapat(); }, ic));
  const auto baslik = demirbas::baslikHucresi;
  QList<QPair<QWidget *, int>> basliklar{{baslik(QStringLiteral("Araç")), 2}};
  for (const char *b : {"Km", "Litre", "Yakıt", "Bakım", "Diğer", "Toplam", "Km başı"})
    basliklar << qMakePair(baslik(QString::fromUtf8(b)), 1);
  y->addWidget(demirbas::raporSatiri(basliklar));
  for (const Json &r : json::liste(*rapor_)) {
    const QStringList h = stok_araclar::raporHucreleri(r);
    QList<QPair<QWidget *, int>> hucreler{
        {demirbas::yazi(demirbas::degerMetni(json::uye(r, "plaka")), ogeler::Rol::metin,
                        QStringLiteral("font-size:13px;font-weight:500;")),
         2}};
    for (int i = 0; i < h.size(); ++i) {
      auto *c = demirbas::yazi(
          h[i], ogeler::Rol::metin,
          i == 5 ? QStringLiteral("font-size:13px;font-weight:600;") : QStringLiteral("font-size:13px;"));
      c->setObjectName(QStringLiteral("raporHucresi"));
      hucreler << qMakePair(static_cast<QWidget *>(c), 1);
    }
    auto *w = demirbas::raporSatiri(hucreler, QStringLiteral("aracRaporSatiri"));
    y->addWidget(w);
  }
  return demirbas::kart(ic, QStringLiteral("aracRaporKarti"));
}

void AraclarSayfasi::kiralikAcKapat() {
  kiralikAcik_ = !kiralikAcik_;
  bilesenler::duzeniBosalt(kiralik_->layout());
  if (kiralikAcik_)
    kiralik_->layout()->addWidget(new KiralikAraclar(isletme_.kod, QDateTime::currentDateTime()));
  kiralik_->setVisible(kiralikAcik_);
  kiralikDugmesi_->setText(kiralikAcik_ ? QStringLiteral("Kiralık araçlar ▴")
                                        : QStringLiteral("Kiralık araçlar ▾"));
  ogeler::rol(kiralikDugmesi_, kiralikAcik_ ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
              QStringLiteral("QPushButton{font-size:12px;padding:2px 8px;border-radius:4px;}"));
}
