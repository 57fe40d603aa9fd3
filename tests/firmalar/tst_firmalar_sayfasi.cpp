// The "Firmalar" page and a chosen firm's panel against the stand-in: the
// opening reads, the chip groups, choosing and views, adding by number,
// answering and withdrawing a link, the section order and the identity card.
#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "firmalar/firmalar_sayfasi.h"
#include "firmalar/teslim_firma_paneli.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "veri/isletme_profili.h"

using namespace destek;

namespace {

// The order of these records matters, as tests reach into them by index: 1 is B1 for the identity
// card, 3 is I1 for the withdrawal and 4 is G1 for the accepted link. Add new records at the end.
// The count "gelen" comes as text, as a fraction, as zero and not at all, so one list covers the
// badge rules too.
const char *firmaListesi = R"([
  {"kod": "P1", "ad": "Şube Moda", "durum": "gelen", "profil": true},
  {"kod": "B1", "ad": "Kuzey Kurye", "durum": "bagli", "tur": "kurye_firma", "gelen": "3",
   "yetenek": {"kurye": true}, "no": 5521, "km": 2.5, "telefon": "+90 (532) 111 22-33", "adres": "Moda Cd. 5"},
  {"kod": "B2", "ad": "Ege Toptan", "durum": "bagli", "tedarikci": true, "gelen": 2.7, "tur": "toptanci"},
  {"kod": "I1", "ad": "Bekleyen Market", "durum": "istek"},
  {"kod": "G1", "ad": "Gelen Cafe", "durum": "gelen", "gelen": 0},
  {"kod": "X1", "ad": "Durumsuz"}
])";

// Answers for the account and for each call the page makes. Where a call has a list of answers,
// the one with a matching "arguman" applies: number 404 is refused, while 777 gets the code N1.
// Accepting G1 succeeds and refusing it fails, which lets gelenIstek run both on the same record.
Json firmalarSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_profilim": {"cevap": {"kurye": true, "profil": "restoran"}},
      "merkez_durumum": {"cevap": {"acik": false}},
      "firma_listesine_ekle": [
        {"arguman": {"numara": "404"}, "hata": {"code": "P0001", "message": "FIRMA: Bu numarada firma yok."}},
        {"cevap": "N1"}],
      "firma_listesinden_cikar": {"bos": true},
      "firma_baglanti_yanitla": [
        {"arguman": {"h": "G1", "kabul": true}, "bos": true},
        {"arguman": {"h": "G1", "kabul": false}, "hata": {"code": "P0001", "message": "Süre doldu."}}]
    }
  })");
  // The list is put in from the shared constant, so the page tests and the pure grouping test work
  // on the same records.
  s["rpc"]["firma_listem"] = Json{{"cevap", j(firmaListesi)}};
  return s;
}

// Searches the whole subtree, hidden widgets included, and gives null when nothing matches, so the
// tests also use it to prove that a widget is absent. A widget waiting for deferred deletion is
// still found, which is why several of those checks retry.
template <class T>
T *bul(QWidget *k, const QString &ad) {
  return k->findChild<T *>(ad);
}

// Codes of the chips in object tree order, with the four characters of "cip_" cut off.
// isVisibleTo(s) asks about visibility relative to the page, so the result does not depend on the
// window itself being on screen.
QStringList gorunurCipler(QWidget *s) {
  QStringList l;
  for (auto *b : s->findChildren<QPushButton *>())
    if (b->objectName().startsWith("cip_") && b->isVisibleTo(s)) l << b->objectName().mid(4);
  return l;
}

}  // namespace

// Catches the "tel:" links the program hands to the system.
class TelYakalayici : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> acilan;
 public Q_SLOTS:
  // Has to stay a slot under this name: QDesktopServices finds it through the string "ac" given at
  // registration.
  void ac(const QUrl &u) { acilan << u; }
};

