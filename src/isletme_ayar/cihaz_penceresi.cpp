/*
 * Builds the shared pieces of the device windows: title row, error and status lines, and a list
 * card with its column. The functions keep no state of their own; new widgets get `ust` as parent
 * and the caller places them in its layout. In a redraw yenidenBasla has to come first, because it
 * clears whatever `govde` held.
 */
#include "isletme_ayar/cihaz_penceresi.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/rol.h"

namespace cihaz_penceresi {

QHBoxLayout *baslikSatiri(QDialog *pencere, QWidget *ust, const QString &baslik, QWidget *yaninda) {
  auto *bas = new QHBoxLayout;
  bas->addWidget(isletme_ayar_cihazlar::cihazYazi(
      baslik, ust, QStringLiteral("font-size:18px;font-weight:700;"), QStringLiteral("baslik")));
  if (yaninda) bas->addWidget(yaninda);
  bas->addStretch();
  auto *kapat = new QPushButton(QStringLiteral("✕"), ust);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  QObject::connect(kapat, &QPushButton::clicked, pencere, &QDialog::reject);
  bas->addWidget(kapat);
  return bas;
}

QVBoxLayout *yenidenBasla(QWidget *govde, QWidget *sahip, const QList<QWidget *> &saklananlar, int kenar,
                          int aralik) {
  // The kept fields must leave `govde` before it is cleared, or they would go with the old
  // content. They come back hidden, so the caller has to show each one again after placing it;
  // null entries are skipped.
  for (QWidget *w : saklananlar)
    if (w) {
      w->hide();
      w->setParent(sahip);
    }
  ayar_ortak::temizle(govde);
  auto *y = new QVBoxLayout(govde);
  y->setContentsMargins(kenar, kenar, kenar, kenar);
  y->setSpacing(aralik);
  return y;
}

QLabel *hataSatiri(const QString &hata, QWidget *ust, const QString &olcu) {
  return isletme_ayar_cihazlar::cihazYazi(hata, ust, ogeler::Rol::hata, olcu, QStringLiteral("hata"));
}

QLabel *durumSatiri(const QString &metin, QWidget *ust, const QString &ad) {
  return isletme_ayar_cihazlar::cihazYazi(metin, ust, ogeler::Rol::ikincil, {}, ad);
}

// The column is handed back through `sutun`, which is written without a test and so must not be
// null.
QFrame *listeKarti(QWidget *ust, const QString &ad, const QMargins &ic, QVBoxLayout **sutun) {
  auto *kart = new QFrame(ust);
  kart->setObjectName(ad);
  ogeler::rol(kart, ogeler::Rol::kart);
  auto *ky = new QVBoxLayout(kart);
  ky->setContentsMargins(ic);
  *sutun = ky;
  return kart;
}

void ayrac(QVBoxLayout *sutun, QWidget *ust) { sutun->addWidget(ayar_ortak::cizgi(ust)); }

void satirEkle(QVBoxLayout *sutun, QWidget *satir) { sutun->addWidget(satir); }

}  // namespace cihaz_penceresi
