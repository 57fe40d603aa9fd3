// Which pages the side menu offers, the two special entries, and when the
// panel moves away from the page on screen. Pure: every input is passed in.
#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ortak/ogeler/panel.h"

struct GorunurlukGirdisi {
  std::function<bool(const QString &yol)> yolIzinli;    // the device rights
  std::function<bool(const QString &bolum)> bolumAcik;  // the business sections
  QStringList gizliYollar;                              // profile "gizli"
  QStringList ekYollar;                                 // profile "ekler"
  bool kuryeAcik = true;                                // profile "kurye" is not false
  QSet<QString> posKapali;                              // run by an outside cash-register program
  QStringList merkezKapali;                             // closed by the headquarters
};

namespace sayfa_gorunurlugu {

bool gorunur(Sayfa sayfa, const GorunurlukGirdisi &g);
// The visible pages in position order.
QList<Sayfa> gorunurSayfalar(const GorunurlukGirdisi &g);

// "İzinler" and "🔑 Hesabım" entries of the menu.
bool izinlerGorunur(bool merkezAcik, bool merkezIzliyor, bool mudurHesabi);
bool hesabimGorunur(bool mudurHesabi);

// The page to move to after this frame, when the page on screen must be left.
std::optional<Sayfa> yonlendirme(Sayfa gecerli, const QList<Sayfa> &gorunurler, const GorunurlukGirdisi &g);

// The pages run by an outside program, from the wizard's answer "durum".
QSet<QString> posKapaliYollar(const QString &durum);

}  // namespace sayfa_gorunurlugu
