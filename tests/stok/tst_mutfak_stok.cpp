// The stock page and its kitchen stock against the stand-in, tried as a
// restaurant's owner would: adding an item, goods in with an amount, a count,
// a recipe line and its removal, the movements kept on this computer after
// reopening, a failed write, a delete asked first; beside them the page's
// pills, the stock made from the products on sale and the tables of the
// status colours.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kayit_listesi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "sayfalar/sayfa_govdesi.h"
#include "stok/market_stok.h"
#include "stok/mutfak_stok.h"
#include "stok/stok_sayfasi.h"
#include "stok/stok_telefon.h"
#include "stok/teslim_farklari.h"

using namespace destek;
using mutfak_stok::KalemBandi;
using mutfak_stok::Sutun;

namespace {

// The three items each cover a different case. Lavaş is well stocked with a group, a price and a
// recipe, Tavuk is low and has none of those, and Ayran has zeros, no day count and a unit the
// form does not offer. Row order, pill counts and painted texts in the tests below all hang on
// this text, so a change here moves many expectations.
const char *kalemlerMetni = R"([
  {"id": 1, "ad": "Lavaş", "birim": "adet", "kategori": "Ekmek", "miktar": 40, "gunluk": 12.5, "kacGun": 3.2,
   "kritik": 20, "azaldi": false, "birimFiyat": 2.5,
   "receteler": [{"urun": "Tavuk Dürüm", "urunId": 101, "miktar": 1}]},
  {"id": 2, "ad": "Tavuk", "birim": "kg", "miktar": 1.5, "gunluk": 2, "kacGun": 0.75, "kritik": 3, "azaldi": true},
  {"id": 3, "ad": "Ayran", "birim": "şişe", "miktar": 24, "gunluk": 0, "kritik": 0, "receteler": []}])";

// Parses the text again on each call, so a test can edit or erase entries in its own copy without
// changing what the scenario or another test sees.
Json kalemler() { return j(kalemlerMetni); }

// The server's answers, by procedure. Where a list of answers carries "arguman", the tests rely on
// the matching entry being used and on the entry without one serving the rest: M1 is a market, K1
// has both plan kinds, and F1 falls through to a restaurant. The movements work the same way, so
// asking from 0 gives three entries and asking from a later id gives an empty list. "$simdi"
// offsets are milliseconds from now; -700000000 is about 8.1 days ago, past the 7 days that
// movements are kept.
Json mutfakSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "M1"}, "cevap": {"profil": "market"}},
                           {"arguman": {"f": "K1"}, "cevap": {"profil": "kafe", "planTurleri": ["raf", "masa"]}},
                           {"cevap": {"profil": "restoran"}}],
      "bolumlerim": {"cevap": [{"bolum": "stok", "ad": "Stok", "acik": true, "kanalAcik": true}]},
      "firma_urunleri": {"cevap": [{"kategori": "Dürümler", "urunler": [{"id": 101, "ad": "Tavuk Dürüm"}]},
                                   {"kategori": null, "urunler": [{"id": 102, "ad": "Ayran"}]}]},
      "stok_hareketleri_yeni": [
        {"arguman": {"sonra": 0}, "cevap": [
          {"id": 5, "stok": 2, "tur": "fire", "miktar": -1, "zaman": {"$simdi": -700000000}},
          {"id": 10, "stok": 1, "tur": "giris", "miktar": 50, "zaman": {"$simdi": -3600000},
           "kaynak": "Alım", "notu": "Fatura 12"},
          {"id": 11, "stok": 1, "tur": "satis", "miktar": -10, "zaman": {"$simdi": -60000}}]},
        {"cevap": []}],
      "stok_urunlerden_olustur": {"cevap": {"urun": 3, "malzeme": 12}},
      "stok_teslim_farklari": {"cevap": {"siparisler": [], "urunler": [], "eslesmeyen": []}}}})");
  // The writes answer with the whole item list, just as the read does. A test that expects a write
  // to change what is shown must therefore set its own answer first, otherwise the view gets these
  // same three items back.
  for (const char *ad : {"stoklarim", "stok_kalemi_kaydet", "stok_kalemi_sil", "stok_alimi", "stok_hareketi",
                         "stok_birim_fiyati", "stok_recetesi"})
    s["rpc"][ad] = Json{{"cevap", kalemler()}};
  return s;
}

// A stock page opened as the panel opens it, for one business code. The page is destroyed when
// this object leaves its scope, which kapaninca_stokGorunumuDoner needs to see what closing does.
struct AcikSayfa {
  std::unique_ptr<QWidget> w;
  explicit AcikSayfa(const QString &kod = QStringLiteral("F1")) {
    Isletme i;
    i.kod = kod;
    w.reset(sayfalar::sayfaGovdesi(Sayfa::stok, i));
    w->resize(1300, 900);
    w->show();
  }
  // The cast gives null if the body built for Sayfa::stok is of another type; sayfaVeHaplar checks
  // that once before it uses the page.
  StokSayfasi *operator->() const { return qobject_cast<StokSayfasi *>(w.get()); }
  // Looks at the page's present view on every call, since the page replaces its view. It is null
  // while the market stock, the phone receipts or the differences are shown, so
  // QTRY_VERIFY(s.mutfak()) also waits for a switch to finish.
  MutfakStok *mutfak() const { return qobject_cast<MutfakStok *>((*this)->gorunum()); }
};

// Bodies are compared as text, so the expected strings fix the key order and the number form as
// well as the values: "12,5" typed must arrive as 12.5. The index counts the calls of that one
// procedure, so wait for the call before asking for it.
QString mutfakGovde(const Json &cagrilar, size_t i) { return yazi(cagrilar.at(i)["govde"]); }

// The row's failure for one procedure only: a server error, or the
// connection dropped on its next call.
void mutfakHataKur(OturumluOrtam &o, const char *yordam) {
  // QFETCH reads the data row of the test that is running, even from a helper. Only a test whose
  // data table has a bool column named kopma may call this.
  QFETCH(bool, kopma);
  if (kopma)
    o.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", std::string("rpc/") + yordam}});
  else
    o.okumaHatasiKur(yordam, 1);
}

// Presses an item's row where it is painted, as a person would.
bool mutfakSatiraBas(MutfakStok &m, qint64 id) {
  // An item that is not shown has an empty rectangle. The helper then returns false instead of
  // clicking somewhere else, so callers wrap it in QVERIFY.
  const QRect r = m.liste()->ustAlani(id);
  if (r.isEmpty()) return false;
  // An item view receives its mouse events through the viewport; the press has to go there, not to
  // the list widget itself.
  QTest::mouseClick(m.liste()->viewport(), Qt::LeftButton, {}, r.center());
  return true;
}

// What an item's cell paints, and in which role.
QString mutfakMetin(const MutfakStok &m, qint64 id, Sutun s) {
  // A missing cell reads as "<yok>", which keeps it apart from a cell that is there but paints
  // nothing, such as the group of item 2.
  const auto h = m.hucre(id, s);
  return h ? h->metin : QStringLiteral("<yok>");
}
QString mutfakRol(const MutfakStok &m, qint64 id, Sutun s) {
  // The role is compared by its name, so a failed check prints a readable role and not a number. A
  // missing cell gives an empty string, which matches no expected role.
  const auto h = m.hucre(id, s);
  return h ? QString(tema::rolAdi(h->rol)) : QString();
}

}  // namespace

