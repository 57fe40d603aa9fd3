// The courier firm's panels: the task section's and the rules' pure rules as
// tables, then on the stand-in: the panel's rows, chips and posting, two
// tasks sent through both confirmations (and "Vazgeç" at the second), the
// rules downloaded once, and the courier and package settings (tracking
// settings of the wrong shape among them).
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "bekle.h"
#include "diyalog.h"
#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "kuryeler/gorev_kurallari.h"
#include "kuryeler/teslim_gorev.h"
#include "kuryeler/teslim_kurye_ayarlari.h"
#include "kuryeler/teslim_kurye_firmasi.h"
#include "ortak/ekip/ilan_taslagi.h"
#include "ortak/harita/etiket_katmani.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/teslim/araci_haritasi.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "oturumlu_ortam.h"
#include "zemvar/kalici_durum.h"

namespace {

// Every case runs against this one scenario, so its numbers are shared: 4.7 must open as 4 in the
// package settings, and "eksik" 2 plus the text "1" gives the 3 missing couriers in the panel. A
// phone number comes once as a number and once as text, one courier item is a bare string, and
// firm F2 has no name; the panel's expected rows and captions rest on these. Change a value here
// and the cases that count it change too.
Json kuryeFirmasiSenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000f1", "email": "kf@t.test", "sifre": "sifre123"}],
    "agac": {"firmalar": {"KF": {"paketDuzeni": "kurye", "maxPaketSayisi": 4.7, "hedefTeslimSuresiDk": 0}}},
    "depolar": [{"ad": "uygulamalar", "acik": true}],
    "nesneler": [{"kova": "uygulamalar", "yol": "icerik/kurye-gorev-kurallari.txt", "tur": "text/plain",
                  "metin": "Kurallar\r\nGÖREV İŞLERİ\r\n!   Dikkat edin\r\n\r\nGörev ayda üç kez seçilir.\r\n"}],
    "rpc": {
      "kurye_firmasi_durumu": {"cevap": {
        "kuryeler": [
          {"tel": 7001, "ad": "Deniz Şahin", "kuryeNo": "D-7", "mesaide": true, "lat": 40.99, "lng": 29.02,
           "zaman": 1700000000000, "bugun": 4, "paket": 2,
           "gorev": {"tur": "firma", "ad": "Firma: Lezzet"}, "firmalar": [{"ad": "Lezzet Durağı"}]},
          {"tel": "7002", "ad": "Ece", "molada": true, "izinli": true, "gorev": {"tur": "ilan"}},
          "bozuk"
        ],
        "istekler": [{"id": 1}], "mesaiIstekleri": 1, "bostaKurye": 1,
        "eksikler": [{"firmaAd": "Lezzet", "eksik": 2}, {"eksik": "1"}],
        "havuzlarim": [{"kod": "H1", "ad": "Kadıköy"}], "firmalarim": [{"kod": "F1", "ad": "Lezzet"}, {"kod": "F2"}]
      }},
      "firma_kurye_istihdamlari": {"cevap": {"7001": "esnaf"}},
      "kurye_gorevleri": {"cevap": {"gorevler": [], "digerGorev": 0, "buAy": 1}},
      "kurye_dis_programlari": {"cevap": []},
      "kurye_mesai_durumu": {"cevap": {}},
      "kurye_gorev_on_bilgi": {"cevap": {"buAy": 1, "yeni": 2}},
      "kurye_gorev_hakki_bildir": {"bos": true},
      "kurye_gorev_istegi_gonder": {"bos": true},
      "takip_ve_kanit_ayarlari": {"cevap": {}},
      "takip_ve_kanit_ayarla": {"cevap": {"teslimKaniti": {"tur": "fotografVeyaImza", "kapidaOdemede": false}}}
    }
  })");
}

QStringList cagriSirasi(YerelArkaUc &a, const QString &parca) {
  QStringList l;
  for (const Json &i : a.isteklerYolu(parca)) l << json::metin(i["yol"]).section(QLatin1Char('/'), -1);
  return l;
}

// Looks a button up by object name, so a changed caption does not hide it. The result is null when
// there is none.
QPushButton *dugme(QWidget *w, const QString &ad) { return w->findChild<QPushButton *>(ad); }

// Presses the first button whose caption matches exactly. When none matches it does nothing and
// reports nothing, so a renamed caption shows up only in the caller's later checks.
void dugmeyeBas(QDialog *d, const QString &metin) {
  for (auto *b : d->findChildren<QPushButton *>())
    if (b->text() == metin) {
      // Return right after the click: the press may close the dialog, and the list of its buttons
      // must not be walked after that.
      b->click();
      return;
    }
}

}  // namespace

