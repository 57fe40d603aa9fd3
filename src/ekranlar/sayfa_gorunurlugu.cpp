/*
 * Decides which panel pages can be shown and where the panel goes when the current one has to be
 * left. A page first passes a chain of refusals on its web path, then one check chosen by the page
 * itself. gorunurSayfalar runs that test over the panel's page list, and yonlendirme takes such a
 * list together with the same input. Nothing is remembered between calls.
 */
#include "ekranlar/sayfa_gorunurlugu.h"

namespace sayfa_gorunurlugu {

namespace {
// An unset callback counts as a closed section, so pages tied to a section stay hidden until
// bolumAcik is supplied.
bool _bolum(const GorunurlukGirdisi &g, const char *anahtar) {
  return g.bolumAcik && g.bolumAcik(QString::fromLatin1(anahtar));
}
}  // namespace

bool gorunur(Sayfa sayfa, const GorunurlukGirdisi &g) {
  const QString p = panel::webYolu(sayfa);
  // Without a rights callback no page is visible, not even those the default case below would let
  // through.
  if (!g.yolIzinli || !g.yolIzinli(p)) return false;
  if (g.gizliYollar.contains(p)) return false;
  if (g.posKapali.contains(p)) return false;
  if (g.merkezKapali.contains(p)) return false;
  if (!g.kuryeAcik && (p == QLatin1String("/panel/kuryeler") || p == QLatin1String("/panel/paketler") ||
                       p == QLatin1String("/panel/dagitim")))
    return false;
  switch (sayfa) {
    case Sayfa::araclar:
      return _bolum(g, "araclar");
    case Sayfa::makineler:
      return _bolum(g, "makineler");
    case Sayfa::kiralama:
      return _bolum(g, "kiralama");
    case Sayfa::havuzlar:
      return g.ekYollar.contains(QStringLiteral("/panel/havuzlar"));
    case Sayfa::siparisler:
    case Sayfa::mutfak:
      return _bolum(g, "siparisler");
    case Sayfa::masalar:
      return _bolum(g, "masa");
    case Sayfa::whatsapp:
      return _bolum(g, "whatsapp");
    case Sayfa::urunler:
      return _bolum(g, "urunler");
    case Sayfa::calisanlar:
      return _bolum(g, "calisanlar");
    case Sayfa::stok:
      return _bolum(g, "stok");
    case Sayfa::muhasebe:
      return _bolum(g, "muhasebe");
    case Sayfa::paketIlanlari:
      return false;
    default:
      return true;
  }
}

QList<Sayfa> gorunurSayfalar(const GorunurlukGirdisi &g) {
  QList<Sayfa> l;
  for (Sayfa s : panel::tumSayfalar())
    if (gorunur(s, g)) l.append(s);
  return l;
}

bool izinlerGorunur(bool merkezAcik, bool merkezIzliyor, bool mudurHesabi) {
  return merkezAcik && !merkezIzliyor && !mudurHesabi;
}

bool hesabimGorunur(bool mudurHesabi) { return mudurHesabi; }

std::optional<Sayfa> yonlendirme(Sayfa gecerli, const QList<Sayfa> &gorunurler, const GorunurlukGirdisi &g) {
  const QString p = panel::webYolu(gecerli);
  const bool izinli = g.yolIzinli && g.yolIzinli(p);
  // The device rights alone keep the user on a page that is missing from the list. An empty list
  // offers no target, so control falls through to the headquarters check.
  if (!gorunurler.contains(gecerli) && !gorunurler.isEmpty() && !izinli) {
    if (gorunurler.first() != gecerli) return gorunurler.first();
    return std::nullopt;
  }
  // A closure by the headquarters counts even when the rights allow the path. The summary page is
  // the target here, so it yields no move instead of one to itself.
  if (g.merkezKapali.contains(p))
    return gecerli == Sayfa::ozet ? std::nullopt : std::optional<Sayfa>(Sayfa::ozet);
  return std::nullopt;
}

QSet<QString> posKapaliYollar(const QString &durum) {
  if (durum == QLatin1String("pos_platform"))
    return {QStringLiteral("/panel/masalar"), QStringLiteral("/panel/siparisler")};
  if (durum == QLatin1String("pos")) return {QStringLiteral("/panel/masalar")};
  return {};
}

}  // namespace sayfa_gorunurlugu