// One environment serves the whole class, while each test, and each data row, gets its own page.
// The pure rule tests call static functions and open no page.
class TstFirmalarSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the page; the raw pointers that the tests hold into it are good until cleanup or the next
  // ac().
  std::unique_ptr<FirmalarSayfasi> sayfa;

  // Opens a page for business F1, the code that comes back as "f" in the request bodies. The reads
  // are still under way when it returns, so a test calls hazir() before it touches chips or views.
  FirmalarSayfasi *ac() {
    sayfa =
        std::make_unique<FirmalarSayfasi>(Isletme(QStringLiteral("F1"), QStringLiteral("Deneme Lokanta")));
    sayfa->resize(1100, 800);
    sayfa->show();
    return sayfa.get();
  }
  // Waits for both the profile answer and the firm list. An empty list counts as not loaded yet,
  // so a scenario without firms would run into the timeout here.
  bool hazir() {
    return bekleKosul([&] { return sayfa->kuryeAcik().has_value() && !sayfa->liste().empty(); });
  }
  // The recorded requests of one call, oldest first, with the sent arguments under "govde". The
  // counts compared in the tests rely on no requests being left over from an earlier test.
  Json cagri(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(firmalarSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Runs before every data row as well. The profile store outlives the page, and all pages here
  // use F1, so without clearing it a row of profil() could see the profile of the row before.
  void init() {
    ortam.hazirla();
    isletme_profili::profiller().temizle();
  }
  // The page goes first, so no widget is left using the environment when that is wound up. This
  // also runs after a failed check, since QVERIFY merely returns from the test function.
  void cleanup() {
    sayfa.reset();
    ortam.bitir();
  }

  // ---- pure rules

  void cipler_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<int>("rozet");
    // A count sent as text is read as a number: "3" gives 3.
    QTest::newRow("araci metin gelen") << R"({"ad":"K","tur":"kurye_firma","gelen":"3"})"
                                       << "K · aracı" << 3;
    // A fractional count is cut, not rounded: 2.7 gives 2.
    QTest::newRow("tedarikci kesirli") << R"({"ad":"T","tedarikci":true,"gelen":2.7})"
                                       << "T · tedarikçi" << 2;
    QTest::newRow("istek") << R"({"ad":"I","durum":"istek","gelen":0})"
                           << "I · bekliyor" << 0;
    QTest::newRow("harf") << R"({"ad":"H","gelen":"abc"})"
                          << "H" << 0;
    // A negative count is held at 0, the same result as for text that is no number.
    QTest::newRow("eksi") << R"({"ad":"E","gelen":-2})"
                          << "E" << 0;
    // The text "true" is not the JSON value true, so the supplier ending stays off.
    QTest::newRow("tedarikci metin") << R"({"ad":"M","tedarikci":"true"})"
                                     << "M" << 0;
  }
  void cipler() {
    QFETCH(QString, kayit);
    QFETCH(QString, yazi);
    QFETCH(int, rozet);
    const Json k = Json::parse(kayit.toStdString());
    QCOMPARE(FirmalarSayfasi::cipYazisi(k), yazi);
    QCOMPARE(FirmalarSayfasi::gelenSayisi(k), rozet);
  }

  void gruplar_data() {
    QTest::addColumn<bool>("merkez");
    QTest::addColumn<QStringList>("beklenen");
    // P1 has the state "gelen" but lands under the profiles, so "profil" outranks the state. X1
    // has no state and falls in with the requests.
    QTest::newRow("merkez kapali") << false
                                   << QStringList{"Profillerim:P1", "Anlaşmalı firmalar:B1,B2",
                                                  "İstekler:I1,G1,X1"};
    // With the centre on, the profile group disappears and P1 is not moved to another group.
    QTest::newRow("merkez acik") << true << QStringList{"Anlaşmalı firmalar:B1,B2", "İstekler:I1,G1,X1"};
  }
  void gruplar() {
    QFETCH(bool, merkez);
    QFETCH(QStringList, beklenen);
    QStringList l;
    for (const auto &[ad, kayitlar] : FirmalarSayfasi::gruplar(j(firmaListesi), merkez)) {
      QStringList kodlar;
      for (const Json &k : kayitlar) kodlar << QString::fromStdString(k["kod"].get<std::string>());
      // Each group becomes one string, such as "İstekler:I1,G1,X1", so a single comparison covers
      // the names, the members and both orders.
      l << ad + ":" + kodlar.join(',');
    }
    QCOMPARE(l, beklenen);
  }

  // ---- the page

  void acilis() {
    // One answer is held back for 400 ms; without the delay the loading text could be gone before
    // the checks below see it.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    auto *s = ac();
    auto *y = s->findChild<OkumaDurumu *>();
    QVERIFY(y && y->isVisible());
    QCOMPARE(y->metin(), QStringLiteral("Yükleniyor…"));
    QVERIFY(hazir());
    QTRY_VERIFY(!y->isVisible());
    // The three reads went out, each once.
    QCOMPARE(cagri("firma_listem").size(), size_t(1));
    QCOMPARE(cagri("isletme_profilim").size(), size_t(1));
    QCOMPARE(cagri("firma_listem")[0]["govde"], j(R"({"f":"F1"})"));
    QTRY_COMPARE(gorunurCipler(s), (QStringList{"P1", "B1", "B2", "I1", "G1", "X1"}));
    // Headings are gathered anew on each call, because QTRY_COMPARE evaluates the expression again
    // until it matches.
    const auto basliklar = [s] {
      QStringList l;
      for (auto *b : s->findChildren<QLabel *>("grupBasligi"))
        if (b->isVisibleTo(s)) l << b->text();
      return l;
    };
    // The upper case here is the language-neutral one: the "i" in "firmalar" becomes a plain "I",
    // while "İSTEKLER" has its dotted letter from the group name itself.
    QTRY_COMPARE(basliklar(), (QStringList{"PROFILLERIM", "ANLAŞMALI FIRMALAR", "İSTEKLER"}));
    QCOMPARE(bul<QPushButton>(s, "cip_B1")->findChild<QLabel *>("gelenRozeti")->text(), QStringLiteral("3"));
    QCOMPARE(bul<QPushButton>(s, "cip_B2")->findChild<QLabel *>("gelenRozeti")->text(), QStringLiteral("2"));
    // A count of 0 makes no badge at all, rather than one that reads "0".
    QVERIFY(!bul<QPushButton>(s, "cip_G1")->findChild<QLabel *>("gelenRozeti"));
    // A request drawn faded; a record without a state drawn normally.
    QVERIFY(qobject_cast<QGraphicsOpacityEffect *>(bul<QPushButton>(s, "cip_I1")->graphicsEffect()));
    QVERIFY(!qobject_cast<QGraphicsOpacityEffect *>(bul<QPushButton>(s, "cip_X1")->graphicsEffect()));
    // The pools view is the opening view, its button active.
    QVERIFY(bul<QPushButton>(s, "gorunum_havuz")->property("etkin").toBool());
    QVERIFY(!bul<QPushButton>(s, "gorunum_bolge")->property("etkin").toBool());
    QCOMPARE(s->icerik()->property("anahtar").toString(), QStringLiteral("havuz"));
  }

  // A profile without couriers: only the regional view; a failed profile
  // read counts as couriers on.
  void profil_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("kurye");
    QTest::addColumn<bool>("kuryeFirmasi");
    // Only the JSON value false switches couriers off in these rows; a missing key, a failed read
    // and the text "false" all leave them on.
    QTest::newRow("kurye kapali") << R"({"cevap": {"kurye": false, "profil": "market"}})" << false << false;
    QTest::newRow("kurye firmasi") << R"({"cevap": {"profil": "kurye_firma"}})" << true << true;
    QTest::newRow("okunamadi") << R"({"durum": 500, "hata": {"message": "x"}})" << true << false;
    QTest::newRow("kurye metin") << R"({"cevap": {"kurye": "false"}})" << true << false;
  }
  void profil() {
    QFETCH(QString, cevap);
    QFETCH(bool, kurye);
    QFETCH(bool, kuryeFirmasi);
    Json c = Json::parse(cevap.toStdString());
    c["tur"] = "rpc";
    c["ad"] = "isletme_profilim";
    // Has to come before ac(), since the page reads the profile as it opens.
    ortam.arka().cevapAyarla(c);
    auto *s = ac();
    QVERIFY(hazir());
    QCOMPARE(*s->kuryeAcik(), kurye);
    QCOMPARE(s->kuryeFirmasi(), kuryeFirmasi);
    // The regional button exists in every row, so waiting for it shows that the view buttons are
    // drawn. Only then does a missing pools button mean something.
    QTRY_VERIFY(bul<QPushButton>(s, "gorunum_bolge"));
    QCOMPARE(bul<QPushButton>(s, "gorunum_havuz") != nullptr, kurye);
    QCOMPARE(s->etkinGorunum(), kurye ? QStringLiteral("havuz") : QStringLiteral("bolge"));
    QCOMPARE(bul<QPushButton>(s, "gorunum_bolge")->property("etkin").toBool(), !kurye);
    if (!kurye) QVERIFY(bul<QWidget>(s, "BolgeArama"));
  }

  // Choosing, clearing by a second tap, and a view button closing the panel.
  void secim() {
    auto *s = ac();
    QVERIFY(hazir());
    QTRY_VERIFY(bul<QPushButton>(s, "cip_B1"));
    bul<QPushButton>(s, "cip_B1")->click();
    QCOMPARE(s->seciliKod(), QStringLiteral("B1"));
    QVERIFY(s->panel());
    QCOMPARE(s->panel()->firmaKodu(), QStringLiteral("B1"));
    QVERIFY(bul<QPushButton>(s, "cip_B1")->property("secili").toBool());
    QVERIFY(!bul<QPushButton>(s, "gorunum_havuz")->property("etkin").toBool());
    // Another firm: a fresh panel of its own.
    QPointer<TeslimFirmaPaneli> ilk = s->panel();
    bul<QPushButton>(s, "cip_B2")->click();
    QCOMPARE(s->panel()->firmaKodu(), QStringLiteral("B2"));
    // Retried because the old panel may be deleted after the click returns, while panel() already
    // gives the new one.
    QTRY_VERIFY(!ilk);
    // The chosen chip again clears the choice.
    bul<QPushButton>(s, "cip_B2")->click();
    QCOMPARE(s->seciliKod(), QString());
    QVERIFY(!s->panel());
    QVERIFY(bul<QPushButton>(s, "gorunum_havuz")->property("etkin").toBool());
    // A view button while a firm is chosen.
    bul<QPushButton>(s, "cip_B1")->click();
    QVERIFY(s->panel());
    bul<QPushButton>(s, "gorunum_bolge")->click();
    QVERIFY(!s->panel());
    QCOMPARE(s->seciliKod(), QString());
    QCOMPARE(s->gorunum(), QStringLiteral("bolge"));
    QVERIFY(bul<QPushButton>(s, "gorunum_bolge")->property("etkin").toBool());
    // Scopes: the chips follow, the search is made anew per scope.
    QVERIFY(bul<QPushButton>(s, "kapsam_harita"));
    // Held to tell the old search from the new one, as both carry the same object name.
    QPointer<QWidget> arama = bul<QWidget>(s, "bolgeIcerigi");
    bul<QPushButton>(s, "kapsam_sistem")->click();
    QCOMPARE(s->kapsam(), QStringLiteral("sistem"));
    // Waiting comes before the lookup by name below, which could otherwise return the old widget
    // while it still exists.
    QTRY_VERIFY(!arama);
    QCOMPARE(bul<QWidget>(s, "bolgeIcerigi")->property("kapsam").toString(), QStringLiteral("sistem"));
    bul<QPushButton>(s, "kapsam_tedarik")->click();
    QVERIFY(bul<QWidget>(s, "Tedarikciler"));
  }

  // Adding by number: refused (the error under the header, the number kept),
  // "Vazgeç" clears both; then accepted: closed, reloaded and chosen.
  void ekleme() {
    auto *s = ac();
    QVERIFY(hazir());
    // The page opens on the pools view, and the add button is used from the regional one.
    s->gorunumSec(QStringLiteral("bolge"));
    bul<QPushButton>(s, "firmaEkleAc")->click();
    auto *alan = bul<QLineEdit>(s, "firmaNo");
    QVERIFY(alan);
    QCOMPARE(alan->placeholderText(), QStringLiteral("Firma No"));
    QVERIFY(!bul<QPushButton>(s, "firmaEkle")->isEnabled());
    // Blanks alone do not count as a number, so the button stays disabled.
    QTest::keyClicks(alan, "  ");
    QVERIFY(!bul<QPushButton>(s, "firmaEkle")->isEnabled());
    alan->clear();
    // The blanks around the number are trimmed for the request, which carries "404", but the field
    // keeps " 404 " as typed.
    QTest::keyClicks(alan, " 404 ");
    QVERIFY(bul<QPushButton>(s, "firmaEkle")->isEnabled());
    QTest::keyClick(alan, Qt::Key_Return);
    // The server's text is "FIRMA: Bu numarada firma yok."; the prefix is taken off before it is
    // shown.
    QTRY_COMPARE(s->sayfaHatasi(), QStringLiteral("Bu numarada firma yok."));
    QCOMPARE(cagri("firma_listesine_ekle")[0]["govde"], j(R"({"f":"F1","numara":"404"})"));
    QTRY_VERIFY(bul<QLabel>(s, "hataSatiri"));
    QCOMPARE(bul<QLabel>(s, "hataSatiri")->text(), QStringLiteral("Bu numarada firma yok."));
    QCOMPARE(bul<QLineEdit>(s, "firmaNo")->text(), QStringLiteral(" 404 "));
    bul<QToolButton>(s, "firmaEkleVazgec")->click();
    QCOMPARE(s->sayfaHatasi(), QString());
    QVERIFY(!bul<QLineEdit>(s, "firmaNo"));
    // Passes whether the error row is deleted or merely hidden.
    QTRY_VERIFY(!bul<QLabel>(s, "hataSatiri") || !bul<QLabel>(s, "hataSatiri")->isVisibleTo(s));
    // Opened again: empty.
    bul<QPushButton>(s, "firmaEkleAc")->click();
    QCOMPARE(bul<QLineEdit>(s, "firmaNo")->text(), QString());
    QTest::keyClicks(bul<QLineEdit>(s, "firmaNo"), "777");
    bul<QPushButton>(s, "firmaEkle")->click();
    QTRY_COMPARE(s->seciliKod(), QStringLiteral("N1"));
    // One read from the opening and one after the accepted number; the refused attempt caused no
    // reload.
    QCOMPARE(cagri("firma_listem").size(), size_t(2));
    QVERIFY(!bul<QLineEdit>(s, "firmaNo"));
    // The code the reload does not hold chooses nothing visibly.
    QVERIFY(!s->panel());
  }

  // An incoming request: refused with an error (red line, still "gelen"),
  // then accepted (the reload brings the link and its sections).
  void gelenIstek() {
    auto *s = ac();
    QVERIFY(hazir());
    s->sec(QStringLiteral("G1"));
    auto *p = s->panel();
    QVERIFY(p);
    QVERIFY(bul<QLabel>(p, "istekSatiri")->text().contains("bağlantı isteği gönderdi."));
    bul<QPushButton>(p, "reddet")->click();
    QTRY_COMPARE(p->sonHata(), QStringLiteral("Süre doldu."));
    // A failed answer reloads the list too. Waiting for this second read before the list is
    // exchanged keeps the accepted state out of it.
    QTRY_COMPARE(cagri("firma_listem").size(), size_t(2));
    QTRY_VERIFY(bul<QLabel>(p, "hataSatiri") && bul<QLabel>(p, "hataSatiri")->isVisibleTo(p));
    Json bagli = j(firmaListesi);
    // Index 4 is G1.
    bagli[4]["durum"] = "bagli";
    // Set before the click, because the reload that follows the acceptance has to find G1 linked.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_listem"}, {"cevap", bagli}});
    bul<QPushButton>(p, "kabulEt")->click();
    QTRY_VERIFY(bul<QWidget>(p, "FirmaKunyesi"));
    // The panel is updated in place through both reloads, so the pointer taken at the start still
    // names the current one.
    QCOMPARE(s->panel(), p);
    const Json c = cagri("firma_baglanti_yanitla");
    QCOMPARE(c.size(), size_t(2));
    // Entry 0 is the refusal and entry 1 the acceptance. Comparing the dumped text checks the
    // order of the keys as well as their values.
    QCOMPARE(QString::fromStdString(c[1]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","h":"G1","kabul":true})"));
    QCOMPARE(p->sonBilgi(), QStringLiteral("Bağlantı kuruldu."));
    QVERIFY(!bul<QWidget>(p, "istekKutusu"));
  }

  // A sent request is withdrawn at once: removed, unchosen, reloaded.
  void istekGeriAl() {
    auto *s = ac();
    QVERIFY(hazir());
    s->sec(QStringLiteral("I1"));
    QVERIFY(bul<QLabel>(s->panel(), "istekSatiri")->text().contains(" · Onay bekliyor"));
    Json kalan = j(firmaListesi);
    // Index 3 is I1; the reload after the withdrawal then no longer lists it.
    kalan.erase(3);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_listem"}, {"cevap", kalan}});
    bul<QPushButton>(s->panel(), "istegiGeriAl")->click();
    QTRY_COMPARE(cagri("firma_listem").size(), size_t(2));
    QCOMPARE(cagri("firma_listesinden_cikar")[0]["govde"], j(R"({"f":"F1","h":"I1"})"));
    QCOMPARE(s->seciliKod(), QString());
    QTRY_VERIFY(!bul<QPushButton>(s, "cip_I1"));
  }

  // ---- the panel

  void bolumSirasi_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QStringList>("bolumler");
    // Every capability is on for a profile of the user's own. The account, the couriers at the
    // firm and the button that cuts the link are absent, though the state is "bagli". The digit
    // after a colon is a flag passed along with the section name.
    QTest::newRow("kendi profil")
        << R"({"profil":true,"durum":"bagli","yetenek":{"ortakKurye":true,"havuz":true,
        "urun":true,"stok":true,"calisan":true,"aracAktar":true,"arac":true,"kurye":true}})"
        << QStringList{"FirmaKunyesi",
                       "MesaiIstekleri",
                       "DonusumluVardiyaOnayi",
                       "TeslimKuryePaylasimi:1",
                       "KuryeKayitlari:0",
                       "TeslimOrtakKuryeler",
                       "Havuzlari",
                       "UrunTalebi",
                       "StokAktar",
                       "CalisanGorevlendir",
                       "AracAl",
                       "AracTalepleri:1"};
    // Without "profil" and without capabilities the basic sections remain, and the courier account
    // and the cutting of the link join them. The flag of KuryeKayitlari is the reverse of the one
    // in the profile rows.
    QTest::newRow("siradan firma") << R"({"durum":"bagli","yetenek":{}})"
                                   << QStringList{"FirmaKunyesi",          "MesaiIstekleri",
                                                  "DonusumluVardiyaOnayi", "TeslimKuryePaylasimi:0",
                                                  "KuryeKayitlari:1",      "FirmadakiKuryelerim",
                                                  "KuryeHesabi",           "AracTalepleri:0",
                                                  "baglantiyiKes"};
    // The number 1 and the text "true" grant nothing: there is no Havuzlari and the sharing flag
    // stays 0. "urun" works for an ordinary firm, whereas "stok" has no effect without "profil".
    QTest::newRow("yetenek 1 ve metin")
        << R"({"yetenek":{"kurye":1,"havuz":"true","urun":true,"stok":true}})"
        << QStringList{
               "FirmaKunyesi",     "MesaiIstekleri",      "DonusumluVardiyaOnayi", "TeslimKuryePaylasimi:0",
               "KuryeKayitlari:1", "FirmadakiKuryelerim", "KuryeHesabi",           "UrunTalebi",
               "AracTalepleri:0",  "baglantiyiKes"};
    // A list in place of the capability object is read as having none, even though it contains
    // true.
    QTest::newRow("yetenek liste") << R"({"profil":true,"yetenek":[true]})"
                                   << QStringList{"FirmaKunyesi",          "MesaiIstekleri",
                                                  "DonusumluVardiyaOnayi", "TeslimKuryePaylasimi:0",
                                                  "KuryeKayitlari:0",      "AracTalepleri:0"};
  }
  void bolumSirasi() {
    QFETCH(QString, kayit);
    QFETCH(QStringList, bolumler);
    const Json k = Json::parse(kayit.toStdString());
    QCOMPARE(TeslimFirmaPaneli::bolumler(k), bolumler);
  }

  // The panel draws the sections in that order; a reload that changes a
  // capability keeps the other sections' state.
  void panelBolumleri() {
    Json k = j(R"({"kod":"B9","ad":"Dokuz","durum":"bagli","yetenek":{}})");
    int cikarildi = 0;
    // The first callback is the one that "baglantiyiKes" runs; the second stays empty. The counter
    // is captured by reference and declared before the panel, so it outlives it.
    TeslimFirmaPaneli p(QStringLiteral("F1"), k, {[&] { ++cikarildi; }, {}}, false);
    p.show();
    QStringList sira;
    for (QWidget *w : p.bolumWidgetlari()) sira << w->property("bolum").toString();
    QCOMPARE(sira, TeslimFirmaPaneli::bolumler(k));
    // Remembers the section object itself, to be compared after the record changes.
    QPointer<QWidget> hesap = p.findChild<QWidget *>("KuryeHesabi");
    QVERIFY(hesap);
    k["yetenek"]["havuz"] = true;
    p.kayitAyarla(k);
    QVERIFY(p.findChild<QWidget *>("Havuzlari"));
    // It must be the same object, since a section built anew would lose whatever the user had
    // entered in it.
    QCOMPARE(p.findChild<QWidget *>("KuryeHesabi"), hesap.data());
    bul<QPushButton>(&p, "baglantiyiKes")->click();
    QCOMPARE(cikarildi, 1);
  }

  // The value column is JSON text, so a string needs its own quotes inside the raw literal, and
  // null stands for a missing value. One table feeds three functions, picked by the first column.
  void kunye_data() {
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("tur kurum") << "tur"
                               << R"("kurye_firma")"
                               << "Kurye yönetim kurumu";
    QTest::newRow("tur kiralama") << "tur"
                                  << R"("kiralama")"
                                  << "Araç kiralama";
    // A kind without a label of its own is shown as it came.
    QTest::newRow("tur baska") << "tur"
                               << R"("kafe")"
                               << "kafe";
    QTest::newRow("tur yok") << "tur"
                             << "null"
                             << "";
    QTest::newRow("km ondalik") << "km"
                                << "2.5"
                                << "2,5 km";
    QTest::newRow("km tam") << "km"
                            << "3"
                            << "3 km";
    // Zero is a real distance and is written out; the empty result is for text that is no number.
    QTest::newRow("km sifir") << "km"
                              << "0"
                              << "0 km";
    // Numeric text is accepted, and the decimal point turns into a comma: "4.25" gives "4,25 km".
    QTest::newRow("km metin") << "km"
                              << R"("4.25")"
                              << "4,25 km";
    QTest::newRow("km harf") << "km"
                             << R"("yakın")"
                             << "";
    // Blanks, brackets and hyphens drop out, and the leading "+" stays.
    QTest::newRow("tel") << "tel"
                         << R"("+90 (532) 111-22 33")"
                         << "tel:+905321112233";
  }
  void kunye() {
    QFETCH(QString, islem);
    QFETCH(QString, deger);
    QFETCH(QString, beklenen);
    const Json d = Json::parse(deger.toStdString());
    // Any first column other than "tur" or "km" ends up at the phone function, which takes plain
    // text, hence the conversion.
    const QString s = islem == "tur"  ? FirmaKunyesi::turEtiketi(d)
                      : islem == "km" ? FirmaKunyesi::kmYazisi(d)
                                      : FirmaKunyesi::telAdresi(json::metin(d));
    QCOMPARE(s, beklenen);
  }

  // The card's phone opens "tel:" with the digits and "+"; the products link
  // toggles the catalogue.
  void kunyeBaglantilari() {
    TelYakalayici yakala;
    QList<QUrl> &acilan = yakala.acilan;
    // The handler applies to the whole process and takes over "tel" links, so the click below does
    // not start a phone program on the test machine.
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &yakala, "ac");
    Json k = j(firmaListesi)[1];
    // Adds the capability next to the existing "kurye" one; the card's products link is tested
    // with it on.
    k["yetenek"]["urun"] = true;
    FirmaKunyesi kunye(QStringLiteral("F1"), k);
    kunye.show();
    QCOMPARE(bul<QLabel>(&kunye, "kunyeKm")->text(), QStringLiteral("2,5 km"));
    bul<QPushButton>(&kunye, "kunyeTelefon")->click();
    QTRY_COMPARE(acilan.size(), 1);
    QCOMPARE(acilan[0].toString(), QStringLiteral("tel:+905321112233"));
    // Done while yakala still exists, because Qt holds the handler by pointer.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    QCOMPARE(bul<QPushButton>(&kunye, "kunyeUrunler")->text(), QStringLiteral("Ürünleri gör"));
    bul<QPushButton>(&kunye, "kunyeUrunler")->click();
    // The catalogue widget is looked for after the click, and the button's text changes with it.
    QTRY_VERIFY(bul<QWidget>(&kunye, "Katalog"));
    QCOMPARE(bul<QPushButton>(&kunye, "kunyeUrunler")->text(), QStringLiteral("Ürünleri gizle"));
  }

  // The page is the body of "Firmalar", keyed by the business.
  void govde() {
    // The widget comes without a parent, so the test takes ownership and deletes it at the end.
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(Sayfa::firmalar, Isletme(QStringLiteral("F1"))));
    QVERIFY(qobject_cast<FirmalarSayfasi *>(w.get()));
    QCOMPARE(w->objectName(), QStringLiteral("firmalarF1"));
  }
};

// Supplies main() with an application object for the widgets. The moc file is included after it
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TstFirmalarSayfasi)
#include "tst_firmalar_sayfasi.moc"
