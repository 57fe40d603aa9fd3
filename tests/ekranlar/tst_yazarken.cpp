// Forms a person types in, over the demo's stand-in: each letter is typed
// into whatever has the keyboard focus, as a keyboard would, and the form
// answers it (suggestions, a search, the state of its main key) without being
// built again. After the letters the field is the same widget in the same
// place, still has the focus and holds every letter, and the widgets beside
// it are the same ones; only the part that follows the typing (a list of
// suggestions or results) may be drawn anew.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "../yollar/yol_ortami.h"
#include "havuz/paket_formu.h"
#include "isletme_ayar/sirket_cihazlari.h"
#include "merkez/merkez_odemeler.h"
#include "merkez/merkez_reklamlari.h"
#include "merkez/merkez_sube_kapat.h"
#include "ortak/kasa/kasa_alim.h"
#include "ortak/kasa/kasa_iade.h"
#include "ortak/kasa/kasa_iade_kasada.h"
#include "sayfalar/sayfa_govdesi.h"
#include "stok/depo_terminalleri.h"

namespace {

QString alanMetni(const QWidget *w) {
  if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
  if (auto *e = qobject_cast<const QTextEdit *>(w)) return e->toPlainText();
  if (auto *e = qobject_cast<const QPlainTextEdit *>(w)) return e->toPlainText();
  return {};
}

// Where `w` lies, by names, for the failure's message.
QString yer(const QWidget *w, const QWidget *kok) {
  QStringList l;
  for (const QWidget *u = w; u && u != kok; u = u->parentWidget())
    l.prepend(u->objectName().isEmpty() ? QString::fromLatin1(u->metaObject()->className())
                                        : u->objectName());
  return l.join(u'/');
}

// The button of `f` named `ad` that is shown and can be pressed.
QAbstractButton *tus(QWidget *f, const QString &ad) {
  for (auto *b : f->findChildren<QAbstractButton *>(ad))
    if (b->isVisibleTo(f->window()) && b->isEnabled()) return b;
  return nullptr;
}

}  // namespace

class TstYazarken : public YolTesti {
  Q_OBJECT

  // The form of row `form` in `kap`, ready to be typed in: its reads
  // answered and the state reached in which the field is offered.
  QWidget *formuKur(const QString &form, QWidget *kap) {
    using namespace kasa_alim::detail;
    QWidget *f = nullptr;
    if (form == QLatin1String("gecmistenIade")) {
      f = new kasa_iade::GecmistenIade(
          QStringLiteral("DEMO01"), [] {}, kap);
    } else if (form == QLatin1String("iadePenceresi")) {
      // A delivered order whose lines the backend gives; "Değiştir…" opens
      // the search for what is given instead.
      Json paket = Json::object();
      paket["_anahtar"] = "-Dp005";
      f = new kasa_iade::detail::IadePenceresi(
          QStringLiteral("DEMO01"), paket, [](bool) {}, false, kap);
    } else if (form == QLatin1String("kasadaIade")) {
      f = new kasa_iade::detail::KasadaIade(QStringLiteral("DEMO01"), QStringLiteral("Demo Restoran"), kap);
    } else if (form == QLatin1String("kuryeAlimi")) {
      f = new KuryeAlimi(QStringLiteral("DEMO01"), alimTurleri(), std::nullopt, std::nullopt, kap);
    } else if (form == QLatin1String("firmadanAlim")) {
      f = new FirmadanAlim(QStringLiteral("DEMO01"), kap);
    } else if (form == QLatin1String("sirketCihazlari")) {
      f = new SirketCihazlariKutusu(QStringLiteral("DEMO01"), QStringLiteral("garson"), kap);
    } else if (form == QLatin1String("depoTerminalleri")) {
      f = new DepoTerminalleri(QStringLiteral("DEMO02"), kap);
    } else if (form == QLatin1String("yeniPaket")) {
      YeniPaketFormu::Girdi g;
      g.kod = QStringLiteral("DEMO01");
      f = new YeniPaketFormu(std::move(g), kap);
    } else if (form == QLatin1String("merkezReklamlari")) {
      f = new MerkezReklamlari(kap);
    } else if (form == QLatin1String("subeKapat")) {
      f = new MerkezSubeKapat(kap);
    } else if (form == QLatin1String("merkezOdemeler")) {
      f = new MerkezOdemeler(kap);
    }
    if (!f) return nullptr;
    // A dialog of its own (the warehouse terminals) opens as its window.
    if (f->isWindow())
      f->show();
    else
      kap->layout()->addWidget(f);
    if (!bekleYanitlar(kBekle)) return nullptr;
    if (form == QLatin1String("iadePenceresi")) {
      QAbstractButton *d = nullptr;
      if (!bekleKosul([&] { return (d = tus(f, QStringLiteral("degistir"))) != nullptr; }, kBekle))
        return nullptr;
      d->click();
      QCoreApplication::processEvents();
    } else if (form == QLatin1String("subeKapat")) {
      // A branch chosen and its records marked as kept: the password asked.
      QAbstractButton *sec = nullptr;
      if (!bekleKosul([&] { return (sec = tus(f, QStringLiteral("sec"))) != nullptr; }, kBekle))
        return nullptr;
      sec->click();
      QCheckBox *tik = nullptr;
      if (!bekleKosul([&] { return (tik = gorunen<QCheckBox>(f, QStringLiteral("kaydettim"))) != nullptr; },
                      kBekle))
        return nullptr;
      // The tick redraws the box after the click: the new one stands checked.
      const QPointer<QCheckBox> eski(tik);
      tik->click();
      if (!bekleKosul(
              [&] {
                auto *y = gorunen<QCheckBox>(f, QStringLiteral("kaydettim"));
                return y && y != eski && y->isChecked();
              },
              kBekle))
        return nullptr;
    }
    return f;
  }

