// What every road shares: the demo's stand-in, the program signed in to it
// through its own sign-in screen, a page opened as the menu opens it, and the
// stand-in's error answers of the road.
#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <type_traits>

#include "baslangic_ortami.h"
#include "bekle.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

// Reads under the sanitizers on a loaded machine took tens of seconds.
inline constexpr int kBekle = 90000;

// Every answer of 400 or above since the last clean-up, one line each.
inline QStringList hataliCevaplar(BaslangicOrtami &ortam) {
  QStringList l;
  for (const Json &i : ortam.arka().istekler())
    if (i.value("durum", 0) >= 400)
      l << json::metin(i.value("yol", Json())) + QStringLiteral(" → ") + QString::number(i.value("durum", 0));
  return l;
}

// A seed's day as the stand-in gives it: a day key, or {"$gun": N}, the day
// N days from today in Turkey time.
inline QString tohumGunu(const Json &g) {
  if (g.is_object() && g.contains("$gun"))
    return QDateTime::currentDateTimeUtc()
        .toOffsetFromUtc(3 * 3600)
        .date()
        .addDays(static_cast<qint64>(json::gercek(g["$gun"])))
        .toString(Qt::ISODate);
  return json::metin(g);
}

// The shown child of `kok` named `ad`: a redrawn box leaves its old widgets
// to be deleted later, hidden.
template <class T = QWidget>
T *gorunen(QWidget *kok, const QString &ad) {
  if (!kok) return nullptr;
  for (T *w : kok->findChildren<T *>(ad))
    if (w->isVisible()) return w;
  return nullptr;
}

// The button of `w` named `ad` that is on screen and can be pressed.
inline QPushButton *gorunenDugme(QWidget *w, const QString &ad) {
  if (!w) return nullptr;
  for (auto *b : w->findChildren<QPushButton *>(ad))
    if (b->isVisibleTo(w->window()) && b->isEnabled()) return b;
  return nullptr;
}

// The page `T` of the panel's body: the body itself or a part of it.
template <typename T>
T *bulunan(QWidget *govde) {
  if (!govde) return nullptr;
  if (auto *t = qobject_cast<T *>(govde)) return t;
  return govde->findChild<T *>();
}

// Types `metin` into `w` key by key, as a keyboard would, Turkish letters
// included (QTest's key clicks know only ASCII).
inline void yaz(QWidget *w, const QString &metin) {
  for (const QChar c : metin) {
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &bas);
    QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &birak);
  }
}

// The courier assignment dialog, when it is open.
inline QDialog *atamaDiyalogu() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w);
        d && d->objectName() == QLatin1String("kuryeAtamaDiyalogu") && d->isVisible())
      return d;
  return nullptr;
}

