/*
 * Draws the page of the business's own vehicles: warnings, a card per vehicle with its records,
 * and the form that adds or changes one. Handlers change the state (such as araclar_, formId_ and
 * secim_) and have ciz empty the body and build it again from that state. Text fields are the
 * exception: formAc makes them once per opening, so typed text outlasts a redraw, while choices
 * and dates live as strings in secim_. aracTuru gives the base class its vehicle calls, and the
 * driver list arrives through a stream that the destructor cancels.
 */
#include "kiralama/araclar_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kiralama/demirbas_ortak.h"
#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "zemvar/para.h"

using kiralama_arka::Arac;
using kiralama_arka::Deger;

namespace stok_araclar {

// Here and in the tables below, the stored key comes with its Turkish label, in display order. The
// first row counts: secimAlani shows it when the stored key is not in the table. Being static, the
// list can be returned by reference.
const QList<QPair<QString, QString>> &turler() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("otomobil"), QStringLiteral("Otomobil")},
      {QStringLiteral("kamyonet"), QStringLiteral("Kamyonet / panelvan")},
      {QStringLiteral("kamyon"), QStringLiteral("Kamyon")},
      {QStringLiteral("motosiklet"), QStringLiteral("Motosiklet")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return l;
}
const QList<QPair<QString, QString>> &yakitlar() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("benzin"), QStringLiteral("Benzin")},
                                                   {QStringLiteral("dizel"), QStringLiteral("Dizel")},
                                                   {QStringLiteral("lpg"), QStringLiteral("LPG")},
                                                   {QStringLiteral("elektrik"), QStringLiteral("Elektrik")},
                                                   {QStringLiteral("hibrit"), QStringLiteral("Hibrit")}};
  return l;
}
const QList<QPair<QString, QString>> &sahiplikler() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("isletme"), QStringLiteral("İşletmenin")},
                                                   {QStringLiteral("kiralik"), QStringLiteral("Kiralık")}};
  return l;
}
const QList<QPair<QString, QString>> &durumlar() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("kullanimda"), QStringLiteral("Kullanımda")},
      {QStringLiteral("bosta"), QStringLiteral("Boşta")},
      {QStringLiteral("bakimda"), QStringLiteral("Bakımda")},
      {QStringLiteral("arizali"), QStringLiteral("Arızalı")}};
  return l;
}

// Some of these keys are also compared as literals in the record form and the report ("yakit",
// "bakim", "km", "ceza"), and fisSec takes over a kind read from a photo only if it stands here. A
// changed key has to be followed in those places.
const QList<QPair<QString, QString>> &kayitTurleri() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("yakit"), QStringLiteral("Yakıt")},
                                                   {QStringLiteral("km"), QStringLiteral("Km")},
                                                   {QStringLiteral("bakim"), QStringLiteral("Bakım")},
                                                   {QStringLiteral("ceza"), QStringLiteral("Ceza")},
                                                   {QStringLiteral("hgs"), QStringLiteral("HGS / OGS")},
                                                   {QStringLiteral("lastik"), QStringLiteral("Lastik")},
                                                   {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return l;
}

// An unknown key gives an empty string, so callers can use it as a test or fall back to the key
// itself.
QString etiket(const QList<QPair<QString, QString>> &tablo, const QString &anahtar) {
  for (const auto &[k, e] : tablo)
    if (k == anahtar) return e;
  return {};
}

// Marka, model and yil are joined by spaces where present; only when all three are empty does the
// kind stand in. With marka A, model B and fuel "dizel" the line is "A B · Dizel", with none of
// them "Kamyon · Dizel" for a "kamyon"; a driver's name follows if there is one.
QString ozetSatiri(const Arac &a) {
  QStringList l;
  for (const Deger *d : {&a.marka, &a.model, &a.yil})
    if (!d->metin.isEmpty()) l << d->metin;
  QString s = l.isEmpty() ? etiket(turler(), a.tur.metin) : l.join(QLatin1Char(' '));
  s += QStringLiteral(" · ") + etiket(yakitlar(), a.yakit.metin);
  if (!a.surucuAd.metin.isEmpty()) s += QStringLiteral(" · ") + a.surucuAd.metin;
  return s;
}

