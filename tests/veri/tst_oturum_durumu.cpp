/*
 * Checks what OturumDurumu::denetle() decides for a signed-in account: a business or an
 * institution to open, a wait for device approval, a refusal text, or an exception when a read
 * fails. One shared scenario holds the accounts and records, and tests replace single answers or
 * make single requests fail. The remembered business and the pool code are kept outside the
 * returned object, so tests set them before the check and compare or clear them afterwards. A
 * replaced answer or a planned failure has to be in place before denetle() runs, and nearly all
 * tests sign in first.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "oturumlu_ortam.h"
#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/havuz.h"
#include "veri/oturum_durumu.h"

using namespace destek;

namespace {

// All accounts share one password, so tests can sign in with the mail address alone. The app
// argument becomes app_metadata, which is empty unless a test account needs a mark there.
Json kullanici(const char *id, const char *eposta, Json app = Json::object()) {
  Json k = Json::object();
  k["id"] = id;
  k["email"] = eposta;
  k["sifre"] = "sifre123";
  k["app_metadata"] = std::move(app);
  return k;
}

// The codes of each owner are numbered so that the records to be skipped or passed over come
// first. For u-a these are a headquarters record, a deleted one and a branch, and only then the
// main business; taking simply the first record would fail. Accounts such as u-mudur have no
// application on purpose.
Json oturumDurumuSenaryosu() {
  Json s = j(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "agac": {
      "basvurular": {
        "b-a": {"uid": "u-a", "rol": "patron", "onayDurumu": "onaylandi"},
        "b-b": {"uid": "u-b", "rol": "patron", "onayDurumu": "onaylandi"},
        "b-c": {"uid": "u-c", "rol": "patron", "onayDurumu": "onaylandi"},
        "b-bek": {"uid": "u-bek", "rol": "patron", "firmaKodu": "BEK1"},
        "b-red": {"uid": "u-red", "rol": "patron", "onayDurumu": "reddedildi", "firmaKodu": "RED1"},
        "b-bos": {"uid": "u-bos", "rol": "patron", "onayDurumu": "  ", "firmaKodu": "BOS1"},
        "b-kurye": {"uid": "u-kurye", "onayDurumu": "onaylandi"},
        "b-admin": {"uid": "u-admin", "rol": "kurye", "onayDurumu": "onaylandi"},
        "b-yabanci": {"uid": "u-yabanci", "rol": "patron", "onayDurumu": "onaylandi", "firmaKodu": "B1ANA"},
        "b-kurum": {"uid": "u-kurum", "rol": "araciKurum", "onayDurumu": "onaylandi", "kurumKodu": "K1"},
        "b-pasif": {"uid": "u-pasif", "rol": "araciKurum", "onayDurumu": "onaylandi", "kurumKodu": "K2"},
        "b-kurumsuz": {"uid": "u-kurumsuz", "rol": "araciKurum", "onayDurumu": "onaylandi", "kurumKodu": "K9"},
        "b-sahip": {"uid": "u-sahip", "rol": "patron", "onayDurumu": "onaylandi", "firmaKodu": "S1"}
      },
      "admins": {"u-admin": true},
      "araciKurumlar": {
        "K1": {"kurumAdi": "Kurum Bir", "durum": "aktif"},
        "K2": {"kurumAdi": "Kurum İki", "durum": "pasif"}
      },
      "firmalar": {
        "A0MRK": {"patronUid": "u-a", "firmaAdi": "Merkez", "merkezKaydi": true},
        "A1SIL": {"patronUid": "u-a", "firmaAdi": "Silinen", "silindi": true},
        "A2SUBE": {"patronUid": "u-a", "firmaAdi": "A Şube", "anaIsletme": "A3ANA", "anaFirmaKodu": "A3ANA"},
        "A3ANA": {"patronUid": "u-a", "firmaAdi": "  ", "uyeFirmalar": {"A2SUBE": true}},
        "B1ANA": {"patronUid": "u-b", "firmaAdi": "B Ana"},
        "B2SUBE": {"patronUid": "u-b", "firmaAdi": "B Şube", "anaIsletme": "B1ANA", "anaFirmaKodu": "B1ANA"},
        "C1SIL": {"patronUid": "u-c", "silindi": true},
        "C2SUBE": {"patronUid": "u-c", "firmaAdi": "C Şube", "anaIsletme": "X"},
        "S1": {"patronUid": "u-sahip", "firmaAdi": "Sahibin Yeri"}
      }
    },
    "rpc": {
      "cihaz_giris": {"cevap": {"durum": "onayli"}},
      "yonettigim_isletmeler": {"cevap": []},
      "firma_havuz_durumu": {"cevap": {"durum": "ayrildi", "kurumKod": "B1ANA"}}
    }
  })");
  Json &k = s["kullanicilar"];
  k = Json::array();
  for (const char *ad : {"a", "b", "c", "bek", "red", "bos", "kurye", "admin", "yabanci", "kurum", "pasif",
                         "kurumsuz", "mudur", "sahip"}) {
    const std::string id = std::string("u-") + ad;
    const std::string eposta = std::string(ad) + "@t.test";
    k.push_back(kullanici(id.c_str(), eposta.c_str()));
  }
  k.push_back(kullanici("u-merkezhesap", "mh@t.test", j(R"({"merkez_hesabi": true})")));
  return s;
}

// Sets the business remembered for an account. An empty code removes the preference, which is the
// state of an account that has never chosen, instead of storing an empty choice.
void hatirla(const QString &uid, const QString &kod) {
  if (kod.isEmpty())
    Tercihler::ortak().sil(oturum_durumu::aktifIsletmeAnahtari(uid));
  else
    oturum_durumu::aktifIsletmeyiYaz(uid, kod);
}

}  // namespace

// The environment starts without a signed-in account. Each test signs in for itself and cleanup()
// signs out, which oturumYok() depends on.
class OturumDurumuTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(oturumDurumuSenaryosu());
    // Started once for the whole class, before any check runs, and not again for each test.
    cihaz_yetkisi::baslat();
  }
  void init() { ortam.sifirla(); }
  void cleanup() { ortam.cikis(); }

  // Each row gives an account, its remembered code and the outcome expected. An empty code
  // together with an empty refusal is also an outcome, used for the administrator.
  void sonuclar_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("hatirlanan");
    QTest::addColumn<QString>("kod");  // business opened, empty for none
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("hata");   // refusal, empty for none
    QTest::addColumn<QString>("havuz");  // pool code registered for the business

    // Deleted and headquarters records come first and are never chosen; the
    // main business wins over the branch before it.
    QTest::newRow("ana isletme sonda") << "a"
                                       << ""
                                       << "A3ANA"
                                       << "A3ANA"
                                       << ""
                                       << "A3ANA";
    // Here the stored name is shown. In the row before, the name is only blanks, so the code took
    // its place.
    QTest::newRow("ana isletme basta") << "b"
                                       << ""
                                       << "B1ANA"
                                       << "B Ana"
                                       << ""
                                       << "B1ANA";
    // C1SIL is deleted and C2SUBE is a branch of a business that has no record. With no main
    // business to prefer, the branch opens and is its own pool.
    QTest::newRow("yalniz sube") << "c"
                                 << ""
                                 << "C2SUBE"
                                 << "C Şube"
                                 << ""
                                 << "C2SUBE";
    // Another business of the same owner, remembered; its parent lists it.
    QTest::newRow("hatirlanan sube") << "a"
                                     << "A2SUBE"
                                     << "A2SUBE"
                                     << "A Şube"
                                     << ""
                                     << "A3ANA";
    // The parent does not list it and the pool answer is not "uye".
    QTest::newRow("hatirlanan sube havuzsuz") << "b"
                                              << "B2SUBE"
                                              << "B2SUBE"
                                              << "B Şube"
                                              << ""
                                              << "B2SUBE";
    // A remembered code is only a wish. A1SIL belongs to u-a but is deleted, so the choice falls
    // back to the one made without a preference.
    QTest::newRow("hatirlanan silinmis") << "a"
                                         << "A1SIL"
                                         << "A3ANA"
                                         << "A3ANA"
                                         << ""
                                         << "A3ANA";
    // The headquarters record is turned down in the same way, although the account owns it.
    QTest::newRow("hatirlanan merkez kaydi") << "a"
                                             << "A0MRK"
                                             << "A3ANA"
                                             << "A3ANA"
                                             << ""
                                             << "A3ANA";
    // The owner is checked for the remembered code too: the patronUid of B1ANA is u-b, so u-a gets
    // A3ANA.
    QTest::newRow("hatirlanan baskasinin") << "a"
                                           << "B1ANA"
                                           << "A3ANA"
                                           << "A3ANA"
                                           << ""
                                           << "A3ANA";
    // Codes become part of a tree path, where a slash would lead to a deeper node. The value is
    // rejected as a whole and not shortened to A2SUBE.
    QTest::newRow("hatirlanan yol parcali") << "a"
                                            << "A2SUBE/x"
                                            << "A3ANA"
                                            << "A3ANA"
                                            << ""
                                            << "A3ANA";
    // An application without a status counts as waiting, not as approved, even though it names a
    // business.
    QTest::newRow("onay durumu yok") << "bek"
                                     << ""
                                     << ""
                                     << ""
                                     << "Hesabınız onay bekliyor."
                                     << "";
    // A status of two spaces is treated like an absent one.
    QTest::newRow("onay durumu bos") << "bos"
                                     << ""
                                     << ""
                                     << ""
                                     << "Hesabınız onay bekliyor."
                                     << "";
    QTest::newRow("reddedildi") << "red"
                                << ""
                                << ""
                                << ""
                                << "Başvurunuz reddedildi."
                                << "";
    // This application is approved but has no role, and it is handled as a courier's.
    QTest::newRow("rolsuz kurye") << "kurye"
                                  << ""
                                  << ""
                                  << ""
                                  << "Bu hesap bir işyeri hesabı değil. Lütfen Kurye uygulamasını kullanın."
                                  << "";
    // The role is courier, but the uid is listed under admins, so there is no refusal and no
    // business; sonuclar() checks the admin flag instead.
    QTest::newRow("admin kurye") << "admin"
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    // Without an application the managed businesses decide, and the scenario's list of them is
    // empty.
    QTest::newRow("basvurusuz") << "mudur"
                                << ""
                                << ""
                                << ""
                                << "Kayıtlı hesap bulunamadı."
                                << "";
    // The application names B1ANA, which u-b owns. A named business that fails the owner check
    // ends in a refusal.
    QTest::newRow("baskasinin isletmesi") << "yabanci"
                                          << ""
                                          << ""
                                          << ""
                                          << "Bu hesap bir firmanın sahibi olarak kayıtlı değil."
                                          << "";
    QTest::newRow("kurum pasif") << "pasif"
                                 << ""
                                 << ""
                                 << ""
                                 << "Kurum kaydınız pasife alındı."
                                 << "";
    // K9 has no record, which gives a different text from K2, whose record exists but is not
    // active.
    QTest::newRow("kurum yok") << "kurumsuz"
                               << ""
                               << ""
                               << ""
                               << "Kurumunuz sistemde bulunamadı."
                               << "";
    // The mark in app_metadata does not replace an application: the account gets the same refusal
    // as any other without one.
    QTest::newRow("merkez hesabi sifresiz degil") << "mh"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "Kayıtlı hesap bulunamadı."
                                                  << "";
  }

  void sonuclar() {
    QFETCH(QString, kullanici);
    QFETCH(QString, hatirlanan);
    QFETCH(QString, kod);
    QFETCH(QString, ad);
    QFETCH(QString, hata);
    QFETCH(QString, havuz);
    const QString uid =
        kullanici == QLatin1String("mh") ? QStringLiteral("u-merkezhesap") : QStringLiteral("u-") + kullanici;
    // Written for each row, also when the column is empty, so that a choice left by an earlier row
    // for the same account cannot decide this one.
    hatirla(uid, hatirlanan);
    ortam.giris(kullanici + QStringLiteral("@t.test"));
    // Plants an old pool code first. If the check did not register a new one, the comparison below
    // would still find "eski". Rows that open nothing use "-" as the key.
    havuz::havuzKoduKaydet(kod.isEmpty() ? QStringLiteral("-") : kod, QStringLiteral("eski"));

    const OturumDurumu d = bekle(OturumDurumu::denetle());
    QCOMPARE(d.hata.value_or(QString()), hata);
    QCOMPARE(d.isletme.has_value(), !kod.isEmpty());
    if (d.isletme) {
      QCOMPARE(d.isletme->kod, kod);
      QCOMPARE(d.isletme->ad, ad);
      QCOMPARE(havuz::havuzKodu(kod), havuz);
    }
    // A refusal and an opened business exclude each other, whichever row runs.
    QVERIFY(!d.hata || !d.isletme);
    // The scenario answers "onayli" for the device, so none of these rows may end in waiting.
    QVERIFY(!d.cihazBekliyor);
    QCOMPARE(d.admin, kullanici == QLatin1String("admin"));
    // Later tests sign in some of the same accounts without setting a preference. A B2SUBE left
    // over for u-b, for example, could change what sahipCihazi() expects.
    hatirla(uid, {});
  }

  // An institution is returned in a field of its own. The business stays empty, so callers have to
  // look at both before they take the result for an account with nothing to open.
  void kurum() {
    ortam.giris(QStringLiteral("kurum@t.test"));
    const OturumDurumu d = bekle(OturumDurumu::denetle());
    QVERIFY(!d.hata);
    QVERIFY(!d.isletme);
    QVERIFY(d.kurum);
    QCOMPARE(d.kurum->kod, QStringLiteral("K1"));
    QCOMPARE(d.kurum->ad, QStringLiteral("Kurum Bir"));
  }

  // The rows use the four entries set up in yonetici(). Two of them have no usable code and are
  // skipped, which leaves M1 and M2.
  void yonetici_data() {
    QTest::addColumn<QString>("hatirlanan");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("ad");
    // The name comes back trimmed, from " İkinci " to "İkinci".
    QTest::newRow("ikincisi hatirlaniyor") << "M2"
                                           << "M2"
                                           << "İkinci";
    // Without a preference the first usable entry wins. The name of M1 is a single space, so the
    // code is shown.
    QTest::newRow("tercih yok") << ""
                                << "M1"
                                << "M1";
    // M9 is not in the managed list, so remembering it has no effect.
    QTest::newRow("hicbiri degil") << "M9"
                                   << "M1"
                                   << "M1";
  }

  // An account without an application that manages two businesses.
  void yonetici() {
    QFETCH(QString, hatirlanan);
    QFETCH(QString, kod);
    QFETCH(QString, ad);
    // Replaces the scenario's empty list for this test only; with that list the account would be
    // refused, as the "basvurusuz" row shows.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"yonettigim_isletmeler",
        "cevap":[{"kod":""},{"ad":"Kodsuz"},{"kod":"M1","ad":" "},{"kod":"M2","ad":" İkinci "}]})"));
    hatirla(QStringLiteral("u-mudur"), hatirlanan);
    ortam.giris(QStringLiteral("mudur@t.test"));
    havuz::havuzKoduKaydet(kod, QStringLiteral("eski"));
    const OturumDurumu d = bekle(OturumDurumu::denetle());
    QVERIFY(!d.hata);
    QVERIFY(d.isletme);
    QCOMPARE(d.isletme->kod, kod);
    QCOMPARE(d.isletme->ad, ad);
    QVERIFY(!d.admin);
    // The scenario's pool answer carries the code B1ANA but the state "ayrildi", so that code must
    // not be taken and the business is registered under its own.
    QCOMPARE(havuz::havuzKodu(kod), kod);
    hatirla(QStringLiteral("u-mudur"), {});
  }

  // The manager's new device waits before any business is chosen.
  void cihazBekliyor() {
    // A business is on offer, so the empty isletme below comes from the waiting device and not
    // from an empty list.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"yonettigim_isletmeler","cevap":[{"kod":"M1","ad":"Bir"}]})"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"cihaz_giris",
        "cevap":{"durum":"bekliyor","anaAd":"Ofis","kullanimlar":["kasa",7]}})"));
    ortam.giris(QStringLiteral("mudur@t.test"));
    const OturumDurumu d = bekle(OturumDurumu::denetle());
    QVERIFY(d.cihazBekliyor);
    QVERIFY(!d.isletme);
    QVERIFY(!d.hata);
    QCOMPARE(d.anaAd.value_or(QString()), QStringLiteral("Ofis"));
    // The number 7 is kept as the text "7"; elements that are not text are not dropped here.
    QCOMPARE(d.kullanimlar, (QStringList{"kasa", "7"}));
  }

  // An approved owner's device waits too; without the device procedure the
  // check goes on.
  void sahipCihazi() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"cihaz_giris","cevap":{"durum":"bekliyor"}})"));
    ortam.giris(QStringLiteral("b@t.test"));
    OturumDurumu d = bekle(OturumDurumu::denetle());
    QVERIFY(d.cihazBekliyor);
    // The reply had only a state, so the optional details stay empty and do not turn into an
    // error.
    QVERIFY(!d.anaAd);
    QVERIFY(d.kullanimlar.isEmpty());

    // Replaces the waiting answer for the second check in the same session. A failing device
    // procedure is the one failure tested here that stops nothing: the owner still reaches B1ANA,
    // while failed reads of the account's records end the check.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"cihaz_giris","durum":500,
        "hata":{"code":"XX000","message":"çöktü"}})"));
    d = bekle(OturumDurumu::denetle());
    QVERIFY(!d.cihazBekliyor);
    QVERIFY(d.isletme);
    QCOMPARE(d.isletme->kod, QStringLiteral("B1ANA"));
  }

  // Without the application nothing is decided: the failure reaches the gate.
  void basvuruOkunamaz() {
    ortam.giris(QStringLiteral("a@t.test"));
    // Set after sign-in, because it names no particular request and applies once: set earlier, the
    // sign-in could use it up. The body is HTML, as a proxy might send, and must still surface as
    // ArkaUcHatasi.
    ortam.arka().aksaklik(j(R"({"durum":503,"govde":"<html>unavailable</html>","adet":1})"));
    bool hataVar = false;
    try {
      bekle(OturumDurumu::denetle());
    } catch (const ArkaUcHatasi &) {
      hataVar = true;
    }
    QVERIFY(hataVar);
  }

  // A read of the check that fails, or answers something that cannot be
  // read, ends the check with a failure (the gate shows a read error and a
  // retry): it never becomes a statement about the account. A value that is
  // really missing keeps its refusal.
  void okumaHatasi_data() {
    // Each row disturbs one read, either through aksaklik, which makes the request itself fail, or
    // through cevap, which answers it with a chosen value. The column not in use is null.
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("hatirlanan");
    QTest::addColumn<Json>("aksaklik");  // for the stand-in's next answers, or null
    QTest::addColumn<Json>("cevap");     // a tree read's answer, {"yol", "veri"}, or null
    QTest::addColumn<QString>("sonuc");  // "hata" for a failure, else the refusal ("" for none)
    QTest::addColumn<QString>("kod");    // the business opened

    // The error hits only a request containing the given text, so the other reads go on working.
    // It happens once, so a row expecting a failure also shows that the read is not quietly
    // repeated: a second try would succeed.
    const auto ariza = [](const char *icerir, int durum) {
      return Json{{"durum", durum}, {"govde", "<html>hata</html>"}, {"adet", 1}, {"icerir", icerir}};
    };
    const auto kopma = [](const char *icerir) {
      // Qt resends once on a closed kept-alive connection: two to be seen.
      return Json{{"kopar", true}, {"adet", 2}, {"icerir", icerir}};
    };
    // Answers one tree path with the given value. A null value stands for a node that does not
    // exist, which is a valid answer and not a failure.
    const auto cevap = [](const char *yol, Json veri) {
      return Json{{"yol", yol}, {"veri", std::move(veri)}};
    };
    const QString hata = QStringLiteral("hata");
    const QString kayitliDegil = QStringLiteral("Bu hesap bir firmanın sahibi olarak kayıtlı değil.");
    const QString hesapYok = QStringLiteral("Kayıtlı hesap bulunamadı.");
    const QString kuryeHesabi =
        QStringLiteral("Bu hesap bir işyeri hesabı değil. Lütfen Kurye uygulamasını kullanın.");

    // The owner of the business to open.
    QTest::newRow("sahip 500") << "sahip"
                               << "" << ariza("S1/patronUid", 500) << Json() << hata << "";
    // A 400 is no statement about ownership either; it fails the check just as a 500 does.
    QTest::newRow("sahip 400") << "sahip"
                               << "" << ariza("S1/patronUid", 400) << Json() << hata << "";
    QTest::newRow("sahip bağlantı koptu") << "sahip"
                                          << "" << kopma("S1/patronUid") << Json() << hata << "";
    // A map where a uid should stand cannot be compared with the account, so it counts as
    // unreadable and not as a different owner.
    QTest::newRow("sahip harita") << "sahip"
                                  << "" << Json() << cevap("firmalar/S1/patronUid", Json{{"uid", "u-sahip"}})
                                  << hata << "";
    QTest::newRow("sahip liste") << "sahip"
                                 << "" << Json() << cevap("firmalar/S1/patronUid", Json::array({"u-sahip"}))
                                 << hata << "";
    // Here the read succeeds and says that there is no owner. That is a fact about the business,
    // so the refusal stands, as it does in the next row for an owner who is someone else.
    QTest::newRow("sahip yok") << "sahip"
                               << "" << Json() << cevap("firmalar/S1/patronUid", Json()) << kayitliDegil
                               << "";
    QTest::newRow("sahip başkası") << "sahip"
                                   << "" << Json() << cevap("firmalar/S1/patronUid", "u-b") << kayitliDegil
                                   << "";
    // The name only refines the result: the business opens under its code.
    QTest::newRow("ad okunamaz") << "sahip"
                                 << "" << ariza("S1/firmaAdi", 500) << Json() << ""
                                 << "S1";
    // The application.
    QTest::newRow("başvuru liste") << "a"
                                   << "" << Json() << cevap("basvurular", Json::array({"b-a"})) << hata << "";
    QTest::newRow("başvuru metin") << "a"
                                   << "" << Json() << cevap("basvurular", "b-a") << hata << "";
    // The outer map is fine but the record within it is text. It is not skipped as if the account
    // had no application, since that would end in the refusal of the row below.
    QTest::newRow("başvuru kaydı metin")
        << "a"
        << "" << Json() << cevap("basvurular", Json{{"b-a", "patron"}}) << hata << "";
    // With no application the check moves on to the managed businesses, finds the empty list and
    // refuses.
    QTest::newRow("başvuru yok") << "a"
                                 << "" << Json() << cevap("basvurular", Json()) << hesapYok << "";
    // The managed businesses of an account without an application.
    QTest::newRow("yönetilenler 500") << "mudur"
                                      << "" << ariza("yonettigim_isletmeler", 500) << Json() << hata << "";
    // Were this failure taken for an empty list, the manager would be told that no account exists.
    QTest::newRow("yönetilenler bağlantı koptu")
        << "mudur"
        << "" << kopma("yonettigim_isletmeler") << Json() << hata << "";
    // The administrator flag of a courier account.
    QTest::newRow("yönetici bayrağı 500") << "kurye"
                                          << "" << ariza("admins/u-kurye", 500) << Json() << hata << "";
    // A map is neither true nor absent, so the administrator question stays open and the check
    // fails.
    QTest::newRow("yönetici bayrağı harita")
        << "kurye"
        << "" << Json() << cevap("admins/u-kurye", Json{{"deger", true}}) << hata << "";
    // An absent flag is a clear no, and the account gets the ordinary courier refusal.
    QTest::newRow("yönetici bayrağı yok")
        << "kurye"
        << "" << Json() << cevap("admins/u-kurye", Json()) << kuryeHesabi << "";
    // The owner's businesses when the application names none.
    QTest::newRow("işletmeler 500") << "c"
                                    << "" << ariza(R"("alan":"patronUid")", 500) << Json() << hata << "";
    // Businesses are known by their keys in a map. A list has no codes to choose from, so it is
    // unreadable and not empty.
    QTest::newRow("işletmeler liste")
        << "c"
        << "" << Json() << cevap("firmalar", Json::array({"C2SUBE"})) << hata << "";
    // The remembered business: its owner unread, nothing is chosen.
    QTest::newRow("hatırlanan sahibi 500")
        << "a"
        << "A2SUBE" << ariza("A2SUBE/patronUid", 500) << Json() << hata << "";
  }

  // Prepares one disturbed read, runs the check and sorts the outcome into failure, refusal or
  // opened business. The exception is caught by hand because the row decides whether one is
  // expected.
  void okumaHatasi() {
    QFETCH(QString, kullanici);
    QFETCH(QString, hatirlanan);
    QFETCH(Json, aksaklik);
    QFETCH(Json, cevap);
    QFETCH(QString, sonuc);
    QFETCH(QString, kod);
    const QString uid = QStringLiteral("u-") + kullanici;
    hatirla(uid, hatirlanan);
    ortam.giris(kullanici + QStringLiteral("@t.test"));
    // Null in this column means that nothing is replaced. A row that wants an absent node passes
    // an object whose veri is null, and so does get here.
    if (!cevap.is_null()) {
      Json tanim = Json::object();
      tanim["tur"] = "rpc";
      tanim["ad"] = "yoldan_oku_ozetli";
      // The argument limits the answer to one path. Other reads through the same procedure still
      // get the scenario's data.
      tanim["arguman"] = Json{{"yol", cevap["yol"]}};
      tanim["cevap"] = Json{{"veri", cevap["veri"]}};
      ortam.arka().cevapAyarla(tanim);
    }
    // Comes after sign-in, so the limited number of failures is left for the reads of the check.
    if (!aksaklik.is_null()) ortam.arka().aksaklik(aksaklik);

    // Optional, because the check may throw before there is any result.
    std::optional<OturumDurumu> d;
    bool hataVar = false;
    try {
      d = bekle(OturumDurumu::denetle());
    } catch (const ArkaUcHatasi &) {
      hataVar = true;
    } catch (const AgHatasi &) {
      hataVar = true;
    }
    // Done before the checks below, since a failing one returns from the function at once and
    // would leave the preference behind.
    hatirla(uid, {});
    if (sonuc == QLatin1String("hata")) {
      // If the check ended without an exception, the message shows which refusal the account was
      // given instead.
      QVERIFY2(hataVar, qPrintable(d && d->hata ? *d->hata : QStringLiteral("(ret yok)")));
      return;
    }
    QVERIFY(!hataVar);
    QCOMPARE(d->hata.value_or(QString()), sonuc);
    QCOMPARE(d->isletme ? d->isletme->kod : QString(), kod);
  }

  // No one signs in here. The empty request list shows that the check answers from the local
  // session state and does not ask the backend.
  void oturumYok() {
    const OturumDurumu d = bekle(OturumDurumu::denetle());
    QCOMPARE(d.hata.value_or(QString()), QStringLiteral("Oturum bulunamadı."));
    QVERIFY(ortam.arka().istekler().empty());
  }

  // The demo account of the README's run command reaches its restaurant.
  void demoHesabi() {
    const Json demo = YerelArkaUc::demoSenaryosu();
    // Makes a demo scenario that could not be loaded fail here, and not later as a puzzling
    // sign-in error.
    QVERIFY(demo.is_object());
    // Loaded before signing in, because the demo account exists only in this scenario and not in
    // the one the class started with.
    ortam.arka().senaryoYukle(demo);
    ortam.giris(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    const OturumDurumu d = bekle(OturumDurumu::denetle());
    QVERIFY(!d.hata);
    QVERIFY(!d.cihazBekliyor);
    QVERIFY(d.isletme);
    QCOMPARE(d.isletme->kod, QStringLiteral("DEMO01"));
    QCOMPARE(d.isletme->ad, QStringLiteral("Demo Restoran"));
    // Rights are read before the two questions below, which take no rights argument and so answer
    // from what cihaz_yetkisi holds.
    const Json yetki = bekle(cihaz_yetkisi::cihazYetkisiOku());
    QVERIFY(yetki.is_object());
    QVERIFY(cihaz_yetkisi::dugmeAcik(QStringLiteral("sSatis")));
    QVERIFY(cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/siparisler")));
  }

  void yenileSayaci() {
    QSignalSpy spy(&oturum_durumu::oturumuYenile(), &GozlenenSayac::degisti);
    // The counter is shared by the whole process and may have been raised already, so the test
    // compares with its present value and not with zero.
    const int once = oturum_durumu::oturumuYenile().deger();
    oturum_durumu::oturumuYenile().artir();
    QCOMPARE(oturum_durumu::oturumuYenile().deger(), once + 1);
    QCOMPARE(spy.count(), 1);
    // The uid in the key keeps the choices of several accounts on one device apart. With a
    // different format, choices already stored would no longer be found.
    QCOMPARE(oturum_durumu::aktifIsletmeAnahtari(QStringLiteral("u1")), QStringLiteral("aktifIsletme:u1"));
  }
};

QTEST_GUILESS_MAIN(OturumDurumuTesti)
#include "tst_oturum_durumu.moc"
