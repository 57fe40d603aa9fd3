// The settings card of the business's own boxes (profiles, usage fee,
// problem report, headquarters switch, guide; the account and theme pages):
// a surface with rounded corners and a soft shadow around a column of
// children that fill its width. The failure text of these boxes is
// ayarHataMetni (zemvar).
#pragma once
#include <QFrame>
#include <QList>

#include "zemvar/isletme_ayar_isletme_ortak.h"

class QVBoxLayout;

namespace isletme_ayar_isletme_ortak {

class AyarKarti : public QFrame {
  Q_OBJECT
 public:
  // `aralik` between the children (none before the first), `ic` on all four
  // sides, corners of `kose`.
  AyarKarti(const QList<QWidget *> &cocuklar, int aralik = 12, int ic = 20, int kose = 12,
            QWidget *ust = nullptr);
  QVBoxLayout *duzen() const { return duzen_; }

 private:
  QVBoxLayout *duzen_ = nullptr;
};

// Gives `w` the card's background: the surface colour, corners of `kose`,
// one shadow of the shadow role at alpha 0x1A, 1 down, blur 3.
void ayarKartZemini(QFrame *w, int kose);

}  // namespace isletme_ayar_isletme_ortak
