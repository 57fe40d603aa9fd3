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

namespace {

// The one photo chooser of the process, kept in a function-local static and returned by reference
// so that fisSeciciAyarla can replace it. It answers with a file path, or an empty string when the
// dialog is cancelled, which fisSec takes as no choice.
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
  // One to three digits, then groups of exactly three: "84.310" becomes "84310" and "1.234.567"
  // becomes "1234567", while "84.31" and "1234.567" do not match. Text that does not match is
  // returned as typed, spaces included, so the check in kayitAc trims the result again.
  static const QRegularExpression gruplu(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
  const QString s = t.trimmed();
  return gruplu.match(s).hasMatch() ? QString(s).remove(QLatin1Char('.')) : t;
}

}  // namespace

namespace stok_araclar {

std::optional<QString> fisBoyutHatasi(qsizetype bayt) {
  if (bayt > 600000) return QStringLiteral("Fotoğraf küçültülemedi (en çok 600 KB).");
  return std::nullopt;
}

// The cells stand in the order of the headings in raporKarti, which also picks out the total by
// its index 5; a new or moved cell must be followed there.
QStringList raporHucreleri(const kiralama_arka::RaporSatiri &r) {
  auto ham = [](const kiralama_arka::Deger &d) { return d.var ? d.metin : QStringLiteral("—"); };
  // Every kind other than "yakit" and "bakim" is added up here: 500 for "ceza" and 120 for "hgs"
  // give 620 in the one cell.
  double diger = 0;
  for (const auto &[k, d] : r.turler)
    if (k != QLatin1String("yakit") && k != QLatin1String("bakim")) diger += d.sayi;
  // Cost per kilometre is the total divided by the distance, rounded to two decimals: 1000 TL over
  // 3000 km is 0.33. With either at zero the cell is a dash, which also keeps the division from
  // running on zero.
  const double km = r.km.sayi, t = r.toplam.sayi;
  return {ham(r.km),
          ham(r.litre),
          demirbas::tlYaDaTire(r.turu(QStringLiteral("yakit"))),
          demirbas::tlYaDaTire(r.turu(QStringLiteral("bakim"))),
          diger == 0 ? QStringLiteral("—") : para::tlYazi(diger),
          demirbas::tlYaDaTire(r.toplam),
          km == 0 || t == 0 ? QStringLiteral("—") : para::tlYazi(para::yuvarla(t / km, 2))};
}

}  // namespace stok_araclar

void AraclarSayfasi::fisSeciciAyarla(FisSecici secici) { fisSecici() = std::move(secici); }

