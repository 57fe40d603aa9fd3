// The headquarters settings card and the schema editor against the stand-in:
// the rename on focus loss, the device marks that follow each answer, the
// copy button's clearing per press, the schema's actions to the eight keys of
// "merkez_dugum_kaydet", the new-section form and the manager's read-only tree.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_izinler.h"
#include "merkez/merkez_sema.h"
#include "merkez/merkez_sube_kapat.h"
#include "merkez/merkez_yoneticiler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/arka_uc.h"
#include "platform/hatalar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"
#include "veri/merkez.h"
#include "zemvar/oturum.h"

using destek::j;
using destek::yazi;

namespace {

// The state is built so that each kind of business occurs: B1 has a node under section 10 and one
// closed section, D1 has an outside owner, and S1 is listed but has no node. Keep the order of
// "dugumler", because semaEylemleri picks its nodes by position. Add new nodes at the end.
Json ayarDurumu(const char *rol = "sahip") {
  Json d = j(R"({"acik": true, "kurulu": true, "buCihaz": true, "merkezAd": "Zincir", "kod": "HQ",
    "dugumler": [{"id": 10, "tur": "bolum", "ad": "İstanbul"},
                 {"id": 11, "ust": 10, "tur": "bolum", "ad": "Anadolu"},
                 {"id": 1, "ust": 10, "tur": "isletme", "firma": "B1", "iliski": "bayi", "franchise": false,
                  "kapali": ["/panel/stok"]},
                 {"id": 2, "tur": "isletme", "firma": "D1", "iliski": "bayi"}],
    "isletmeler": [{"kod": "S1", "ad": "Moda", "profilAd": "Restoran", "firmaNo": 77},
                   {"kod": "B1", "ad": "Bayi", "disSahip": false},
                   {"kod": "D1", "ad": "Dış Bayi", "disSahip": true}]})");
  // The role decides between the owner's view and a manager's. A null pointer leaves the key out
  // altogether.
  if (rol) d["rol"] = rol;
  return d;
}

// "isletme_profillerim" has two answers: the first is given once, with two usable businesses, and
// the later one has just the main business. subeKapat relies on this to see its list shrink from 2
// to 1 after closing.
Json ayarSenaryosu() {
  // The rename answers with a whole state that differs in its name only. adKaydet can therefore
  // tell that the shared state was taken from the answer.
  Json durum = ayarDurumu();
  durum["merkezAd"] = "Yeni";
  Json s = j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}},
                     {"id": "u-g", "email": "g@t.test", "sifre": "sifre123",
                      "app_metadata": {"providers": ["google"]}}],
    "rpc": {
      "isletme_profillerim": [{"adet": 1, "cevap": [{"kod": "A", "ad": "Ana", "profilAd": "Restoran", "ana": true},
                                                    {"kod": "M", "ad": "Market A", "profilAd": "Market", "firmaNo": 5}, 3]},
                              {"cevap": [{"kod": "A", "ad": "Ana", "ana": true}]}],
      "merkez_sube_kapat": {"bos": true},
      "merkez_durumum": {"cevap": {"acik": true, "rol": "sahip", "kod": "HQ"}},
      "merkez_cihazlari": {"cevap": [
        {"cihaz": "c-1", "ad": "Ofis", "buCihaz": true, "durum": "ana", "merkez": true},
        {"cihaz": "c-2", "merkez": false}, "bozuk"]},
      "merkez_cihaz_ayarla": {"cevap": [{"cihaz": "c-2", "merkez": true}]},
      "merkez_yoneticileri_listesi": {"cevap": [
        {"id": 5, "ad": "Ayşe", "rol": "genel_mudur", "eposta": "a@t.test", "durum": "aktif", "kod": "MK5"},
        {"id": 6, "ad": "Can", "rol": "bolum_muduru", "dugumAd": "İstanbul", "eposta": "c@t.test",
         "durum": "davet", "bolumler": ["/panel/stok", "/panel/muhasebe"]}]},
      "merkez_yonetici_davet": {"cevap": [{"id": 7, "ad": "Yeni", "rol": "bolum_muduru", "durum": "davet"}]},
      "merkez_yonetici_guncelle": {"hata": {"message": "Yönetici bulunamadı"}},
      "merkez_yonetici_kaldir": {"cevap": []},
      "merkez_bayi_davetleri_listesi": {"cevap": [
        {"id": 1, "ad": "Bayi A", "eposta": "a@b.test", "franchise": true, "durum": "davet", "kod": "BK1"},
        {"id": 2, "ad": "Bayi B", "eposta": "b@b.test", "franchise": false, "durum": "davet"},
        {"id": 3, "ad": "Bayi C", "eposta": "c@b.test", "franchise": true, "durum": "kabul", "kod": "BK3"}]},
      "merkez_bayi_davet": {"cevap": []},
      "merkez_bayi_davet_iptal": {"cevap": []}
    }})");
  s["rpc"]["merkez_ad_degistir"] = Json{{"cevap", durum}};
  // Saving or deleting a node answers the unchanged base state, which has no node for S1. A test
  // that needs the new node in the answer has to set its own, as kisitla does.
  s["rpc"]["merkez_dugum_kaydet"] = Json{{"cevap", ayarDurumu()}};
  s["rpc"]["merkez_dugum_sil"] = Json{{"cevap", ayarDurumu()}};
  // This answer adds a node for S1 with one closed section. kisitla waits for the mark that this
  // puts on S1, in both of its rows.
  Json kisitli = ayarDurumu();
  kisitli["dugumler"].push_back(j(R"({"id": 3, "tur": "isletme", "firma": "S1", "iliski": "sube",
    "kapali": ["/panel/stok"]})"));
  s["rpc"]["merkez_kisit_kaydet"] = Json{{"cevap", kisitli}};
  return s;
}

