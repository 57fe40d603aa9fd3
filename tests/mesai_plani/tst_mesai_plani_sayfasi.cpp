// The shift planner against the stand-in, whose real tree holds the couriers
// and their programs: what the tree holds shows in the grid and follows it
// live, a picked person's week edited as a draft, publishing own couriers,
// agency couriers and kitchen staff, a refused request, fast paging, the
// draft store, and the grouped page's kinds.
#include <QPushButton>
#include <QtTest>

#include "mesai_plani/donusumlu_vardiya.h"
#include "mesai_plani/mesai_plani_gruplu.h"
#include "mesai_plani/mesai_plani_ogeleri.h"
#include "mesai_plani/mesai_plani_ozet.h"
#include "mesai_plani/mesai_plani_sayfasi.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "veri/isletme_profili.h"
#include "veri/mesai_plani.h"
#include "veri/mesai_program_taslagi.h"
#include "zemvar/agac.h"

using namespace destek;
using namespace mesai_plani;

namespace {

// The planner's clock is pinned to this moment, so Monday and Tuesday of the shown week are past,
// Wednesday is today and Thursday is the first coming day. The dates written out in the tests
// (2026-03-09 to 2026-03-24) are counted from it; moving it means recounting them and the session
// times below.
constexpr qint64 kPlanCarsamba10 = 1773212400000;  // Wednesday 2026-03-11 10:00 Turkey time
// One hour in milliseconds. Adding 7 * 24 of them lands on the same clock time a week later,
// because Turkey keeps one UTC offset all year.
constexpr qint64 kPlanSaat = 3600000;

// Builds the tree and the canned RPC answers the tests share. Several entries are edge cases on
// purpose: a courier without a program, a blank section name, an employee who has left and one
// whose Tuesday has an empty start. Person counts, hour totals and messages in the tests follow
// from this data, so a change here moves them too.
Json planSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {
      "calismaSaatleri": {"acilis": "09:00", "kapanis": "23:00"},
      "kuryeler": {
        "5550001": {"adSoyad": "Ali Yılmaz", "mesaiProgrami": {
          "Pazartesi": {"baslangic": "09:00", "bitis": "17:00"}, "Salı": {"baslangic": "09:00", "bitis": "17:00"},
          "Çarşamba": {"baslangic": "izin", "bitis": "izin"}, "Cuma": {"baslangic": "09:00", "bitis": "17:00"}}},
        "5550002": {"adSoyad": "İbrahim Kaya"}
      },
      "yanKuryeler": {"5559001": {"adSoyad": "Deniz Aracı"}}
    }}},
    "rpc": {
      "paket_yogunlugu": {"cevap": {"4": {"10": 6, "11": 3}}},
      "calisan_yogunlugu": {"cevap": {"mutfak": {"1": {"12": 4}}, "ayarlar": {"mutfak": {"kapasite": 2}}}},
      "kurye_dis_programlari": {"cevap": []},
      "mesai_plani_oturumlari": {"aralik": {"alan": "baslangic", "bas": "bas_ms", "bit": "bit_ms"}, "cevap": []},
      "firma_istegi_gonder": {"bos": true},
      "calisan_kaydet": {"bos": true},
      "calisma_saatleri_yaz": {"bos": true},
      "calisan_bolum_adlari": {"cevap": {"mutfak": "  ", "salon": "Bahçe"}},
      "isletme_profilim": {"cevap": {"profil": "restoran", "kurye": false}},
      "calisanlarim": {"cevap": {
        "calisanlar": [
          {"id": 7, "adSoyad": "Can Aşçı", "bolum": "mutfak", "program": {"Cumartesi": {"bas": "10:00", "bit": "18:00"}}},
          {"id": 8, "adSoyad": "Ece Garson", "bolum": "salon"},
          {"id": 9, "adSoyad": "Eski Aşçı", "bolum": "mutfak", "ayrilma": "2026-01-01"},
          {"id": 10, "adSoyad": "Bora Aşçı", "bolum": "mutfak", "program": {"Salı": {"bas": "", "bit": "18:00"}}}
        ],
        "turBolumleri": {"Aşçı": "mutfak", "Garson": "salon"}}}
    }
  })");
  // Taken by reference so that the shifts land inside the scenario; a copy would leave the answer
  // list empty. They are added in code because their times are computed: Ali works 2026-03-18
  // 10:00 to 11:00, İbrahim 2026-03-25 at the same hours. Different people in different weeks let
  // a test tell which week's answer it holds.
  auto &o = s["rpc"]["mesai_plani_oturumlari"]["cevap"];
  // A shift in each of the next two weeks (week view pages 1 and 2).
  o.push_back({{"acik", false},
               {"ad", "Ali Yılmaz"},
               {"baslangic", kPlanCarsamba10 + 7 * 24 * kPlanSaat},
               {"bitis", kPlanCarsamba10 + 7 * 24 * kPlanSaat + kPlanSaat},
               {"program", ""},
               {"tel", "5550001"},
               {"tur", "ana"}});
  o.push_back({{"acik", false},
               {"ad", "İbrahim Kaya"},
               {"baslangic", kPlanCarsamba10 + 14 * 24 * kPlanSaat},
               {"bitis", kPlanCarsamba10 + 14 * 24 * kPlanSaat + kPlanSaat},
               {"program", ""},
               {"tel", "5550002"},
               {"tur", "ana"}});
  return s;
}

