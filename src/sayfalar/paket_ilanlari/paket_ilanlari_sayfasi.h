// The page "Paket ilanları": the business's package listings of the last
// seven days with their state, fee and how it is paid, the chosen courier
// firm, their packages and the number of applications. It reads on opening
// and on "Yenile"; listings are made from the pool page.
//
// The pool page hosts the form in its assignment dialog under "Paket ilanına
// gönder" (the page's 30 s clock and the disclaimer box are its inputs), the
// collection warning above the applications, the courier-firm chip of an
// application, the badge on a card (its text is part of the card's signature,
// so the badge goes when the clock passes the deadline), asks the first
// question after its first frame and reads the courier-screen features when it
// opens. `PaketIlanlariSayfasi` is the body of `Sayfa::paketIlanlari`
// ("/panel/paket-ilanlari", not in the menu).
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "veri/isletme.h"
#include "veri/paket_ilanlari.h"

class OkumaDurumu;
class QLabel;
class QVBoxLayout;

class PaketIlanlariSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit PaketIlanlariSayfasi(Isletme isletme, QWidget *ust = nullptr);

  // The label of a listing state ("acik" → "Açık"; others as they are).
  static QString durumEtiketi(const QString &durum);
  // The fee part of a listing's first line ("60 TL · cari"), nothing
  // without a fee.
  static std::optional<QString> ucretMetni(const paket_ilanlari::Ilan &ilan);

  // Reads the listings again ("Yenile").
  void yenile();

 private:
  QCoro::Task<> _oku();
  void ciz();
  QWidget *ilanKarti(const paket_ilanlari::Ilan &ilan);

  Isletme isletme_;
  std::optional<QList<paket_ilanlari::Ilan>> ilanlar_;
  QString hata_;
  QVBoxLayout *liste_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;
};