// Starts an empty record for a vehicle. The old fields are replaced, not cleared, and the new ones
// are made here and not in kayitFormu, because the form is rebuilt on each redraw and what was
// typed has to outlast that.
void AraclarSayfasi::kayitAc(const kiralama_arka::Arac &arac) {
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
  // A copy: the form keeps its vehicle even when the list is read again meanwhile.
  kayitArac_ = arac;
  kayitTur_ = QStringLiteral("yakit");
  // Empty stands for no day chosen, and the form then shows today.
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
  // Redrawn from the event loop, because ciz throws away the button whose press is still running
  // here. With this as context the call is dropped if the page goes first.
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
  y->addWidget(demirbas::yazi(kayitArac_->plaka.metin + QStringLiteral(" · kayıt ekle"), ogeler::Rol::metin,
                              QStringLiteral("font-weight:600;font-size:15px;"), ic));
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
  // The field comes from kayitAc and is only placed here. When the checker has a message label for
  // it, the label goes under the field in the same box.
  auto kutu = [&](const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi) {
    QWidget *w = demirbas::alanKutusu(kayitAlani(anahtar), etiket, ipucu, sayi, ic);
    if (kayitDenetimi_)
      if (QLabel *h = kayitDenetimi_->etiket(kayitAlani(anahtar), w)) w->layout()->addWidget(h);
    return w;
  };
  // The vehicle's present reading is only the hint, so an untouched field stays empty.
  alanlar << kutu(QStringLiteral("Km (gösterge)"), QStringLiteral("km"), kayitArac_->km.metin, true);
  // "yakit" shows odometer, litres and amount; "km" shows the odometer alone; the other kinds
  // leave out the litres. A field left out keeps its text and shows it again when the kind is
  // switched back.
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

// Chooses, shrinks, uploads and reads a photo, then fills the form from it. The page may be closed
// and the form shut during each wait, so the page is tested through ben afterwards, and members
// are reached through that pointer.
QCoro::Task<> AraclarSayfasi::fisSec() {
  if (!kayitArac_ || okunuyor_) co_return;
  QPointer<AraclarSayfasi> ben(this);
  const QString dosya = fisSecici()(this);
  // The file dialog runs its own event loop, so the page, the form and the busy flag are tested
  // again once it returns.
  if (!ben || dosya.isEmpty() || !ben->kayitArac_ || ben->okunuyor_) co_return;
  ben->hata_.clear();
  ben->okunuyor_ = true;
  ben->ciz();
  // Taken now because the form, and with it kayitArac_, can be gone by the time the reading
  // starts.
  const Json aracId = ben->kayitArac_->kimlikHam;
  // For business K1 and vehicle 7 this gives K1/7-, the present time in milliseconds and .jpg; the
  // time keeps several photos of one vehicle apart.
  const QString yol = ben->isletme_.kod + QLatin1Char('/') + kiralama_arka::deger(aracId).metin +
                      QLatin1Char('-') + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                      QStringLiteral(".jpg");
  QByteArray jpeg;
  // The catch block only stores the error; whether the page still exists is tested before anything
  // is shown.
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
  // A failed upload ends here with fisYolu_ untouched, so a photo attached earlier stays. The flag
  // must fall before ciz, or the photo button would be drawn disabled.
  if (hata) {
    ben->hata_ = stok_ortak::stokHata(hata);
    ben->okunuyor_ = false;
    ben->ciz();
    co_return;
  }
  // A reading that fails leaves the photo attached; the user types the
  // values and the strip says so.
  const kiralama_arka::FisOkumasi o = co_await kiralama_arka::fisOku(aracId, jpeg);
  if (!ben) co_return;
  ben->fisYolu_ = yol;
  if (o.fis && ben->kayitArac_) {
    const kiralama_arka::Fis &f = *o.fis;
    // A kind outside the table is ignored and the chosen one stays.
    if (f.tur.metinMi && !stok_araclar::etiket(stok_araclar::kayitTurleri(), f.tur.metin).isEmpty())
      ben->kayitTur_ = f.tur.metin;
    if (f.tarih.metinMi) ben->kayitTarih_ = f.tarih.metin;
    const QList<QPair<const char *, const kiralama_arka::Deger *>> sayilar = {
        {"km", &f.km}, {"litre", &f.litre}, {"tutar", &f.tutar}};
    // A value that was read replaces what was typed; one that was not read leaves its field alone.
    for (const auto &[k, d] : sayilar)
      if (d->var)
        if (QLineEdit *e = ben->kayitAlani(QString::fromLatin1(k))) e->setText(d->metin);
    QLineEdit *aciklama = ben->kayitAlani(QStringLiteral("aciklama"));
    // The station goes only into an empty note, so typed words are not lost.
    if (f.istasyon.var && aciklama && aciklama->text().isEmpty()) aciklama->setText(f.istasyon.metin);
    // An odometer without litres is taken for a gauge photo, anything else for a receipt.
    ben->bilgi_ = f.km.var && !f.litre.var ? QStringLiteral("Gösterge okundu; km'yi kontrol edip kaydedin.")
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
  hata_.clear();
  const QString tur = kayitTur_;
  const QString e = stok_araclar::etiket(stok_araclar::kayitTurleri(), tur);
  kiralama_arka::Degerler v = kayitDegerleri(tur, kayitTarih_, kayitAlanAdlari);
  // The same conversion as in the check of kayitAc: "84.310" was checked there as 84310 and is
  // sent as that.
  for (auto &[k, t] : v)
    if (k == QLatin1String("km")) t = kmMetni(t);
  v << qMakePair(QStringLiteral("fis"), fisYolu_);
  // Turns the save's answer into the message text. The lambda captures nothing and takes its
  // arguments by value, so they live in the coroutine's own frame across the wait.
  auto kaydet = [](QCoro::Task<std::optional<QString>> is, QString basi,
                   QString tutar) -> QCoro::Task<QString> {
    const std::optional<QString> tuketim = co_await std::move(is);
    co_return demirbas::kayitMesaji(
        basi,
        tuketim ? QStringLiteral(" (bu dolum ") + para::ondalikTr(*tuketim) + QStringLiteral(" L/100 km)")
                : QString(),
        std::move(tutar));
  };
  co_await kaydiKaydet(kaydet(kiralama_arka::aracKaydiEkle(kayitArac_->kimlikHam, std::move(v)),
                              e.isEmpty() ? tur : e, kayitAlani(QStringLiteral("tutar"))->text()),
                       kayitArac_->id);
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
  // The plate column weighs 2 and the others 1, and the rows below use the same weights, which
  // keeps the cells under their headings.
  QList<QPair<QWidget *, int>> basliklar{{baslik(QStringLiteral("Araç")), 2}};
  for (const char *b : {"Km", "Litre", "Yakıt", "Bakım", "Diğer", "Toplam", "Km başı"})
    basliklar << qMakePair(baslik(QString::fromUtf8(b)), 1);
  y->addWidget(demirbas::raporSatiri(basliklar));
  for (const kiralama_arka::RaporSatiri &r : std::as_const(*rapor_)) {
    const QStringList h = stok_araclar::raporHucreleri(r);
    QList<QPair<QWidget *, int>> hucreler{
        {demirbas::yazi(r.plaka.metin, ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:500;")),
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

// The rental view is built anew on each opening, with the time of that moment, and removed on
// closing, so it never shows an earlier state.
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
