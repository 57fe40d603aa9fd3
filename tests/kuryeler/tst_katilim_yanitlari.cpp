// The answers to a courier's join request on the couriers page, pressed in
// the applicant's profile as a manager would: taking him on insured or for a
// limited time writes him into the couriers and clears the request (insured
// also sets his employment), a rejection asked first and confirmed clears the
// request only, a rejection called off changes nothing; blocking him asks
// for a reason and blocks with it trimmed, and one shorter than 3 characters
// or a dialog called off blocks nobody.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "bekle.h"
#include "diyalog.h"
#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "kuryeler/katilim_talepleri.h"
#include "kuryeler/kurye_detay.h"
#include "kuryeler/kuryeler_sayfasi.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "oturumlu_ortam.h"
#include "zemvar/kalici_durum.h"

namespace {

// What the test server starts from: one user, firm K1 with courier 5571 and applicant 5575, and a
// fixed reply for each procedure. The tests look for results in two places: changes to couriers
// and requests are read from the tree, while employment and blocking are read from the recorded
// calls, because their replies are the same whatever is sent.
Json senaryo() {
  return Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000d2", "email": "katilim@t.test", "sifre": "sifre123"}],
    "agac": {
      "firmalar": {"K1": {
        "firmaAdi": "Köşe Büfe",
        "kuryeler": {"5571": {"adSoyad": "Deniz", "telefon": "0532 000 00 71"}},
        "katilimTalepleri": {"5575": {"adSoyad": "Hale Kaya", "telefon": "0532 000 00 75"}}
      }}
    },
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran", "kurye": true}},
      "kurye_mesai_durumu": {"cevap": {"kuryeFirmasi": false}},
      "kurye_istihdam_oku": {"cevap": {"tur": "sigortali"}},
      "kurye_istihdam_ayarla": {"cevap": {"tur": "sigortali"}},
      "hakedis_ozeti": {"cevap": {}},
      "hakedis_araligi": {"cevap": {}},
      "eski_kuryeler": {"cevap": []},
      "kurye_performanslari": {"cevap": []},
      "kurye_programi_var_mi": {"cevap": false},
      "firma_istekleri": {"cevap": []},
      "firma_kurye_istihdamlari": {"cevap": {}},
      "kurye_firmasi_durumu": {"cevap": {"kuryeler": []}},
      "takip_ve_kanit_ayarlari": {"cevap": {}},
      "firma_kurye_engelle": {"bos": true}
    }
  })");
}

}  // namespace