// toUpper ignores the locale, so "i" becomes "I" and not the Turkish "İ".
QString plakaYazisi(const QString &metin) { return metin.toUpper(); }

// Builds the line of one record. The kind falls back to its raw key, and var decides on the
// numbers, so a stored zero is shown while a missing value is left out together with its unit.
QString kayitSatiri(const kiralama_arka::DemirbasKaydi &r) {
  const QString e = etiket(kayitTurleri(), r.tur.metin);
  QStringList l{e.isEmpty() ? r.tur.metin : e, stok_ortak::trTarih(r.tarih.metin.left(10))};
  if (r.km.var) l << stok_ortak::trSayi(r.km.sayi) + QStringLiteral(" km");
  if (r.litre.var) l << r.litre.metin + QStringLiteral(" L");
  if (r.tutar.var) l << para::tlYazi(r.tutar.sayi);
  if (!r.aciklama.metin.isEmpty()) l << r.aciklama.metin;
  return l.join(QStringLiteral(" · "));
}

}  // namespace stok_araclar

namespace {

// The vehicles' calls.
DemirbasSayfasi::Tur aracTuru() {
  // Handed to the base class, which runs them. The business code is unused except in the report,
  // since the other calls go by the id of the vehicle or the record.
  DemirbasSayfasi::Tur t;
  t.sil = [](QString, qint64 id) { return kiralama_arka::aracSil(id); };
  t.kayitlar = [](QString, qint64 arac) { return kiralama_arka::aracKayitlari(arac, 365); };
  t.kayitSil = [](QString, qint64 kayit) { return kiralama_arka::aracKaydiSil(kayit); };
  t.rapor = [](QString kod, QString ay) { return kiralama_arka::aracRaporu(std::move(kod), std::move(ay)); };
  t.hataYazisi = &stok_ortak::stokHata;
  return t;
}

// The keys typed as text. formAc makes a field for each and fills it through aracDegeri, so a new
// key needs a row there too.
const QStringList aracMetinAnahtarlari = {
    QStringLiteral("plaka"),   QStringLiteral("marka"),      QStringLiteral("model"),
    QStringLiteral("yil"),     QStringLiteral("km"),         QStringLiteral("bakimKm"),
    QStringLiteral("bakimAy"), QStringLiteral("sonBakimKm"), QStringLiteral("notu")};
const QStringList aracSecimAnahtarlari = {QStringLiteral("tur"),      QStringLiteral("yakit"),
                                          QStringLiteral("sahiplik"), QStringLiteral("surucuTel"),
                                          QStringLiteral("durum"),    QStringLiteral("muayene"),
                                          QStringLiteral("sigorta"),  QStringLiteral("kasko"),
                                          QStringLiteral("egzoz"),    QStringLiteral("sonBakimTarih")};

// The value of a vehicle's form key.
const Deger &aracDegeri(const Arac &a, const QString &anahtar) {
  static const QList<QPair<QString, Deger Arac::*>> alanlar = {
      {QStringLiteral("plaka"), &Arac::plaka},
      {QStringLiteral("marka"), &Arac::marka},
      {QStringLiteral("model"), &Arac::model},
      {QStringLiteral("yil"), &Arac::yil},
      {QStringLiteral("km"), &Arac::km},
      {QStringLiteral("bakimKm"), &Arac::bakimKm},
      {QStringLiteral("bakimAy"), &Arac::bakimAy},
      {QStringLiteral("sonBakimKm"), &Arac::sonBakimKm},
      {QStringLiteral("notu"), &Arac::notu},
      {QStringLiteral("tur"), &Arac::tur},
      {QStringLiteral("yakit"), &Arac::yakit},
      {QStringLiteral("sahiplik"), &Arac::sahiplik},
      {QStringLiteral("surucuTel"), &Arac::surucuTel},
      {QStringLiteral("durum"), &Arac::durum},
      {QStringLiteral("muayene"), &Arac::muayene},
      {QStringLiteral("sigorta"), &Arac::sigorta},
      {QStringLiteral("kasko"), &Arac::kasko},
      {QStringLiteral("egzoz"), &Arac::egzoz},
      {QStringLiteral("sonBakimTarih"), &Arac::sonBakimTarih}};
  // Static because a reference is returned: an unknown key then yields an empty value that stays
  // alive.
  static const Deger yok;
  for (const auto &[k, u] : alanlar)
    if (k == anahtar) return a.*u;
  return yok;
}

}  // namespace