 private Q_SLOTS:
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    ortam.kur();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void yazarkenFormKalir_data() {
    // The demo account the form belongs to.
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("metin");
    // The part drawn anew as the text changes; empty when none is.
    QTest::addColumn<QString>("degisen");
    // The procedure a search asks with the typed text; empty when none.
    QTest::addColumn<QString>("arama");
    QTest::newRow("geçmişten iade arama") << "restoran"
                                          << "gecmistenIade"
                                          << "gecmisAra"
                                          << "Selin"
                                          << "gecmisListeYeri"
                                          << "paket_gecmisi_sayfa";
    QTest::newRow("iade penceresi yerine verilen") << "restoran"
                                                   << "iadePenceresi"
                                                   << "urunAra"
                                                   << "Ayr"
                                                   << "oneriYeri" << QString();
    QTest::newRow("kasada iade ürün adı") << "restoran"
                                          << "kasadaIade"
                                          << "iadeGirdi"
                                          << "Lah"
                                          << "eslesenYeri" << QString();
    QTest::newRow("kurye alımı ürün") << "restoran"
                                      << "kuryeAlimi"
                                      << "urun"
                                      << "2 koli su" << QString() << QString();
    QTest::newRow("kurye alımı adres") << "restoran"
                                       << "kuryeAlimi"
                                       << "adres"
                                       << "Moda Cd. 12" << QString() << QString();
    QTest::newRow("firmadan alım adres") << "restoran"
                                         << "firmadanAlim"
                                         << "adres"
                                         << "Sanayi Sk. 4" << QString() << QString();
    QTest::newRow("firmadan alım liste") << "restoran"
                                         << "firmadanAlim"
                                         << "liste"
                                         << "10 kg un" << QString() << QString();
    QTest::newRow("şirket cihazı adı") << "restoran"
                                       << "sirketCihazlari"
                                       << "sirketCihazAdi"
                                       << "Salon tableti" << QString() << QString();
    QTest::newRow("yeni paket platformu") << "restoran"
                                          << "yeniPaket"
                                          << "platform"
                                          << "Getir" << QString() << QString();
    QTest::newRow("depo terminali adı") << "market"
                                        << "depoTerminalleri"
                                        << "terminalAdi"
                                        << "Depo 2" << QString() << QString();
    QTest::newRow("reklam başlığı") << "merkez"
                                    << "merkezReklamlari"
                                    << "baslik"
                                    << "Yaz indirimi" << QString() << QString();
    QTest::newRow("reklam metni") << "merkez"
                                  << "merkezReklamlari"
                                  << "metin"
                                  << "Her cuma" << QString() << QString();
    QTest::newRow("şubeye yüklenecek tutar") << "merkez"
                                             << "merkezOdemeler"
                                             << "tutar:DEMO01"
                                             << "250" << QString() << QString();
    QTest::newRow("şube kapatma şifresi") << "merkez"
                                          << "subeKapat"
                                          << "sifre"
                                          << "merkez1234" << QString() << QString();
  }
  void yazarkenFormKalir() {
    QFETCH(QString, hesap);
    QFETCH(QString, form);
    QFETCH(QString, alan);
    QFETCH(QString, metin);
    QFETCH(QString, degisen);
    QFETCH(QString, arama);
    if (hesap == QLatin1String("merkez"))
      hesabaGir(QStringLiteral("merkez@velnora.test"), QStringLiteral("merkez1234"));
    else if (hesap == QLatin1String("market"))
      hesabaGir(QStringLiteral("market@velnora.test"), QStringLiteral("market1234"));
    else
      hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    if (QTest::currentTestFailed()) return;
    QVERIFY(bekleYanitlar(kBekle));
    ortam.arka().istekleriTemizle();
    QWidget kap;
    kap.setObjectName(QStringLiteral("kap"));
    new QVBoxLayout(&kap);
    kap.resize(720, 860);
    kap.show();
    QWidget *f = formuKur(form, &kap);
    QVERIFY2(f, "form hazır değil");
    QWidget *a = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((a = gorunen<QWidget>(f, alan)), kBekle);
    QWidget *pencere = f->window();
    pencere->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pencere));
    a->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), a, kBekle);
    QCOMPARE(alanMetni(a), QString());

    // Every shown widget of the form beside the field and outside the part
    // that follows the typing, with the field's own place.
    QWidget *const yeri = a->parentWidget();
    QWidget *const parca = degisen.isEmpty() ? nullptr : f->findChild<QWidget *>(degisen);
    QList<QPointer<QWidget>> kardesler;
    for (QWidget *w : f->findChildren<QWidget *>()) {
      if (w == a || a->isAncestorOf(w) || !w->isVisibleTo(f)) continue;
      if (parca && (w == parca || parca->isAncestorOf(w))) continue;
      kardesler << w;
    }
    QVERIFY(!kardesler.isEmpty());

    for (const QChar c : metin) {
      QWidget *odak = QApplication::focusWidget();
      QVERIFY2(odak, "odak kayboldu");
      QTest::keyClicks(odak, QString(c));
      // A redraw asked for by the letter runs before the next one.
      QCoreApplication::processEvents();
    }
    if (!arama.isEmpty())
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (const Json &i : cagrilar(arama))
              if (i.value("govde", Json()).dump().find(metin.toStdString()) != std::string::npos) return true;
            return false;
          }(),
          kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(alanMetni(a), metin);
    QCOMPARE(QApplication::focusWidget(), a);
    QVERIFY2(a->parentWidget() == yeri, "alan başka bir kutuya taşındı: form yeniden kuruldu");
    QStringList giden;
    for (const QPointer<QWidget> &w : std::as_const(kardesler))
      if (!w || !f->isAncestorOf(w) || !w->isVisibleTo(f))
        giden << (w ? yer(w, f) : QStringLiteral("<silindi>"));
    QVERIFY2(giden.isEmpty(), qPrintable(QStringLiteral("yeniden kurulan: ") + giden.mid(0, 8).join(u", ")));
    QVERIFY(cevaplarTemiz(qPrintable(form)));
  }
};

QTEST_MAIN(TstYazarken)
#include "tst_yazarken.moc"
