#include "kiralama/demirbas_sayfasi.h"

#include <QDate>
#include <QMetaObject>
#include <QPointer>

#include "kiralama/demirbas_ortak.h"
#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ortak.h"

DemirbasSayfasi::DemirbasSayfasi(Isletme isletme, Tur tur, QWidget *ust)
    : QWidget(ust),
      isletme_(std::move(isletme)),
      tur_(std::move(tur)),
      raporAy_(stok_ortak::gunMetni(QDate::currentDate()).left(7)) {}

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

QCoro::Task<std::optional<Json>> DemirbasSayfasi::cagir(QCoro::Task<Json> is, bool DemirbasSayfasi::*mesgul) {
  return bilesenler::Yazim::yap(QPointer<DemirbasSayfasi>(this), std::move(is), mesgul, tur_.hataYazisi);
}

QCoro::Task<bool> DemirbasSayfasi::listeOku(QCoro::Task<Json> is, std::optional<Json> *hedef) {
  QPointer<DemirbasSayfasi> ben(this);
  const std::optional<Json> c = co_await cagir(std::move(is));
  if (!c || !ben) co_return false;
  *hedef = demirbas::nesneler(*c);
  ben->ciz();
  co_return true;
}

QWidget *DemirbasSayfasi::okumaDurumu() {
  return OkumaDurumu::cizilen(
      QStringLiteral("demirbasOkuma"), listeHatasi_, [this]() -> QCoro::Task<> { return yukle(); }, this,
      nullptr);
}

QCoro::Task<> DemirbasSayfasi::yukle() {
  QPointer<DemirbasSayfasi> ben(this);
  auto is = tur_.liste(isletme_.kod);
  std::optional<Json> c;
  if (liste_) {
    c = co_await cagir(std::move(is));
  } else {
    std::exception_ptr hata;
    try {
      c = co_await std::move(is);
    } catch (...) {
      hata = std::current_exception();
    }
    if (!ben) co_return;
    if (hata) {
      ben->listeHatasi_ = ben->tur_.hataYazisi(hata);
      ben->ciz();
      co_return;
    }
  }
  if (!c || !ben) co_return;
  ben->liste_ = demirbas::nesneler(*c);
  ++ben->yuklenen_;
  ben->ciz();
}

void DemirbasSayfasi::formuKapat() {
  alanlariKurtar();
  formId_.reset();
  ciz();
}

QCoro::Task<> DemirbasSayfasi::formdakiniKaydet(QCoro::Task<Json> is, QString bilgi) {
  QPointer<DemirbasSayfasi> ben(this);
  const std::optional<Json> c = co_await cagir(std::move(is), &DemirbasSayfasi::kaydediliyor_);
  if (!c || !ben) co_return;
  ben->alanlariKurtar();
  ben->formId_.reset();
  ben->bilgi_ = std::move(bilgi);
  ben->ciz();
  co_await ben->yukle();
}

QCoro::Task<> DemirbasSayfasi::sil() {
  if (!formId_ || *formId_ < 1) co_return;
  QPointer<DemirbasSayfasi> ben(this);
  auto is = tur_.sil(isletme_.kod, *formId_);
  const std::optional<Json> c = co_await cagir(std::move(is));
  if (!c || !ben) co_return;
  ben->alanlariKurtar();
  ben->formId_.reset();
  ben->ciz();
  bilesenler::arkada(ben->yukle(), ben);
}

QCoro::Task<> DemirbasSayfasi::kayitlariAc(Json varlik) {
  const qint64 id = kiralama_arka::kimlik(varlik);
  if (gecmisId_ && *gecmisId_ == id) {
    gecmisId_.reset();
    ciz();
    co_return;
  }
  gecmisId_ = id;
  gecmis_ = Json::array();
  ciz();
  co_await kayitlariOku(id);
}

QCoro::Task<> DemirbasSayfasi::kayitlariOku(qint64 varlik) {
  QPointer<DemirbasSayfasi> ben(this);
  Json c;
  try {
    c = co_await tur_.kayitlar(isletme_.kod, varlik);
  } catch (...) {
    // A failed read shows no records, without a message.
    c = Json::array();
  }
  if (!ben || !ben->gecmisId_ || *ben->gecmisId_ != varlik) co_return;
  ben->gecmis_ = demirbas::nesneler(c);
  ben->ciz();
}

QCoro::Task<> DemirbasSayfasi::kayitSil(qint64 kayit, qint64 varlik) {
  QPointer<DemirbasSayfasi> ben(this);
  auto is = tur_.kayitSil(isletme_.kod, kayit);
  const std::optional<Json> c = co_await cagir(std::move(is));
  if (!c || !ben) co_return;
  co_await ben->kayitlariOku(varlik);
  if (!ben) co_return;
  co_await ben->yukle();
}

QCoro::Task<> DemirbasSayfasi::raporAl(std::optional<QString> ay) {
  auto is = tur_.rapor(isletme_.kod, ay.value_or(raporAy_));
  co_await listeOku(std::move(is), &rapor_);
}

void DemirbasSayfasi::raporuKapat() {
  rapor_.reset();
  QMetaObject::invokeMethod(
      this, [this] { ciz(); }, Qt::QueuedConnection);
}
