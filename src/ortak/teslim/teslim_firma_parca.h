// Small pieces the firm panel's sections and the supply screens share: a
// plain-text label in a theme role, a wrapping row, and a repeating wait on
// an injectable clock (cancelled with its owner).
#pragma once
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/canli.h"

namespace teslim_firma {

// A plain-text label in the role, with its own sizes (`olcu`, e.g.
// "font-size:12px;"); `ad` names the object when not empty.
inline QLabel *duzYazi(const QString &metin, ogeler::Rol rol = ogeler::Rol::metin, const QString &olcu = {},
                       const QString &ad = {}, QWidget *ust = nullptr) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  if (!ad.isEmpty()) l->setObjectName(ad);
  ogeler::rol(l, rol, olcu);
  return l;
}

// The widgets in a row that wraps when the width runs out.
inline QWidget *akisSatiri(const QList<QWidget *> &ogeler, int aralik = 8, QWidget *ust = nullptr) {
  auto *w = new QWidget(ust);
  auto *a = new ogeler::AkisDuzeni(w, aralik);
  a->setContentsMargins(0, 0, 0, 0);
  for (QWidget *o : ogeler) {
    o->setParent(w);
    a->addWidget(o);
  }
  return w;
}

// Shows or hides a section. One not placed yet is never shown on its own
// (that would open it as a window): its hiding is only taken back, so that
// the layout that takes it shows it.
inline void gorunurlukAyarla(QWidget *w, bool goster) {
  if (!goster)
    w->hide();
  else if (w->parentWidget())
    w->show();
  else
    w->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

// Runs `is` every `ms` on the clock until it is destroyed or stopped.
class TekrarBekleme {
 public:
  TekrarBekleme() = default;
  TekrarBekleme(const TekrarBekleme &) = delete;
  TekrarBekleme &operator=(const TekrarBekleme &) = delete;
  ~TekrarBekleme() { durdur(); }
  void baslat(CanliSaati &saat, int ms, std::function<void()> is) {
    durdur();
    saat_ = &saat;
    ms_ = ms;
    is_ = std::move(is);
    kur();
  }
  void durdur() {
    if (iptal_) iptal_();
    iptal_ = nullptr;
  }

 private:
  void kur() {
    iptal_ = saat_->sonra(ms_, [this] {
      iptal_ = nullptr;
      kur();
      if (is_) is_();
    });
  }
  CanliSaati *saat_ = nullptr;
  int ms_ = 60000;
  std::function<void()> is_;
  std::function<void()> iptal_;
};

}  // namespace teslim_firma