// Gives null for a null parent as well as for a name that no child has.
QLabel *ayarEtiketi(QWidget *w, const QString &ad) { return w ? w->findChild<QLabel *>(ad) : nullptr; }

}  // namespace

class TstMerkezAyarlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    ortam_.kur(ayarSenaryosu(), QStringLiteral("hq@t.test"));
    merkez::baslat();
  }
  void init() {
    ortam_.hazirla();
    // The shared state outlives a single test, so it is set again each time. adKaydet can leave
    // the name "Yeni" behind, and adHatasi then expects to start from "Zincir".
    merkez::merkezDurumu().ayarla(ayarDurumu());
  }
  void cleanup() { ortam_.bitir(); }

  // Each answer is the list; a click asks and the box follows the answer.
  void cihazlar() {
    MerkezCihazlari c;
    // The card asks for its list by itself when it is built. liste() stays unset until the first
    // answer, which is different from an empty list.
    QTRY_VERIFY(c.liste());
    // The answer has three entries; the text "bozuk" is not a record and gets no row.
    QCOMPARE(c.liste()->size(), 2);
    auto *c1 = c.findChild<QWidget *>(QStringLiteral("cihaz:c-1"));
    QCOMPARE(ayarEtiketi(c1, QStringLiteral("ad"))->text(), QStringLiteral("Ofis"));
    QVERIFY(c1->findChild<QLabel *>(QStringLiteral("buCihaz")));
    QVERIFY(c1->findChild<QLabel *>(QStringLiteral("anaCihaz")));
    auto *c2 = c.findChild<QWidget *>(QStringLiteral("cihaz:c-2"));
    // This device has no name in the answer, so its id is shown in its place.
    QCOMPARE(ayarEtiketi(c2, QStringLiteral("ad"))->text(), QStringLiteral("c-2"));
    auto *kutu = c2->findChild<QCheckBox *>(QStringLiteral("merkezCihazi"));
    QVERIFY(!kutu->isChecked());
    c.show();
    tikla(kutu);
    // The click has already happened, but the box must not tick itself. It changes when the answer
    // arrives, so a refused change never shows as done.
    QVERIFY(!kutu->isChecked());
    // The answer holds c-2 alone. Going from 2 rows to 1 shows that the answer replaced the list
    // and was not merged into it.
    QTRY_COMPARE(c.liste()->size(), 1);
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_cihaz_ayarla"))[0]["govde"]),
             QStringLiteral(R"({"cihaz":"c-2","acik":true})"));
    // The row is looked up again because the earlier pointers belong to the list before the
    // answer.
    QVERIFY(c.findChild<QWidget *>(QStringLiteral("cihaz:c-2"))
                ->findChild<QCheckBox *>(QStringLiteral("merkezCihazi"))
                ->isChecked());
    // A failed change keeps the list and shows its text.
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_cihaz_ayarla","hata":{"message":"Cihaz onaylı değil"}})"));
    // Calling the method itself, not clicking, gives the test something to wait on until the
    // refusal has been handled.
    bekle(c._degistir(QStringLiteral("c-2"), false));
    QCOMPARE(c.hata(), QStringLiteral("Cihaz onaylı değil"));
    QCOMPARE(c.liste()->size(), 1);
    QVERIFY(ayarEtiketi(&c, QStringLiteral("hata")));
  }

  void ilkOkumaHatasi() {
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_cihazlari","hata":{"message":"Yetki yok"}})"));
    MerkezCihazlari c;
    QTRY_COMPARE(c.hata(), QStringLiteral("Yetki yok"));
    // After a failed first read the list stays unset. An empty list would claim that there are no
    // devices.
    QVERIFY(!c.liste());
    QVERIFY(c.findChildren<QCheckBox *>().isEmpty());
  }

  // The headquarters name is saved when its field loses the focus, trimmed,
  // only when it is not empty and differs from the current name.
  void adKaydet_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("gider");
    QTest::newRow("bos") << "" << false;
    QTest::newRow("ayni") << "Zincir" << false;
    // The text is trimmed before it is compared, so "  Zincir " equals the current name and sends
    // nothing.
    QTest::newRow("bosluklu ayni") << "  Zincir " << false;
    QTest::newRow("yeni") << "  Yeni " << true;
  }
  void adKaydet() {
    QFETCH(QString, yazilan);
    QFETCH(bool, gider);
    QWidget pencere;
    auto *a = new MerkezAyar(&pencere);
    // The second field exists to take the focus away. The window has no layout, so the field is
    // moved down to keep it off the card.
    auto *baska = new QLineEdit(&pencere);
    baska->move(0, 400);
    pencere.show();
    pencere.activateWindow();
    // Qt gives a widget the keyboard focus only in an active window. Without this wait the focus
    // checks below could time out.
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    QCOMPARE(ayarEtiketi(a, QStringLiteral("isletmeSayisi"))->text(), QStringLiteral("İşletme: 3"));
    a->adAlani()->setFocus();
    QTRY_VERIFY(a->adAlani()->hasFocus());
    a->adAlani()->setText(yazilan);
    baska->setFocus();
    QTRY_VERIFY(baska->hasFocus());
    // Waiting for open requests to finish makes the count of 0 mean that nothing was sent, and not
    // that a call is still on its way.
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.cagrilar(QStringLiteral("merkez_ad_degistir"));
    QCOMPARE(c.size(), gider ? 1u : 0u);
    // The field keeps the text exactly as typed, even after a save: it shows "  Yeni " while the
    // call carries "Yeni".
    QCOMPARE(a->adAlani()->text(), yazilan);
    if (gider) {
      QCOMPARE(yazi(c[0]["govde"]), QStringLiteral(R"({"kod":"HQ","ad":"Yeni"})"));
      QTRY_COMPARE(json::metin(merkez::merkezDurumu().degerYaDaBos()["merkezAd"]), QStringLiteral("Yeni"));
    }
  }

  void adHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_ad_degistir","hata":{"message":"MERKEZ: Ad kullanılıyor"}})"));
    MerkezAyar a;
    a.adAlani()->setText(QStringLiteral("Başka"));
    bekle(a._adKaydet());
    // The prefix "MERKEZ: " of the backend's message is cut off before it is shown. The typed name
    // stays in the field for another try, and the shared state keeps the old name.
    QCOMPARE(a.hata(), QStringLiteral("Ad kullanılıyor"));
    QCOMPARE(a.adAlani()->text(), QStringLiteral("Başka"));
    QCOMPARE(json::metin(merkez::merkezDurumu().degerYaDaBos()["merkezAd"]), QStringLiteral("Zincir"));
  }

  // Two presses inside 1500 ms: the first press's clearing ends the mark.
  void kopyala() {
    QList<std::function<void()>> planli;
    QList<int> sureler;
    // The timer is replaced by one that only collects the callbacks, so the test decides when each
    // clearing runs and never waits 1500 ms. The lambda refers to this function's local lists,
    // which is why the real timer has to be put back at the end.
    Kopyala::zamanlayiciAyarla([&](int ms, QObject *, std::function<void()> is) {
      sureler << ms;
      planli << std::move(is);
    });
    Kopyala k(QStringLiteral("http://web.test/merkez-davet/K1"));
    k.show();
    tikla(k.dugme());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://web.test/merkez-davet/K1"));
    QCOMPARE(k.dugme()->text(), QStringLiteral("Kopyalandı ✓"));
    tikla(k.dugme());
    QCOMPARE(sureler, (QList<int>{1500, 1500}));
    planli[0]();
    QVERIFY(!k.kopyalandi());
    QCOMPARE(k.dugme()->text(), QStringLiteral("Bağlantıyı kopyala"));
    // The second clearing finds the mark already gone and must leave the button as it is.
    planli[1]();
    QVERIFY(!k.kopyalandi());
    // QTimer::singleShot with a context object drops the callback if that object is destroyed
    // first, so a button that is gone is not touched.
    Kopyala::zamanlayiciAyarla(
        [](int ms, QObject *b, std::function<void()> is) { QTimer::singleShot(ms, b, std::move(is)); });
  }

  // Every schema action and the argument map it sends.
  void semaEylemleri_data() {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    // A rename repeats the section's ust 10. A null ust is what the next row sends to move a
    // section to the top, so the parent has to be passed along.
    QTest::newRow("bolum adi")
        << "bolumAdi"
        << "merkez_dugum_kaydet"
        << R"({"id":11,"ust":10,"tur":null,"ad":"Avrupa","firma":null,"iliski":null,"franchise":null,"sira":null})";
    QTest::newRow("bolum ustu merkez")
        << "bolumUstu"
        << "merkez_dugum_kaydet"
        << R"({"id":11,"ust":null,"tur":null,"ad":null,"firma":null,"iliski":null,"franchise":null,"sira":null})";
    QTest::newRow("bolum sil") << "bolumSil"
                               << "merkez_dugum_sil"
                               << R"({"id":11})";
    QTest::newRow("iliski dugumlu")
        << "iliskiDugumlu"
        << "merkez_dugum_kaydet"
        << R"({"id":1,"ust":10,"tur":"isletme","ad":null,"firma":"B1","iliski":"farkli","franchise":null,"sira":null})";
    // S1 has no node, so id is null and the call describes a new one: type, business code and
    // relation together. Compare the row above, where B1's id 1 and its parent 10 are sent.
    QTest::newRow("iliski dugumsuz")
        << "iliskiDugumsuz"
        << "merkez_dugum_kaydet"
        << R"({"id":null,"ust":null,"tur":"isletme","ad":null,"firma":"S1","iliski":"bayi","franchise":null,"sira":null})";
    QTest::newRow("franchise")
        << "franchise"
        << "merkez_dugum_kaydet"
        << R"({"id":1,"ust":10,"tur":"isletme","ad":null,"firma":"B1","iliski":"bayi","franchise":true,"sira":null})";
    QTest::newRow("ust dugumlu")
        << "ustDugumlu"
        << "merkez_dugum_kaydet"
        << R"({"id":1,"ust":11,"tur":null,"ad":null,"firma":null,"iliski":null,"franchise":null,"sira":null})";
    // Moving a business that has no node creates one, and its relation defaults to "sube". With a
    // node, as in the row above, id and the new parent are enough and the rest stays null.
    QTest::newRow("ust dugumsuz")
        << "ustDugumsuz"
        << "merkez_dugum_kaydet"
        << R"({"id":null,"ust":10,"tur":"isletme","ad":null,"firma":"S1","iliski":"sube","franchise":null,"sira":null})";
    // A business is renamed through the same procedure as the headquarters; only the code differs.
    QTest::newRow("isletme adi") << "isletmeAdi"
                                 << "merkez_ad_degistir"
                                 << R"({"kod":"S1","ad":"Moda Şube"})";
    QTest::newRow("kopar") << "kopar"
                           << "merkez_dugum_sil"
                           << R"({"id":2})";
    QTest::newRow("yeni bolum")
        << "ekle"
        << "merkez_dugum_kaydet"
        << R"({"id":null,"ust":10,"tur":"bolum","ad":"Kadıköy","firma":null,"iliski":null,"franchise":null,"sira":null})";
  }
  void semaEylemleri() {
    QFETCH(QString, eylem);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    MerkezSema s;
    const Json durum = ayarDurumu();
    // Positions in "dugumler" of ayarDurumu: 1 is the section Anadolu (id 11), 2 is B1 and 3 is
    // D1.
    const auto bolum = merkez_arka::semaDugumuOku(durum["dugumler"][1]);
    const auto b1 = merkez_arka::semaDugumuOku(durum["dugumler"][2]);
    const auto d1 = merkez_arka::semaDugumuOku(durum["dugumler"][3]);
    // A default node has no id and stands for a business that is not in the tree yet.
    const merkez_arka::SemaDugumu dugumsuz;
    if (eylem == "bolumAdi") s.bolumAdi(bolum, QStringLiteral("Avrupa"));
    if (eylem == "bolumUstu") s.bolumUstu(bolum, std::nullopt);
    if (eylem == "bolumSil") s.bolumSil(bolum);
    if (eylem == "iliskiDugumlu") s.iliskiSec(b1, QStringLiteral("B1"), QStringLiteral("farkli"));
    if (eylem == "iliskiDugumsuz") s.iliskiSec(dugumsuz, QStringLiteral("S1"), QStringLiteral("bayi"));
    if (eylem == "franchise") s.franchiseSec(b1, QStringLiteral("B1"), true);
    if (eylem == "ustDugumlu") s.isletmeUstu(b1, QStringLiteral("B1"), 11);
    if (eylem == "ustDugumsuz") s.isletmeUstu(dugumsuz, QStringLiteral("S1"), 10);
    if (eylem == "isletmeAdi") s.isletmeAdi(QStringLiteral("S1"), QStringLiteral("Moda Şube"));
    if (eylem == "kopar") s.baglantiKopar(d1);
    // This is the one action that goes through the form. The typed name has spaces around it, the
    // call must carry "Kadıköy", and the form closes once the add succeeds.
    if (eylem == "ekle") {
      s.yeniBolum(10);
      s.formAlani()->setText(QStringLiteral("  Kadıköy "));
      bekle(s.ekle());
      QVERIFY(!s.formAcik());
    }
    // The other actions are started without being awaited, so the calls can be counted only after
    // the open requests are done.
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.cagrilar(yordam);
    QCOMPARE(c.size(), 1u);
    QCOMPARE(yazi(c[0]["govde"]), govde);
    QTRY_VERIFY(s.hata().isEmpty());
  }

  // The tree as the owner and as a manager sees it; the form's rules.
  void semaAgaci() {
    MerkezSema s;
    s.resize(900, 700);
    s.show();
    auto *b1 = s.findChild<QWidget *>(QStringLiteral("isletme:B1"));
    QVERIFY(b1);
    // B1 has neither profilAd nor firmaNo. The missing type gets its own wording, the number stays
    // blank, and the one entry in "kapali" gives the count.
    QCOMPARE(ayarEtiketi(b1, QStringLiteral("bilgi"))->text(),
             QStringLiteral("İş türü seçilmedi · Firma No  · 🔒 1 bölüm kapalı"));
    QVERIFY(b1->findChild<QCheckBox *>(QStringLiteral("franchise")));
    auto *d1 = s.findChild<QWidget *>(QStringLiteral("isletme:D1"));
    // The owner of the headquarters cannot rename a business that has an outside owner, so there
    // is no name box, but its link can be cut. S1 has no node and so offers nothing to cut.
    QVERIFY(d1->findChild<QLabel *>(QStringLiteral("kendiSahibi")));
    QVERIFY(!d1->findChild<AdKutusu *>());
    QVERIFY(d1->findChild<QPushButton *>(QStringLiteral("kopar")));
    QVERIFY(!s.findChild<QWidget *>(QStringLiteral("isletme:S1"))
                 ->findChild<QPushButton *>(QStringLiteral("kopar")));
    // A section's parent chooser offers every other section.
    auto *ust =
        s.findChild<QWidget *>(QStringLiteral("bolum:11"))->findChild<QComboBox *>(QStringLiteral("ust"));
    // For section 11 the chooser holds the headquarters itself and İstanbul. The section is not
    // offered as its own parent.
    QCOMPARE(ust->count(), 2);
    QCOMPARE(ust->currentText(), QStringLiteral("İstanbul"));
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("IsletmeProfilleriKutusu")));
    // A blank name adds nothing; opening under a section moves the form.
    tikla(s.findChild<QPushButton *>(QStringLiteral("bolumEkle")));
    // An unset formUstu means that the new section goes directly under the headquarters.
    QVERIFY(s.formAcik() && !s.formUstu());
    s.formAlani()->setText(QStringLiteral("   "));
    bekle(s.ekle());
    QVERIFY(s.formAcik());
    tikla(s.findChild<QWidget *>(QStringLiteral("bolum:10"))
              ->findChild<QPushButton *>(QStringLiteral("altBolum")));
    QCOMPARE(s.formUstu(), std::optional<qint64>(10));
    // Moving the form also empties it: the blanks typed for the top level are gone.
    QVERIFY(s.formAlani()->text().isEmpty());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("bolum:10"))
                ->findChild<QWidget *>(QStringLiteral("bolumFormu")));
    // A refused add keeps the form and its text.
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_dugum_kaydet","hata":{"message":"Ad boş olamaz"}})"));
    s.formAlani()->setText(QStringLiteral("X"));
    bekle(s.ekle());
    QVERIFY(s.formAcik());
    QCOMPARE(s.formAlani()->text(), QStringLiteral("X"));
    QCOMPARE(ayarEtiketi(&s, QStringLiteral("hata"))->text(), QStringLiteral("Ad boş olamaz"));
    QVERIFY(bekleYanitlar());
    // The blank add above never became a call, so the refused "X" is the only one recorded.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_dugum_kaydet")).size(), 1u);
    // A manager: the same tree, no control.
    merkez::merkezDurumu().ayarla(ayarDurumu("genel_mudur"));
    // Changing the shared state is enough; the open tree redraws itself for the new role.
    QTRY_VERIFY(s.findChildren<QComboBox *>().isEmpty());
    QVERIFY(s.findChildren<QPushButton *>().isEmpty());
    QVERIFY(!s.findChild<QWidget *>(QStringLiteral("IsletmeProfilleriKutusu")));
    // A manager still sees names in the same boxes, but the visible ones must be read-only. Boxes
    // that are hidden are left out of the check.
    for (auto *k : s.findChildren<AdKutusu *>())
      if (k->isVisibleTo(&s)) QVERIFY(k->isReadOnly());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("isletme:S1")));
  }

  // The working list keeps the initial order, then the order of adding;
  // restriction mode offers no "/panel".
  void bolumSecimi() {
    QStringList kaydedilen;
    // The last argument turns on restriction mode; false is the plain chooser, which also offers
    // "/panel".
    BolumSecimi b(
        QStringLiteral("Başlık"), {QStringLiteral("/panel/stok"), QStringLiteral("/panel/muhasebe")},
        [&](QStringList l) { kaydedilen = l; }, false);
    b.show();
    QVERIFY(b.findChild<QPushButton *>(QStringLiteral("cip:/panel")));
    tikla(b.findChild<QPushButton *>(QStringLiteral("cip:/panel/mutfak")));
    // Toggling twice takes "/panel/stok" out and adds it again at the end. The list goes from
    // stok, muhasebe to muhasebe, mutfak, stok, which is the order handed to the callback.
    b.degistir(QStringLiteral("/panel/stok"));
    b.degistir(QStringLiteral("/panel/stok"));
    tikla(b.findChild<QPushButton *>(QStringLiteral("kaydet")));
    QCOMPARE(kaydedilen, (QStringList{"/panel/muhasebe", "/panel/mutfak", "/panel/stok"}));
    QVERIFY(b.findChild<QPushButton *>(QStringLiteral("cip:/panel/mutfak"))->text().startsWith("☑ "));
    // Restriction mode starts with nothing chosen here, and an empty callback is enough because
    // save is not pressed.
    BolumSecimi k(QStringLiteral("Kısıt"), {}, {}, true);
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("cip:/panel")));
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("cip:/panel/siparisler")));
  }

  // Invite a manager, copy the link, open and save the sections chooser.
  void yoneticiler() {
    // The address ends in a slash, and the link expected below has just one before "merkez-davet".
    // The invitations test uses the address without the slash.
    qputenv("VELNORA_WEB_ADRESI", "http://web.test/");
    Yoneticiler y;
    y.resize(1100, 1400);
    y.show();
    QTRY_VERIFY(y.liste());
    auto *a = y.findChild<QWidget *>(QStringLiteral("yonetici:5"));
    QCOMPARE(a->findChild<Kopyala *>()->metin(), QStringLiteral("http://web.test/merkez-davet/MK5"));
    // A record without "bolumler" means that the manager sees everything, so the button says
    // "hepsi" and not 0. The second record has no code, and therefore no link to copy.
    QCOMPARE(a->findChild<QPushButton *>(QStringLiteral("bolumler"))->text(),
             QStringLiteral("Gördüğü bölümler: hepsi"));
    auto *c = y.findChild<QWidget *>(QStringLiteral("yonetici:6"));
    QVERIFY(!c->findChild<Kopyala *>());
    QCOMPARE(c->findChild<QPushButton *>(QStringLiteral("bolumler"))->text(),
             QStringLiteral("Gördüğü bölümler: 2"));
    QVERIFY(c->findChild<QLabel *>(QStringLiteral("bilgi"))->text().contains("Bölüm müdürü: İstanbul"));
    QCOMPARE(c->findChild<QLabel *>(QStringLiteral("durum"))->text(), QStringLiteral("davet bekliyor"));
    auto *gorev = y.findChild<QComboBox *>();
    // One entry for the headquarters and one for each of the two sections; businesses are not
    // offered as a manager's place.
    QCOMPARE(gorev->count(), 3);
    QCOMPARE(gorev->itemText(1), QStringLiteral("Bölüm müdürü: İstanbul"));
    auto *davet = y.findChild<QPushButton *>(QStringLiteral("davetOlustur"));
    y.adAlani()->setText(QStringLiteral("   "));
    y.epostaAlani()->setText(QStringLiteral("yeni@t.test"));
    // The invitation needs a name that is not blank and an e-mail with an "@"; either one missing
    // keeps the button disabled. Spaces around the values are allowed here and trimmed in the
    // call.
    QVERIFY(!davet->isEnabled());
    y.adAlani()->setText(QStringLiteral(" Yeni "));
    y.epostaAlani()->setText(QStringLiteral("yeni.t.test"));
    QVERIFY(!davet->isEnabled());
    y.epostaAlani()->setText(QStringLiteral(" yeni@t.test "));
    QVERIFY(davet->isEnabled());
    y.dugumSec(10);
    tikla(davet);
    // The answer is the new list, with the invited manager alone, so the size drops from 2 to 1.
    QTRY_COMPARE(y.liste()->size(), 1);
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_yonetici_davet"))[0]["govde"]),
             QStringLiteral(R"({"dugum":10,"ad":"Yeni","eposta":"yeni@t.test","bolumler":null})"));
    QVERIFY(y.adAlani()->text().isEmpty() && y.epostaAlani()->text().isEmpty());
    // A successful invitation resets the whole form, including the chosen section, so the next one
    // starts at the headquarters again.
    QVERIFY(!y.dugum());
    // The chooser closes on save at once; a refused save shows at the bottom.
    tikla(y.findChild<QWidget *>(QStringLiteral("yonetici:7"))
              ->findChild<QPushButton *>(QStringLiteral("bolumler")));
    QVERIFY(y.findChild<BolumSecimi *>());
    tikla(y.findChild<BolumSecimi *>()->findChild<QPushButton *>(QStringLiteral("kaydet")));
    // The chooser is gone before any answer has come, so the refusal cannot be shown inside it; it
    // appears as the card's own error. The list stays as it was.
    QVERIFY(y.acikSecim().is_null());
    QTRY_COMPARE(y.hata(), QStringLiteral("Yönetici bulunamadı"));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_yonetici_guncelle"))[0]["govde"]),
             QStringLiteral(R"({"id":7,"bolumler":[]})"));
    QCOMPARE(y.liste()->size(), 1);
    // The removal succeeds with an empty list. That leaves no rows, and it also clears the error
    // of the refused save.
    tikla(y.findChild<QPushButton *>(QStringLiteral("kaldir")));
    QTRY_COMPARE(y.liste()->size(), 0);
    QVERIFY(y.hata().isEmpty());
  }

  // The franchise tab lists the pending franchise invitations only.
  void bayiDavetleri_data() {
    QTest::addColumn<bool>("franchise");
    QTest::addColumn<QStringList>("gorunen");
    // Invitation 3 appears in neither row: it is a franchise, but already accepted ("kabul").
    // Invitation 2 is pending and not a franchise, 1 is pending and is one.
    QTest::newRow("bayiler") << false << QStringList{"davet:2"};
    QTest::newRow("franchise") << true << QStringList{"davet:1"};
  }
  void bayiDavetleri() {
    QFETCH(bool, franchise);
    QFETCH(QStringList, gorunen);
    qputenv("VELNORA_WEB_ADRESI", "http://web.test");
    BayiDavetleri b(franchise);
    b.show();
    QTRY_VERIFY(b.liste());
    QStringList adlar;
    for (auto *w : b.findChildren<QWidget *>())
      if (w->objectName().startsWith("davet:")) adlar << w->objectName();
    QCOMPARE(adlar, gorunen);
    // The link is built from the invitation's code. Invitation 2 has no code, so the other tab has
    // no copy button.
    if (franchise)
      QCOMPARE(b.findChild<Kopyala *>()->metin(), QStringLiteral("http://web.test/bayi-davet/BK1"));
    else
      QVERIFY(!b.findChild<Kopyala *>());
    QCOMPARE(b.franchiseSecili(), franchise);
    b.adAlani()->setText(QStringLiteral("Bayi D"));
    b.epostaAlani()->setText(QStringLiteral("d@b.test"));
    b.ustSec(11);
    // The tab only sets the box's starting value. It is turned to the opposite here to check that
    // the call carries the box's value and that a successful invitation sets it back to the tab's.
    b.franchiseAyarla(!franchise);
    bekle(b._davet());
    Json beklenen = j(R"({"ust":11,"ad":"Bayi D","eposta":"d@b.test"})");
    beklenen["franchise"] = !franchise;
    const Json davetler = ortam_.cagrilar(QStringLiteral("merkez_bayi_davet"));
    QCOMPARE(yazi(davetler[davetler.size() - 1]["govde"]), yazi(beklenen));
    QCOMPARE(b.franchiseSecili(), franchise);
    QVERIFY(b.adAlani()->text().isEmpty());
    // The backend answered an empty list, which counts as read: liste() is set and has no entries.
    QCOMPARE(b.liste()->size(), 0);
  }

  // Closing sections of a business with and without a node.
  void kisitla_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("dugumKaydi");
    QTest::addColumn<QString>("kisit");
    QTest::newRow("dugumlu") << "B1" << 0 << R"({"id":1,"bolumler":["/panel/stok"]})";
    // Id 3 is the node in the answer that kisitla sets up. The base state has no node for S1, so
    // the id has to come from that answer.
    QTest::newRow("dugumsuz") << "S1" << 1 << R"({"id":3,"bolumler":["/panel/stok"]})";
  }
  void kisitla() {
    QFETCH(QString, kod);
    QFETCH(int, dugumKaydi);
    QFETCH(QString, kisit);
    // The answer to the node save must contain the node just made, or the second call would have
    // no id to send. It has no closed sections yet; those come with the answer to
    // "merkez_kisit_kaydet".
    Json kisitli = ayarDurumu();
    kisitli["dugumler"].push_back(j(R"({"id": 3, "tur": "isletme", "firma": "S1", "iliski": "sube"})"));
    Json tanim = j(R"({"tur":"rpc","ad":"merkez_dugum_kaydet"})");
    tanim["cevap"] = kisitli;
    ortam_.arka().cevapAyarla(tanim);
    Izinler iz;
    iz.show();
    tikla(iz.findChild<QWidget *>(QStringLiteral("isletme:") + kod)
              ->findChild<QWidget *>(QStringLiteral("baslik")));
    QCOMPARE(iz.acik(), std::optional<QString>(kod));
    auto *secim = iz.findChild<BolumSecimi *>(QStringLiteral("BolumSecimi"));
    QVERIFY(secim);
    // S1 starts with nothing closed and needs a choice first. B1's chooser opens with the section
    // already closed in its node, and that list is saved again unchanged.
    if (kod == "S1") {
      QVERIFY(secim->liste().isEmpty());
      secim->degistir(QStringLiteral("/panel/stok"));
    } else {
      QCOMPARE(secim->liste(), QStringList{"/panel/stok"});
    }
    bekle(iz._kisitla(kod, secim->liste()));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_dugum_kaydet")).size(), size_t(dugumKaydi));
    if (dugumKaydi)
      QCOMPARE(
          yazi(ortam_.cagrilar(QStringLiteral("merkez_dugum_kaydet"))[0]["govde"]),
          QStringLiteral(
              R"({"id":null,"ust":null,"tur":"isletme","ad":null,"firma":"S1","iliski":"sube","franchise":null,"sira":null})"));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_kisit_kaydet"))[0]["govde"]), kisit);
    QVERIFY(iz.hata().isEmpty());
    // In both rows the restriction's answer marks S1 as closed, so this shows that the open page
    // follows the answer, whichever business was edited.
    QTRY_VERIFY(
        iz.findChild<QWidget *>(QStringLiteral("isletme:S1"))->findChild<QLabel *>(QStringLiteral("kapali")));
    QVERIFY(iz.findChild<Yoneticiler *>());
  }

  // A manager: no managers card; a business without node offers no chooser.
  void izinlerMudur() {
    merkez::merkezDurumu().ayarla(ayarDurumu("bolum_muduru"));
    Izinler iz;
    iz.show();
    QVERIFY(!iz.findChild<Yoneticiler *>());
    iz.ac(QStringLiteral("S1"));
    // A manager cannot restrict a business that has no node, though its users are still shown. D1
    // has a node, so the chooser is there even with an outside owner.
    QVERIFY(!iz.findChild<BolumSecimi *>());
    QVERIFY(iz.findChild<QWidget *>(QStringLiteral("IsletmeKullanicilari")));
    iz.ac(QStringLiteral("D1"));
    QVERIFY(iz.findChild<BolumSecimi *>());
    QVERIFY(iz.findChild<QLabel *>(QStringLiteral("kendiSahibi")));
    QVERIFY(bekleYanitlar());
  }

  // The password check on its own client: right, wrong, a cut connection;
  // the main sign-in still refreshes and the check signed out locally.
  void sifreDogrula() {
    QVERIFY(bekle(merkez_ayarlar::_sifreDogrula(QStringLiteral("hq@t.test"), QStringLiteral("sifre123"))));
    QVERIFY(!bekle(merkez_ayarlar::_sifreDogrula(QStringLiteral("hq@t.test"), QStringLiteral("yanlis"))));
    // Cuts the connection once, for a request that contains the password. The check must then
    // throw a network error, because a false would tell the user that a correct password is wrong.
    ortam_.arka().aksaklik(j(R"({"kopar": true, "adet": 1, "icerir": "sifre123"})"));
    const auto h = hataYakala<AgHatasi>(
        merkez_ayarlar::_sifreDogrula(QStringLiteral("hq@t.test"), QStringLiteral("sifre123")));
    QVERIFY(h.has_value());
    const Json cikislar = ortam_.arka().isteklerYolu(QStringLiteral("/auth/v1/logout"));
    // Three checks were made but just the first one signed in, so there is one sign-out. Its scope
    // "local" ends that session alone and leaves the main one valid.
    QCOMPARE(cikislar.size(), 1u);
    QVERIFY2(yazi(cikislar[0]).contains(QStringLiteral("scope=local")), qPrintable(yazi(cikislar[0])));
    QVERIFY(Oturum::acik());
    // Being signed in locally proves little; a successful refresh shows that the backend still
    // accepts the main session.
    bekle(Oturum::istemci()->yenile());
    QVERIFY(Oturum::acik());
  }

  // Closing a branch as a new user would: a wrong password, an unreachable
  // backend, the right one; then the list has one business left.
  void subeKapat() {
    MerkezSubeKapat k;
    k.show();
    QTRY_VERIFY(k.liste());
    QCOMPARE(k.liste()->size(), 2);
    QVERIFY(k._sifreli());
    // The main business cannot be chosen for closing. Going back to a single branch is blocked as
    // well while two businesses are open, and the hint says how many.
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("isletme:A"))
                 ->findChild<QPushButton *>(QStringLiteral("sec")));
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("tekSubeyeDon"))->isEnabled());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("ipucu"))->text(),
             QStringLiteral("Önce öbür şubeleri kapatın (2 açık işletme var)."));
    tikla(
        k.findChild<QWidget *>(QStringLiteral("isletme:M"))->findChild<QPushButton *>(QStringLiteral("sec")));
    QVERIFY(k.secili());
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("VerilerimiIndirKutusu")));
    k.sifreAlani()->setText(QStringLiteral("yanlis"));
    // A typed password is not enough. The box confirming that the data was saved has to be ticked
    // too, and the password is checked only on pressing the button.
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("kapat"))->isEnabled());
    tikla(k.findChild<QCheckBox *>(QStringLiteral("kaydettim")));
    QTRY_VERIFY(k.findChild<QPushButton *>(QStringLiteral("kapat"))->isEnabled());
    tikla(k.findChild<QPushButton *>(QStringLiteral("kapat")));
    QTRY_COMPARE(k.hata(), QStringLiteral("Şifre yanlış."));
    QVERIFY(!k.kapaniyor());
    QCOMPARE(k.sifreAlani()->text(), QStringLiteral("yanlis"));
    // The fault hits one request, so the next attempt fails on the connection and the one after it
    // goes through with the same password still in the field.
    ortam_.arka().aksaklik(j(R"({"kopar": true, "adet": 1, "icerir": "sifre123"})"));
    k.sifreAlani()->setText(QStringLiteral("sifre123"));
    bekle(k._subeyiKapat());
    QVERIFY(!k.hata().isEmpty());
    QVERIFY(k.hata() != QStringLiteral("Şifre yanlış."));
    QVERIFY(bekleYanitlar());
    // Neither the wrong password nor the cut connection may reach the closing procedure: the check
    // comes first and stops both.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_sube_kapat")).size(), 0u);
    bekle(k._subeyiKapat());
    QCOMPARE(k.onay(), QStringLiteral("Market A kapatıldı."));
    QVERIFY(!k.secili());
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_sube_kapat"))[0]["govde"]),
             QStringLiteral(R"({"f":"M"})"));
    // After closing, the businesses are read again and the second answer of the scenario is used.
    // With one left, the way back to a single branch opens and the hint disappears.
    QTRY_COMPARE(k.liste()->size(), 1);
    QTRY_VERIFY(k.findChild<QPushButton *>(QStringLiteral("tekSubeyeDon"))->isEnabled());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("ipucu")));
    // The headquarters state is read again as well, once, since closing a branch can change it.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
  }

  // Before the businesses are read the card says "Yükleniyor…"; a failed
  // first read shows its text with "Yeniden dene", which brings the list.
  void subeKapatOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void subeKapatOkumaHatasi() {
    ortam_.okumaHatasiKur("isletme_profillerim", 10);
    MerkezSubeKapat k;
    k.show();
    // The widget is looked up on each use, because it can be replaced between states and must be
    // gone once the list is shown.
    auto durum = [&] { return k.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QVERIFY(durum());
    QCOMPARE(durum()->durum(), OkumaDurumu::Durum::Yukleniyor);
    QCOMPARE(durum()->metin(), QStringLiteral("Yükleniyor…"));
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QVERIFY(!durum()->metin().isEmpty());
    QCOMPARE(durum()->metin(), k.hata());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!k.liste());
    QVERIFY(bekleYanitlar());
    // Puts the scenario's normal answers back, so the retry button finds a backend that works. The
    // failed requests have to be finished before this.
    ortam_.sifirla();
    QVERIFY(tikla(durum()->yenidenDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(k.liste(), 30000);
    QCOMPARE(k.liste()->size(), 2);
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("isletme:M")));
    QVERIFY(!durum());
    QVERIFY(k.hata().isEmpty());
    QVERIFY(bekleYanitlar());
  }

  // An account without a password proves itself with the business's name.
  void adlaKapat_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("gecer");
    // Case and outer spaces do not matter: "  MARKET a " matches "Market A".
    QTest::newRow("harf ve bosluk") << "  MARKET a " << true;
    QTest::newRow("baska") << "Market B" << false;
  }
  void adlaKapat() {
    QFETCH(QString, yazilan);
    QFETCH(bool, gecer);
    // The second account has "google" as its provider, so the card must ask for the business's
    // name in place of a password.
    ortam_.cikis();
    ortam_.giris(QStringLiteral("g@t.test"));
    MerkezSubeKapat k;
    QTRY_VERIFY(k.liste());
    QVERIFY(!k._sifreli());
    // Entry 1 is Market A; entry 0 is the main business, which cannot be closed.
    k._sec((*k.liste())[1]);
    k.isaretle(true);
    k.adAlani()->setText(QStringLiteral("   "));
    QVERIFY(!k.kapatilabilir());
    k.adAlani()->setText(yazilan);
    // Any name that is not blank enables the button, the wrong one too. The comparison happens in
    // _subeyiKapat, which then shows the error and sends nothing.
    QVERIFY(k.kapatilabilir());
    bekle(k._subeyiKapat());
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_sube_kapat")).size(), gecer ? 1u : 0u);
    QCOMPARE(k.hata(), gecer ? QString() : QStringLiteral("Onay için işletmenin adını aynen yazın."));
  }
};

QTEST_MAIN(TstMerkezAyarlar)
#include "tst_merkez_ayarlar.moc"
