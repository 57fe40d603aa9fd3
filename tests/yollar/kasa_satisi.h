// The restaurant register's sale as a person makes it in the roads: a
// product's tile into the basket, "Kayıt aç", "Masaya" and a table.
#pragma once
#include <QPushButton>
#include <QtTest>

#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "tikla.h"

// The shown widget of `kok` named `ad` whose property `ozellik` is `deger`.
template <typename T = QWidget>
T *gorunur(QWidget *kok, const char *ad, const char *ozellik = nullptr, const QVariant &deger = {}) {
  if (!kok) return nullptr;
  for (T *w : kok->findChildren<T *>(QLatin1String(ad)))
    if (w->isVisibleTo(kok->window()) && (!ozellik || w->property(ozellik) == deger)) return w;
  return nullptr;
}

// `ad`'s tile tapped in the register of `form`, the basket recorded to the
// table with the id `masa`; the caller waits for the order it means.
inline void masayaSat(SiparisGirisi *form, const QString &ad, int masa, int bekle) {
  using siparis_girisi::detail::UrunHucresi;
  QVERIFY(form);
  auto *duzen = form->kasaDuzeni();
  QVERIFY(duzen);
  const auto hucre = [duzen, &ad] {
    const auto &h = duzen->izgara()->hucreler();
    for (int i = 0; i < h.size(); ++i)
      if (h.at(i).tur == UrunHucresi::Urun && h.at(i).ad == ad) return i;
    return -1;
  };
  QTRY_VERIFY_WITH_TIMEOUT(hucre() >= 0, bekle);
  duzen->izgara()->tikla(hucre());
  QTRY_VERIFY(gorunur<QPushButton>(form, "kayitAc"));
  QVERIFY(tikla(gorunur<QPushButton>(form, "kayitAc")));
  QTRY_VERIFY(gorunur<QPushButton>(form, "kayitMasaya"));
  QVERIFY(tikla(gorunur<QPushButton>(form, "kayitMasaya")));
  QPushButton *dugme = nullptr;
  QTRY_VERIFY((dugme = gorunur<QPushButton>(form, "masaTusu", "masaId", masa)));
  QVERIFY(tikla(dugme));
}