AraclarSayfasi::AraclarSayfasi(Isletme isletme, QWidget *ust)
    : DemirbasSayfasi(std::move(isletme), aracTuru(), ust) {
  const demirbas::Iskelet is = demirbas::iskelet(this, QStringLiteral("araclar"));
  QWidget *icerik = is.icerik;
  QVBoxLayout *y = is.duzen;
  hataSeridi_ = is.hata;
  bilgiSeridi_ = is.bilgi;
  auto *arac = new QHBoxLayout;
  auto *ekle = stok_ortak::kucukDugme(
      QStringLiteral("+ Araç ekle"), [this] { formAc(); }, true, std::nullopt, icerik);
  ekle->setObjectName(QStringLiteral("aracEkle"));
  arac->addWidget(ekle);
  kiralikDugmesi_ = stok_ortak::kucukDugme(
      QStringLiteral("Kiralık araçlar ▾"), [this] { kiralikAcKapat(); }, false, std::nullopt, icerik);
  kiralikDugmesi_->setObjectName(QStringLiteral("kiralikAraclarDugmesi"));
  arac->addWidget(kiralikDugmesi_);
  auto *rapor = stok_ortak::kucukDugme(
      QStringLiteral("Aylık rapor"), [this] { bilesenler::arkada(raporAl(), this); }, false, std::nullopt,
      icerik);
  rapor->setObjectName(QStringLiteral("aylikRapor"));
  arac->addWidget(rapor);
  arac->addStretch();
  auto *harita = stok_ortak::kucukDugme(
      QStringLiteral("🗺 Haritada göster"), [] { panel::sayfaAc(Sayfa::kuryeler); }, true, std::nullopt,
      icerik);
  harita->setObjectName(QStringLiteral("haritadaGoster"));
  arac->addWidget(harita);
  y->addLayout(arac);
  kiralik_ = new QWidget(icerik);
  auto *kd = new QVBoxLayout(kiralik_);
  kd->setContentsMargins(0, 0, 0, 0);
  kiralik_->hide();
  y->addWidget(kiralik_);
  govde_ = demirbas::govde(is, &govdeDuzeni_);
  // The first draw runs without a list and shows okumaDurumu; the reading of araclar_ starts only
  // afterwards, in the background.
  ciz();
  bilesenler::arkada(yukle(), this);
  kuryeAkisi_ = Kuryeler::dinle(isletme_.kod);
  kuryeAkisi_->dinle(
      [this](const QList<Kurye> &l) {
        // Only couriers of kind "ana" can be chosen as drivers. An open form keeps its inputs
        // through this redraw, since its text fields and secim_ are not rebuilt.
        suruculer_.clear();
        for (const Kurye &k : l)
          if (k.tur == QLatin1String("ana")) suruculer_ << k;
        ciz();
      },
      [](std::exception_ptr) {
        // The driver choice keeps the last list it received.
      });
}

// The stream's callback holds a bare this, so it must not run once the page is gone.
AraclarSayfasi::~AraclarSayfasi() {
  if (kuryeAkisi_) kuryeAkisi_->iptal();
}

QCoro::Task<> AraclarSayfasi::yukle() {
  return listeyiOku(kiralama_arka::araclarim(isletme_.kod), &araclar_);
}

