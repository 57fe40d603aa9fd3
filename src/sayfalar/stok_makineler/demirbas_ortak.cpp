/*
 * Small builders and helpers for pages that redraw their cards from backend JSON. Values become
 * plain text, rows become widgets that take over the cells given to them, and rows are gathered
 * into a framed box. Text fields that must outlast a redraw are moved out of the cards before
 * those are deleted.
 */
#include "sayfalar/stok_makineler/demirbas_ortak.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ortak/stok/stok_ogeleri.h"

namespace demirbas {

QString degerMetni(const Json &deger) {
  if (deger.is_string()) return json::metin(deger);
  // The JSON 12 gives "12" and true gives "true"; null, objects and arrays fall through to the
  // empty text.
  if (deger.is_number() || deger.is_boolean()) return json::qs(deger.dump());
  return {};
}

QString degerMetni(const Json &kayit, const char *ad) { return degerMetni(json::uye(kayit, ad)); }

Json nesneler(const Json &liste) {
  Json l = Json::array();
  for (const Json &e : json::liste(liste))
    if (e.is_object()) l.push_back(e);
  return l;
}

QLabel *yazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  // Plain text keeps markup characters in a value from being read as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  ogeler::rol(l, rol, olcu);
  return l;
}

QWidget *raporSatiri(const QList<QPair<QWidget *, int>> &hucreler, const QString &cizgiAdi) {
  auto *w = new QFrame;
  if (!cizgiAdi.isEmpty()) {
    w->setObjectName(cizgiAdi);
    // The selector names the row itself, so the line above it does not spread to frames among its
    // cells.
    ogeler::rol(w, ogeler::Rol::kart,
                QStringLiteral("QFrame#%1{border-width:1px 0 0 0;border-radius:0;}").arg(cizgiAdi));
  }
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 4, 0, 4);
  for (const auto &[c, agirlik] : hucreler) {
    c->setParent(w);
    h->addWidget(c, agirlik);
  }
  return w;
}

QWidget *kayitKutusu(const QList<QWidget *> &satirlar, bool ayrac, const QString &ad, QWidget *ust) {
  auto *kutu = new QWidget(ust);
  auto *ky = new QVBoxLayout(kutu);
  ky->setContentsMargins(8, 8, 8, 8);
  if (satirlar.isEmpty())
    ky->addWidget(
        yazi(QStringLiteral("Kayıt yok."), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), kutu));
  bool ilk = true;
  for (QWidget *w : satirlar) {
    // The line goes before each row but the first: three rows get two lines.
    if (ayrac && !ilk) {
      auto *c = new QFrame(kutu);
      c->setFrameShape(QFrame::HLine);
      ky->addWidget(c);
    }
    ilk = false;
    w->setParent(kutu);
    ky->addWidget(w);
  }
  auto *cerceve = new stok_ortak::SKart(kutu, QMargins(0, 0, 0, 0), tema::Rol::yuzey, tema::Rol::kenar, ust);
  cerceve->setObjectName(ad);
  return cerceve;
}

QLineEdit *alanBul(const Alanlar &alanlar, const QString &anahtar) {
  for (const auto &[a, e] : alanlar)
    if (a == anahtar) return e;
  return nullptr;
}

void alanlariKurtar(const Alanlar &alanlar, QWidget *sahip) {
  // A Qt parent deletes its children, so a field left in a card would go with it and leave a
  // dangling pointer in the list.
  for (const auto &[a, e] : alanlar) {
    e->hide();
    e->setParent(sahip);
  }
}

void seritYaz(stok_ortak::MesajSeridi *serit, const QString &metin) {
  serit->etiket()->setText(metin);
  serit->setVisible(!metin.isEmpty());
}

}  // namespace demirbas
