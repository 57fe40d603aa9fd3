/*
 * Turns a storefront record into a row of badges and a row of action buttons, and keeps an input
 * field in lower case. Both rows take the storefront's state from site_vitrini::oku, so badges and
 * buttons agree on what is published. They are built for the moment of the call: nothing here
 * updates a row when the record or the busy state changes later.
 */
#include "ortak/satis/satis_vitrin.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/satis/satis_adresleri.h"
#include "ortak/satis/satis_ortak.h"
#include "veri/site_vitrini.h"
#include "zemvar/metin.h"

namespace satis_vitrin {

bool taslakYok(const Json &kayit) { return site_vitrini::oku(kayit).taslakYok; }

bool yayinda(const Json &kayit) { return site_vitrini::oku(kayit).yayinda; }

bool yayinlanmamisDegisiklik(const Json &kayit) { return site_vitrini::oku(kayit).degisiklik; }

void rozetler(QLayout *satir, QWidget *ust, const Json &kayit, const QString &zaman,
              const QString &baglantiOlcusu) {
  // An unpublished storefront gets this one badge and nothing more: no address to open and no note
  // about draft changes.
  if (!yayinda(kayit)) {
    auto *r = new ogeler::Rozet(QStringLiteral("Yayında değil"), ogeler::Rol::zeminOrtaHap, false, ust);
    r->setObjectName(QStringLiteral("yayinEtiketi"));
    satir->addWidget(r);
    return;
  }
  QString t = QStringLiteral("Yayında");
  if (!zaman.isEmpty()) t += QStringLiteral(" · ") + zaman;
  auto *r = new ogeler::Rozet(t, ogeler::Rol::basariHap, false, ust);
  r->setObjectName(QStringLiteral("yayinEtiketi"));
  satir->addWidget(r);
  if (yayinlanmamisDegisiklik(kayit)) {
    auto *d = new ogeler::Rozet(QStringLiteral("Taslakta yayınlanmamış değişiklik var"),
                                ogeler::Rol::uyariHap, false, ust);
    d->setObjectName(QStringLiteral("degisiklikEtiketi"));
    satir->addWidget(d);
  }
  const QString adres = site_vitrini::oku(kayit).adres;
  auto *a = satis_ortak::satisDugmesi(satis_adresleri::vitrinAdresi(adres), ogeler::Rol::baglanti, ust,
                                      QStringLiteral("siteAdresi"));
  // Sets the role a second time, now with the underline and the caller's sizes; the button was
  // created without sizes of its own.
  ogeler::rol(a, ogeler::Rol::baglanti, QStringLiteral("text-decoration:underline;") + baglantiOlcusu);
  // The click handler keeps its own copy of the path, because the record is only a reference and
  // may be gone by the time of the click.
  const QString yol = QStringLiteral("/s/") + adres;
  QObject::connect(a, &QPushButton::clicked, a, [yol] { isletme_ekleri::webdeAc(yol); });
  satir->addWidget(a);
}

void eylemler(QLayout *satir, QWidget *ust, const Json &kayit, bool mesgul, bool onizleme,
              const Eylemler &e) {
  const bool yok = taslakYok(kayit), yayin = yayinda(kayit), degisik = yayinlanmamisDegisiklik(kayit);
  auto *hazir = satis_ortak::satisDugmesi(QStringLiteral("Hazır bilgilerle kur"), ogeler::Rol::sessiz, ust,
                                          QStringLiteral("hazirKur"));
  hazir->setEnabled(!mesgul);
  // The connection holds its own copy of the callback, so the set of actions need not outlive this
  // call.
  QObject::connect(hazir, &QPushButton::clicked, hazir, e.hazirKur);
  satir->addWidget(hazir);
  auto *onz = satis_ortak::satisDugmesi(
      onizleme ? QStringLiteral("Önizlemeyi kapat") : QStringLiteral("Taslağı önizle ↗"), ogeler::Rol::sessiz,
      ust, QStringLiteral("onizle"));
  // Previewing needs a draft but is not held back by a running operation, unlike the other
  // buttons.
  onz->setEnabled(!yok);
  QObject::connect(onz, &QPushButton::clicked, onz, e.onizle);
  satir->addWidget(onz);
  auto *yay = satis_ortak::satisDugmesi(QStringLiteral("Yayınla"), ogeler::Rol::birincil, ust,
                                        QStringLiteral("yayinla"));
  // Publishing needs a draft and something new to show: a first publication or a changed draft
  // enables it, a published storefront without changes does not.
  yay->setEnabled(!mesgul && !yok && (!yayin || degisik));
  QObject::connect(yay, &QPushButton::clicked, yay, e.yayinla);
  satir->addWidget(yay);
  if (yayin) {
    auto *kal = satis_ortak::satisDugmesi(QStringLiteral("Yayından kaldır"), ogeler::Rol::tehlikeCizgi, ust,
                                          QStringLiteral("yayindanKaldir"));
    kal->setEnabled(!mesgul);
    QObject::connect(kal, &QPushButton::clicked, kal, e.kaldir);
    satir->addWidget(kal);
  }
  if (yok) {
    auto *t = satis_ortak::satisYazisi(
        QStringLiteral(
            "Henüz taslak yok: \"Hazır bilgilerle kur\"a basın ya da asistana \"siteyi kur\" yazın."),
        ust, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
    t->setObjectName(QStringLiteral("taslakYok"));
    satir->addWidget(t);
  }
}

void kucukHarfTut(QLineEdit *alan) {
  QObject::connect(alan, &QLineEdit::textChanged, alan, [alan](const QString &t) {
    const QString k = metin::kucukGenel(t);
    // Text that is already lower case is left untouched, so ordinary typing does not reset the
    // field.
    if (k == t) return;
    // Cursor and selection are read before setText, which moves the cursor to the end and drops
    // the selection.
    const int imlec = alan->cursorPosition();
    const int secBas = alan->selectionStart(), secUzun = alan->selectionLength();
    // Without the block, setText would call this handler again from within itself.
    const QSignalBlocker b(alan);
    alan->setText(k);
    // The start is -1 when nothing is selected. The cursor is then capped at the new length, as
    // lowering can change the number of characters.
    if (secBas >= 0)
      alan->setSelection(secBas, secUzun);
    else
      alan->setCursorPosition(qMin(imlec, int(k.size())));
  });
}

}  // namespace satis_vitrin
