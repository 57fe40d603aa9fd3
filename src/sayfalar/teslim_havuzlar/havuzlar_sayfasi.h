// The panel page "Havuzlar": the title and four tab chips over the shared
// pools screen and the courier firm's listing tools. Every new page opens
// on "Ortak havuzlar"; a tab change makes the content anew. Beside the chips
// a button opens the business's own package listings page.
//
// `HavuzlarSayfasi` (the body of `Sayfa::havuzlar`): the title and four chips;
// the content is made anew per tab and business (object name = tab key + code).
// "ortak" is `TeslimFirmaOrtakHavuzu`; "ilan", "ayarlar" and "yogunluk" are the
// courier firm's listing screens (below).
#pragma once
#include <QString>
#include <QWidget>

#include "veri/isletme.h"

class QVBoxLayout;

class HavuzlarSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit HavuzlarSayfasi(const Isletme &isletme, QWidget *ust = nullptr);
  const QString &sekme() const { return sekme_; }
  QWidget *icerik() const { return icerik_; }
  void sekmeSec(const QString &anahtar);

 private:
  void ciz();
  QString kod_;
  QString sekme_ = QStringLiteral("ortak");
  QWidget *cipler_ = nullptr;
  QWidget *icerik_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
};