// Opens the form for a vehicle, or for a new one when the pointer is null. Everything the form
// shows is set up here once; later redraws only place the fields again, so the state has to be
// complete before the ciz at the end.
void AraclarSayfasi::formAc(const Arac *arac) {
  alanlariKurtar();
  for (const auto &[a, e] : std::as_const(formMetin_)) bilesenler::cikarSonraSil(e);
  formMetin_.clear();
  // arac may point into the lambda of a card's button, and that card goes in the next redraw; the
  // values are therefore read from a copy.
  const Arac v = arac ? *arac : Arac();
  // Unset means no form, 0 a new vehicle, a positive number the vehicle being changed; aracFormu
  // chooses its title and the delete action by it.
  formId_ = arac ? v.id : 0;
  auto s = [&](const QString &ad) { return demirbas::formMetni(aracDegeri(v, ad)); };
  secim_.clear();
  // A new vehicle starts with the first key of each choice; the driver is left out and reads as an
  // empty string, which is the "Yok" entry.
  if (!arac) {
    secim_[QStringLiteral("tur")] = QStringLiteral("otomobil");
    secim_[QStringLiteral("yakit")] = QStringLiteral("benzin");
    secim_[QStringLiteral("sahiplik")] = QStringLiteral("isletme");
    secim_[QStringLiteral("durum")] = QStringLiteral("kullanimda");
  } else {
    for (const char *k : {"tur", "yakit", "sahiplik", "durum", "surucuTel"})
      secim_[QString::fromLatin1(k)] = aracDegeri(v, QString::fromLatin1(k)).metin;
  }
  for (const char *k : {"muayene", "sigorta", "kasko", "egzoz", "sonBakimTarih"})
    secim_[QString::fromLatin1(k)] = arac ? s(QString::fromLatin1(k)) : QString();
  for (const QString &k : aracMetinAnahtarlari) {
    const QString t = !arac ? QString() : k == QLatin1String("km") ? v.km.metin : s(k);
    auto *e = new QLineEdit(t, this);
    e->setObjectName(QStringLiteral("arac_") + k);
    e->hide();
    formMetin_ << qMakePair(k, e);
  }
  // The numbers are checked as they are typed; "Kaydet" sends nothing while
  // a message stands.
  delete aracDenetimi_;
  aracDenetimi_ = new AlanDenetimi(this);
  // kaydet relies on these rules: the plate must be filled, the year is bounded by 1950 and next
  // year, the odometer values by 9,999,999 and the service interval by 120 months.
  aracDenetimi_->ekle(alan(QStringLiteral("plaka")), alan_denetimi::gerekliKurali(), false);
  aracDenetimi_->ekle(alan(QStringLiteral("yil")),
                      alan_denetimi::adetKurali(false, QDate::currentDate().year() + 1, 1950), false);
  for (const char *k : {"km", "bakimKm", "sonBakimKm"})
    aracDenetimi_->ekle(alan(QString::fromLatin1(k)), alan_denetimi::adetKurali(false, 9'999'999), false);
  aracDenetimi_->ekle(alan(QStringLiteral("bakimAy")), alan_denetimi::adetKurali(false, 120), false);
  QLineEdit *plaka = alan(QStringLiteral("plaka"));
  // setText fires textChanged once more; that second round finds b equal to t and returns, which
  // ends the recursion. setText also moves the cursor to the end, so its place is put back;
  // otherwise a letter typed in the middle of the plate would make the next one land at the end.
  connect(plaka, &QLineEdit::textChanged, this, [plaka](const QString &t) {
    const QString b = stok_araclar::plakaYazisi(t);
    if (b == t) return;
    const int yer = plaka->cursorPosition();
    plaka->setText(b);
    plaka->setCursorPosition(yer);
  });
  bilgi_.clear();
  ciz();
}

// The new value is stored at once, but the redraw waits for the event loop, because ciz discards
// the control that is just reporting the change.
void AraclarSayfasi::secimAyarla(const QString &anahtar, const QString &deger) {
  secim_[anahtar] = deger;
  QMetaObject::invokeMethod(
      this, [this] { ciz(); }, Qt::QueuedConnection);
}

QWidget *AraclarSayfasi::metin(const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi,
                               QWidget *ust) {
  QWidget *w = demirbas::alanKutusu(alan(anahtar), etiket, ipucu, sayi, ust);
  if (aracDenetimi_)
    if (QLabel *h = aracDenetimi_->etiket(alan(anahtar), w)) w->layout()->addWidget(h);
  return w;
}

QWidget *AraclarSayfasi::secimAlani(const QString &etiket, const QString &anahtar,
                                    const QList<QPair<QString, QString>> &tablo, QWidget *ust) {
  QList<stok_ortak::Secenek> l;
  // A key missing from the table makes the first entry show; an empty table gives an invalid
  // QVariant. With durumlar, "bosta" is found and shown, while an empty key shows "kullanimda".
  bool var = false;
  for (const auto &[k, e] : tablo) {
    l << stok_ortak::Secenek(k, e);
    if (k == secim_.value(anahtar)) var = true;
  }
  const QVariant deger = var ? QVariant(secim_.value(anahtar)) : (l.isEmpty() ? QVariant() : l.first().first);
  auto *w = stok_ortak::etiketliSecim(
      etiket, deger, l, [this, anahtar](QVariant v) { secimAyarla(anahtar, v.toString()); }, ust);
  w->setObjectName(QStringLiteral("secim_") + anahtar);
  return w;
}

