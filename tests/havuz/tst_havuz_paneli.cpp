// The main panel's side of the pool: the pool entry's badge turns to a
// warning once a ready package without a courier waits past its threshold,
// and every reserved list goes through the reminders first.
#include <QApplication>
#include <QDateTime>
#include <QtTest>
#include <memory>

#include "ekranlar/ana_panel.h"
#include "havuz/rezerve.h"
#include "kurallar/gecikme.h"
#include "oturumlu_ortam.h"
#include "servis/bildirim.h"
#include "zemvar/agac.h"

using destek::j;

namespace {

Json panelHavuzSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "panel@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F7": {"havuz": {"h1": {"zaman": 1000, "durum": "hazirlaniyor", "adisyonNo": "H-1"}}}}},
    "rpc": {"isletme_profilim": {"cevap": {"profil": "restoran", "gecikme": {"hazir": 8}}}}})");
}

}  // namespace

class TstHavuzPaneli : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  QStringList bildirimler_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(panelHavuzSenaryosu(), QStringLiteral("panel@t.test"));
    Bildirim::gostericiAyarla(
        [this](quint32, const QString &baslik, const QString &metin) {
          bildirimler_ << baslik + QStringLiteral(": ") + metin;
          return true;
        },
        [] { return true; });
  }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    gecikme::gecikmeEsikleriniAyarla(nullptr);
    ortam_.bitir();
  }

  // The profile's threshold (8 minutes) decides: 7 minutes waiting is no
  // warning, 9 minutes is; a package with a courier never is.
  void gecikmeIsareti() {
    Panel p(Isletme(QStringLiteral("F7"), QStringLiteral("Yedi")));
    QTRY_VERIFY(p._sayi(Sayfa::havuz).has_value() && gecikme::esikler().hazir == 8);
    QVERIFY(!p._sayi(Sayfa::havuz)->uyari);
    QVERIFY(ortam_.kanallarKatildi());
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    Json adim = Json::object();
    adim["firmalar/F7/havuz/h2"] =
        Json{{"zaman", 1000}, {"durum", "hazir"}, {"hazirZamani", simdi - 7 * 60000}};
    bekle(Agac::yaz(adim));
    QTRY_COMPARE(p._sayi(Sayfa::havuz)->sayi, 2);
    QVERIFY(!p._sayi(Sayfa::havuz)->uyari);
    adim = Json::object();
    adim["firmalar/F7/havuz/h2/hazirZamani"] = simdi - 9 * 60000;
    bekle(Agac::yaz(adim));
    QTRY_VERIFY(p._sayi(Sayfa::havuz)->uyari);
  }

  // A reserved package 2 minutes before its exit: both reminders at once,
  // once for the whole run.
  void rezerveHatirlatma() {
    bildirimler_.clear();
    auto panel = std::make_unique<Panel>(Isletme(QStringLiteral("F7"), QStringLiteral("Yedi")));
    Panel &p = *panel;
    QTRY_VERIFY(p._sayi(Sayfa::rezerve).has_value());
    QVERIFY(ortam_.kanallarKatildi());
    Json adim = Json::object();
    adim["firmalar/F7/havuz/r1"] =
        Json{{"zaman", 1000},
             {"durum", "beklemede"},
             {"adisyonNo", "R-1"},
             {"rezerveZamani", QDateTime::currentMSecsSinceEpoch() + 2 * 60000 - 1000}};
    bekle(Agac::yaz(adim));
    const QString m =
        QStringLiteral("Rezerve Paket Hatırlatıcı: Adisyon R-1 için çıkış vaktine 2 dakika kaldı!");
    QTRY_COMPARE(bildirimler_, (QStringList{m, m}));
    // A later list that still holds it (with one more package, 60 minutes
    // out) gives nothing more.
    adim = Json::object();
    adim["firmalar/F7/havuz/r2"] = Json{{"zaman", 1000},
                                        {"durum", "beklemede"},
                                        {"adisyonNo", "R-2"},
                                        {"rezerveZamani", QDateTime::currentMSecsSinceEpoch() + 60 * 60000}};
    bekle(Agac::yaz(adim));
    QTRY_COMPARE(p._sayi(Sayfa::rezerve)->sayi, 2);
    QVERIFY(bekleSiradakiler());
    QCOMPARE(bildirimler_.size(), 2);

    // The reserved-packages page opened now shows none of the panel's
    // reminders; a package of its own near its exit comes first.
    QWidget sayfa;
    int cizim = 0;
    RezerveSayfasiDurumu d(QStringLiteral("F7"), &sayfa, [&cizim] { ++cizim; });
    QTRY_VERIFY(d.paketler && d.paketler->size() == 2);
    QVERIFY(d.mesajlar.isEmpty());
    // The memory is the program's: with the panel still listening, whichever
    // of the two hears the list first would take the reminder.
    panel.reset();
    adim = Json::object();
    adim["firmalar/F7/havuz/r3"] = Json{{"zaman", 1000},
                                        {"durum", "beklemede"},
                                        {"adisyonNo", "R-3"},
                                        {"rezerveZamani", QDateTime::currentMSecsSinceEpoch() + 20 * 60000}};
    bekle(Agac::yaz(adim));
    QTRY_COMPARE(d.mesajlar,
                 (QStringList{QStringLiteral("Adisyon R-3 için çıkış vaktine 20 dakika kaldı!")}));
    QVERIFY(cizim >= 2);
  }
};

QTEST_MAIN(TstHavuzPaneli)
#include "tst_havuz_paneli.moc"