// One signed-in environment serves all the tests: initTestCase sets up the scenario and the
// account once, while init and cleanup run around every test and every data row. Tests replace
// answers and cause failures freely, and later ones count on the scenario's own answers being
// back. A slot ending in _data fills the table for the slot of the same name.
class TstMutfakStok : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(mutfakSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Besides the environment this resets what lives outside the widgets: the business profiles, the
  // delay of local writes, the stored movements of F1 and the chosen stock view. Left over, the
  // stored movements would make the first call ask from 11 and not from 0, and a view left on
  // "farklar" would open the next page on the differences.
  void init() {
    ortam.hazirla();
    stok_ortak::isletmeProfilleriniUnut();
    // hareketlerSaklanir raises this delay to an hour. Setting it here as well keeps the normal
    // delay for the next test even if that one stops halfway.
    yerel_kayit::gecikmeAyarla(yerel_kayit::kYazmaGecikmesiMs);
    QVERIFY(yerel_kayit::sil(QStringLiteral("stokHareketleri:F1")));
    stok::stokGorunumu().ayarla(QStringLiteral("stok"));
  }
  void cleanup() { ortam.bitir(); }

  // ---------------------------------------------------------------- tables

  void kacGun_data() {
    QTest::addColumn<QString>("kalem");
    QTest::addColumn<bool>("azalan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("rol");
    const int kirmizi = int(ogeler::Rol::hata), sari = int(ogeler::Rol::uyari),
              yesil = int(ogeler::Rol::basari);
    // Running low and the colour are two separate results: 2,5 and 3 days are both yellow, yet
    // only 2,5 counts as running low.
    QTest::newRow("1,5") << R"({"kacGun": 1.5})" << true << "1,5 gün" << kirmizi;
    QTest::newRow("2,5") << R"({"kacGun": 2.5})" << true << "2,5 gün" << sari;
    QTest::newRow("3") << R"({"kacGun": 3})" << false << "3 gün" << sari;
    QTest::newRow("5") << R"({"kacGun": 5})" << false << "5 gün" << yesil;
    // Without a day count nothing is known to run out, so the cell is a dash in the green role and
    // the item is not listed as low.
    QTest::newRow("yok") << R"({})" << false << "-" << yesil;
    // The server's own flag outweighs the day count: 9 days would be green by the number alone, as
    // 5 is, but "azaldi" makes it red and low.
    QTest::newRow("azaldi, cok gun") << R"({"kacGun": 9, "azaldi": true})" << true << "9 gün" << kirmizi;
    // A day count sent as text is not converted. If it were, this row would show "1 gün" and not
    // the dash.
    QTest::newRow("metin gun yok sayilir") << R"({"kacGun": "1"})" << false << "-" << yesil;
  }
  void kacGun() {
    QFETCH(QString, kalem);
    QFETCH(bool, azalan);
    QFETCH(QString, metin);
    QFETCH(int, rol);
    const stok_arka::MutfakKalemi k = stok_arka::mutfakKalemi(Json::parse(kalem.toStdString()));
    QCOMPARE(mutfak_stok::azaliyor(k), azalan);
    QCOMPARE(mutfak_stok::gunMetni(k), metin);
    QCOMPARE(int(mutfak_stok::gunRolu(k)), rol);
  }

  void hareketler() {
    // Newest first, at most 8 per item; entries without an item are skipped.
    Json l = Json::array();
    // Odd ids go to item 1 and even ids to item 2, so each gets six of the twelve and the newest
    // of item 1 is 11. Six stays under the limit of 8; the list of twenty for item 7 below is what
    // reaches it.
    for (int i = 1; i <= 12; ++i) l.push_back(Json{{"id", i}, {"stok", i % 2 ? 1 : 2}, {"miktar", i}});
    l.push_back(Json{{"id", 13}, {"stok", nullptr}});
    const auto h = mutfak_stok::sonHareketler(l);
    QCOMPARE(h.value(1).size(), 6);
    QCOMPARE(h.value(2).size(), 6);
    QCOMPARE(h.value(1).first().id, 11);
    Json cok = Json::array();
    for (int i = 1; i <= 20; ++i) cok.push_back(Json{{"id", i}, {"stok", 7}});
    QCOMPARE(mutfak_stok::sonHareketler(cok).value(7).size(), 8);
    QCOMPARE(mutfak_stok::turEtiketi(QStringLiteral("sayim")), QStringLiteral("Sayım"));
    // A kind without a label of its own is shown as it came, so an unknown kind from the server
    // still says something.
    QCOMPARE(mutfak_stok::turEtiketi(QStringLiteral("iade")), QStringLiteral("iade"));
    const Json hr =
        j(R"({"id": 1, "tur": "giris", "miktar": 2.5, "zaman": 0, "kaynak": "Alım", "notu": "x"})");
    // Only the end of the line is compared, because it starts with a time whose text depends on
    // the computer's time zone. An amount coming in gets a plus sign and a decimal comma.
    QVERIFY(mutfak_stok::hareketSatiri(stok_arka::mutfakHareketi(hr), QStringLiteral("kg"))
                .endsWith(QStringLiteral(" · Giriş +2,5 kg · Alım · x")));
    // Without a source and a note the line ends at the unit, with no separator left over. The
    // minus is the number's own sign.
    const Json fire = j(R"({"id": 2, "tur": "fire", "miktar": -1, "zaman": 0})");
    QVERIFY(mutfak_stok::hareketSatiri(stok_arka::mutfakHareketi(fire), QStringLiteral("kg"))
                .endsWith(QStringLiteral(" · Fire -1 kg")));
  }

  void planTurleri_data() {
    QTest::addColumn<QStringList>("turler");
    QTest::addColumn<QString>("secili");
    QTest::addColumn<bool>("market");
    QTest::addColumn<QStringList>("haplar");
    const QStringList tek = {QStringLiteral("Stok")};
    const QStringList iki = {QStringLiteral("Market stoku (barkod, raf)"),
                             QStringLiteral("Mutfak stoku (malzeme, reçete)")};
    // The stored choice counts only when the plan has both kinds. With "raf" alone the market
    // stock is shown even if "mutfak" was chosen, with "masa" alone the kitchen stock even if
    // "market" was, and a single kind needs just one pill, "Stok".
    QTest::newRow("raf") << QStringList{"raf"} << "market" << true << tek;
    QTest::newRow("raf, mutfak secili") << QStringList{"raf"} << "mutfak" << true << tek;
    QTest::newRow("masa") << QStringList{"masa"} << "market" << false << tek;
    QTest::newRow("ikisi, market") << QStringList{"raf", "masa"} << "market" << true << iki;
    // The kinds come in the other order here, yet the market pill is still first: the pills do not
    // follow the order in the plan.
    QTest::newRow("ikisi, mutfak") << QStringList{"masa", "raf"} << "mutfak" << false << iki;
    // A plan that names no kind falls back to the kitchen stock, whatever was chosen.
    QTest::newRow("hic") << QStringList{} << "market" << false << tek;
  }
  void planTurleri() {
    QFETCH(QStringList, turler);
    QFETCH(QString, secili);
    QFETCH(bool, market);
    QFETCH(QStringList, haplar);
    QCOMPARE(stok::marketStokMu(turler, secili), market);
    QStringList l;
    for (const auto &h : stok::turHaplari(turler)) l << h.first;
    QCOMPARE(l, haplar);
  }

  void olusturmaMesajlari_data() {
    QTest::addColumn<double>("urun");
    QTest::addColumn<double>("malzeme");
    QTest::addColumn<QString>("mesaj");
    // With nothing added the message explains why instead of counting zeros. Otherwise the
    // ingredients are left out when there are none, while the products are always named, so 0 and
    // 4 give "0 ürün ve 4 malzeme".
    QTest::newRow("hic") << 0.0 << 0.0 << "Eklenecek yeni kalem yok; sattıklarınızın hepsi stokta.";
    QTest::newRow("yalniz urun") << 3.0 << 0.0 << "3 ürün stoğa eklendi.";
    QTest::newRow("ikisi") << 3.0 << 12.0 << "3 ürün ve 12 malzeme stoğa eklendi.";
    QTest::newRow("yalniz malzeme") << 0.0 << 4.0 << "0 ürün ve 4 malzeme stoğa eklendi.";
  }
  void olusturmaMesajlari() {
    QFETCH(double, urun);
    QFETCH(double, malzeme);
    QFETCH(QString, mesaj);
    QCOMPARE(stok::olusturmaMesaji(urun, malzeme), mesaj);
  }

  // ---------------------------------------------------------------- the page

  void sayfaVeHaplar() {
    // F1's profile names no plan kinds, so there is one kind pill, "Stok", followed by the phone
    // receipts and the differences: three in all.
    AcikSayfa s;
    QCOMPARE(s.w->objectName(), QStringLiteral("stokF1"));
    QVERIFY(s.operator->());
    QTRY_VERIFY(s->yuklendi());
    // The key's letter tells the stock kind, "s" for the kitchen and "m" for the market as
    // ikiTurluIsletme sees it. The number follows yenidenSayaci(), so a remade view gets a new
    // key.
    QCOMPARE(s->gorunumAnahtari(), QStringLiteral("s0"));
    QVERIFY(s.mutfak());
    auto haplar = s->haplar();
    QCOMPARE(haplar.size(), 3);
    QCOMPARE(haplar[0]->text(), QStringLiteral("Stok"));
    QVERIFY(haplar[0]->secili());
    QCOMPARE(haplar[1]->text(), QStringLiteral("🎤 Telefon kaydı"));
    QCOMPARE(haplar[2]->text(), QStringLiteral("Eksik / fazla"));
    QVERIFY(s->urunlerdenStok()->isVisibleTo(s.w.get()));

    // The phone receipts.
    haplar[1]->click();
    // The chosen view is held in a value shared outside the page. A pill writes it and the page
    // follows it, which is why setting it directly further down switches the view just as a click
    // does.
    QCOMPARE(stok::stokGorunumu().deger(), QStringLiteral("telefon"));
    QTRY_VERIFY(qobject_cast<StokTelefonKaydi *>(s->gorunum()));
    QVERIFY(s->haplar()[1]->secili());
    QVERIFY(!s->urunlerdenStok()->isVisibleTo(s.w.get()));
    haplar = s->haplar();

    // The differences: no kind pill chosen, the tool hidden, read once.
    haplar[2]->click();
    QCOMPARE(stok::stokGorunumu().deger(), QStringLiteral("farklar"));
    QTRY_VERIFY(qobject_cast<StokTeslimFarklari *>(s->gorunum()));
    haplar = s->haplar();
    QVERIFY(!haplar[0]->secili());
    QVERIFY(haplar[2]->secili());
    QVERIFY(!s->urunlerdenStok()->isVisibleTo(s.w.get()));
    auto *farklar = qobject_cast<StokTeslimFarklari *>(s->gorunum());
    // Before the answer arrives the view holds only its loading text, so the texts may be compared
    // only after this wait.
    QTRY_VERIFY(farklar->cevap().has_value());
    QCOMPARE(farklar->metinler(),
             QStringList{QStringLiteral("Son 60 günde eksik, fazla ya da parça parça gelen kayıt yok.")});
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("stok_teslim_farklari"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","gun":60})"));

    // A kind pill goes back to the stock itself.
    haplar[0]->click();
    QCOMPARE(stok::stokGorunumu().deger(), QStringLiteral("stok"));
    QTRY_VERIFY(s.mutfak());
    stok::stokGorunumu().ayarla(QStringLiteral("farklar"));
    QTRY_VERIFY(qobject_cast<StokTeslimFarklari *>(s->gorunum()));
    // The suppliers' page.
    s->tedarikDugmesi()->click();
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::firmalar);
    // The panel's current page is shared as well and the button has just changed it, so it is put
    // back for the tests that follow.
    panel::panelSayfasi().ayarla(Sayfa::stok);
  }

  void kapaninca_stokGorunumuDoner() {
    {
      // The inner block is what closes the page: leaving it destroys the page while the
      // differences are chosen. The shared view must then be back at "stok", or the next page
      // would open on the differences.
      AcikSayfa s;
      QTRY_VERIFY(s->yuklendi());
      stok::stokGorunumu().ayarla(QStringLiteral("farklar"));
      QTRY_VERIFY(qobject_cast<StokTeslimFarklari *>(s->gorunum()));
    }
    QCOMPARE(stok::stokGorunumu().deger(), QStringLiteral("stok"));
    AcikSayfa s;
    QTRY_VERIFY(s.mutfak());
  }

  void ikiTurluIsletme() {
    // K1's plan has both kinds, so the two kind pills and the two fixed ones make four. The market
    // stock comes first and is the one chosen before any click.
    AcikSayfa s(QStringLiteral("K1"));
    QTRY_VERIFY(s->yuklendi());
    auto haplar = s->haplar();
    QCOMPARE(haplar.size(), 4);
    QVERIFY(haplar[0]->secili());
    QCOMPARE(s->gorunumAnahtari(), QStringLiteral("m0"));
    QVERIFY(qobject_cast<MarketStok *>(s->gorunum()));
    haplar[1]->click();
    QTRY_VERIFY(s.mutfak());
    QVERIFY(s->haplar()[1]->secili());
    QCOMPARE(s->seciliTur(), QStringLiteral("mutfak"));
  }

  void profilOkunamazsa_mutfakStoku() {
    // The answer is replaced for every business, so the profile read fails for M1 too. M1's own
    // profile is a market, which shows that the kitchen stock seen here is the fallback and not
    // the result of a read.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "isletme_profilim"}, {"durum", 500}, {"hata", {{"message", "x"}}}});
    AcikSayfa s(QStringLiteral("M1"));
    QTRY_VERIFY(s->yuklendi());
    QCOMPARE(s->haplar().size(), 3);
    QVERIFY(s.mutfak());
  }

  void sattiklarimdanStok() {
    AcikSayfa s;
    QTRY_VERIFY(s.mutfak());
    // A QPointer turns null when its object is deleted. It proves below that the old view is
    // really gone and not just hidden behind the new one.
    QPointer<MutfakStok> ilk = s.mutfak();
    auto *u = s->urunlerdenStok();
    QCOMPARE(u->acDugmesi()->text(), QStringLiteral("+ Sattıklarımdan stok oluştur"));
    QCOMPARE(u->acDugmesi()->toolTip(),
             QStringLiteral("Satıştaki ürünleriniz ve içeriklerindeki malzemeler stok kalemi olur"));
    u->acDugmesi()->click();
    QVERIFY(u->acik());
    QCOMPARE(u->baslangicAlani()->placeholderText(), QStringLiteral("Başlangıç miktarı (boş: 0)"));
    // The start field is still empty here, and the first body checked further down shows it sent
    // as 0.
    u->olusturDugmesi()->click();
    QTRY_COMPARE(u->mesaj(), QStringLiteral("3 ürün ve 12 malzeme stoğa eklendi."));
    QVERIFY(!u->hataMi());
    QVERIFY(!u->acik());
    QCOMPARE(ogeler::rolu(u->mesajEtiketi()), QString(tema::rolAdi(ogeler::Rol::basari)));
    // The stock view is made anew and reads again.
    QCOMPARE(s->yenidenSayaci(), 1);
    QCOMPARE(s->gorunumAnahtari(), QStringLiteral("s1"));
    QTRY_VERIFY(!ilk);
    // The view must be there and have its list: a new view that never read again would pass the
    // first half only.
    QTRY_VERIFY(s.mutfak() && s.mutfak()->kalemler());

    u->acDugmesi()->click();
    u->baslangicAlani()->setText(QStringLiteral("2,5"));
    // The server's message carries a "STOK: " prefix that the user does not see; the text shown is
    // "Ürün bulunamadı".
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "stok_urunlerden_olustur"}, {"hata", {{"message", "STOK: Ürün bulunamadı"}}}});
    u->olusturDugmesi()->click();
    QTRY_COMPARE(u->mesaj(), QStringLiteral("Ürün bulunamadı"));
    QVERIFY(u->hataMi());
    // After a failure the form stays open with what was typed and the stock view is not remade, so
    // the counter is still 1 from the successful press.
    QVERIFY(u->acik());
    QCOMPARE(s->yenidenSayaci(), 1);
    const Json c = ortam.cagrilar(QStringLiteral("stok_urunlerden_olustur"));
    QCOMPARE(mutfakGovde(c, 0), QStringLiteral(R"({"f":"F1","baslangic":0})"));
    QCOMPARE(mutfakGovde(c, 1), QStringLiteral(R"({"f":"F1","baslangic":2.5})"));
    u->vazgecDugmesi()->click();
    QVERIFY(!u->acik());
  }

  // ---------------------------------------------------------------- kitchen stock

  void tabloGorunur() {
    MutfakStok m(QStringLiteral("F1"), QStringLiteral("restoran"));
    m.resize(1300, 800);
    m.show();
    // These two checks run straight after show() without waiting, so they see the state before the
    // first answer.
    QCOMPARE(m.okumaDurumu()->isVisibleTo(&m), true);
    QCOMPARE(m.okumaDurumu()->durum(), OkumaDurumu::Durum::Yukleniyor);
    QTRY_VERIFY(m.kalemler());
    QVERIFY(!m.okumaDurumu()->isVisibleTo(&m));
    QCOMPARE(m.adAlani()->placeholderText(), QStringLiteral("Kalem (ör. Lavaş, Kıyma, Ayran)"));
    QCOMPARE(m.grupAlani()->placeholderText(), QStringLiteral("Grup (ör. Et, İçecek)"));
    // The unit list has eight entries. Ayran's "şişe" is not among them, which matters when its
    // band opens in kalemEkleGirisSayimRecete.
    QCOMPARE(m.birimSecimi()->count(), 8);
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 2, 3}));
    QCOMPARE(m.model()->rowCount(), 3);
    QCOMPARE(m.hepsiDugmesi()->text(), QStringLiteral("Hepsi (3)"));
    QCOMPARE(m.azalanDugmesi()->text(), QStringLiteral("Azalan (1)"));
    QCOMPARE(mutfakMetin(m, 1, Sutun::kalem), QStringLiteral("Lavaş"));
    QCOMPARE(mutfakMetin(m, 1, Sutun::grup), QStringLiteral("Ekmek"));
    QCOMPARE(mutfakRol(m, 1, Sutun::grup), QString(tema::rolAdi(ogeler::Rol::ikincil)));
    // A missing group paints nothing, whereas a missing price paints a dash.
    QCOMPARE(mutfakMetin(m, 2, Sutun::grup), QString());
    QCOMPARE(mutfakMetin(m, 1, Sutun::miktar), QStringLiteral("40 adet"));
    QCOMPARE(mutfakRol(m, 1, Sutun::miktar), QString(tema::rolAdi(ogeler::Rol::metin)));
    QCOMPARE(mutfakMetin(m, 1, Sutun::gunluk), QStringLiteral("12,5 adet"));
    QCOMPARE(mutfakMetin(m, 1, Sutun::gun), QStringLiteral("3,2 gün"));
    QCOMPARE(mutfakRol(m, 1, Sutun::gun), QString(tema::rolAdi(ogeler::Rol::uyari)));
    QCOMPARE(mutfakMetin(m, 1, Sutun::kritik), QStringLiteral("20 adet"));
    QCOMPARE(mutfakMetin(m, 1, Sutun::fiyat), QStringLiteral("2,5 TL/adet"));
    QCOMPARE(mutfakRol(m, 2, Sutun::miktar), QString(tema::rolAdi(ogeler::Rol::hata)));
    QCOMPARE(mutfakRol(m, 2, Sutun::gun), QString(tema::rolAdi(ogeler::Rol::hata)));
    // Ayran's zeros are shown as "-" and not as "0 şişe": no daily use, no days left and no
    // critical level. The missing price has a longer dash in the secondary role.
    QCOMPARE(mutfakMetin(m, 3, Sutun::gunluk), QStringLiteral("-"));
    QCOMPARE(mutfakMetin(m, 3, Sutun::gun), QStringLiteral("-"));
    QCOMPARE(mutfakMetin(m, 3, Sutun::kritik), QStringLiteral("-"));
    QCOMPARE(mutfakMetin(m, 3, Sutun::fiyat), QStringLiteral("—"));
    QCOMPARE(mutfakRol(m, 3, Sutun::fiyat), QString(tema::rolAdi(ogeler::Rol::ikincil)));
    // The rows are painted: no widgets per row until one is opened.
    QVERIFY(m.tablo()->findChildren<QLineEdit *>().isEmpty());
    // The row's text for screen readers joins the name, group, amount, days left and price. Daily
    // use and the critical level are not part of it.
    QCOMPARE(m.model()->index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Lavaş, Ekmek, 40 adet, 3,2 gün, 2,5 TL/adet"));

    // A press on a row opens its band right below it, and the rows after
    // it move down; a second press closes it.
    const QRect ilk = m.liste()->ustAlani(1), ikinci = m.liste()->ustAlani(2);
    QVERIFY(!ilk.isEmpty());
    // QRect::bottom() is the last pixel row inside the rectangle, so two rows that touch are one
    // apart. The same +1 appears in the band checks below.
    QCOMPARE(ikinci.top(), ilk.bottom() + 1);
    // The height with all rows closed is the base for two checks: opening must add exactly the
    // band's height, and closing must bring this value back.
    const int kapaliBoy = m.liste()->height();
    QCOMPARE(mutfakMetin(m, 1, Sutun::islem), QStringLiteral("Aç ▸"));
    QVERIFY(mutfakSatiraBas(m, 1));
    QCOMPARE(m.acikId(), std::optional<qint64>(1));
    QCOMPARE(mutfakMetin(m, 1, Sutun::islem), QStringLiteral("Kapat ▾"));
    KalemBandi *lavas = m.bant(1);
    QVERIFY(lavas);
    QVERIFY(lavas->isVisibleTo(&m));
    // The band is placed by the list and not by a layout of the row, so the test waits until it
    // lies directly under its row before it compares anything that depends on its place.
    QTRY_COMPARE(lavas->geometry().top(), m.liste()->ustAlani(1).bottom() + 1);
    QVERIFY(lavas->height() >= lavas->minimumSizeHint().height());
    QCOMPARE(m.liste()->ustAlani(2).top(), lavas->geometry().bottom() + 1);
    QCOMPARE(m.liste()->height(), kapaliBoy + lavas->height());
    QCOMPARE(lavas->miktarAlani()->placeholderText(), QStringLiteral("adet"));
    QVERIFY(lavas->tutarAlani()->isVisibleTo(lavas));
    // A press inside the band is the band's, not the row's.
    QTest::mouseClick(lavas, Qt::LeftButton, {}, QPoint(lavas->width() - 4, lavas->height() - 4));
    QCOMPARE(m.acikId(), std::optional<qint64>(1));
    QVERIFY(mutfakSatiraBas(m, 1));
    QVERIFY(!m.acikId());
    QVERIFY(!lavas->isVisibleTo(&m));
    QCOMPARE(m.liste()->height(), kapaliBoy);
    // The keys: Space on the current row opens it, Enter closes it.
    m.activateWindow();
    // A widget gets keyboard focus only in an active window; without this wait the hasFocus()
    // check and the key presses would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(&m));
    m.liste()->setFocus();
    QVERIFY(m.liste()->hasFocus());
    // Model rows count from 0, so row 2 is the item with id 3.
    m.liste()->setCurrentIndex(m.model()->index(2));
    QTest::keyClick(m.liste(), Qt::Key_Space);
    QCOMPARE(m.acikId(), std::optional<qint64>(3));
    QTest::keyClick(m.liste(), Qt::Key_Return);
    QVERIFY(!m.acikId());

    // Running low only; then a list where nothing runs low.
    m.azalanDugmesi()->click();
    QCOMPARE(m.gosterilenler(), QList<qint64>{2});
    // The new list holds only Lavaş, which is not low, while the filter is still on. The table
    // gives way to the filter's own text, which differs from the one for a stock without items.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", Json::array({kalemler()[0]})}});
    bekle(m.oku());
    QVERIFY(!m.tablo()->isVisibleTo(&m));
    QCOMPARE(m.bosEtiketi()->text(), QStringLiteral("Azalan kalem yok."));
    // A null answer counts as an empty stock, unlike the map, text and number in
    // listeOlmayanCevap, which are failed reads. The text for no items wins even though the low
    // filter is still on.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", nullptr}});
    bekle(m.oku());
    QCOMPARE(m.bosEtiketi()->text(),
             QStringLiteral(
                 "Henüz stok kalemi yok. Yukarıdan ekleyin ya da asistana \"stok listemi şu fotoğraftan "
                 "çıkar\" deyin."));
    // The interval is in milliseconds, so the timer fires once a minute, and it is still running
    // after the list came back empty.
    QCOMPARE(m.zamanlayici()->interval(), 60000);
    QVERIFY(m.zamanlayici()->isActive());
  }

  void yenidenOkuma_gorunenDegismez() {
    // In a scroll area as the page holds it, scrolled down, a row open with
    // something typed.
    QScrollArea alan;
    alan.setWidgetResizable(true);
    // setWidget hands the view over to the scroll area, which deletes it. The view must therefore
    // not be deleted here, and the reference is valid only as long as the scroll area.
    auto *mp = new MutfakStok(QStringLiteral("F1"), std::nullopt);
    MutfakStok &m = *mp;
    alan.setWidget(mp);
    alan.resize(1300, 300);
    alan.show();
    QTRY_VERIFY(m.kalemler());
    QTRY_VERIFY(!m.hareketler().empty());
    // All first answers must be in before the signals are counted. A late one could repaint a row
    // and be taken for an effect of the re-read.
    QVERIFY(bekleYanitlar());
    m.acKapa(1);
    KalemBandi *b = m.bant(1);
    QVERIFY(b);
    b->adAlani()->setText(QStringLiteral("Lavaş (büyük)"));
    m.liste()->setCurrentIndex(m.model()->index(2));
    QScrollBar *kaydirma = alan.verticalScrollBar();
    // Without room to scroll, half of the maximum would be 0 and the position check below would
    // prove nothing.
    QTRY_VERIFY(kaydirma->maximum() > 0);
    kaydirma->setValue(kaydirma->maximum() / 2);
    const int yer = kaydirma->value();
    const QRect bantYeri = b->geometry();
    const int boy = m.liste()->height();

    // The spies start only after opening the row and typing, so they count what the re-reads
    // cause. Reading the same list again must give no signal at all.
    QSignalSpy sifirlandi(m.model(), &QAbstractItemModel::modelReset);
    QSignalSpy degisti(m.model(), &QAbstractItemModel::dataChanged);
    bekle(m.oku());
    QCOMPARE(sifirlandi.size(), 0);
    QCOMPARE(degisti.size(), 0);
    QCOMPARE(m.bant(1), b);
    QCOMPARE(b->geometry(), bantYeri);
    QCOMPARE(m.liste()->height(), boy);
    QCOMPARE(kaydirma->value(), yer);
    QCOMPARE(m.liste()->currentIndex().row(), 2);
    QCOMPARE(b->adAlani()->text(), QStringLiteral("Lavaş (büyük)"));

    // One item changed: only its row is painted again.
    Json yeni = kalemler();
    // Index 2 of the list is the item with id 3, so the one change signal must name row 2.
    yeni[2]["miktar"] = 30;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", yeni}});
    bekle(m.oku());
    QCOMPARE(sifirlandi.size(), 0);
    QCOMPARE(degisti.size(), 1);
    QCOMPARE(degisti[0][0].toModelIndex().row(), 2);
    QCOMPARE(mutfakMetin(m, 3, Sutun::miktar), QStringLiteral("30 şişe"));
    QCOMPARE(kaydirma->value(), yer);

    // An item gone: the rows are laid out anew, the open row and the current
    // one kept, the band of the item gone deleted.
    m.acKapa(2);
    // Opening item 1 again hides this band but does not delete it; only the item's removal from
    // the list does. The QPointer tells the two apart.
    QPointer<KalemBandi> tavuk = m.bant(2);
    QVERIFY(tavuk);
    m.acKapa(1);
    // Index 1 is Tavuk, so items 1 and 3 are left.
    yeni.erase(1);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", yeni}});
    bekle(m.oku());
    QCOMPARE(sifirlandi.size(), 1);
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 3}));
    // It is the same band object as before the reset, which is what keeps the text typed in it.
    QCOMPARE(m.bant(1), b);
    QVERIFY(b->isVisibleTo(&m));
    QTRY_COMPARE(b->geometry().top(), m.liste()->ustAlani(1).bottom() + 1);
    QCOMPARE(m.liste()->ustAlani(3).top(), b->geometry().bottom() + 1);
    // A model reset clears a view's current index, so the view has to set it again by id. Item 3
    // has moved from row 2 to row 1, so a kept row number would point to the wrong place.
    QCOMPARE(m.liste()->currentIndex().data(mutfak_stok::KalemModeli::IdRol).toLongLong(), 3);
    // The view forgets the band at once while the object itself may be deleted a little later,
    // hence the plain check here and the waiting one after it.
    QVERIFY(!m.bant(2));
    QTRY_VERIFY(!tavuk);
  }

  void kalemEkleGirisSayimRecete() {
    MutfakStok m(QStringLiteral("F1"), QStringLiteral("restoran"));
    m.resize(1300, 900);
    m.show();
    QTRY_VERIFY(m.kalemler());
    // The recipe's product box is filled from this read, so the bands opened below need it
    // finished.
    QTRY_COMPARE(m.urunler().size(), qsizetype(2));

    // An empty name sends nothing.
    m.adAlani()->setText(QStringLiteral("   "));
    m.ekleDugmesi()->click();
    // Waits for anything still under way before checking that no call was made; a call sent by
    // mistake would otherwise be missed.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("stok_kalemi_kaydet")).empty());

    Json yeni = kalemler();
    yeni.push_back(
        j(R"({"id": 4, "ad": "Soğan", "birim": "kg", "kategori": "Sebze", "miktar": 5, "kritik": 2})"));
    // Only the write's answer holds Soğan, the ordinary read still gives three items. When id 4
    // appears, the view has taken its list from the write itself.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stok_kalemi_kaydet"}, {"cevap", yeni}});
    m.adAlani()->setText(QStringLiteral("Soğan"));
    m.miktarAlani()->setText(QStringLiteral("5"));
    m.birimSecimi()->setCurrentIndex(1);
    m.kritikAlani()->setText(QStringLiteral("2"));
    m.grupAlani()->setText(QStringLiteral(" Sebze "));
    QTest::keyClick(m.adAlani(), Qt::Key_Return);
    QTRY_VERIFY(m.gosterilenler().contains(4));
    // A new item goes out with a null id and its start amount in "baslangic". The group is trimmed
    // for sending, though the field keeps its spaces.
    QCOMPARE(
        mutfakGovde(ortam.cagrilar(QStringLiteral("stok_kalemi_kaydet")), 0),
        QStringLiteral(
            R"({"f":"F1","id":null,"ad":"Soğan","birim":"kg","kritik":2,"kategori":"Sebze","baslangic":5})"));
    // After a successful add the name, amount and critical level are cleared, while the group and
    // unit stay for the next item of the same sort.
    QCOMPARE(m.adAlani()->text(), QString());
    QCOMPARE(m.miktarAlani()->text(), QString());
    QCOMPARE(m.kritikAlani()->text(), QString());
    QCOMPARE(m.grupAlani()->text(), QStringLiteral(" Sebze "));
    QCOMPARE(m.birimSecimi()->currentText(), QStringLiteral("kg"));

    // Goods in with an amount; the button is off while the call runs, so a
    // second press records nothing twice.
    QVERIFY(mutfakSatiraBas(m, 1));
    KalemBandi *lavas = m.bant(1);
    QVERIFY(lavas);
    lavas->miktarAlani()->setText(QStringLiteral("12,5"));
    lavas->tutarAlani()->setText(QStringLiteral("250"));
    // Holds the next answer back for 400 ms, which leaves time to see the button disabled and to
    // press it a second time.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    lavas->kaydetDugmesi()->click();
    QVERIFY(!lavas->kaydetDugmesi()->isEnabled());
    lavas->kaydetDugmesi()->click();
    QTRY_VERIFY(lavas->kaydetDugmesi()->isEnabled());
    QTRY_COMPARE(lavas->miktarAlani()->text(), QString());
    const Json alim = ortam.cagrilar(QStringLiteral("stok_alimi"));
    QCOMPARE(alim.size(), size_t(1));
    QCOMPARE(mutfakGovde(alim, 0),
             QStringLiteral(R"({"f":"F1","stok":1,"miktar":12.5,"tutar":250,"notu":null})"));
    QCOMPARE(lavas->tutarAlani()->text(), QString());

    // A count with Enter; the kind stays; 0 is sent, an empty field is not.
    lavas->turSecimi()->setCurrentIndex(2);
    QVERIFY(!lavas->tutarAlani()->isVisibleTo(lavas));
    lavas->miktarAlani()->setText(QStringLiteral("0"));
    QTest::keyClick(lavas->miktarAlani(), Qt::Key_Return);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_hareketi")).size(), size_t(1));
    QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_hareketi")), 0),
             QStringLiteral(R"({"f":"F1","stok":1,"tur":"sayim","miktar":0,"notu":null})"));
    QTRY_VERIFY(lavas->kaydetDugmesi()->isEnabled());
    QCOMPARE(lavas->turSecimi()->currentData().toString(), QStringLiteral("sayim"));
    // The field was cleared after the count went through, so this press has nothing to send and
    // the number of calls stays at 1.
    lavas->kaydetDugmesi()->click();
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.cagrilar(QStringLiteral("stok_hareketi")).size(), size_t(1));

    // A recipe line on the drink: nothing without a product or with 0.
    m.acKapa(3);
    KalemBandi *ayran = m.bant(3);
    QVERIFY(ayran);
    QVERIFY(ayran->isVisibleTo(&m));
    QVERIFY(ayran->receteUrunu());
    // Each product is labelled with its category in front, and a product without a category by its
    // name alone.
    QCOMPARE(ayran->receteUrunu()->count(), 2);
    QCOMPARE(ayran->receteUrunu()->itemText(0), QStringLiteral("Dürümler · Tavuk Dürüm"));
    QCOMPARE(ayran->receteUrunu()->itemText(1), QStringLiteral("Ayran"));
    QCOMPARE(ayran->receteMiktari()->placeholderText(), QStringLiteral("kaç şişe"));
    // A unit outside the eight opens as "adet".
    QCOMPARE(ayran->birimSecimi()->currentText(), QStringLiteral("adet"));
    // No product is chosen yet, so a valid amount alone sends nothing. Then a product is chosen
    // with the amount 0, which sends nothing either.
    ayran->receteMiktari()->setText(QStringLiteral("1"));
    ayran->receteEkleDugmesi()->click();
    ayran->receteUrunu()->setCurrentIndex(1);
    ayran->receteMiktari()->setText(QStringLiteral("0"));
    ayran->receteEkleDugmesi()->click();
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("stok_recetesi")).empty());
    ayran->receteMiktari()->setText(QStringLiteral("1"));
    ayran->receteEkleDugmesi()->click();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_recetesi")).size(), size_t(1));
    // The body carries the product's own id, 102, not its place in the box.
    QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_recetesi")), 0),
             QStringLiteral(R"({"f":"F1","stok":3,"urun":102,"miktar":1})"));
    QTRY_COMPARE(ayran->receteMiktari()->text(), QString());
    QCOMPARE(ayran->receteUrunu()->currentIndex(), -1);

    // Opening one row closes the other; the recipe line's removal.
    m.acKapa(1);
    QVERIFY(!ayran->isVisibleTo(&m));
    QVERIFY(lavas->isVisibleTo(&m));
    QCOMPARE(lavas->receteSatirlari(), QStringList{QStringLiteral("1 Tavuk Dürüm = 1 adet ")});
    QCOMPARE(lavas->kaldirDugmeleri().size(), 1);
    // Removal uses the same procedure as adding, with the amount 0. That is why the add form must
    // refuse a 0: it would delete the line.
    lavas->kaldirDugmeleri()[0]->click();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_recetesi")).size(), size_t(2));
    QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_recetesi")), 1),
             QStringLiteral(R"({"f":"F1","stok":1,"urun":101,"miktar":0})"));

    // Edit and unit price from the opened band.
    QCOMPARE(lavas->adAlani()->text(), QStringLiteral("Lavaş"));
    QCOMPARE(lavas->kritikAlani()->text(), QStringLiteral("20"));
    QCOMPARE(lavas->grupAlani()->text(), QStringLiteral("Ekmek"));
    // The field shows the number with a point while the table paints "2,5 TL/adet". A typed comma
    // is accepted all the same, as 3,75 below shows.
    QCOMPARE(lavas->birimFiyatAlani()->text(), QStringLiteral("2.5"));
    lavas->adAlani()->setText(QStringLiteral("Dürüm lavaşı"));
    lavas->grupAlani()->setText(QStringLiteral("  "));
    lavas->kritikAlani()->setText(QStringLiteral("x"));
    bekle(m.oku());  // a re-read keeps what was typed
    QCOMPARE(lavas->adAlani()->text(), QStringLiteral("Dürüm lavaşı"));
    lavas->duzenleDugmesi()->click();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_kalemi_kaydet")).size(), size_t(2));
    // In an edit "baslangic" is null, because a start amount goes only with a new item. A blank
    // group is sent as null, and a critical level that is not a number as 0.
    QCOMPARE(
        mutfakGovde(ortam.cagrilar(QStringLiteral("stok_kalemi_kaydet")), 1),
        QStringLiteral(
            R"({"f":"F1","id":1,"ad":"Dürüm lavaşı","birim":"adet","kritik":0,"kategori":null,"baslangic":null})"));
    lavas->birimFiyatAlani()->setText(QStringLiteral("3,75"));
    lavas->birimFiyatDugmesi()->click();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_birim_fiyati")).size(), size_t(1));
    QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_birim_fiyati")), 0),
             QStringLiteral(R"({"f":"F1","stok":1,"fiyat":3.75})"));
    QCOMPARE(m.hata(), QString());
  }

  void hareketlerSaklanir() {
    const QString anahtar = QStringLiteral("stokHareketleri:F1");
    {
      // The list's deferred write far off: closing the view writes it.
      yerel_kayit::gecikmeAyarla(3600000);
      MutfakStok m(QStringLiteral("F1"), std::nullopt);
      m.show();
      // The server answered three movements, but the one with id 5 is about 8.1 days old and is
      // dropped, which leaves 10 and 11.
      QTRY_COMPARE(m.hareketler().size(), size_t(2));
      QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_hareketleri_yeni")), 0),
               QStringLiteral(R"({"f":"F1","sonra":0})"));
      // The write is still waiting at this point, so the stored text read below can only come from
      // closing the view.
      QVERIFY(yerel_kayit::bekliyorMu(anahtar));
    }
    QTRY_VERIFY(!yerel_kayit::bekliyorMu(anahtar));
    yerel_kayit::gecikmeAyarla(yerel_kayit::kYazmaGecikmesiMs);
    // Stored on this computer: the movement older than 7 days was dropped.
    const Json metin = Tercihler::ortak().deger(anahtar);
    QVERIFY(metin.is_string());
    const Json kayitli = Json::parse(metin.get<std::string>());
    QCOMPARE(kayitli.size(), size_t(2));
    QCOMPARE(json::tamSayi(kayitli[0]["id"]), 10);
    // Clears the recorded calls, so index 0 below is the first call of the second view.
    ortam.arka().istekleriTemizle();
    MutfakStok m(QStringLiteral("F1"), std::nullopt);
    m.resize(1300, 900);
    m.show();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_hareketleri_yeni")).size(), size_t(1));
    // The second view asks only for what came after 11, the last id stored. The answer to that is
    // empty, so the two movements it shows come from this computer.
    QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_hareketleri_yeni")), 0),
             QStringLiteral(R"({"f":"F1","sonra":11})"));
    QTRY_COMPARE(m.hareketler().size(), size_t(2));
    m.acKapa(1);
    // The band lists the newest first, the reverse of the stored order: the sale with id 11 stands
    // above the delivery with id 10.
    const QStringList satirlar = m.bant(1)->hareketSatirlari();
    QCOMPARE(satirlar.size(), 2);
    QVERIFY(satirlar[0].endsWith(QStringLiteral(" · Satış -10 adet")));
    QVERIFY(satirlar[1].endsWith(QStringLiteral(" · Giriş +50 adet · Alım · Fatura 12")));
    m.acKapa(2);
    // The only movement of item 2 was the old one that was dropped, so its band has none to show.
    QVERIFY(m.bant(2)->hareketSatirlari().isEmpty());
    m.acKapa(2);
    QVERIFY(!m.acikId());
  }

  // A stored text written from outside (as found after a start): the
  // movements' call goes out beside its read with the last id its end tells,
  // and again with the read list's own when that list ends elsewhere (its
  // text broken before the end: read as empty); the view shows the answered
  // movements either way.
  void disaridanYazilanHareketler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("istekler");
    QTest::addColumn<QList<qint64>>("idler");
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    // Makes the text of one stored movement of item 1, aged by the given number of milliseconds,
    // so the rows can join them into whole or broken lists.
    const auto kayit = [simdi](int id, qint64 once) {
      return QString::fromStdString(
          Json{{"id", id}, {"stok", 1}, {"tur", "satis"}, {"miktar", -1}, {"zaman", simdi - once}}.dump());
    };
    const QString on = kayit(10, 3600000), onbir = kayit(11, 60000), eski = kayit(11, 8 * 86400000LL);
    // The last id is 11, the server has nothing after it, and both stored movements are shown.
    QTest::newRow("sonu okunur") << u'[' + on + u',' + onbir + u']' << QStringList{R"({"f":"F1","sonra":11})"}
                                 << QList<qint64>{10, 11};
    // The extra "}" breaks the list in the middle but leaves its end readable. The first call
    // therefore asks from 11; the list then reads as empty, a second call asks from 0, and 10 and
    // 11 come back from the server.
    QTest::newRow("ortası bozuk") << u'[' + on + QStringLiteral("},") + onbir + u']'
                                  << QStringList{R"({"f":"F1","sonra":11})", R"({"f":"F1","sonra":0})"}
                                  << QList<qint64>{10, 11};
    // The last movement is 8 days old, past the limit of 7, so it counts neither for the id asked
    // from nor for the list shown: a single call from 10, and only 10 shown.
    QTest::newRow("son kaydı eski") << u'[' + on + u',' + eski + u']'
                                    << QStringList{R"({"f":"F1","sonra":10})"} << QList<qint64>{10};
  }
  void disaridanYazilanHareketler() {
    QFETCH(QString, metin);
    QFETCH(QStringList, istekler);
    QFETCH(QList<qint64>, idler);
    const QString anahtar = QStringLiteral("stokHareketleri:F1");
    // Written in the form the app itself stores, the list's text wrapped in a JSON string.
    Tercihler::ortak().yaz(anahtar, Json(metin.toStdString()));
    ortam.arka().istekleriTemizle();
    MutfakStok m(QStringLiteral("F1"), std::nullopt);
    m.resize(1300, 900);
    m.show();
    QTRY_VERIFY(m.kalemler());
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_hareketleri_yeni")).size(), size_t(istekler.size()));
    QTRY_COMPARE(m.hareketler().size(), size_t(idler.size()));
    // The wait above ends as soon as the expected number of calls is reached. This one lets an
    // extra call show up before the bodies are compared.
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("stok_hareketleri_yeni"));
    QStringList gonderilen;
    for (size_t i = 0; i < c.size(); ++i) gonderilen << mutfakGovde(c, i);
    QCOMPARE(gonderilen, istekler);
    QList<qint64> gosterilen;
    for (const Json &h : m.hareketler()) gosterilen << json::tamSayi(h["id"]);
    QCOMPARE(gosterilen, idler);
  }

  void yazmaHatasiVeSilme() {
    MutfakStok m(QStringLiteral("F1"), std::nullopt);
    m.resize(1300, 900);
    m.show();
    QTRY_VERIFY(m.kalemler());
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "stok_hareketi"}, {"hata", {{"message", "STOK: Miktar geçersiz"}}}});
    QVERIFY(mutfakSatiraBas(m, 2));
    KalemBandi *tavuk = m.bant(2);
    QVERIFY(tavuk);
    tavuk->turSecimi()->setCurrentIndex(1);
    tavuk->miktarAlani()->setText(QStringLiteral("1"));
    tavuk->kaydetDugmesi()->click();
    QTRY_COMPARE(m.hata(), QStringLiteral("Miktar geçersiz"));
    QVERIFY(m.hataEtiketi()->isVisibleTo(&m));
    QCOMPARE(m.hataEtiketi()->text(), QStringLiteral("Miktar geçersiz"));
    // A failed write keeps the typed amount, the list and an enabled button, so the user can
    // simply press again.
    QCOMPARE(tavuk->miktarAlani()->text(), QStringLiteral("1"));
    QCOMPARE(m.gosterilenler().size(), 3);
    QVERIFY(tavuk->kaydetDugmesi()->isEnabled());

    // Delete, asked first: "Vazgeç" sends nothing and the error stays.
    QString soru;
    {
      // The watcher has to exist before the press so that it can answer the dialog when it opens.
      // Its block ends before the second delete, so it cannot reject that one too. The lambda
      // writes into soru by reference, hence soru is declared outside the block.
      const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
        for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
        d->reject();
      });
      tavuk->silDugmesi()->click();
      QTRY_VERIFY(bekci->yapildi());
    }
    QVERIFY(soru.contains(QStringLiteral("Tavuk silinsin mi?")));
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("stok_kalemi_sil")).empty());
    Json kalan = kalemler();
    // The server answers a delete with the items left; index 1 is Tavuk.
    kalan.erase(1);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stok_kalemi_sil"}, {"cevap", kalan}});
    {
      const auto bekci = onayla();
      tavuk->silDugmesi()->click();
      QTRY_VERIFY(bekci->yapildi());
    }
    QTRY_VERIFY(!m.gosterilenler().contains(2));
    // The band went with its item, so the tavuk pointer must not be used from here on.
    QVERIFY(!m.bant(2));
    QCOMPARE(mutfakGovde(ortam.cagrilar(QStringLiteral("stok_kalemi_sil")), 0),
             QStringLiteral(R"({"f":"F1","id":2})"));
    // A new action cleared the error.
    QCOMPARE(m.hata(), QString());
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 3}));
  }

  void okumaHatasi() {
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "stoklarim"}, {"durum", 500}, {"hata", {{"message", "STOK: Sunucu meşgul"}}}});
    // The products fail as well, with the message "x". Neither the read state nor the error line
    // may show it: failing to read the products only leaves their list empty.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_urunleri"}, {"durum", 500}, {"hata", {{"message", "x"}}}});
    MutfakStok m(QStringLiteral("F1"), std::nullopt);
    m.show();
    // The first list's failure is the read state's, never "Yükleniyor…";
    // the error line does not say it again.
    QTRY_COMPARE(m.okumaDurumu()->metin(), QStringLiteral("Sunucu meşgul"));
    QCOMPARE(m.okumaDurumu()->durum(), OkumaDurumu::Durum::Hata);
    QVERIFY(m.okumaDurumu()->isVisibleTo(&m));
    QCOMPARE(m.hata(), QString());
    QVERIFY(!m.hataEtiketi()->isVisibleTo(&m));
    QVERIFY(!m.kalemler());
    QVERIFY(m.urunler().isEmpty());
  }

  // A failed first read says so with "Yeniden dene", which brings the list;
  // a later re-read that fails keeps the list under the error line.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    mutfakHataKur(ortam, "stoklarim");
    MutfakStok m(QStringLiteral("F1"), std::nullopt);
    m.resize(1300, 800);
    m.show();
    OkumaDurumu *d = m.okumaDurumu();
    QTRY_COMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    // Neither the table nor the text for an empty stock may appear, since a failed read says
    // nothing about whether there are items.
    QVERIFY(!m.tablo()->isVisibleTo(&m));
    QVERIFY(!m.bosEtiketi()->isVisibleTo(&m));
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    // Ends the failure, so that the retry can succeed. The read state is then asked for again
    // before its button is used.
    ortam.sifirla();
    QVERIFY((d = m.okumaDurumu()));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(m.kalemler());
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 2, 3}));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(!d->isVisibleTo(&m));
    // The dropped connection hits only the next matching call. With nothing left under way, that
    // call is the re-read below.
    QVERIFY(bekleYanitlar());
    mutfakHataKur(ortam, "stoklarim");
    bekle(m.oku());
    QVERIFY(!m.hata().isEmpty());
    // Once a list has been shown, a failed re-read no longer touches the read state; it goes to
    // the error line and the items stay.
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 2, 3}));
    QVERIFY(m.hataEtiketi()->isVisibleTo(&m));
  }
  // An item list answer that is no list is a failed read, never an empty
  // stock: the first read says so, a re-read or a write keeps the list
  // shown and what was typed.
  void listeOlmayanCevap_data() {
    // Each row is valid JSON of the wrong type, so the call itself succeeds and only the check of
    // the answer's shape can turn it into a failure.
    QTest::addColumn<QString>("cevap");
    QTest::newRow("harita") << R"({"kalemler": []})";
    QTest::newRow("metin") << R"("tamam")";
    QTest::newRow("sayi") << R"(0)";
  }
  void listeOlmayanCevap() {
    QFETCH(QString, cevap);
    const Json bozuk = Json::parse(cevap.toStdString());
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", bozuk}});
    MutfakStok m(QStringLiteral("F1"), std::nullopt);
    m.resize(1300, 900);
    m.show();
    OkumaDurumu *d = m.okumaDurumu();
    QTRY_COMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    // The server sent no error here, so the message is the app's own.
    QCOMPARE(d->metin(), QStringLiteral("Stok listesi okunamadı."));
    QVERIFY(!m.kalemler());

    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", kalemler()}});
    bekle(m.oku());
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 2, 3}));
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", bozuk}});
    bekle(m.oku());
    QCOMPARE(m.hata(), QStringLiteral("Stok listesi okunamadı."));
    QVERIFY(m.hataEtiketi()->isVisibleTo(&m));
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 2, 3}));

    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stok_hareketi"}, {"cevap", bozuk}});
    QVERIFY(mutfakSatiraBas(m, 2));
    KalemBandi *tavuk = m.bant(2);
    QVERIFY(tavuk);
    tavuk->turSecimi()->setCurrentIndex(1);
    tavuk->miktarAlani()->setText(QStringLiteral("1"));
    tavuk->kaydetDugmesi()->click();
    // The button goes off at the press itself, so waiting for it to come back on means waiting for
    // the write's answer.
    QTRY_VERIFY(tavuk->kaydetDugmesi()->isEnabled());
    QCOMPARE(m.hata(), QStringLiteral("Stok listesi okunamadı."));
    QCOMPARE(tavuk->miktarAlani()->text(), QStringLiteral("1"));
    QCOMPARE(m.gosterilenler(), (QList<qint64>{1, 2, 3}));
  }

  // ---------------------------------------------------------------- differences

  void gunAdlari_data() {
    QTest::addColumn<QString>("gun");
    QTest::addColumn<QString>("ad");
    QTest::newRow("pazartesi 14") << "2026-12-14"
                                  << "14 Aralık Pazartesi";
    // The day is written without its leading zero and the year is left out.
    QTest::newRow("cuma 3") << "2023-03-03"
                            << "3 Mart Cuma";
    QTest::newRow("pazar") << "2026-12-20"
                           << "20 Aralık Pazar";
    // Text that is not a date gives an empty name, not an error.
    QTest::newRow("tarih degil") << "dün"
                                 << "";
  }
  void gunAdlari() {
    QFETCH(QString, gun);
    QFETCH(QString, ad);
    QCOMPARE(teslim_farklari::gunAdi(gun), ad);
  }

  void farkHucreleri_data() {
    QTest::addColumn<QString>("fark");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("rol");
    QTest::addColumn<bool>("kalin");
    // The sign picks the word, and the number is shown without it: -2 becomes "2 eksik". Only a
    // real difference is bold.
    QTest::newRow("eksik") << "-2"
                           << "2 eksik" << int(ogeler::Rol::uyari) << true;
    QTest::newRow("fazla") << "1.5"
                           << "1,5 fazla" << int(ogeler::Rol::markaMetni) << true;
    QTest::newRow("tam") << "0"
                         << "tam" << int(ogeler::Rol::basari) << false;
    // A missing difference is treated like 0, so it reads "tam".
    QTest::newRow("yok") << "null"
                         << "tam" << int(ogeler::Rol::basari) << false;
  }
  void farkHucreleri() {
    QFETCH(QString, fark);
    QFETCH(QString, metin);
    QFETCH(int, rol);
    QFETCH(bool, kalin);
    const auto h = teslim_farklari::farkHucresi(Json::parse(fark.toStdString()));
    QCOMPARE(h.metin, metin);
    QCOMPARE(int(h.rol), rol);
    QCOMPARE(h.kalin, kalin);
  }

  void farklarGorunur() {
    // One answer fills all three sections: an order with a delivery in one part, a product summary
    // and a line not tied to an item. The second delivery line has no name and the last line has
    // an unknown status, to show what stands in their place.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "stok_teslim_farklari"},
             {"cevap", j(R"({"siparisler": [{"id": 58, "cariAd": "Anadolu Süt", "olusturma": 0,
        "durum": "teslim", "kalemler": [{"ad": "Peynir", "istenen": 10, "birim": "kg", "gelen": 8, "fark": -2}],
        "teslimatlar": [{"zaman": "0", "durum": "bekliyor", "satirlar": [
          {"durum": "geldi", "eklenen": 5, "birim": "kg", "ad": "Peynir"},
          {"durum": "eksik", "miktar": 3, "birim": "kg"}]}]}],
      "urunler": [{"ad": "Peynir", "birim": "kg", "geldi": 5, "eksik": 3, "parcalar": []}],
      "eslesmeyen": [{"gun": "2026-12-14", "satirlar": [{"durum": "tuhaf", "miktar": 2, "birim": "koli",
                                                          "metin": "iki koli peçete", "zaman": 0}]}]})")}});
    StokTeslimFarklari f(QStringLiteral("F1"));
    f.show();
    QCOMPARE(f.metinler(), QStringList{QStringLiteral("Yükleniyor...")});
    QTRY_VERIFY(f.cevap());
    const QStringList m = f.metinler();
    // A known status gets its label, such as "Teslim alındı", the unknown "tuhaf" is shown as it
    // came, and a missing name becomes "?". QVERIFY2 prints the text that was not found.
    for (const char *beklenen :
         {"Satın alma siparişleri", "Anadolu Süt", "Teslim alındı", "2 eksik", "Teslimatlar (1 parça)",
          "Geldi", "5  Peynir", "Eksik", "3 kg ?", "Ürünler (parça parça gelenler, eksik / fazla / yanlış)",
          "Kaleme bağlanmamış satırlar", "14 Aralık Pazartesi", "tuhaf", "2 koli iki koli peçete"})
      QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
    // The expected time is made with the same formatter, because its text depends on the
    // computer's time zone.
    QVERIFY(m.contains(QStringLiteral("#58 · ") + stok_ortak::gunSaat(0)));
    // The delivery's time came as the text "0" and the order's as the number 0; both must give the
    // same moment. The status "bekliyor" is shown as "işlenmedi".
    QVERIFY(
        m.contains(QStringLiteral("1. parça · ") + stok_ortak::gunSaat(0) + QStringLiteral(" · işlenmedi")));

    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "stok_teslim_farklari"}, {"hata", {{"message", "STOK: Yetki yok"}}}});
    StokTeslimFarklari h(QStringLiteral("F1"));
    h.show();
    QTRY_COMPARE(h.hata(), QStringLiteral("Yetki yok"));
    // The read state is found by its object name, so that name is part of what these tests rely
    // on.
    auto *d = h.findChild<OkumaDurumu *>(QStringLiteral("farkOkumasi"));
    QVERIFY(d);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), QStringLiteral("Yetki yok"));
  }

  // A failed read of the differences says so with "Yeniden dene", which
  // reads them again.
  void farkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void farkOkumaHatasi() {
    mutfakHataKur(ortam, "stok_teslim_farklari");
    StokTeslimFarklari f(QStringLiteral("F1"));
    f.show();
    QTRY_VERIFY(!f.hata().isEmpty());
    auto *d = f.findChild<OkumaDurumu *>(QStringLiteral("farkOkumasi"));
    QVERIFY(d);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), f.hata());
    // The failure must be among the view's own texts too, and the loading text gone, so that the
    // view does not seem to be still reading.
    QVERIFY(f.metinler().contains(f.hata()));
    QVERIFY(!f.metinler().contains(QStringLiteral("Yükleniyor...")));
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    ortam.sifirla();
    QVERIFY((d = f.findChild<OkumaDurumu *>(QStringLiteral("farkOkumasi"))));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(f.cevap());
    // A successful retry clears the old error, and with no differences in the answer the view says
    // so in a single line.
    QCOMPARE(f.hata(), QString());
    QCOMPARE(f.metinler(),
             QStringList{QStringLiteral("Son 60 günde eksik, fazla ya da parça parça gelen kayıt yok.")});
    QCOMPARE(ortam.cagrilar(QStringLiteral("stok_teslim_farklari")).size(), size_t(1));
  }
};

// QTEST_MAIN supplies main() and the application object that widgets need. The class has Q_OBJECT
// inside a .cpp file, so its moc output is included below, after the class is fully defined.
QTEST_MAIN(TstMutfakStok)
#include "tst_mutfak_stok.moc"
