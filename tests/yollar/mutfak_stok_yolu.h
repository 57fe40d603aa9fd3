// What the kitchen stock roads share: the stock page opened fresh once its
// list is read, opened again through another page, an item found by name and
// its row pressed where it is painted.
#pragma once
#include <QPointer>
#include <QtTest>

#include "stok/mutfak_stok.h"
#include "stok/stok_sayfasi.h"
#include "stok_ekip_yolu.h"

namespace mutfak_stok_yolu {

// The item named so in the page's list, or nothing.
inline std::optional<stok_arka::MutfakKalemi> kalemBul(const MutfakStok &m, const QString &ad) {
  for (const stok_arka::MutfakKalemi &k : m.kalemler().value_or(QList<stok_arka::MutfakKalemi>()))
    if (k.ad == ad) return k;
  return std::nullopt;
}

// Presses an item's row where it is painted, as a person would.
inline bool satiraBas(MutfakStok &m, qint64 id) {
  const QRect r = m.liste()->ustAlani(id);
  if (r.isEmpty()) return false;
  QTest::mouseClick(m.liste()->viewport(), Qt::LeftButton, {}, r.center());
  return true;
}

// The kitchen stock of the stock page, opened fresh, once its list is read.
inline MutfakStok *stokAc(stok_ekip_yolu::Yol &yol) {
  QWidget *govde = yol.ac(Sayfa::stok);
  if (!govde) return nullptr;
  MutfakStok *m = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            auto *s = stok_ekip_yolu::Yol::bul<StokSayfasi>(govde);
            m = s ? qobject_cast<MutfakStok *>(s->gorunum()) : nullptr;
            return m && m->kalemler().has_value();
          },
          kBekle))
    return nullptr;
  return m;
}

// Another page, then the stock page again: a new page that reads anew.
inline MutfakStok *yenidenAc(stok_ekip_yolu::Yol &yol, QPointer<MutfakStok> eski) {
  if (!yol.ac(Sayfa::calisanlar)) return nullptr;
  if (!QTest::qWaitFor([&] { return eski.isNull(); }, kBekle)) return nullptr;
  return stokAc(yol);
}

}  // namespace mutfak_stok_yolu
