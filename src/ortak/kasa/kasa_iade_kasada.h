// The return at the counter of a shelf shop: scanned or typed products are
// paid back in cash or by card, and a return receipt is printed.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "ortak/kasa/kasa_alim_ortak.h"
#include "veri/urunler.h"

class QLineEdit;
class TstKasaAlim;

namespace kasa_iade::detail {

// The first product whose `barkod` or `id` written as text equals `metin`.
std::optional<urunler::KasaUrunu> kodlaBul(const QList<urunler::KasaUrunu> &urunler, const QString &metin);
// The first 8 products whose name contains the trimmed text in Turkish lower
// case; none below 2 characters.
QList<urunler::KasaUrunu> adlaEslesen(const QList<urunler::KasaUrunu> &urunler, const QString &metin);

class KasadaIade : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  KasadaIade(QString firmaKodu, QString firmaAdi, QWidget *ust = nullptr);

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaAlim;
  struct Satir {
    int adet = 1;
    urunler::KasaUrunu u;
  };
  QCoro::Task<> urunleriYukle();
  QCoro::Task<> enter();
  QCoro::Task<> iadeEt(QString odeme);
  void ekle(const urunler::KasaUrunu &urun);
  // The products whose name holds the typed text, as buttons.
  void eslesenleriCiz(QVBoxLayout *l);
  double toplam() const;

  QString firmaKodu_, firmaAdi_;
  QList<urunler::KasaUrunu> urunler_;
  QLineEdit *girdi_ = nullptr;
  kasa_alim::detail::CizilenParca *eslesenParcasi_ = nullptr;
  QList<Satir> satirlar_;
  QString mesaj_, bittiMetni_;
  bool mesgul_ = false;
};

}  // namespace kasa_iade::detail