QWidget *AraclarSayfasi::tarih(const QString &etiket, const QString &anahtar, QWidget *ust) {
  auto *t = new stok_ortak::TarihAlani(
      etiket, secim_.value(anahtar), [this, anahtar](QString gun) { secimAyarla(anahtar, gun); }, true, ust);
  t->setObjectName(QStringLiteral("tarih_") + anahtar);
  return t;
}

QWidget *AraclarSayfasi::aracFormu() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  y->addWidget(demirbas::yazi(*formId_ < 1
                                  ? QStringLiteral("Yeni araç")
                                  : alan(QStringLiteral("plaka"))->text() + QStringLiteral(" düzenle"),
                              ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"), ic));
  // The driver is stored by phone number, and the empty key of the first entry means that the
  // vehicle has none.
  QList<QPair<QString, QString>> soforler{{QString(), QStringLiteral("Yok")}};
  for (const Kurye &k : suruculer_) soforler << qMakePair(k.tel, k.adSoyad());
  QList<QWidget *> a;
  a << metin(QStringLiteral("Plaka"), QStringLiteral("plaka"), QStringLiteral("34ABC123"), false, ic);
  a << metin(QStringLiteral("Marka"), QStringLiteral("marka"), QString(), false, ic);
  a << metin(QStringLiteral("Model"), QStringLiteral("model"), QString(), false, ic);
  a << metin(QStringLiteral("Yıl"), QStringLiteral("yil"), QString(), true, ic);
  a << secimAlani(QStringLiteral("Tür"), QStringLiteral("tur"), stok_araclar::turler(), ic);
  a << secimAlani(QStringLiteral("Yakıt"), QStringLiteral("yakit"), stok_araclar::yakitlar(), ic);
  a << secimAlani(QStringLiteral("Sahiplik"), QStringLiteral("sahiplik"), stok_araclar::sahiplikler(), ic);
  a << secimAlani(QStringLiteral("Şoför"), QStringLiteral("surucuTel"), soforler, ic);
  a << secimAlani(QStringLiteral("Durum"), QStringLiteral("durum"), stok_araclar::durumlar(), ic);
  a << metin(QStringLiteral("Şu anki km"), QStringLiteral("km"), QString(), true, ic);
  a << tarih(QStringLiteral("Muayene bitişi"), QStringLiteral("muayene"), ic);
  a << tarih(QStringLiteral("Trafik sigortası bitişi"), QStringLiteral("sigorta"), ic);
  a << tarih(QStringLiteral("Kasko bitişi"), QStringLiteral("kasko"), ic);
  a << tarih(QStringLiteral("Egzoz ölçümü bitişi"), QStringLiteral("egzoz"), ic);
  a << metin(QStringLiteral("Bakım: her … km"), QStringLiteral("bakimKm"), QStringLiteral("10000"), true, ic);
  a << metin(QStringLiteral("ya da her … ay"), QStringLiteral("bakimAy"), QStringLiteral("12"), true, ic);
  a << metin(QStringLiteral("Son bakım km"), QStringLiteral("sonBakimKm"), QString(), true, ic);
  a << tarih(QStringLiteral("Son bakım tarihi"), QStringLiteral("sonBakimTarih"), ic);
  y->addWidget(stok_ortak::izgara(a, 3, 3, 8, ic));
  y->addWidget(metin(QStringLiteral("Not"), QStringLiteral("notu"), QString(), false, ic));
  // Stays empty for a new vehicle, since there is nothing to delete before the first save.
  std::function<void()> siler;
  if (*formId_ > 0) siler = [this] { bilesenler::arkada(sil(), this); };
  y->addLayout(demirbas::formDugmeleri(
      QStringLiteral("arac"), kaydediliyor_, [this] { bilesenler::arkada(kaydet(), this); },
      [this] { formuKapat(); }, QStringLiteral("Aracı sil"), std::move(siler), ic, &kaydet_));
  return demirbas::kart(ic, QStringLiteral("aracFormu"));
}

// Sends nothing when the form is closed, a save is running or a field has a standing message.
QCoro::Task<> AraclarSayfasi::kaydet() {
  if (!formId_ || kaydediliyor_) co_return;
  if (aracDenetimi_ && !aracDenetimi_->denetle()) co_return;
  co_await formdakiniKaydet(&kiralama_arka::aracKaydet, aracSecimAnahtarlari, secim_,
                            QStringLiteral("Araç kaydedildi."));
}

// yol is taken by value because the coroutine is suspended while the address is fetched, and the
// caller's string may be gone by then. The page can close in that time as well, hence the
// QPointer.
QCoro::Task<> AraclarSayfasi::fisAc(QString yol) {
  QPointer<AraclarSayfasi> ben(this);
  const std::optional<QString> adres = co_await stok_ortak::imzaliAdres(kiralama_arka::fisKovasi(), yol);
  if (!ben || !adres) co_return;
  stok_web_kutusu::Secenekler s;
  s.adres = *adres;
  s.yazdir = true;
  co_await stok_web_kutusu::webKutusu(ben, QStringLiteral("Fiş"), s);
}

QWidget *AraclarSayfasi::aracKarti(const Arac &a) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *ust = new QHBoxLayout;
  auto *sol = new QVBoxLayout;
  sol->addWidget(demirbas::yazi(a.plaka.metin, ogeler::Rol::metin,
                                QStringLiteral("font-size:18px;font-weight:700;"), ic));
  auto *ozet = demirbas::yazi(stok_araclar::ozetSatiri(a), ogeler::Rol::ikincil,
                              QStringLiteral("font-size:13px;"), ic);
  ozet->setObjectName(QStringLiteral("ozet"));
  sol->addWidget(ozet);
  ust->addLayout(sol, 1);
  const QString durum = a.durum.metin;
  const QString de = stok_araclar::etiket(stok_araclar::durumlar(), durum);
  // Other states leave both false, as "bosta" and "bakimda" do; one that is not in the table shows
  // its raw key.
  const bool kullanimda = durum == QLatin1String("kullanimda"), arizali = durum == QLatin1String("arizali");
  ust->addWidget(demirbas::durumRozeti(de.isEmpty() ? durum : de, kullanimda, arizali, ic), 0, Qt::AlignTop);
  y->addLayout(ust);
  auto kutucuk = [](const QString &etiket, const QString &deger) {
    auto *k = new QWidget;
    auto *ky = new QVBoxLayout(k);
    ky->setContentsMargins(6, 6, 6, 6);
    ky->setSpacing(2);
    ky->addWidget(demirbas::yazi(etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    auto *d = demirbas::yazi(deger, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    d->setObjectName(QStringLiteral("kutucuk"));
    ky->addWidget(d);
    return static_cast<QWidget *>(new stok_ortak::SKart(k, QMargins(0, 0, 0, 0), ogeler::Rol::zemin));
  };
  auto *kutular = new QHBoxLayout;
  kutular->addWidget(kutucuk(QStringLiteral("Km"), stok_ortak::trSayi(a.km.sayi)), 1);
  kutular->addWidget(kutucuk(QStringLiteral("Ort. tüketim"),
                             !a.ortTuketim.var || a.ortTuketim.sayi == 0
                                 ? QStringLiteral("—")
                                 : para::ondalikTr(a.ortTuketim.metin) + QStringLiteral(" L/100")),
                     1);
  kutular->addWidget(kutucuk(QStringLiteral("Son 30 gün"), demirbas::tlYaDaTire(a.son30Gun)), 1);
  y->addLayout(kutular);
  demirbas::kartUyarilari(y, a.uyarilar, ic);
  // a belongs to araclar_, which a new reading can replace, so the buttons keep their own id and
  // copy of the vehicle.
  const qint64 id = a.id;
  const Arac kopya = a;
  // gecmisId_ holds one id, so at most one card shows its records. The button makes the same call
  // in both states and only its label differs.
  const bool acik = gecmisId_ && *gecmisId_ == id;
  y->addWidget(demirbas::kartDugmeleri(
      QStringLiteral("+ Yakıt / kayıt"), [this, kopya] { kayitAc(kopya); }, QStringLiteral("aracDuzenle"),
      [this, kopya] { formAc(&kopya); },
      acik ? QStringLiteral("Kayıtları kapat") : QStringLiteral("Kayıtlar"), QStringLiteral("kayitlar"),
      [this, id] { bilesenler::arkada(kayitlariAc(id), this); }, ic));
  if (acik) {
    QList<QWidget *> satirlar;
    for (const kiralama_arka::DemirbasKaydi &r : std::as_const(gecmis_)) {
      auto *w = new QWidget;
      auto *h = new QHBoxLayout(w);
      h->setContentsMargins(0, 0, 0, 0);
      auto *l = demirbas::yazi(stok_araclar::kayitSatiri(r), ogeler::Rol::metin,
                               QStringLiteral("font-size:12px;"), w);
      l->setObjectName(QStringLiteral("kayitSatiri"));
      h->addWidget(l, 1);
      // Records entered by a courier are marked with the name, or as "kurye girdi" when the name
      // is empty.
      if (r.giren.metin == QLatin1String("kurye")) {
        const QString ad = r.girenAd.metin;
        auto *g = new ogeler::Rozet((ad.isEmpty() ? QStringLiteral("kurye") : ad) + QStringLiteral(" girdi"),
                                    ogeler::Rol::bilgiHap, false, w);
        g->setObjectName(QStringLiteral("kuryeGirdi"));
        h->addWidget(g, 0, Qt::AlignTop);
      }
      const QString fis = r.fis.metin;
      if (!fis.isEmpty()) {
        auto *f = stok_ortak::baglanti(
            QStringLiteral("Fiş"), [this, fis] { bilesenler::arkada(fisAc(fis), this); }, 12, std::nullopt,
            w);
        f->setObjectName(QStringLiteral("fis"));
        h->addWidget(f);
      }
      const qint64 kayitId = r.id;
      h->addWidget(demirbas::silBaglantisi(
          [this, kayitId, id] { bilesenler::arkada(kayitSil(kayitId, id), this); }, ogeler::Rol::hata, w));
      satirlar << w;
    }
    y->addWidget(demirbas::kayitKutusu(satirlar, false, QStringLiteral("kayitKutusu"), ic));
  }
  return demirbas::kart(ic, QStringLiteral("aracKarti"));
}

// Rebuilds the whole body, and the order of the first steps matters. alanlariKurtar comes before
// duzeniBosalt because the text fields sit inside the old cards; discarded with them, the fields
// and what was typed would be lost.
void AraclarSayfasi::ciz() {
  seritleriYaz();
  alanlariKurtar();
  bilesenler::duzeniBosalt(govdeDuzeni_);
  // Warnings of all vehicles are gathered under their plates in one box at the top; none is added
  // when demirbas::uyarilar returns null.
  demirbas::AdliUyarilar uyarilar;
  if (araclar_)
    for (const Arac &a : std::as_const(*araclar_)) uyarilar << qMakePair(a.plaka.metin, a.uyarilar);
  if (QWidget *u = demirbas::uyarilar(uyarilar, QStringLiteral("uyariKutusu"), -1))
    govdeDuzeni_->addWidget(u);
  // Each section depends on its own state, so the vehicle form, the record form and the report can
  // stand together above the cards, in this order.
  if (formId_) govdeDuzeni_->addWidget(aracFormu());
  if (kayitArac_) govdeDuzeni_->addWidget(kayitFormu());
  if (rapor_) govdeDuzeni_->addWidget(raporKarti());
  // araclar_ without a value means no list has been read; an empty list means the business has no
  // vehicles. The hint to add one is left out while the form is open.
  if (!araclar_) govdeDuzeni_->addWidget(okumaDurumu());
  if (araclar_ && araclar_->isEmpty() && !formId_)
    govdeDuzeni_->addWidget(
        demirbas::yazi(QStringLiteral("Henüz araç eklenmedi. \"+ Araç ekle\" ile başlayın."),
                       ogeler::Rol::ikincil, QStringLiteral("font-size:13px;")));
  if (araclar_ && !araclar_->isEmpty()) {
    QList<QWidget *> kartlar;
    for (const Arac &a : std::as_const(*araclar_)) kartlar << aracKarti(a);
    govdeDuzeni_->addWidget(stok_ortak::izgara(kartlar, 2, 2, 12));
  }
}