// Turns pairs such as "Cuma", "12:00-20:00" into a draft week by splitting at the dash. The halves
// are not checked: "izin-izin" gives the day-off word in both, and text without a dash leaves the
// end empty. Names go through UTF-8 because day keys such as "Çarşamba" are not ASCII.
TaslakGunleri planHaftasi(std::initializer_list<std::pair<const char *, const char *>> gunler) {
  TaslakGunleri m;
  for (const auto &[ad, aralik] : gunler) {
    const QStringList p = QString::fromUtf8(aralik).split(u'-');
    m.insert(QString::fromUtf8(ad), {p.value(0), p.value(1)});
  }
  return m;
}

}  // namespace

// Each test builds its page in a fresh window between init and cleanup, drives it through the
// underscore methods or real mouse clicks, and reads the result from the page state, the drawn
// table, the draft store or the calls the backend recorded. The environment is set up once and
// shared, and drafts and settings are stored outside the page, so init has to clear them before
// the next test.
class TstMesaiPlaniSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the page through Qt's parent link. Page pointers held by a test die when this is reset or
  // when another page is built.
  std::unique_ptr<QWidget> pencere;

  // The group picks whose plan is shown: left empty it gives the couriers, "mutfak" the kitchen
  // staff. The returned pointer is borrowed from the window and must not be deleted.
  MesaiPlaniSayfasi *sayfa(const QString &grup = {}) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(1300, 900);
    auto *s = new MesaiPlaniSayfasi(QStringLiteral("F1"), grup, nullptr, {}, pencere.get());
    s->resize(1300, 900);
    pencere->show();
    return s;
  }
  // Waits for exactly n people, then for the answers still under way, so that a late reply can't
  // change the page in the middle of a test. The courier page has 3 (two own, one agency), the
  // kitchen page 2.
  static bool kisilerHazir(MesaiPlaniSayfasi *s, int n) {
    return bekleKosul([s, n] { return s->durum().planKuryeleri.size() == n; }) && bekleYanitlar();
  }
  // The grid cell of a day key and a slice minute.
  static const Hucre *hucre(MesaiPlaniSayfasi *s, const QString &gun, int dilim) {
    // Draws now instead of waiting for the next paint, so the cell shows the present state.
    // Callers fetch the cell again after a change rather than keep the old pointer.
    s->simdiCiz();
    const int satir = int(s->durum().gunler().indexOf(gun));
    const int sutun = int(s->durum().dilimler().indexOf(dilim));
    // A day or slice outside the shown week or opening hours has no index and yields null. Callers
    // that read the cell directly rely on having asked for one that is on the page.
    if (satir < 0 || sutun < 0) return nullptr;
    return &s->tablo()->hucre(satir, sutun);
  }
  static bool hucredeVar(MesaiPlaniSayfasi *s, const QString &gun, int dilim, const QString &tel) {
    // Called for its two side jobs: it redraws the table and rejects a day or slice that is not
    // shown, so the indexes below are valid.
    if (!hucre(s, gun, dilim)) return false;
    const int satir = int(s->durum().gunler().indexOf(gun));
    const int sutun = int(s->durum().dilimler().indexOf(dilim));
    for (const KisiAraligi &a : s->tablo()->mevcutListesi(satir, sutun))
      if (a.tel == tel) return true;
    return false;
  }
  // Reads the draft store itself rather than the page, so a test sees what was really kept or
  // dropped.
  static QStringList taslakKisileri() {
    QStringList l;
    for (const auto &[k, g] : ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1"))) l << k;
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(planSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    // Caches and clock are put in place before a test builds its page, since a page reads them
    // from the start. A profile or plan left by the previous test would otherwise show up in the
    // next one.
    ortam.hazirla();
    MesaiPlaniVerisi::_temizle();
    isletme_profili::profiller().temizle();
    mesai::saatiAyarla([] { return kPlanCarsamba10; });
    bekle(ProgramTaslagi::baslat());
    Tercihler &t = Tercihler::ortak();
    // Drafts and page settings outlive a page by design, so those of the previous test are erased
    // here by their key prefixes.
    for (const QString &a : t.anahtarlar())
      if (a.startsWith(QLatin1String("programTaslagi:")) || a.startsWith(QLatin1String("mesaiPlani")))
        t.sil(a);
    // Must come after the erasing loop: this key starts with "mesaiPlani" itself and would be
    // deleted by it. The tests count on rows being the seven days of a week.
    t.yaz(QStringLiteral("mesaiPlaniGorunum"), "hafta");
  }
  void cleanup() {
    // The page goes first, while the pinned clock and the environment it listens to are still
    // there.
    pencere.reset();
    mesai::saatiAyarla({});
    ortam.bitir();
  }

  void agactakiProgramTablodaGorunur() {
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    // The people and their published programs are awaited separately; having the list does not yet
    // mean that Ali's hours are in.
    QVERIFY(bekleKosul([s] { return s->durum().yayinli.contains(QStringLiteral("5550001")); }));
    QCOMPARE(s->dinleyiciSayisi(), 3);
    // Friday 09:00-17:00 of the stored program, in the week view; Monday is
    // past, where only worked shifts count.
    QVERIFY(hucredeVar(s, QStringLiteral("2026-03-13"), 600, QStringLiteral("5550001")));
    QVERIFY(!hucredeVar(s, QStringLiteral("2026-03-09"), 600, QStringLiteral("5550001")));
    // Wednesday is today, not past, so this cell is empty for another reason than Monday's: Ali's
    // stored Wednesday is "izin".
    QVERIFY(!hucredeVar(s, QStringLiteral("2026-03-11"), 600, QStringLiteral("5550001")));
    // A program written now reaches the grid through the live listener.
    Json adim = Json::object();
    // The key is one slash-separated path, not nested objects, so the write touches İbrahim's
    // program and leaves his name and the other couriers alone.
    adim["firmalar/F1/kuryeler/5550002/mesaiProgrami"] =
        j(R"({"Perşembe": {"baslangic": "10:00", "bitis": "14:00"}})");
    bekle(Agac::yaz(adim));
    QVERIFY(bekleKosul(
        [s] { return hucredeVar(s, QStringLiteral("2026-03-12"), 600, QStringLiteral("5550002")); }));
    // Load 6 at 10:00 on Thursday: need 2, one planned.
    const Hucre *h = hucre(s, QStringLiteral("2026-03-12"), 600);
    QCOMPARE(h->gereken, 2);
    QCOMPARE(h->metin, QStringLiteral("1"));
    Goster g = s->goster();
    g.gereken = true;
    s->_goruntule(g);
    // Fetched again because the display setting changed; the text now carries planned and needed
    // people, 1 of 2.
    h = hucre(s, QStringLiteral("2026-03-12"), 600);
    QCOMPARE(h->metin, QStringLiteral("1/2"));
    QVERIFY(h->kalin);
    // Turning on one switch stores the whole record, with the two that were already on.
    QCOMPARE(Tercihler::ortak().deger(QStringLiteral("mesaiPlaniGoster")),
             j(R"({"mevcut": true, "gereken": true, "yogunluk": true})"));
  }

  void seciliKisininHaftasiTaslakOlur() {
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    QVERIFY(bekleKosul([s] { return s->durum().yayinli.contains(QStringLiteral("5550001")); }));
    // The search lowers letter by letter: "ibr" finds İbrahim.
    s->_arama(QStringLiteral("ibr"));
    // The search changes the state first; the chips follow with the draw.
    s->simdiCiz();
    QCOMPARE(s->cipler(), QStringList{QStringLiteral("İbrahim Kaya")});
    s->_arama(QString());
    s->_kuryeyeBas(QStringLiteral("5550001"));
    s->simdiCiz();
    // Picked people first, then the others in plan order.
    QCOMPARE(s->cipler(), (QStringList{QStringLiteral("Ali Yılmaz"), QStringLiteral("Deniz Aracı (aracı)"),
                                       QStringLiteral("İbrahim Kaya")}));
    auto *e = s->findChild<HaftalikSaatGirisi *>();
    QVERIFY(e);
    // Three working days of 09:00 to 17:00 (Monday, Tuesday, Friday) make 3 x 8 = 24 hours.
    // Wednesday is "izin" and Thursday is missing, so neither adds to it.
    QCOMPARE(e->toplamMetni(), QStringLiteral("24 sa"));
    // The arguments after the day are start, end and day off; an empty one leaves that part as it
    // is. Here Tuesday becomes 10:00 to 17:00.
    e->_degis(QStringLiteral("Salı"), QStringLiteral("10:00"), std::nullopt, std::nullopt);
    // The edit reaches the chips by way of the draft store, not within the call, so each poll
    // draws again before it looks for the mark.
    QVERIFY(bekleKosul([s] {
      s->simdiCiz();
      return s->cipler().value(0) == QStringLiteral("Ali Yılmaz ●");
    }));
    QCOMPARE(taslakKisileri(), QStringList{QStringLiteral("5550001")});
    // With drafts of own couriers alone the button says "Kaydet"; once an agency courier has one
    // it says "Gönder", as the publishing test shows.
    QCOMPARE(s->yayinDugmesi(), QStringLiteral("Kaydet"));
    // A half-typed time keeps the day's entry.
    e->_degis(QStringLiteral("Salı"), QStringLiteral("09"), std::nullopt, std::nullopt);
    QCOMPARE(ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1"))
                 .value(0)
                 .second.value(QStringLiteral("Salı"))
                 .baslangic,
             QStringLiteral("10:00"));
    // Back to the published week: the draft goes and the mark with it.
    e->_degis(QStringLiteral("Salı"), QStringLiteral("09:00"), std::nullopt, std::nullopt);
    QVERIFY(bekleKosul([s] {
      s->simdiCiz();
      return s->cipler().value(0) == QStringLiteral("Ali Yılmaz");
    }));
    QVERIFY(taslakKisileri().isEmpty());
    // The picked person is kept in the screen record.
    const Json kayit = j(Tercihler::ortak().metin(s->ekranAnahtari()).toUtf8().constData());
    // The whole record is compared, so neither the cleared search nor the draft may leak into it.
    QCOMPARE(kayit, j(R"({"bilgi": ["5550001"], "sayfa": 0, "filtre": {"firma": [], "ilce": []}})"));
  }

  // The same four drafts are published twice: once with the agency request accepted, once refused.
  // Own couriers must be saved in both runs.
  void yayinlama_data() {
    QTest::addColumn<bool>("cakisma");
    QTest::newRow("hepsi gider") << false;
    QTest::newRow("araci cakisir") << true;
  }
  void yayinlama() {
    QFETCH(bool, cakisma);
    // Replaces the scenario's empty answer with an error for the request RPC alone. Own couriers
    // are written to the tree and don't pass through it.
    if (cakisma)
      ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "firma_istegi_gonder",
          "hata": {"message": "MESAI_CAKISMASI: Deniz o saatlerde başka işletmede."}})"));
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("firmalar"), QStringLiteral("F1"),
                                   QStringLiteral("5550001"), planHaftasi({{"Pazartesi", "10:00-18:00"}})));
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("firmalar"), QStringLiteral("F1"),
                                   QStringLiteral("5550002"), planHaftasi({{"Cuma", "12:00-20:00"}})));
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("firmalar"), QStringLiteral("F1"),
                                   QStringLiteral("5559001"), planHaftasi({{"Cumartesi", "18:00-02:00"}})));
    // A person who left the page: dropped silently.
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("firmalar"), QStringLiteral("F1"),
                                   QStringLiteral("5550999"), planHaftasi({{"Cuma", "12:00-20:00"}})));
    // Lets the page take in the drafts, which were written behind its back, before the button text
    // is read.
    s->simdiCiz();
    QCOMPARE(s->yayinDugmesi(), QStringLiteral("Gönder"));
    bekle(s->_gonder());
    const QString kayit = QStringLiteral("2 kuryeın programı kaydedildi; kuryeye bildirildi.");
    const QString istek = QStringLiteral(
        "1 aracı kuryesi için kurye yönetim kurumuna istek gitti; kabul edilince planda görünür.");
    if (cakisma) {
      // The part before the colon is a code and is cut from the message; the rest is shown after
      // the courier's name.
      QCOMPARE(s->mesaj(), kayit + QStringLiteral(" Deniz Aracı: Deniz o saatlerde başka işletmede."));
      // A refused draft stays so that the user can correct and resend it. The saved ones are gone,
      // and so is that of 5550999, who is not on the page.
      QCOMPARE(taslakKisileri(), QStringList{QStringLiteral("5559001")});
    } else {
      QCOMPARE(s->mesaj(), kayit + u' ' + istek);
      QVERIFY(taslakKisileri().isEmpty());
    }
    QVERIFY(!s->mesgul());
    const Json p = ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/5550002/mesaiProgrami"));
    QCOMPARE(p["Cuma"], j(R"({"baslangic": "12:00", "bitis": "20:00"})"));
    // İbrahim's draft held Friday alone. Publishing writes a full week, so a day missing from the
    // draft is stored as "izin".
    QCOMPARE(p["Pazartesi"], j(R"({"baslangic": "izin", "bitis": "izin"})"));
    const Json istekler = ortam.cagrilar(QStringLiteral("firma_istegi_gonder"));
    // One request for four drafts: the two own couriers and the unknown person cause none.
    QCOMPARE(istekler.size(), size_t(1));
    const Json &g = istekler[0]["govde"];
    QCOMPARE(g["t"], Json("5559001"));
    QCOMPARE(g["tur"], Json("mesaiProgrami"));
    // A request has its own shape: each day carries an "izin" flag, where the tree puts the word
    // into both times. Saturday's end before its start means the shift runs past midnight and is
    // sent as typed.
    QCOMPARE(g["veri"]["program"]["Cumartesi"],
             j(R"({"baslangic": "18:00", "bitis": "02:00", "izin": false})"));
    QCOMPARE(g["veri"]["program"]["Pazar"]["izin"], Json(true));
  }

  void araciHepsiIzinliGonderilmez() {
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    // An empty week is a real draft with all seven days off, unlike no draft at all. It is turned
    // down before any request is made, and it is kept.
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("firmalar"), QStringLiteral("F1"),
                                   QStringLiteral("5559001"), TaslakGunleri{}));
    bekle(s->_gonder());
    QCOMPARE(s->mesaj(),
             QStringLiteral("Deniz Aracı: En az bir gün için çalışma saati girin (bütün günler izinli)."));
    QCOMPARE(ortam.cagrilar(QStringLiteral("firma_istegi_gonder")).size(), size_t(0));
    QCOMPARE(taslakKisileri(), QStringList{QStringLiteral("5559001")});
  }

  void mutfakCumartesiIzinliGonderilmez() {
    auto *s = sayfa(QStringLiteral("mutfak"));
    QVERIFY(kisilerHazir(s, 2));
    // Sorted by name; the employee who left and the floor staff are not listed.
    QCOMPARE(s->durum().planKuryeleri.value(0).adSoyad, QStringLiteral("Bora Aşçı"));
    // Bora's Tuesday has an end but no start, so the day is not taken into the published program.
    QVERIFY(s->durum().yayinli.value(QStringLiteral("10")).gunler.isEmpty());
    // The greatest load comes from the kitchen's own figures, 4 at 12:00, and not from the 6 of
    // the parcel load.
    QVERIFY(bekleKosul([s] { return s->durum().enBuyukYuk() == 4; }));
    // Employees' drafts are kept under a kind of their own, with the id as text. It goes back to
    // the backend as the number 7.
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("calisanMutfak"), QStringLiteral("F1"), QStringLiteral("7"),
                                   planHaftasi({{"Pazartesi", "09:00-17:00"}, {"Cumartesi", "izin-izin"}})));
    bekle(s->_gonder());
    QCOMPARE(s->mesaj(), QStringLiteral("1 çalışanın programı kaydedildi."));
    const Json c = ortam.cagrilar(QStringLiteral("calisan_kaydet"));
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(c[0]["govde"]["f"], Json("F1"));
    QCOMPARE(c[0]["govde"]["c"]["id"], Json(7));
    // A day off is left out of an employee's program rather than written as a word. Can's stored
    // Saturday shift therefore ends by being absent from the week sent.
    QCOMPARE(c[0]["govde"]["c"]["program"], j(R"({"Pazartesi": {"bas": "09:00", "bit": "17:00"}})"));
    QVERIFY(ProgramTaslagi::oku(QStringLiteral("calisanMutfak"), QStringLiteral("F1")).isEmpty());
  }

  void hizliSayfalamaSonHaftayiTutar() {
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    // The first page asked answers last.
    ortam.arka().aksaklik(j(R"({"gecikme_ms": 1500, "adet": 1})"));
    s->_sayfaSec(1);
    s->_sayfaSec(2);
    QVERIFY(bekleKosul([s] { return !s->durum().oturumlar.isEmpty(); }));
    // Lets the delayed answer of page 1 arrive as well. Without this wait the checks could run
    // before it had the chance to overwrite page 2.
    QVERIFY(bekleYanitlar());
    QCOMPARE(s->durum().oturumlar.size(), 1);
    QCOMPARE(s->durum().oturumlar[0].tel, QStringLiteral("5550002"));
    // Page 0 starts on Monday 2026-03-09, so page 2 starts 14 days later.
    QCOMPARE(s->durum().gunler().first(), QStringLiteral("2026-03-23"));
  }

  void tablodaSecim() {
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    s->simdiCiz();
    PlanTablosu *t = s->tablo();
    const QList<int> dl = s->durum().dilimler();
    // Clicks the middle of a slice's header, given in minutes of the day (600 is 10:00), then
    // draws so that the next check sees the new selection.
    auto dilimeBas = [&](int dk) {
      QTest::mouseClick(t, Qt::LeftButton, {}, t->dilimBasligi(int(dl.indexOf(dk))).center());
      s->simdiCiz();
    };
    // Reads the picked slices back from the drawn cells of row 3. That is Thursday, a coming day;
    // Monday's row is past and drawn with another opacity.
    auto seciliDilimler = [&] {
      QList<int> l;
      for (int c = 0; c < dl.size(); ++c)
        if (t->hucre(3, c).opaklik == 0.85) l << dl[c];
      return l;
    };
    dilimeBas(600);
    dilimeBas(630);
    dilimeBas(720);  // fills 660 and 690 in
    QCOMPARE(seciliDilimler(), (QList<int>{600, 630, 660, 690, 720}));
    dilimeBas(630);  // removes that one alone
    QCOMPARE(seciliDilimler(), (QList<int>{600, 660, 690, 720}));
    // The week label picks the whole week; with slices picked only the
    // crossing cells are inside the selection, the rest of the days fade.
    QTest::mouseClick(t, Qt::LeftButton, {}, t->haftaEtiketiAlani(0).center());
    s->simdiCiz();
    // Thursday 10:00 lies in both the picked week and a picked slice, so it gets the border. 09:00
    // in the next check is in the week alone and does not.
    QCOMPARE(t->hucre(3, int(dl.indexOf(600))).kenar, 1);
    QCOMPARE(t->hucre(3, int(dl.indexOf(540))).opaklik, 0.85);
    QCOMPARE(t->hucre(0, int(dl.indexOf(540))).opaklik, 0.7);  // Monday is past
    // ISO week 1 of 2026 starts on 2025-12-29; Monday 2026-03-09 is 70 days later, which makes it
    // week 11.
    QCOMPARE(t->haftaMetni(0), QStringLiteral("11. hafta"));
    QVERIFY(s->findChild<QPushButton *>(QStringLiteral("secimiTemizle")));
    QTest::mouseClick(t, Qt::LeftButton, {}, t->haftaEtiketiAlani(0).center());
    s->_secimiTemizle();
    s->simdiCiz();
    QCOMPARE(t->hucre(3, int(dl.indexOf(600))).kenar, 0);
    // The clear button exists only while something is selected.
    QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("secimiTemizle")));
  }

  void haftalikSaatGirisi() {
    QList<TaslakGunleri> yazilan;
    // The editor stands alone here and hands each changed week to the callback. It does not get
    // that week back by itself, so the test feeds it in through haftaAyarla, as its owner would.
    HaftalikSaatGirisi e({}, [&](const TaslakGunleri &h) { yazilan << h; });
    // No program: every day off, 09:00-18:00 shown.
    QCOMPARE(e.toplamMetni(), QStringLiteral("—"));
    // Taking the day off away is enough to give it the hours shown, 09:00 to 18:00, though nobody
    // typed them.
    e._degis(QStringLiteral("Pazartesi"), std::nullopt, std::nullopt, false);
    QCOMPARE(yazilan.last(), planHaftasi({{"Pazartesi", "09:00-18:00"}}));
    e._degis(QStringLiteral("Pazartesi"), QStringLiteral("22:00"), QStringLiteral("06:00"), std::nullopt);
    // An end before the start counts into the next day: two hours to midnight and six after it
    // make 8.
    QCOMPARE(e.toplamMetni(), QStringLiteral("8 sa"));
    // Half typed: the written week keeps the day's entry of the input.
    e.haftaAyarla(yazilan.last());
    e._degis(QStringLiteral("Pazartesi"), std::nullopt, QStringLiteral("1"), std::nullopt);
    QCOMPARE(yazilan.last(), planHaftasi({{"Pazartesi", "22:00-06:00"}}));
    // Off and on again brings back what was typed.
    e._degis(QStringLiteral("Pazartesi"), std::nullopt, QStringLiteral("07:00"), std::nullopt);
    e.haftaAyarla(yazilan.last());
    e._degis(QStringLiteral("Pazartesi"), std::nullopt, std::nullopt, true);
    // A day off is not stored in the draft week, so with its one working day gone the week is
    // empty.
    QVERIFY(yazilan.last().isEmpty());
    e.haftaAyarla(yazilan.last());
    e._degis(QStringLiteral("Pazartesi"), std::nullopt, std::nullopt, false);
    // The week fed in last was empty, so 22:00 to 07:00 can come only from what the editor itself
    // remembers.
    QCOMPARE(yazilan.last(), planHaftasi({{"Pazartesi", "22:00-07:00"}}));
    QCOMPARE(ekip_ortak::saatBicimle(QStringLiteral("0930")), QStringLiteral("09:30"));
    QCOMPARE(ekip_ortak::saatBicimle(QStringLiteral("093")), QStringLiteral("09:3"));
  }

  // The two rows sit on either side of the page size: 30 people fill one page without buttons, the
  // 31st opens a second page with one row.
  void ozetSayfalari_data() {
    QTest::addColumn<int>("kisi");
    QTest::addColumn<bool>("sayfali");
    QTest::addColumn<int>("ikinciSayfa");
    QTest::newRow("30 kisi") << 30 << false << 0;
    QTest::newRow("31 kisi") << 31 << true << 1;
  }
  void ozetSayfalari() {
    QFETCH(int, kisi);
    QFETCH(bool, sayfali);
    QFETCH(int, ikinciSayfa);
    OzetKutusu o({});
    OzetKutusu::Girdi g;
    for (int i = 0; i < kisi; ++i)
      g.kisiler.append({QStringLiteral("K%1").arg(i), QString::number(i), QStringLiteral("ana")});
    PlanProgrami p;
    // One day for each way of reading hours: overnight, equal start and end, day off, and a time
    // with a dot that does not parse.
    p.gunler = planHaftasi({{"Pazartesi", "22:00-06:00"},
                            {"Salı", "09:00-09:00"},
                            {"Çarşamba", "izin-izin"},
                            {"Perşembe", "9.00-17:00"}});
    p.sureli = mesai::Sureli{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"), false, {}};
    g.programlar = {{QStringLiteral("0"), p}};
    o.ayarla(g);
    QCOMPARE(o.sayfaDugmeleriVar(), sayfali);
    QCOMPARE(o.satirSayisi(), 30);
    // The row's texts begin with the person; 1 to 7 are Monday to Sunday and 8 is the total. The
    // unreadable Thursday is shown as "izin" like the real day off.
    const QStringList satir = o.satirMetinleri(QStringLiteral("0"));
    QCOMPARE(satir.value(1), QStringLiteral("22:00–06:00"));
    QCOMPARE(satir.value(3), QStringLiteral("izin"));
    QCOMPARE(satir.value(4), QStringLiteral("izin"));
    // Monday's 22:00 to 06:00 gives 8 hours and Tuesday's 09:00 to 09:00 counts as a full 24,
    // together 32. The two "izin" days add nothing.
    QCOMPARE(satir.value(8), QStringLiteral("32 sa"));
    QCOMPARE(OzetKutusu::sureliMetni(*p.sureli), QStringLiteral(" (süreli 01.03–15.03)"));
    // Pages count from 0, so this asks for the second. With 30 people it is past the end and has
    // no rows.
    g.sayfa = 1;
    o.ayarla(g);
    QCOMPARE(o.satirSayisi(), ikinciSayfa);
  }

  void saatleriKaydet() {
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    // "9" is not a full time, so saving stops with a message before the backend is called. The
    // closing time is left untouched.
    s->_saatGirdisiAyarla(QStringLiteral("9"), std::nullopt);
    bekle(s->_saatleriKaydet());
    QCOMPARE(s->mesaj(), QStringLiteral("Saatleri SS:DD biçiminde girin."));
    QCOMPARE(ortam.cagrilar(QStringLiteral("calisma_saatleri_yaz")).size(), size_t(0));
    s->_saatGirdisiAyarla(QStringLiteral("10:00"), QStringLiteral("02:00"));
    bekle(s->_saatleriKaydet());
    QCOMPARE(s->mesaj(), QStringLiteral("Açılış/kapanış saati kaydedildi."));
    // 10:00 to 02:00 the next day is 16 hours, or 32 half-hour slices: the grid runs on past
    // midnight and takes the new hours at once.
    QCOMPARE(s->durum().dilimler().size(), 32);
    const Json c = ortam.cagrilar(QStringLiteral("calisma_saatleri_yaz"));
    QCOMPARE(c[0]["govde"], j(R"({"f": "F1", "acilis": "10:00", "kapanis": "02:00"})"));
  }

  void taslakDeposu() {
    // Taken as a starting value, since earlier tests may have raised the counter. It is moved on
    // at each expected change, so the later checks also catch a signal too many.
    int sayac = ProgramTaslagi::degisti().deger();
    const QString k = QStringLiteral("calisanSalon");
    bekle(ProgramTaslagi::yaz(k, QStringLiteral("F2"), {}));
    QCOMPARE(ProgramTaslagi::degisti().deger(), sayac);  // nothing stored, nothing to tell
    // An empty week is stored as a draft and counts as a change; writing the same again further
    // down does not.
    bekle(ProgramTaslagi::kuryeYaz(k, QStringLiteral("F2"), QStringLiteral("8"), TaslakGunleri{}));
    QCOMPARE(ProgramTaslagi::degisti().deger(), ++sayac);
    QCOMPARE(Tercihler::ortak().metin(ProgramTaslagi::_anahtar(k, QStringLiteral("F2"))),
             QStringLiteral(R"({"8":{}})"));
    bekle(ProgramTaslagi::kuryeYaz(k, QStringLiteral("F2"), QStringLiteral("8"), TaslakGunleri{}));
    QCOMPARE(ProgramTaslagi::degisti().deger(), sayac);
    // The same person under another business and kind stays apart.
    QVERIFY(ProgramTaslagi::oku(QStringLiteral("calisanMutfak"), QStringLiteral("F2")).isEmpty());
    // No value at all removes the person's draft. As it was the last one, the whole key goes
    // instead of leaving an empty object behind.
    bekle(ProgramTaslagi::kuryeYaz(k, QStringLiteral("F2"), QStringLiteral("8"), std::nullopt));
    QVERIFY(!Tercihler::ortak().varMi(ProgramTaslagi::_anahtar(k, QStringLiteral("F2"))));
    // A stored entry that is not an object is skipped on reading and does not break the rest.
    Tercihler::ortak().yaz(ProgramTaslagi::_anahtar(k, QStringLiteral("F2")), "{\"8\": 5}");
    QVERIFY(ProgramTaslagi::oku(k, QStringLiteral("F2")).isEmpty());
    Tercihler::ortak().yaz(ProgramTaslagi::_anahtar(k, QStringLiteral("F2")),
                           "{\"8\": {\"Salı\": {\"baslangic\": 9}}}");
    const Taslaklar t = ProgramTaslagi::oku(k, QStringLiteral("F2"));
    // A number where text belongs is read as its text, so the 9 comes back as "9".
    QCOMPARE(t.value(0).second.value(QStringLiteral("Salı")).baslangic, QStringLiteral("9"));
  }

  void donusumKaydiTabloyuSekillendirir() {
    Json tanimlar = Json::array();
    // The backend is given the built-in shifts as its stored ones, so the panel has nothing to
    // write about the shifts themselves; the last check of this test relies on it.
    for (const VardiyaTanimi &t : ekip_vardiya::_varsayilan()) tanimlar.push_back(t.json());
    Json c = j(R"({"tur": "rpc", "ad": "mesai_vardiyalari"})");
    c["cevap"] = tanimlar;
    ortam.arka().cevapAyarla(c);
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "mesai_donusum_kurum_durumlari", "cevap": {}})"));
    // The backend writes the rotation it was sent, as an own courier's write
    // takes effect at once; the planner's listening brings it back.
    Json yaz = j(R"({"tur": "rpc", "ad": "mesai_donusumu_yaz", "cevap": {"tamam": true}})");
    yaz["sonra"]["agac_yaz"] =
        Json::array({{{"firmalar/F1/kuryeler/5550002/mesaiDonusumu",
                       ekip_vardiya::donusumYazimi(
                           QStringLiteral("2026-03-09"), 1,
                           ekip_vardiya::donusumHaftalari(ekip_vardiya::_varsayilan(), 1, {}))}}});
    ortam.arka().cevapAyarla(yaz);
    auto *s = sayfa();
    QVERIFY(kisilerHazir(s, 3));
    s->_donusumAcKapa();
    s->simdiCiz();
    ::DonusumluVardiya *p = s->donusumPaneli();
    QVERIFY(p);
    // The panel asks for shifts and stored rotations when opened; choosing before they are in
    // could be overwritten by them.
    QVERIFY(bekleKosul([p] { return !p->yukleniyor(); }));
    p->_ilkSec(QStringLiteral("5550002"), 1);  // Akşam this week, Sabah the next
    bekle(p->_kaydet());
    QCOMPARE(p->mesaj(), QStringLiteral("1 kuryenin dönüşümlü vardiyası kaydedildi."));
    // Saving answers first and the tree change arrives by the listener, hence the wait. Two shifts
    // taking turns make a rotation of two weeks.
    QVERIFY(bekleKosul([s] {
      const auto d = s->durum().donusumler.value(QStringLiteral("5550002"));
      return d && d->haftalar.size() == 2;
    }));
    // Next week: Sabah 09:00-21:00; the week after: Akşam from 14:00.
    s->_sayfaSec(1);
    QVERIFY(bekleKosul(
        [s] { return hucredeVar(s, QStringLiteral("2026-03-17"), 600, QStringLiteral("5550002")); }));
    s->_sayfaSec(2);
    QVERIFY(bekleKosul(
        [s] { return hucredeVar(s, QStringLiteral("2026-03-24"), 900, QStringLiteral("5550002")); }));
    // 10:00 lies in Sabah but before Akşam starts at 14:00, so this shows that the shift changed
    // and not merely that the courier is planned.
    QVERIFY(!hucredeVar(s, QStringLiteral("2026-03-24"), 600, QStringLiteral("5550002")));
    // Closed and opened again: the stored rotation reads back as chosen, and
    // saving again writes nothing.
    s->_donusumAcKapa();
    s->simdiCiz();
    QVERIFY(!s->donusumPaneli());
    s->_donusumAcKapa();
    s->simdiCiz();
    // Closing destroyed the first panel, so the pointer is fetched anew.
    p = s->donusumPaneli();
    QVERIFY(p && bekleKosul([p] { return !p->yukleniyor(); }));
    QCOMPARE(p->atamalar().ilkVardiya(QStringLiteral("5550002")), 1);
    bekle(p->_kaydet());
    QCOMPARE(p->mesaj(), QStringLiteral("Değişiklik yok."));
    // Still the single call of the first save; the second found the stored rotation equal to the
    // chosen one.
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_donusumu_yaz")).size(), size_t(1));
    QCOMPARE(ortam.cagrilar(QStringLiteral("mesai_vardiyalari_yaz")).size(), size_t(0));
  }

  void grupluSayfa() {
    pencere = std::make_unique<QWidget>();
    // The section state is shared by the whole program and init does not reset it, so the test
    // sets it empty before the page is built.
    isletme_ekleri::bolumDurumu().ayarla({});
    auto *g = new MesaiPlaniGruplu(QStringLiteral("F1"), {}, pencere.get());
    pencere->show();
    // Staff section off: couriers only, whatever the profile says.
    QCOMPARE(g->turler(), QStringList{QStringLiteral("kurye")});
    // Lets the profile arrive. It says the business has no couriers, yet with the staff section
    // off the courier page has to stay.
    QVERIFY(bekleYanitlar());
    QCOMPARE(g->turler(), QStringList{QStringLiteral("kurye")});
    QVERIFY(g->haplar().isEmpty());
    // A guarded pointer, because the courier page is destroyed when its kind disappears. It then
    // turns null, which the wait below looks for.
    QPointer<MesaiPlaniSayfasi> kurye = g->sayfa(QStringLiteral("kurye"));
    BolumBilgisi b;
    b.bolum = QStringLiteral("calisanlar");
    b.acik = true;
    isletme_ekleri::bolumDurumu().ayarla({b});
    // Profile without couriers: kitchen and floor, the floor page first.
    QCOMPARE(g->turler(), (QStringList{QStringLiteral("mutfak"), QStringLiteral("salon")}));
    QCOMPARE(g->gosterilen(), QStringLiteral("salon"));
    // The kitchen's stored name is blank and falls back to "Mutfak"; the floor's own name "Bahçe"
    // is used as given.
    QCOMPARE(g->haplar(), (QStringList{QStringLiteral("Mutfak"), QStringLiteral("Bahçe")}));
    QVERIFY(bekleKosul([&] { return !kurye; }));
    auto *mutfak = g->sayfa(QStringLiteral("mutfak"));
    g->turSec(QStringLiteral("mutfak"));
    QCOMPARE(g->gosterilen(), QStringLiteral("mutfak"));
    g->turSec(QStringLiteral("salon"));
    g->turSec(QStringLiteral("mutfak"));
    QCOMPARE(g->sayfa(QStringLiteral("mutfak")), mutfak);  // kept alive with its state
    // Switching the section off takes the staff kinds away while one of them is shown, so the page
    // must move to the couriers by itself. It also leaves the shared state empty again.
    isletme_ekleri::bolumDurumu().ayarla({});
    QCOMPARE(g->turler(), QStringList{QStringLiteral("kurye")});
    QCOMPARE(g->gosterilen(), QStringLiteral("kurye"));
  }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included below it; without that include the test does not link.
QTEST_MAIN(TstMesaiPlaniSayfasi)
#include "tst_mesai_plani_sayfasi.moc"