// Qt Test runs initTestCase once, but init and cleanup around every data row. That matters because
// an accepted or rejected request is gone from the tree, while the next row again waits for
// exactly one.
class KatilimYanitlariTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(senaryo(), QStringLiteral("katilim@t.test"));
    // Set before any test builds a page, so that no page is made without the local tile address.
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    bekle(KaliciDurum::baslat());
  }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    // The chosen courier is reached through a free function and outlives the page. Without this
    // reset the limited-time row would leave 5575 chosen, and the rejection rows after it, which
    // expect nobody chosen, would fail.
    kuryeler::seciliKurye().ayarla(std::nullopt);
    ortam_.bitir();
  }

  // Empty texts carry meaning: no onay means no question is awaited, no istihdam means
  // kurye_istihdam_ayarla must not be called at all, and no mesaj means the request stays, so
  // there is no deletion to wait for.
  void yanitlar_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("onay");  // the rejection question's answer, if one is asked
    QTest::addColumn<bool>("kuryeOldu");
    QTest::addColumn<bool>("talepSilindi");
    QTest::addColumn<QString>("istihdam");  // the employment sent, if any
    QTest::addColumn<bool>("detayaGecer");  // the limited-time hire opens his page
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("sigortalı") << "sigortali" << QString() << true << true << "sigortali" << false
                               << "Hale Kaya sigortalı olarak işe alındı.";
    QTest::newRow("süreli") << "sureli" << QString() << true << true << QString() << true
                            << "Hale Kaya süreli çalışmak üzere alındı; mesai programını girin.";
    QTest::newRow("reddet") << "reddet"
                            << "evet" << false << true << QString() << false << "Talep reddedildi.";
    QTest::newRow("reddetmekten vazgeç") << "reddet"
                                         << "vazgec" << false << false << QString() << false << QString();
  }
  void yanitlar() {
    QFETCH(QString, dugme);
    QFETCH(QString, onay);
    QFETCH(bool, kuryeOldu);
    QFETCH(bool, talepSilindi);
    QFETCH(QString, istihdam);
    QFETCH(bool, detayaGecer);
    QFETCH(QString, mesaj);

    KuryelerBolumu b(Isletme(QStringLiteral("K1"), QStringLiteral("Köşe Büfe")));
    b.resize(1000, 800);
    b.show();
    // The list is looked up anew on each poll, since it may not exist until the page has loaded
    // its data.
    QTRY_VERIFY_WITH_TIMEOUT(
        b.findChild<KatilimTalepleri *>() && b.findChild<KatilimTalepleri *>()->talepler().size() == 1,
        60000);
    auto *kt = b.findChild<KatilimTalepleri *>();
    // The request can be in the list's data before its row is drawn, and the click below needs the
    // row.
    QTRY_VERIFY_WITH_TIMEOUT(kt->isVisible() && kt->findChild<QWidget *>(QStringLiteral("talepSatiri")),
                             60000);

    // Both dialog handlers are set up before the click, so that they are already in place when the
    // dialogs open. soru stays null for the hiring rows, which ask nothing.
    std::unique_ptr<DiyalogBekcisi> soru;
    if (!onay.isEmpty()) soru = onayla(onay.toLatin1().constData());
    const auto profil = diyalogda(QStringLiteral("basvuruProfili"), [dugme](QDialog *d) {
      const auto l = d->findChildren<QPushButton *>(dugme);
      // A missing button is not pressed and does not crash the test; the waits further down fail
      // instead.
      if (!l.isEmpty()) l.first()->click();
    });
    QTest::mouseClick(kt->findChild<QWidget *>(QStringLiteral("talepSatiri")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(profil->yapildi(), 60000);
    if (soru) QTRY_VERIFY_WITH_TIMEOUT(soru->yapildi(), 60000);

    // Waiting for the request to leave the tree comes first, as the answer reaches the server some
    // time after the click. For the limited-time row the text only turns this wait on; it is not
    // compared, because the page moves on to the courier's details.
    if (!mesaj.isEmpty()) {
      // the answer's message stands over the list until the list changes
      QTRY_VERIFY_WITH_TIMEOUT(
          !ortam_.arka().agac(QStringLiteral("firmalar/K1/katilimTalepleri/5575")).is_object(), 60000);
      if (!detayaGecer) {
        // Finds the list and its label again on every poll, giving null while either is absent, so
        // no pointer is kept to a widget that a redraw may have replaced.
        auto m = [&]() -> QLabel * {
          auto *k = b.findChild<KatilimTalepleri *>();
          return k ? k->findChild<QLabel *>(QStringLiteral("talepMesaji")) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(m() && m()->text() == mesaj, 60000);
      }
    }
    // The applicant keeps his key: 5575 moves from katilimTalepleri to kuryeler, with his name
    // copied along.
    const Json kurye = ortam_.arka().agac(QStringLiteral("firmalar/K1/kuryeler/5575"));
    QCOMPARE(kurye.is_object(), kuryeOldu);
    if (kuryeOldu) QCOMPARE(kurye["adSoyad"], Json("Hale Kaya"));
    QCOMPARE(!ortam_.arka().agac(QStringLiteral("firmalar/K1/katilimTalepleri/5575")).is_object(),
             talepSilindi);
    // Hiring also writes the firm's code into the applicant's own record, outside the firm's
    // branch.
    if (kuryeOldu) QCOMPARE(ortam_.arka().agac(QStringLiteral("basvurular/5575/firmaKodu")), Json("K1"));
    const Json ayar = ortam_.cagrilar(QStringLiteral("kurye_istihdam_ayarla"));
    if (istihdam.isEmpty()) {
      QCOMPARE(ayar.size(), size_t(0));
    } else {
      // Exactly one call: a second one would mean the employment was sent twice. The size check
      // also guards the index on the next line.
      QCOMPARE(ayar.size(), size_t(1));
      QCOMPARE(ayar[0]["govde"], (Json{{"sahip", "K1"}, {"tel", "5575"}, {"tur", json::ss(istihdam)}}));
    }
    if (detayaGecer) {
      QCOMPARE(kuryeler::seciliKurye().deger(),
               std::optional(SeciliKurye{true, QStringLiteral("5575"), QStringLiteral("ana")}));
      // The choice is compared at once, but the details page may be built later, so it is waited
      // for. The cast gives null while another page is shown.
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<KuryeDetaySayfasi *>(b.icerik()), 60000);
    } else {
      QCOMPARE(kuryeler::seciliKurye().deger(), std::nullopt);
    }
  }

  // The reason is trimmed before its length is counted: six spaces come to 0 characters and are
  // refused like "ab" with 2, while "  Kaba davrandı  " leaves 13 and passes. The last row has a
  // long enough reason, so only the cancel button can explain why nobody is blocked.
  void engelleme_data() {
    QTest::addColumn<QString>("sebep");
    QTest::addColumn<QString>("dugme");  // the block dialog's button
    QTest::addColumn<bool>("engellendi");
    QTest::newRow("iki karakter") << "ab"
                                  << "engelle" << false;
    QTest::newRow("yalnız boşluk") << "      "
                                   << "engelle" << false;
    QTest::newRow("geçerli") << "  Kaba davrandı  "
                             << "engelle" << true;
    QTest::newRow("vazgeç") << "Yeterince uzun sebep"
                            << "vazgec" << false;
  }
  void engelleme() {
    QFETCH(QString, sebep);
    QFETCH(QString, dugme);
    QFETCH(bool, engellendi);

    KuryelerBolumu b(Isletme(QStringLiteral("K1"), QStringLiteral("Köşe Büfe")));
    b.resize(1000, 800);
    b.show();
    QTRY_VERIFY_WITH_TIMEOUT(
        b.findChild<KatilimTalepleri *>() &&
            b.findChild<KatilimTalepleri *>()->findChild<QWidget *>(QStringLiteral("talepSatiri")),
        60000);
    auto *kt = b.findChild<KatilimTalepleri *>();

    // Becomes null by itself if the dialog is deleted, so the checks below can tell a deleted
    // dialog from an open one. It is declared before the handler that writes to it by reference,
    // and so outlives that handler.
    QPointer<QDialog> profilDiyalogu;
    const auto profil = diyalogda(QStringLiteral("basvuruProfili"), [&profilDiyalogu](QDialog *d) {
      profilDiyalogu = d;
      d->findChildren<QPushButton *>(QStringLiteral("engelle")).first()->click();
    });
    // This dialog opens from the button pressed in the profile's handler, so its own handler must
    // also be in place before the row is clicked. Waiting for this one alone therefore covers both
    // steps.
    const auto engel = diyalogda(QStringLiteral("kuryeEngelle"), [sebep, dugme](QDialog *d) {
      d->findChild<QLineEdit *>(QStringLiteral("sebep"))->setText(sebep);
      d->findChild<QPushButton *>(dugme)->click();
    });
    QTest::mouseClick(kt->findChild<QWidget *>(QStringLiteral("talepSatiri")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(engel->yapildi(), 60000);
    // A block closes the profile; otherwise it stays for another answer.
    if (engellendi) {
      // Deleted and merely hidden both count as closed.
      QTRY_VERIFY_WITH_TIMEOUT(!profilDiyalogu || !profilDiyalogu->isVisible(), 60000);
      const Json c = ortam_.cagrilar(QStringLiteral("firma_kurye_engelle"));
      QCOMPARE(c.size(), size_t(1));
      // The reason arrives trimmed, and gun is sent as an explicit null rather than left out.
      QCOMPARE(c[0]["govde"],
               destek::j(R"({"sahip": "K1", "t": "5575", "sebep": "Kaba davrandı", "gun": null})"));
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(profilDiyalogu && profilDiyalogu->isVisible(), 60000);
      QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_kurye_engelle")).size(), size_t(0));
      // The profile is still open in these rows, so the test closes it before the page goes out of
      // scope.
      profilDiyalogu->reject();
    }
  }
};

QTEST_MAIN(KatilimYanitlariTesti)
#include "tst_katilim_yanitlari.moc"
