// Waiting for a screen's read state in tests.
#pragma once
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "bekle.h"
#include "ortak/ogeler/okuma_durumu.h"

// Waits until the read state named `ad` under `w` (a screen may draw it anew
// on every change) shows a failure with a visible "Yeniden dene", once every
// answer is in; that element, or null.
inline OkumaDurumu *basarisizOkuma(QWidget *w, const QString &ad = QStringLiteral("yukleniyor")) {
  const auto durum = [w, ad] { return w->findChild<OkumaDurumu *>(ad); };
  if (!bekleKosul([&] { return durum() && durum()->durum() == OkumaDurumu::Durum::Hata; }) ||
      !bekleYanitlar())
    return nullptr;
  OkumaDurumu *d = durum();
  if (!d || d->durum() != OkumaDurumu::Durum::Hata || d->metin().isEmpty() ||
      !d->yenidenDugmesi()->isVisible())
    return nullptr;
  return d;
}