// Qt Test runs init() and cleanup() around every case and every data row, while initTestCase()
// runs once. The environment and the tile server therefore live as members for the whole run, and
// each case builds its own widgets on the stack or deletes them itself.
class KuryeFirmasiTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Has to outlive every map in the cases, since the address put in the environment points at it.
  KaroSunucusu karolar_;

 private Q_SLOTS:
  // The tile address goes into the environment here, before any case builds a map, and the stored
  // state is waited for, so no case starts while it is still loading.
  void initTestCase() {
    ortam_.kur(kuryeFirmasiSenaryosu(), QStringLiteral("kf@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    bekle(KaliciDurum::baslat());
  }
  void init() { ortam_.hazirla(); }
  // The selected courier is global and panel() sets it. Qt Test calls cleanup() after a failed
  // check too, so the selection does not reach the next case.
  void cleanup() {
    kuryeler::seciliKurye().ayarla(std::nullopt);
    ortam_.bitir();
  }

  void yardimcilar() {
    QCOMPARE(teslim_kurye::liste(json::ayristir(R"({"a":1})")).size(), 0);
    // Items that are not maps are dropped one by one: of three entries the 2 goes and two stay. A
    // value that is no list at all gives an empty list.
    QCOMPARE(teslim_kurye::liste(json::ayristir(R"([{"a":1},2,{"b":2}])")).size(), 2);
    // The score is held in tenths and written with a decimal comma, so 87 reads "8,7"; zero keeps
    // its decimal.
    QCOMPARE(teslim_kurye::puanOnlukMetni(87), QStringLiteral("8,7"));
    QCOMPARE(teslim_kurye::puanOnlukMetni(0), QStringLiteral("0,0"));
    const Json d = json::ayristir(R"({"havuzlarim":[{"kod":"H"}],"firmalarim":[{"kod":"F"}]})");
    // A missing name is told apart in two ways: a pool gets an empty string, a firm gets no value.
    // Code that falls back to the firm's code depends on that difference.
    QCOMPARE(teslim_kurye::havuzlarimOf(d),
             (QList<teslim_kurye::HavuzSecimi>{{QString(), QStringLiteral("H")}}));
    QCOMPARE(teslim_kurye::firmalarimOf(d),
             (QList<teslim_kurye::FirmaSecimi>{{std::nullopt, QStringLiteral("F")}}));
    // employment keys sent as numbers are kept as text
    QCOMPARE(teslim_kurye::istihdamHaritasi(json::ayristir(R"({"5551":"esnaf","5552":7})")).value("5552"),
             QStringLiteral("7"));
  }

  // A day off comes in two shapes, both hours written as "izin" or a true "izin" flag, and the
  // rows cover both.
  void programYazisi_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("metin");
    const QByteArray gun = R"({"baslangic":"09:00","bitis":"18:00"})";
    const QByteArray izin = R"({"baslangic":"izin","bitis":"izin"})";
    // Seven days with equal hours fold into one phrase; with fewer days, as in the next row, each
    // one is listed.
    QTest::newRow("her gün") << (QByteArray(R"({"Pazartesi":)") + gun + R"(,"Salı":)" + gun +
                                 R"(,"Çarşamba":)" + gun + R"(,"Perşembe":)" + gun + R"(,"Cuma":)" + gun +
                                 R"(,"Cumartesi":)" + gun + R"(,"Pazar":)" + gun + "}")
                             << QStringLiteral("Her gün 09:00–18:00");
    // The keys arrive with Friday first, yet the text follows the week. Saturday is off and left
    // out, and "izin": false on Tuesday does not hide its hours.
    QTest::newRow("hafta içi") << (QByteArray(R"({"Cuma":)") + gun + R"(,"Pazartesi":)" + gun +
                                   R"(,"Cumartesi":)" + izin +
                                   R"(,"Salı":{"baslangic":"10:00","bitis":"12:00","izin":false}})")
                               << QStringLiteral("Pzt 09:00–18:00 · Sal 10:00–12:00 · Cum 09:00–18:00");
    // A true flag wins over hours that are present, so this Sunday gives no text.
    QTest::newRow("hiçbiri") << QByteArray(R"({"Pazar":{"izin":true,"baslangic":"09:00","bitis":"10:00"}})")
                             << QString();
    QTest::newRow("harita değil") << QByteArray("[1]") << QString();
  }
  void programYazisi() {
    QFETCH(QByteArray, program);
    QFETCH(QString, metin);
    // No value and an empty text count as the same here; the rows with an empty expectation accept
    // either.
    QCOMPARE(teslim_kurye::programYazisi(json::ayristir(program)).value_or(QString()), metin);
  }

  // The two dates are the awkward ones: December must roll over into January, and the 31st must
  // land on the first of February although February has no 31st.
  void sonrakiAy() {
    QCOMPARE(teslim_kurye::sonrakiAyTarihi(QDate(2025, 12, 20)), QStringLiteral("1 Ocak"));
    QCOMPARE(teslim_kurye::sonrakiAyTarihi(QDate(2025, 1, 31)), QStringLiteral("1 Şubat"));
  }

  // Column i is the slot's index, k the value chosen in it (empty for none), e goes to the rule as
  // it is, and u only counts as the flag u >= 3.
  void yuvalar_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("k");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("gorunum");
    using Y = TeslimGorevBolumu::Yuva;
    // With e at 1 an empty second slot is closed while the first can still be chosen; with e at 2
    // the empty first slot closes too. A slot that already holds a value stays a list even then.
    QTest::newRow("e=1 ikinci boş") << 1 << QString() << 1 << 0 << int(Y::aktifGorev);
    QTest::newRow("e=1 birinci seçilir") << 0 << QString() << 1 << 0 << int(Y::liste);
    QTest::newRow("e=2 birinci boş") << 0 << QString() << 2 << 0 << int(Y::aktifGorev);
    QTest::newRow("e=2 dolu yuva kapanmaz") << 1 << QStringLiteral("ilan:ILAN") << 2 << 0 << int(Y::liste);
    // With u at 3 the outcome depends on the slot's content: empty shows hakDoldu, a task among
    // the current ones is locked, and any other chosen task stays a list.
    QTest::newRow("u=3 boş") << 0 << QString() << 0 << 3 << int(Y::hakDoldu);
    QTest::newRow("u=3 mevcut görev") << 0 << QStringLiteral("havuz:H1") << 0 << 3 << int(Y::kilitli);
    QTest::newRow("u=3 istenen görev") << 1 << QStringLiteral("firma:F1") << 0 << 3 << int(Y::liste);
  }
  void yuvalar() {
    QFETCH(int, i);
    QFETCH(QString, k);
    QFETCH(int, e);
    QFETCH(int, u);
    QFETCH(int, gorunum);
    // Only "havuz:H1" counts as a current task, which is what separates the locked row from the
    // "firma:F1" row. The enum is compared as int because the column holds ints.
    const QSet<QString> mevcut{QStringLiteral("havuz:H1")};
    QCOMPARE(int(TeslimGorevBolumu::yuvaGorunumu(i, k, e, u >= 3, mevcut)), gorunum);
  }

  // The name is looked for in steps: the pool and firm lists first, then the tasks in the status,
  // then a fallback. Each line below stops at a different step.
  void adlar() {
    const QList<teslim_kurye::HavuzSecimi> h{{QStringLiteral("Kadıköy"), QStringLiteral("H1")}};
    const QList<teslim_kurye::FirmaSecimi> f{{QStringLiteral("Lezzet"), QStringLiteral("F1")}};
    const Json d = json::ayristir(R"({"gorevler":[{"tur":"firma","kod":"F9","ad":"Firma: Uzak"},
                                                  {"tur":"firma","kod":"F8","ad":""}]})");
    QCOMPARE(TeslimGorevBolumu::ad("havuz:H1", d, h, f), QStringLiteral("Havuz: Kadıköy"));
    // A pool code that is not in the list falls back to the shared pool's name, not to its code.
    QCOMPARE(TeslimGorevBolumu::ad("havuz:H2", d, h, f), QStringLiteral("Havuz: Ortak havuz"));
    QCOMPARE(TeslimGorevBolumu::ad("firma:F1", d, h, f), QStringLiteral("Firma: Lezzet"));
    // F9 is only in the status, whose name already carries "Firma: "; it is used as it stands, so
    // the prefix is not doubled. F8 has an empty name there and falls back to its code.
    QCOMPARE(TeslimGorevBolumu::ad("firma:F9", d, h, f), QStringLiteral("Firma: Uzak"));
    QCOMPARE(TeslimGorevBolumu::ad("firma:F8", d, h, f), QStringLiteral("Firma: F8"));
    QCOMPARE(TeslimGorevBolumu::ad("ilan:ILAN", d, h, f), QStringLiteral("Paket ilanları"));
    const auto s = TeslimGorevBolumu::secenekler(h, f);
    // The count and both positions hold for exactly one pool and one firm: headings are entries of
    // the list too, index 3 being one, and the firm comes last.
    QCOMPARE(s.size(), 7);
    QVERIFY(s[3].baslik);
    QCOMPARE(s[6].deger, QStringLiteral("firma:F1"));
  }

  void kurallar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("ogeler");  // kind letter and text
    QTest::newRow("yalnız başlık") << QStringLiteral("Başlık\n") << QStringList();
    // The first line is dropped whatever it holds, even a warning. Blank lines, also those of
    // spaces only, give no item, and the "!" goes together with the spaces after it.
    QTest::newRow("ilk satır uyarı da olsa düşer") << QStringLiteral("!Başlık\n\n   \n!   Dikkat\nkural bir")
                                                   << QStringList({"u:Dikkat", "k:kural bir"});
    // A line without lower-case letters is a heading, which has to hold for Turkish capitals such
    // as İ and Ğ. "12:30 - 14.00" has no letters at all and so counts as a heading too.
    QTest::newRow("Türkçe büyük harf başlık")
        << QStringLiteral("t\nİŞ GÜVENLİĞİ ÇÖĞÜŞ\nİş güvenliği\n12:30 - 14.00")
        << QStringList({"b:İŞ GÜVENLİĞİ ÇÖĞÜŞ", "k:İş güvenliği", "b:12:30 - 14.00"});
    QTest::newRow("işaretleme metin kalır")
        << QStringLiteral("t\n<b>kalın</b> değil") << QStringList({"k:<b>kalın</b> değil"});
    // The carriage return must not stay at the end of an item, or the text would differ from the
    // expected "KURAL".
    QTest::newRow("CRLF") << QStringLiteral("t\r\nKURAL\r\nbir kural\r\n")
                          << QStringList({"b:KURAL", "k:bir kural"});
  }
  void kurallar() {
    QFETCH(QString, metin);
    QFETCH(QStringList, ogeler);
    QStringList l;
    for (const auto &o : teslim_kurye::kuralOgeleri(metin)) {
      using T = teslim_kurye::KuralOgesi::Tur;
      // Folds each item into one string, so that kind, text and order are compared in one go and a
      // failure shows all three.
      l << (o.tur == T::uyari ? "u:" : o.tur == T::baslik ? "b:" : "k:") + o.metin;
    }
    QCOMPARE(l, ogeler);
    // the downloaded text is shown as text, never as markup
    KuralListesi liste(metin);
    // With Qt's automatic format a label would take "<b>" in a downloaded line as markup and
    // swallow the tags.
    for (QLabel *e : liste.findChildren<QLabel *>(QStringLiteral("metin")))
      QCOMPARE(e->textFormat(), Qt::PlainText);
  }

  // What is typed is held within 1 to 20: 25 becomes 20, and zero, letters or nothing become 1.
  void enFazla_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<int>("sayi");
    QTest::newRow("0") << QStringLiteral("0") << 1;
    QTest::newRow("harf") << QStringLiteral("a") << 1;
    QTest::newRow("boş") << QString() << 1;
    QTest::newRow("25") << QStringLiteral("25") << 20;
    QTest::newRow("7") << QStringLiteral("7") << 7;
  }
  void enFazla() {
    QFETCH(QString, yazilan);
    QFETCH(int, sayi);
    QCOMPARE(teslim_kurye::enFazlaPaket(yazilan), sayi);
    // A stored value follows other rules than a typed one: fractions are cut off (4.7 gives 4),
    // zero, negatives and text give 3, and there is no upper limit, so 25 stays 25.
    QCOMPARE(teslim_kurye::kayitliEnFazla(json::ayristir("4.7")), 4);
    QCOMPARE(teslim_kurye::kayitliEnFazla(json::ayristir("0")), 3);
    QCOMPARE(teslim_kurye::kayitliEnFazla(json::ayristir("-2")), 3);
    QCOMPARE(teslim_kurye::kayitliEnFazla(json::ayristir("\"9\"")), 3);
    QCOMPARE(teslim_kurye::kayitliEnFazla(json::ayristir("25")), 25);
  }

  void ilanSayisi_data() {
    QTest::addColumn<QByteArray>("durum");
    QTest::addColumn<int>("k");
    // The missing couriers are summed, numbers in text included, and the idle ones taken off: 2 +
    // 1 - 1 = 2.
    QTest::newRow("boşta 1, eksik 3")
        << QByteArray(R"({"bostaKurye":1,"eksikler":[{"eksik":2},{"eksik":"1"}]})") << 2;
    QTest::newRow("boşta 3, eksik 3") << QByteArray(R"({"bostaKurye":3,"eksikler":[{"eksik":3}]})") << 0;
    // A negative idle count is taken as zero; subtracted as it is, it would give 1 + 2 = 3 in
    // place of 1.
    QTest::newRow("eksi boşta") << QByteArray(R"({"bostaKurye":-2,"eksikler":[{"eksik":1}]})") << 1;
    QTest::newRow("eksik yok") << QByteArray(R"({"eksikler":[{"eksik":0}]})") << 0;
  }
  void ilanSayisi() {
    QFETCH(QByteArray, durum);
    QFETCH(int, k);
    // A posting that is not needed may come back as no value; it is compared as 0.
    QCOMPARE(teslim_kurye::ilanSayisi(json::ayristir(durum)).value_or(0), k);
  }

  // The panel: rows from a tolerant status, chips, search, the posting, the
  // map's selection.
  void panel() {
    TeslimKuryeFirmasiKuryeleri p(QStringLiteral("KF"), std::nullopt);
    p.resize(900, 800);
    p.show();
    // The status and the employments come from separate calls, so both are waited for before
    // anything is compared.
    QVERIFY(bekleKosul([&] { return p.durum() && !p.istihdamlar().isEmpty(); }));
    QCOMPARE(p.satirlar(), QStringList({"7001", "7002"}));  // an item that is no map is dropped
    // One entry in "istekler" plus "mesaiIstekleri" 1 makes 2; the other chip adds 2 and the text
    // "1" to 3.
    QCOMPARE(dugme(&p, QStringLiteral("isteklerCipi"))->text(), QStringLiteral("İstekler (2) ▼"));
    QCOMPARE(dugme(&p, QStringLiteral("eksiklerCipi"))->text(), QStringLiteral("Eksikler 3"));
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("mesaiSayilari"))->text(),
             QStringLiteral("1 / 2 mesaide · 1 boşta"));
    // Only 7001 has coordinates, so two rows give one point on the map.
    QCOMPARE(p.harita()->noktalar().size(), 1);
    // a search that matches only a firm name keeps that courier (general lower case)
    p.aramaAlani()->setText(QStringLiteral("lezzet"));
    QCOMPARE(p.satirlar(), QStringList({"7001"}));
    // General lower case turns "İ" into an i followed by a combining dot, which is not the plain i
    // in "Deniz", so nothing matches.
    p.aramaAlani()->setText(QStringLiteral("DENİZ"));
    QCOMPARE(p.satirlar(), QStringList());
    // The courier's number is searched as well, without regard to case: "d-7" finds "D-7".
    p.aramaAlani()->setText(QStringLiteral("d-7"));
    QCOMPARE(p.satirlar(), QStringList({"7001"}));
    p.aramaAlani()->clear();
    // the missing box and its posting
    p.eksiklerDegistir();
    // Looked up only after the box has been opened, and checked for null before its caption is
    // read.
    QPushButton *ilan = dugme(&p, QStringLiteral("ilanVer"));
    QVERIFY(ilan);
    // Three missing less one idle courier leaves two, and the same number must reach the draft
    // below.
    QCOMPARE(ilan->text(), QStringLiteral("İlan ver (2 kurye)"));
    ilan->click();
    QVERIFY(ilan::ilanTaslagi().deger());
    // The press hands over through two global values: the draft, with its head count and source,
    // and the page the panels show. The -1 makes a draft without a count fail.
    QCOMPARE(ilan::ilanTaslagi().deger()->kisi.value_or(-1), 2);
    QCOMPARE(ilan::ilanTaslagi().deger()->kaynak, QStringLiteral("mesaiPlani"));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ilan);
    // selecting from the map highlights and expands; again clears
    p.sec(QStringLiteral("7001"));
    QCOMPARE(p.harita()->secili(), std::optional<QString>(QStringLiteral("kurye:7001")));
    QVERIFY(p.findChild<TeslimGorevBolumu *>());
    auto *satir = p.findChild<QLabel *>(QStringLiteral("gorevSatiri"));
    QVERIFY(satir);
    // The kind and the task's own name are joined; the name already begins with "Firma: ", hence
    // the word twice.
    QCOMPARE(satir->text(), QStringLiteral("Görev: <b>Firma · Firma: Lezzet</b>"));
    p.findChild<QPushButton *>(QStringLiteral("mesaiDuzenle"))->click();
    QVERIFY(kurye_detay::kuryeMesaiAc().deger());
    // The scenario sends 7001 as a number; the selection carries it as text.
    QCOMPARE(kuryeler::seciliKurye().deger()->tel, QStringLiteral("7001"));
    // cleanup() resets the selected courier but not this flag, so it is lowered here; left up, it
    // would still be set for the cases that follow.
    kurye_detay::kuryeMesaiAc().ayarla(false);
    p.sec(QStringLiteral("7001"));
    QVERIFY(!p.harita()->secili());
  }

  // The organisation's requests and the support form: the form offers the
  // client firms; both are kept across the status's redraws.
  void araciBolumleri() {
    // Both replies are put in place before the panel exists, so that the first reads of its
    // sections already get them.
    ortam_.arka().cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"araci_firma_talepleri","cevap":[
        {"firma":"F1","firmaAdi":"Lezzet","destek":[{"id":4,"gun":"2025-03-20","bas":"12:00","bit":"20:00",
         "sayi":1,"durum":"bekliyor"}]}]})"));
    ortam_.arka().cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"araci_destek_durumu","cevap":{
        "kuryeler":[{"tel":"7001","ad":"Ali","tur":"esnaf"}],"isler":[],"sinir":2}})"));
    TeslimKuryeFirmasiKuryeleri p(QStringLiteral("KF"), std::nullopt);
    p.show();
    // The two sections load on their own, so the wait looks them up afresh each time and ends only
    // when both exist and hold data.
    QVERIFY(bekleKosul([&] {
      auto *t = p.findChild<TeslimAraciFirmaTalepleri *>();
      auto *g = p.findChild<TeslimAraciDestekGonder *>();
      return t && t->kayitlar() && g && g->durum();
    }));
    // A guarded pointer turns null if a redraw deletes the widget, so the comparison after the
    // reload cannot succeed on a stale address.
    QPointer<TeslimAraciFirmaTalepleri> talepler = p.findChild<TeslimAraciFirmaTalepleri *>();
    QPointer<TeslimAraciDestekGonder> form = p.findChild<TeslimAraciDestekGonder *>();
    QCOMPARE(form->parentWidget()->objectName(), QStringLiteral("destekKarti"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("araci_firma_talepleri"))[0]["govde"],
             json::ayristir(R"({"a":"KF"})"));
    auto *firma = form->findChild<teslim_firma::AcilirSecimTabani *>(QStringLiteral("destekFirma"));
    QStringList adlar;
    for (int i = 0; i < firma->kutu()->count(); ++i) adlar << firma->kutu()->itemText(i);
    // The prompt comes first, then the client firms from the status; F2 has no name and is listed
    // by its code.
    QCOMPARE(adlar, (QStringList{"Seçin", "Lezzet", "F2"}));
    // A day is chosen before the reload because a form that was rebuilt would lose it; finding the
    // same day afterwards shows the form itself was kept.
    form->gunSec(QStringLiteral("2025-03-21"));
    bekle(p.yukle());
    QCOMPARE(p.findChild<TeslimAraciFirmaTalepleri *>(), talepler.data());
    QCOMPARE(p.findChild<TeslimAraciDestekGonder *>(), form.data());
    QTRY_VERIFY(form->isVisibleTo(&p));
    QCOMPARE(form->gun(), QStringLiteral("2025-03-21"));
    // The panel read its status twice, yet the requests were fetched once: a redraw must not start
    // the section's own read again.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("araci_firma_talepleri")).size(), size_t(1));
  }

  // A first status read that fails is said in the panel's read state (it
  // used to stay on "Yükleniyor…"); "Yeniden dene" reads again and the rows
  // come.
  void panelIlkOkumaHatasi() {
    // The fault hits one call and only this procedure, so the other reads go through and the
    // second try gets the scenario's normal answer.
    ortam_.arka().aksaklik(Json{{"durum", 502},
                                {"govde", "<html>bad gateway</html>"},
                                {"adet", 1},
                                {"icerir", "kurye_firmasi_durumu"}});
    TeslimKuryeFirmasiKuryeleri p(QStringLiteral("KF"), std::nullopt);
    p.resize(900, 800);
    p.show();
    auto *d = p.findChild<OkumaDurumu *>(QStringLiteral("panelOkumasi"));
    QVERIFY(d);
    QVERIFY(bekleKosul([&] { return d->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!p.durum());
    QVERIFY(p.satirlar().isEmpty());
    QTRY_VERIFY(d->yenidenDugmesi()->isVisible());
    // Looked up again before the press, so that the pointer is the read state the panel shows now,
    // whichever redraws have happened since the first lookup.
    QVERIFY((d = p.findChild<OkumaDurumu *>(QStringLiteral("panelOkumasi"))));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return p.durum().has_value(); }));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(!d->isVisible());
    // The rows are waited for separately, as they may be drawn after the status has arrived.
    QVERIFY(bekleKosul([&] { return p.satirlar() == QStringList({"7001", "7002"}); }));
  }

  // The status is read again at every tick; the timer goes with the panel.
  void yenileme() {
    // The interval is a setting shared by all panels and is taken up when a panel is built. It is
    // short only around this construction and goes back to 60 seconds at once, so later panels do
    // not poll every 50 ms.
    TeslimYenileme::aralikAyarla(std::chrono::milliseconds(50));
    auto *p = new TeslimKuryeFirmasiKuryeleri(QStringLiteral("KF"), std::nullopt);
    TeslimYenileme::aralikAyarla(std::chrono::seconds(60));
    // Three reads are the first one and at least two ticks, which a single delayed read could not
    // produce.
    QVERIFY(bekleKosul(
        [&] { return ortam_.arka().isteklerYolu(QStringLiteral("/rpc/kurye_firmasi_durumu")).size() >= 3; }));
    QPointer<QTimer> saat(p->yenilemeSaati());
    // The timer must exist before the panel goes; with a null pointer from the start the last
    // check would pass without showing anything.
    QVERIFY(saat);
    delete p;
    QVERIFY(bekleKosul([&] { return saat.isNull(); }));
  }

  // The intermediary map: the selected label is drawn last; a focus moves
  // the camera at zoom 15 only on a rebuild and only once per position.
  void araciHaritasi() {
    AraciHaritasi h(300, {});
    h.resize(600, 300);
    h.show();
    // F and B share the id "2" and differ in kind, so the selection "kurye:2" has to match on both
    // and pick B.
    const QList<AraciNoktasi> n{
        {QStringLiteral("A"), true, QStringLiteral("1"), 41.0, 29.0, QStringLiteral("kurye")},
        {QStringLiteral("F"), false, QStringLiteral("2"), 41.01, 29.01, QStringLiteral("firma")},
        {QStringLiteral("B"), false, QStringLiteral("2"), 41.02, 29.02, QStringLiteral("kurye")}};
    const KonumNoktasi odak{41.02, 29.02};
    h.ayarla(n, QStringLiteral("kurye:2"), odak);
    QVERIFY(!h.sonOdak());  // not at creation
    QCOMPARE(h.cizimSirasi().last().ad, QStringLiteral("B"));
    QCOMPARE(h.cizimSirasi().first().ad, QStringLiteral("A"));
    // The same arguments a second time count as a rebuild, and now the focus is applied. The zoom
    // is waited for, as the camera may move later than the call returns.
    h.ayarla(n, QStringLiteral("kurye:2"), odak);
    QVERIFY(h.sonOdak());
    QVERIFY(bekleKosul([&] { return h.temel()->denetleyici()->zoom() == 15; }));
    const QString ilk = *h.sonOdak();
    // The position is unchanged, so the remembered focus must stay the same even though the
    // selection is gone.
    h.ayarla(n, std::nullopt, odak);
    QCOMPARE(*h.sonOdak(), ilk);
    QCOMPARE(h.cizimSirasi().last().ad, QStringLiteral("B"));  // order kept without a selection
  }

  // Names of couriers close together on the intermediary map lie apart: a
  // press where each name is drawn (its own place, or a step of the name's
  // height up or down) hands back that courier, and the hover text of a
  // name that stands for others names them too.
  void araciAdlariAyrilir_data() {
    // Each point stores latitude as x and longitude as y; the shifts are vertical pixels on the
    // screen, negative being up.
    QTest::addColumn<QList<QPointF>>("konumlar");  // lat, lng
    QTest::addColumn<QList<double>>("kaymalar");   // where each name is drawn, from its point
    QTest::newRow("uzak iki") << QList<QPointF>{{41.0, 29.0}, {41.01, 29.01}} << QList<double>{0, 0};
    // Three names at one spot take the place itself, then one step of 28 pixels up, then one down.
    QTest::newRow("aynı yerde üç") << QList<QPointF>(3, QPointF(41.0, 29.0)) << QList<double>{0, -28, 28};
    // 0.00003 degrees of latitude is about three metres, far less than a name's height on the
    // screen, so the second name still moves up a step.
    QTest::newRow("birkaç metre aralı iki")
        << QList<QPointF>{{41.0, 29.0}, {41.00003, 29.0}} << QList<double>{0, -28};
  }
  void araciAdlariAyrilir() {
    QFETCH(QList<QPointF>, konumlar);
    QFETCH(QList<double>, kaymalar);
    // Declared before the map, whose callback holds a reference to it, so it is destroyed after
    // the map.
    QString basilan;
    AraciHaritasi h(300, [&basilan](const AraciNoktasi &n) { basilan = n.id; });
    h.resize(600, 300);
    h.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h));
    QList<AraciNoktasi> n;
    for (int i = 0; i < konumlar.size(); ++i)
      n << AraciNoktasi{QStringLiteral("Kurye %1").arg(i + 1),
                        true,
                        QString::number(i + 1),
                        konumlar[i].x(),
                        konumlar[i].y(),
                        QStringLiteral("kurye")};
    h.ayarla(n, std::nullopt, std::nullopt);
    // The screen positions below come from the map's view, which is usable only once the map is
    // ready.
    QVERIFY(bekleKosul([&] { return h.temel()->hazir(); }));
    KaroHaritasi *k = h.temel()->karoHaritasi();
    for (int i = 0; i < n.size(); ++i) {
      // The point is projected through the map's current view and moved by the expected shift, so
      // the press lands where the name is drawn and not where the courier is.
      const QPointF e = k->gorunum().ekranNoktasi({n[i].lat, n[i].lng}) + QPointF(0, kaymalar[i]);
      // Emptied before each press; otherwise the previous courier's id would end the wait at once.
      basilan.clear();
      QTest::mouseClick(k, Qt::LeftButton, {}, e.toPoint());
      QVERIFY2(bekleKosul([&] { return !basilan.isEmpty(); }), qPrintable(n[i].ad));
      QCOMPARE(basilan, n[i].id);
    }
  }

  // Eleven couriers at one point: nine names apart, the other two counted
  // in the first, whose hover text names them.
  void araciAdlariSayilir() {
    // The layer is tested without a widget: the drawing function is empty because only the places,
    // the counts and the hover texts matter.
    std::vector<HaritaIsareti> l;
    for (int i = 0; i < 11; ++i) {
      HaritaIsareti m;
      m.nokta = {41.0, 29.0};
      m.boyut = QSizeF(160, 26);
      m.hiza = QPointF(0.5, 0.5);
      m.ipucu = QStringLiteral("Kurye %1").arg(i + 1);
      m.ciz = [](QPainter &, const QRectF &) {};
      l.push_back(m);
    }
    harita::AyrikIsaretKatmani katman(l);
    const HaritaGorunumu g({41.0, 29.0}, 15, QSizeF(800, 600));
    std::vector<harita::EtiketYeri> yerler;
    const std::vector<QRectF> kutular = katman.kutular(g, &yerler);
    // Eleven names less the nine that find a place leave two, counted on the first. Names ten and
    // eleven get empty boxes, so they can be neither drawn nor pressed.
    QCOMPARE(yerler[0].sayi, 2);
    QVERIFY(kutular[9].isEmpty() && kutular[10].isEmpty());
    // The first name's text lists itself and then those it stands for, one to a line; a name that
    // stands for no other shows only itself.
    QCOMPARE(katman.ipucu(kutular[0].center(), g), QStringLiteral("Kurye 1\nKurye 10\nKurye 11"));
    QCOMPARE(katman.ipucu(kutular[1].center(), g), QStringLiteral("Kurye 2"));
  }

  // Two tasks through both confirmations: the three calls in order, then the
  // pending request; "Vazgeç" at the second confirmation sends no request.
  void gorevGonder() {
    TeslimGorevBolumu g(QStringLiteral("KF"), QStringLiteral("7001"),
                        {{QStringLiteral("Kadıköy"), QStringLiteral("H1")}},
                        {{QStringLiteral("Lezzet"), QStringLiteral("F1")}});
    g.show();
    QVERIFY(bekleKosul([&] { return g.durum().has_value(); }));
    // Nothing is chosen yet, so there is nothing to save; the two choices below open the button.
    QVERIFY(!g.kaydetAcik());
    g.yuvaSec(0, QStringLiteral("ilan:ILAN"));
    g.yuvaSec(1, QStringLiteral("havuz:H1"));
    QVERIFY(g.kaydetAcik());
    // Drops the calls made while loading, so that the order compared below begins with the save.
    ortam_.arka().istekleriTemizle();

    // first: "Vazgeç" at the second confirmation
    auto bir =
        diyalogda(QStringLiteral("gorevOnayi1"), [](QDialog *d) { dugmeyeBas(d, QStringLiteral("Onayla")); });
    // Both answers are set up before kaydet() is waited for, because the dialogs open during that
    // wait and nothing could press their buttons from here. The returned handle tells later
    // whether its dialog was answered.
    auto iki =
        diyalogda(QStringLiteral("gorevOnayi2"), [](QDialog *d) { dugmeyeBas(d, QStringLiteral("Vazgeç")); });
    bekle(g.kaydet());
    QVERIFY(iki->yapildi());
    // By the time the second dialog is declined, both preparing calls have gone out. Neither the
    // request nor a new read of the tasks may follow, and the prefix would show either.
    QCOMPARE(cagriSirasi(ortam_.arka(), QStringLiteral("/rpc/kurye_gorev")),
             QStringList({"kurye_gorev_on_bilgi", "kurye_gorev_hakki_bildir"}));

    // then through: the answer of the task read changes before the request goes
    ortam_.arka().istekleriTemizle();
    auto ucu = diyalogda(QStringLiteral("gorevOnayi1"), [](QDialog *d) {
      QVERIFY(d->findChild<QLabel *>() != nullptr);
      dugmeyeBas(d, QStringLiteral("Onayla"));
    });
    // The read's answer is swapped inside the second dialog, just before the request goes, so that
    // only the read after it reports a pending request.
    auto dort = diyalogda(QStringLiteral("gorevOnayi2"), [this](QDialog *d) {
      ortam_.arka().cevapAyarla(Json::parse(R"({"tur":"rpc","ad":"kurye_gorevleri","cevap":{
        "gorevler":[],"digerGorev":0,"buAy":1,
        "istek":{"gorevler":[{"tur":"ilan","kod":"ILAN"},{"tur":"havuz","kod":"H1"}]}}})"));
      dugmeyeBas(d, QStringLiteral("Evet, kuryeye gönder"));
    });
    bekle(g.kaydet());
    QCOMPARE(cagriSirasi(ortam_.arka(), QStringLiteral("/rpc/kurye_gorev")),
             QStringList({"kurye_gorev_on_bilgi", "kurye_gorev_hakki_bildir", "kurye_gorev_istegi_gonder",
                          "kurye_gorevleri"}));
    const Json istek =
        ortam_.arka().isteklerYolu(QStringLiteral("/rpc/kurye_gorev_istegi_gonder"))[0]["govde"];
    // The tasks go out in slot order, each value split at the colon into kind and code: "havuz:H1"
    // becomes "havuz" and "H1".
    QCOMPARE(istek["gorevler"], Json::parse(R"([{"tur":"ilan","kod":"ILAN"},{"tur":"havuz","kod":"H1"}])"));
    QCOMPARE(g.durumMetni(), QStringLiteral("Kurye onayı bekleniyor: Paket ilanları, Havuz: Kadıköy"));
    QCOMPARE(g.bilgi(), QStringLiteral("Kuryenin onayına gönderildi. Kurye onaylayınca görev başlar."));
    QVERIFY(!g.mesgul());
    QVERIFY(g.kaydetAcik());  // a pending request can be replaced
    // the same task twice is refused before any call
    ortam_.arka().istekleriTemizle();
    // The first slot already holds this task, so the two are now equal; the check runs before
    // kurye_gorev_on_bilgi, and therefore no call is made.
    g.yuvaSec(1, QStringLiteral("ilan:ILAN"));
    bekle(g.kaydet());
    QCOMPARE(g.hata(), QStringLiteral("Aynı görev iki kez seçildi."));
    QVERIFY(ortam_.arka().isteklerYolu(QStringLiteral("/rpc/kurye_gorev")).empty());
  }

  // Answers of the wrong shape say so and leave nothing to send: an
  // unreadable task read shows no slots (an empty one would offer to save
  // the courier's tasks away), an unreadable check opens no confirmation.
  void gorevBozukCevap_data() {
    // The procedure named in the first column gets the malformed answer; the others keep the
    // scenario's, so each row breaks a single step.
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("hata");
    QTest::newRow("görevler liste") << QStringLiteral("kurye_gorevleri")
                                    << Json::parse(R"([{"gorevler":[]}])")
                                    << QStringLiteral("Görevler okunamadı.");
    QTest::newRow("görevler yazı") << QStringLiteral("kurye_gorevleri") << Json("yok")
                                   << QStringLiteral("Görevler okunamadı.");
    QTest::newRow("ön bilgi liste") << QStringLiteral("kurye_gorev_on_bilgi") << Json::parse("[1]")
                                    << QStringLiteral("Görev bilgisi okunamadı.");
  }
  void gorevBozukCevap() {
    QFETCH(QString, yordam);
    QFETCH(Json, cevap);
    QFETCH(QString, hata);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", json::ss(yordam)}, {"cevap", cevap}});
    TeslimGorevBolumu g(QStringLiteral("KF"), QStringLiteral("7001"), {}, {});
    g.show();
    if (yordam == QLatin1String("kurye_gorevleri")) {
      // Waits for either outcome, so an answer that was wrongly accepted fails in the comparison
      // below and not by running out of time.
      QVERIFY(bekleKosul([&] { return !g.hata().isEmpty() || g.durum().has_value(); }));
      QCOMPARE(g.hata(), hata);
      QVERIFY(!g.durum());
      // The button must be absent, not merely disabled, since no slots are known that it could
      // save.
      QVERIFY(!g.kaydetDugmesi());
      return;
    }
    QVERIFY(bekleKosul([&] { return g.durum().has_value(); }));
    g.yuvaSec(0, QStringLiteral("ilan:ILAN"));
    // Declines the confirmation should one open after all, so that kaydet() does not stay waiting;
    // that it was not used shows that no dialog came.
    auto vazgec =
        diyalogda(QStringLiteral("gorevOnayi1"), [](QDialog *d) { dugmeyeBas(d, QStringLiteral("Vazgeç")); });
    bekle(g.kaydet());
    QCOMPARE(g.hata(), hata);
    QVERIFY(!vazgec->yapildi());
  }

  // The rules: the first file is missing, the second is read, and the text is
  // kept for the run.
  void kurallarIndir() {
    // The text is kept for the whole run, so it is forgotten first; otherwise the request counts
    // would depend on what ran earlier.
    teslim_kurye::kurallariUnut();
    GorevKurallariDugmesi d;
    // Closes the dialog only after the list has appeared, which means the download has ended and
    // the text can be kept for the second opening.
    auto kapat = [](QDialog *dl) {
      QVERIFY(bekleKosul([dl] { return dl->findChild<KuralListesi *>() != nullptr; }));
      dl->reject();
    };
    {
      auto b = diyalogda(QStringLiteral("gorevKurallari"), kapat);
      bekle(d.ac());
      QVERIFY(b->yapildi());
    }
    // The scenario has no file under the first name, so that request fails and the second name is
    // tried; each is asked for once.
    QCOMPARE(ortam_.arka().isteklerYolu(QStringLiteral("yonetici-kurye-kurallari.txt")).size(), size_t(1));
    QCOMPARE(ortam_.arka().isteklerYolu(QStringLiteral("kurye-gorev-kurallari.txt")).size(), size_t(1));
    {
      auto b = diyalogda(QStringLiteral("gorevKurallari"), kapat);
      bekle(d.ac());
    }
    // Counts every request to the store: still the two from the first opening, so the second was
    // served from the kept text.
    QCOMPARE(ortam_.arka().isteklerYolu(QStringLiteral("uygulamalar")).size(), size_t(2));
  }

  // A failed read of the package layout is said in the section (it used to
  // stay on "Yükleniyor…"); "Yeniden dene" reads again and opens it.
  void paketDuzeniOkumaHatasi() {
    // No path is named, so the next three requests fail whatever they ask for; the retry has to
    // come after these are used up.
    ortam_.arka().aksaklik(Json{{"durum", 502}, {"govde", "<html>bad gateway</html>"}, {"adet", 3}});
    PaketDuzeniAyari p(QStringLiteral("KF"));
    p.show();
    auto *d = p.findChild<OkumaDurumu *>();
    QVERIFY(d);
    // The read state is looked up again on each try, since a redraw of the section may replace it.
    QVERIFY(bekleKosul([&] {
      d = p.findChild<OkumaDurumu *>();
      return d && d->durum() == OkumaDurumu::Durum::Hata;
    }));
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!p.ayarlar());
    QTRY_VERIFY(d->yenidenDugmesi()->isVisible());
    QVERIFY((d = p.findChild<OkumaDurumu *>()));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return p.ayarlar().has_value(); }));
    // The retry reads the scenario's 4.7, which opens as 4.
    QCOMPARE(p.enFazla(), 4);
  }

  // Tracking settings of the wrong shape say so and show no card to change
  // (they once read as "no proof, no link", which a press would then write).
  void takipBozukCevap_data() {
    QTest::addColumn<Json>("cevap");
    QTest::newRow("liste") << Json::parse(R"([{"takipBaglantisi":true}])");
    QTest::newRow("yazı") << Json("acik");
    QTest::newRow("sayı") << Json(1);
  }
  void takipBozukCevap() {
    QFETCH(Json, cevap);
    // Set before the section is built, because it reads its settings on its own.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "takip_ve_kanit_ayarlari"}, {"cevap", cevap}});
    TakipVeKanitAyari t(QStringLiteral("KF"));
    t.show();
    QTRY_COMPARE(t.mesaj(), QStringLiteral("Takip ve kanıt ayarları okunamadı."));
    QTRY_VERIFY(t.findChild<QLabel *>(QStringLiteral("takipHatasi")));
    // An unreadable answer must stay "no settings"; taken as defaults it would bring up the card
    // checked for on the next line.
    QVERIFY(!t.ayarlar());
    QVERIFY(!t.findChild<QWidget *>(QStringLiteral("takipKarti")));
  }

  // Package layout: stored 4.7 opens as 4 and "kurye" as the manager's
  // choice; "Kaydet" writes both parts. Tracking: the reply decides.
  void ayarlar() {
    TeslimKuryePaketAyarlari a(QStringLiteral("KF"));
    a.show();
    PaketDuzeniAyari *p = a.paketDuzeni();
    QVERIFY(bekleKosul([&] { return p->ayarlar().has_value(); }));
    QCOMPARE(p->enFazla(), 4);
    QCOMPARE(p->enFazlaAlani()->text(), QStringLiteral("4"));
    QCOMPARE(p->ayarlar()->paketDuzeni, QStringLiteral("yonetici"));
    // The field already shows "4", so typing "0" makes "40". The value used is held at 20 while
    // the text stays as typed, and the two may therefore differ.
    QTest::keyClicks(p->enFazlaAlani(), QStringLiteral("0"));
    QCOMPARE(p->enFazla(), 20);
    QCOMPARE(p->enFazlaAlani()->text(), QStringLiteral("40"));
    // Above the limit the field says so as it is typed, and nothing is saved.
    QCOMPARE(AlanDenetimi::mesaj(p->enFazlaAlani()), QStringLiteral("En fazla 20 olabilir."));
    p->kutucuk(2, true);
    ortam_.arka().istekleriTemizle();
    bekle(p->kaydet());
    QVERIFY(p->mesaj() != QStringLiteral("Kaydedildi."));
    // The refused save must not reach the store at all; the typed text is kept for the user to
    // correct.
    QVERIFY(ortam_.arka().isteklerYolu(QStringLiteral("/rpc/web_yaz")).empty());
    QCOMPARE(p->enFazlaAlani()->text(), QStringLiteral("40"));
    // Two presses clear "40" before "20" is typed, and the message goes away as soon as the text
    // is within the limit.
    QTest::keyClick(p->enFazlaAlani(), Qt::Key_Backspace);
    QTest::keyClick(p->enFazlaAlani(), Qt::Key_Backspace);
    QTest::keyClicks(p->enFazlaAlani(), QStringLiteral("20"));
    QCOMPARE(AlanDenetimi::mesaj(p->enFazlaAlani()), QString());
    bekle(p->kaydet());
    QCOMPARE(p->mesaj(), QStringLiteral("Kaydedildi."));
    QCOMPARE(p->enFazlaAlani()->text(), QStringLiteral("20"));
    // The save writes the whole layout, not just the changed field: the stored "kurye" is replaced
    // by "yonetici", and the stored target of 0 is written as 30.
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/KF/maxPaketSayisi")), Json(20));
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/KF/paketDuzeni")), Json("yonetici"));
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/KF/yolUstuPaketAlma")), Json("sistem"));
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/KF/hedefTeslimSuresiDk")), Json(30));

    TakipVeKanitAyari *t = a.takipVeKanit();
    QVERIFY(bekleKosul([&] { return t->ayarlar().has_value(); }));
    // The scenario answers the read with an empty map, which is a valid shape and means no proof;
    // the row for payment at the door is then not built at all.
    QCOMPARE(t->kanitTuru(), QStringLiteral("yok"));
    QVERIFY(!t->findChild<QWidget *>(QStringLiteral("kapidaSatiri")));
    QVERIFY(!t->aciklama().contains(QStringLiteral("imza")));
    // Choosing a kind saves by itself, without a button, so the message is what tells that the
    // answer has come.
    t->kanitSec(QStringLiteral("fotografVeyaImza"));
    QVERIFY(bekleKosul([&] { return t->mesaj() == u"Kaydedildi."; }));
    // The read still answers with an empty map; the new kind comes from the answer to the write.
    QCOMPARE(t->kanitTuru(), QStringLiteral("fotografVeyaImza"));
    QVERIFY(t->findChild<QWidget *>(QStringLiteral("kapidaSatiri")));
    QVERIFY(t->aciklama().contains(QStringLiteral(" ya da müşteriye ekranda imza attırır")));
    const Json yazilan = ortam_.arka().isteklerYolu(QStringLiteral("/rpc/takip_ve_kanit_ayarla"));
    // Takes the last write. Its "ayar" holds the proof part alone, so the other tracking settings
    // are not sent along.
    Json giden = yazilan[yazilan.size() - 1]["govde"];
    QCOMPARE(giden["ayar"],
             Json::parse(R"({"teslimKaniti":{"tur":"fotografVeyaImza","kapidaOdemede":false}})"));
  }
};

// The moc include below has to stay after the class, since the generated code needs its full
// definition.
QTEST_MAIN(KuryeFirmasiTesti)
#include "tst_kurye_firmasi.moc"