class YolTesti : public QObject {
 protected:
  explicit YolTesti(int genislik = 1400) : genislik_(genislik) {}

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  // The settings page built anew (another page first, so that its boxes read
  // again) with its tab "sekme:<sekme>" pressed; null when either does not come.
  AyarlarSayfasi *ayarlarSekmesiniAc(const QString &sekme) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    QPointer<QWidget> eski = p->sayfaGovdesi();
    if (qobject_cast<AyarlarSayfasi *>(eski.data())) {
      panel::panelSayfasi().ayarla(Sayfa::gecmis);
      if (!bekleKosul([&] { return eski.isNull(); }, kBekle)) return nullptr;
    }
    panel::panelSayfasi().ayarla(Sayfa::ayarlar);
    AyarlarSayfasi *a = nullptr;
    if (!bekleKosul([&] { return (a = qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi())) != nullptr; },
                    kBekle))
      return nullptr;
    auto *d = a->findChild<QPushButton *>(QStringLiteral("sekme:") + sekme);
    if (!d || !tikla(d)) return nullptr;
    return a;
  }

  // A new program signed in through the sign-in screen; the test fails
  // unless the panel comes up.
  void girisYap(const QString &email = QStringLiteral("demo@velnora.test"),
                const QString &parola = QStringLiteral("demo1234")) {
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(genislik_, 900);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kBekle);
    auto *g = kok_->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    QVERIFY(kimlik && sifre);
    kimlik->setText(email);
    sifre->setText(parola);
    QTest::keyClick(sifre, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(), kBekle);
  }

  // Signed in as `email`, anew only when another account was signed in.
  void hesabaGir(const QString &email, const QString &parola) {
    if (kok_ && panelBul() && hesap_ == email) return;
    kok_.reset();
    ortam.cikis();
    girisYap(email, parola);
    if (QTest::currentTestFailed()) return;
    hesap_ = email;
  }

  // Page `s` opened from the panel, once its body is the page's.
  QWidget *sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    if (!bekleKosul([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; }, kBekle))
      return nullptr;
    return p->sayfaGovdesi();
  }

  // Opens the headquarters tab `sekme` from the headquarters menu.
  bool merkezSekmesiAc(const QString &sekme) {
    Panel *p = panelBul();
    if (!p) return false;
    QPushButton *b = nullptr;
    if (!bekleKosul(
            [&] { return (b = p->solSutun()->findChild<QPushButton *>(QStringLiteral("sekme:") + sekme)); },
            kBekle))
      return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return bekleKosul(
        [&] {
          return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == QStringLiteral("merkez-") + sekme;
        },
        kBekle);
  }

  QStringList hataliCevaplar() { return ::hataliCevaplar(ortam); }

  // The recorded requests that called procedure `ad`.
  QList<Json> cagrilar(const QString &ad) {
    QList<Json> l;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QStringLiteral("/rpc/") + ad)) l << i;
    return l;
  }

  // Fails the test with every answer of 400 or above so far.
  bool cevaplarTemiz(const char *nerede) {
    bool temiz = true;
    for (const Json &i : ortam.arka().istekler()) {
      if (i.value("durum", 0) < 400) continue;
      qWarning("%s: %s %s → %d", nerede, qPrintable(json::metin(i.value("yontem", Json()))),
               qPrintable(json::metin(i.value("yol", Json()))), i.value("durum", 0));
      temiz = false;
    }
    return temiz;
  }

  // The visible widget of `kok` named `ad` (whose text is `metin` when given).
  template <typename T = QWidget>
  static T *bul(QWidget *kok, const char *ad, const QString &metin = {}) {
    if (!kok) return nullptr;
    for (T *w : kok->findChildren<T *>(QLatin1String(ad))) {
      if (!w->isVisibleTo(kok->window())) continue;
      if constexpr (std::is_base_of_v<QLabel, T>)
        if (!metin.isEmpty() && w->text() != metin) continue;
      return w;
    }
    return nullptr;
  }
  // Every page of the signed-in account's menu opens with no answer of 400
  // or above (for the accounts whose other pages no road of their own opens).
  void menudekiSayfalarHatasizAcilir() {
    Panel *p = panelBul();
    QVERIFY(p);
    QList<Sayfa> sayfalar;
    for (Sayfa s : panel::tumSayfalar())
      if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s))) sayfalar << s;
    QVERIFY2(sayfalar.size() >= 5, "menüde beklenen sayfalar yok");
    QStringList hatali;
    for (Sayfa s : std::as_const(sayfalar)) {
      QVERIFY(bekleYanitlar(kBekle));
      ortam.arka().istekleriTemizle();
      sayfaAc(s);
      QVERIFY(bekleYanitlar(kBekle));
      for (const QString &e : hataliCevaplar()) hatali << sayfaAdi(s) + QStringLiteral(": ") + e;
    }
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(u'\n')));
  }

  // The visible dialog named `ad` among the top-level windows.
  static QDialog *acikDiyalog(const QString &ad) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
    return nullptr;
  }

 private:
  int genislik_;
  QString hesap_;  // the account hesabaGir signed in
};
