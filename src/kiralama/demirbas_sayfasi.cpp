/*
 * Carries the shared flow of the fixed-asset pages between the backend calls and the redraw. A
 * write goes through cagir, which puts a failure in hata_ and gives an answer just on success
 * while the page lives. After a form's write the typed fields are rescued from the old cards, the
 * form state is reset, the page is drawn and the list is read again. The history has a runner of
 * its own, gecmisOkuma_, and its answers are checked against gecmisId_ before they are shown.
 */
#include "kiralama/demirbas_sayfasi.h"

#include <QDate>
#include <QMetaObject>
#include <QPointer>

#include "kiralama/demirbas_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ortak.h"

// left(7) cuts the day's text to its month, so "2025-03-14" gives "2025-03", the report's first
// choice.
DemirbasSayfasi::DemirbasSayfasi(Isletme isletme, Tur tur, QWidget *ust)
    : QWidget(ust),
      isletme_(std::move(isletme)),
      tur_(std::move(tur)),
      raporAy_(stok_ortak::gunMetni(QDate::currentDate()).left(7)),
      okuma_(new bilesenler::Arkada(this)),
      gecmisOkuma_(new bilesenler::Arkada(this)) {}

QLineEdit *DemirbasSayfasi::alan(const QString &anahtar) const {
  return demirbas::alanBul(formMetin_, anahtar);
}

QLineEdit *DemirbasSayfasi::kayitAlani(const QString &anahtar) const {
  return demirbas::alanBul(kayitMetin_, anahtar);
}

void DemirbasSayfasi::seritleriYaz() {
  demirbas::seritYaz(hataSeridi_, hata_);
  demirbas::seritYaz(bilgiSeridi_, bilgi_);
}

void DemirbasSayfasi::alanlariKurtar() {
  demirbas::alanlariKurtar(formMetin_, this);
  demirbas::alanlariKurtar(kayitMetin_, this);
}

QCoro::Task<bool> DemirbasSayfasi::cagir(QCoro::Task<> is, bool DemirbasSayfasi::*mesgul) {
  return bilesenler::Yazim::yap(QPointer<DemirbasSayfasi>(this), std::move(is), mesgul, tur_.hataYazisi);
}

QWidget *DemirbasSayfasi::okumaDurumu() {
  return OkumaDurumu::cizilen(
      QStringLiteral("demirbasOkuma"), listeHatasi_, [this]() -> QCoro::Task<> { return yukle(); }, this,
      nullptr);
}

void DemirbasSayfasi::formuKapat() {
  alanlariKurtar();
  formId_.reset();
  ciz();
}

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait for the backend.
QCoro::Task<> DemirbasSayfasi::formdakiniKaydet(
    std::function<QCoro::Task<>(QString kod, qint64 id, kiralama_arka::Degerler v)> kaydet,
    QStringList secimAnahtarlari, QMap<QString, QString> secimler, QString bilgi) {
  // A second press while the save runs would add the asset twice.
  if (!formId_ || kaydediliyor_) co_return;
  hata_.clear();
  kiralama_arka::Degerler v;
  // A key missing from secimler still goes, with an empty text.
  for (const QString &k : secimAnahtarlari) v << qMakePair(k, secimler.value(k));
  for (const auto &[k, e] : std::as_const(formMetin_)) v << qMakePair(k, e->text());
  auto is = kaydet(isletme_.kod, *formId_, std::move(v));
  // False can also mean that the page is gone, so no member may be touched after it.
  if (!co_await cagir(std::move(is), &DemirbasSayfasi::kaydediliyor_)) co_return;
  alanlariKurtar();
  formId_.reset();
  bilgi_ = std::move(bilgi);
  ciz();
  co_await yukle();
}

QCoro::Task<> DemirbasSayfasi::sil() {
  // Id 0 is a new asset not yet saved, so there is nothing to delete.
  if (!formId_ || *formId_ < 1) co_return;
  auto is = tur_.sil(isletme_.kod, *formId_);
  if (!co_await cagir(std::move(is))) co_return;
  alanlariKurtar();
  formId_.reset();
  ciz();
  bilesenler::arkada(yukle(), this);
}

kiralama_arka::Degerler DemirbasSayfasi::kayitDegerleri(const QString &tur, const QString &tarih,
                                                        const QStringList &anahtarlar) const {
  kiralama_arka::Degerler v{
      {QStringLiteral("tur"), tur},
      {QStringLiteral("tarih"), tarih.isEmpty() ? stok_ortak::gunMetni(QDate::currentDate()) : tarih}};
  // Each key must be in kayitMetin_, as kayitAlani gives null for an unknown one.
  for (const QString &k : anahtarlar) v << qMakePair(k, kayitAlani(k)->text());
  return v;
}

QCoro::Task<> DemirbasSayfasi::kaydiKaydet(QCoro::Task<QString> is, qint64 varlik) {
  QPointer<DemirbasSayfasi> ben(this);
  const std::optional<QString> c = co_await cagir(std::move(is), &DemirbasSayfasi::kayitKaydediliyor_);
  if (!c) co_return;
  bilgi_ = *c;
  alanlariKurtar();
  kayitFormuKapandi();
  ciz();
  co_await yukle();
  // The list's read may outlive the page.
  if (ben && gecmisId_ && *gecmisId_ == varlik) co_await kayitlariOku(varlik);
}

// With 7 open, pressing 7 closes it and drops its read, while pressing 9 empties the list first,
// so that 7's records do not stand under 9.
QCoro::Task<> DemirbasSayfasi::kayitlariAc(qint64 id) {
  if (gecmisId_ && *gecmisId_ == id) {
    gecmisId_.reset();
    gecmisOkuma_->birak();
    ciz();
    co_return;
  }
  gecmisId_ = id;
  gecmis_.clear();
  ciz();
  co_await kayitlariOku(id);
}

QCoro::Task<> DemirbasSayfasi::kayitlariOku(qint64 varlik) {
  auto is = tur_.kayitlar(isletme_.kod, varlik);
  std::optional<QList<kiralama_arka::DemirbasKaydi>> c = co_await bilesenler::Arkada::bekle(
      QPointer<bilesenler::Arkada>(gecmisOkuma_), std::move(is), [this, varlik](std::exception_ptr) {
        // A failed read shows no records, without a message.
        if (!gecmisId_ || *gecmisId_ != varlik) return;
        gecmis_.clear();
        ciz();
      });
  // If 9 was opened while 7 was being read, 7's answer stops here.
  if (!c || !gecmisId_ || *gecmisId_ != varlik) co_return;
  gecmis_ = std::move(*c);
  ciz();
}

QCoro::Task<> DemirbasSayfasi::kayitSil(qint64 kayit, qint64 varlik) {
  QPointer<DemirbasSayfasi> ben(this);
  auto is = tur_.kayitSil(isletme_.kod, kayit);
  if (!co_await cagir(std::move(is))) co_return;
  co_await kayitlariOku(varlik);
  // The history's read may outlive the page.
  if (ben) co_await yukle();
}

QCoro::Task<> DemirbasSayfasi::raporAl(std::optional<QString> ay) {
  co_await tabloOku(tur_.rapor(isletme_.kod, ay.value_or(raporAy_)), &rapor_);
}

void DemirbasSayfasi::raporuKapat() {
  rapor_.reset();
  // The press comes from a link in the report card, which the redraw replaces, so the drawing
  // waits for the event loop; it is dropped if the page goes first.
  QMetaObject::invokeMethod(
      this, [this] { ciz(); }, Qt::QueuedConnection);
}
