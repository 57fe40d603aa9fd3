// What the roads of the products, stock and staff pages share: the program
// signed in to the demo through its own screens, a page opened as the menu
// opens it, and the stand-in's error answers of the road.
#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "yol_ortami.h"

namespace stok_ekip_yolu {

// Types the text into the field key by key, as a person would; a letter with
// no key of its own (ş, İ) goes as a key event carrying its text.
inline void yaz(QWidget *alan, const QString &metin) {
  for (const QChar c : metin) {
    if (c.unicode() < 0x80)
      QTest::keyClick(alan, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, alan, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

class Yol {
 public:
  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok;

  OturumKapisi *kapi() const { return kok ? kok->oturumKapisi() : nullptr; }
  Panel *panel() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  // Signs in through the sign-in screen; true once the panel is up.
  bool girisYap(const QString &email, const QString &parola) {
    kok = std::make_unique<YoneticiUygulamasi>();
    kok->resize(1600, 900);
    kok->show();
    if (!QTest::qWaitFor([this] { return kok->girisEkrani() != nullptr; }, kBekle)) return false;
    auto *g = kok->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    if (!kimlik || !sifre) return false;
    kimlik->setText(email);
    sifre->setText(parola);
    QTest::keyClick(sifre, Qt::Key_Return);
    return QTest::qWaitFor(
        [this] { return kapi() && kapi()->gorunum() == QLatin1String("panel") && panel(); }, kBekle);
  }

  // Whether the menu shows the page.
  bool menudeMi(Sayfa s) const {
    return panel() &&
           panel()->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s));
  }

  // Opens the page as its menu key does; its body once it is the panel's.
  QWidget *ac(Sayfa s) {
    panel::panelSayfasi().ayarla(s);
    Panel *p = panel();
    if (!p) return nullptr;
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    if (!QTest::qWaitFor(
            [p, &anahtar] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
            kBekle))
      return nullptr;
    return p->sayfaGovdesi();
  }

  // The widget of type T in the page's body (the body itself too).
  template <typename T>
  static T *bul(QWidget *govde) {
    return bulunan<T>(govde);
  }

  QStringList hataliCevaplar() { return ::hataliCevaplar(ortam); }

  // The bodies of the calls of one procedure since the last clean-up.
  QList<Json> cagrilar(const QString &yordam) {
    QList<Json> l;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QStringLiteral("/rpc/") + yordam))
        l << i.value("govde", Json());
    return l;
  }

  // For cleanup(): the screens gone and signed out.
  void kapat() {
    kok.reset();
    ortam.cikis();
  }
};

}  // namespace stok_ekip_yolu
