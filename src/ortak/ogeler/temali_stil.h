// Looks built in code from theme colours that follow a theme change: a sheet
// made anew by a function, and the soft shadow of raised buttons.
#pragma once
#include <QGraphicsDropShadowEffect>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "tema/tema.h"

namespace ogeler {

// A sheet whose colours are read from the theme now and after every theme
// change: `yap` builds it from tema::css of the roles it names.
inline void temaylaStil(QWidget *w, std::function<QString()> yap) {
  w->setStyleSheet(yap());
  QObject::connect(&tema::seciliTema(), &tema::SeciliTema::degisti, w, [p = QPointer<QWidget>(w), yap] {
    if (p) p->setStyleSheet(yap());
  });
}

// A soft shadow effect: the shadow role at alpha 0x14, 1 px down, blur 4.
// Left only for raised buttons (the stock kit's HapDugme); a card paints its
// shadow itself (GolgeliKart in ortak/ogeler/kart.h), since an effect renders
// and blurs the whole card on every repaint inside it.
inline void golgeVer(QWidget *w) {
  auto *g = new QGraphicsDropShadowEffect(w);
  g->setOffset(0, 1);
  g->setBlurRadius(4);
  g->setColor(tema::renk(tema::Rol::golge, 0x14));
  w->setGraphicsEffect(g);
  QObject::connect(&tema::seciliTema(), &tema::SeciliTema::degisti, g,
                   [g] { g->setColor(tema::renk(tema::Rol::golge, 0x14)); });
}

}  // namespace ogeler
