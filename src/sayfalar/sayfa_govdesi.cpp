#include "sayfalar/sayfa_govdesi.h"

#include "ortak/bilesenler.h"

namespace sayfalar {

QString sayfaAnahtari(Sayfa sayfa, const Isletme &isletme) {
  // The account page has no key of its own.
  if (sayfa == Sayfa::hesabim) return QStringLiteral("hesabim");
  return sayfaAdi(sayfa) + isletme.kod;
}

QWidget *sayfaGovdesi(Sayfa sayfa, const Isletme &isletme, QWidget *ust) {
  QWidget *w = new YerTutucuSayfa(baslik(sayfa), ust);
  w->setObjectName(sayfaAnahtari(sayfa, isletme));
  return w;
}

void calisanlaraGit() { panel::panelSayfasi().ayarla(Sayfa::calisanlar); }

}  // namespace sayfalar
