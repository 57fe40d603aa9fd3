// The disk archive against the stand-in's stateful archive and a real
// folder: the files a pass writes, its pages and their confirmations, the
// failures a disk gives (a removed folder, a full device, a file that cannot
// grow), the run-wide busy flag; the text rules; and the panel's strip with
// its looks, its background passes and its folder permission.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>

#include "bekle.h"
#include "diyalog.h"
#include "elle_saat.h"
#include "json_degeri.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi_oturumu.h"
#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/isletme_panel/isletme_panel_ses.h"
#include "oturumlu_ortam.h"
#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "tikla.h"
#include "zemvar/paketler.h"

using destek::j;
namespace da = isletme_panel_disk_arsivi;

namespace {

// Every record carries the same timestamp on the 15th of ay, so all of them belong in one month
// file. Ids run from 1 to adet, and alan names the time column, which differs by table:
// alinma_zamani, kapanis or zaman.
Json diskArsiviSatirlari(int adet, const char *alan, const char *ay = "2024-03") {
  Json l = Json::array();
  for (int i = 1; i <= adet; ++i) {
    Json s = Json::object();
    s["id"] = i;
    s["no"] = "P" + std::to_string(i);
    s[alan] = std::string(ay) + "-15T10:00:00+03:00";
    l.push_back(s);
  }
  return l;
}

// Scripts the backend for a pass: the lock is granted, and the profile list holds one real profile
// followed by "x", which is no object and must not stop the pass. arsiv holds the rows waiting on
// the server, by profile code and then by table. The identity 77 is a number on purpose, since
// kurVeKatil expects it as text in the file.
Json diskArsiviSenaryosu(const Json &arsiv, const Json &durum = j(R"({"kurulu": true, "buYazar": true})")) {
  Json s = j(R"({"rpc": {
    "arsiv_kilit_al": {"cevap": true},
    "isletme_profillerim": {"cevap": [{"kod": "A1", "ad": "Usta|Kebap*?Şube", "firmaNo": 12}, "x"]},
    "arsiv_hatasi": {"bos": true},
    "arsiv_kur": {"cevap": {"kimlik": 77}},
    "arsiv_katil": {"bos": true}
  }})");
  s["rpc"]["arsiv_durumu"] = Json{{"cevap", durum}};
  s["arsiv"] = arsiv;
  return s;
}

// A file that cannot be opened gives an empty list, so a missing file shows up as a size mismatch
// in the caller's comparison. Splitting "a\nb\n" gives "a", "b" and an empty last element, and
// removeLast drops that one.
QStringList dosyaSatirlari(const QString &yol) {
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  QStringList l = QString::fromUtf8(b).split(QLatin1Char('\n'));
  if (!b.endsWith('\n')) l << QStringLiteral("<yarim>");
  l.removeLast();
  return l;
}

}  // namespace

class TstDiskArsivi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Replaced in init: destroying the old QTemporaryDir deletes its folder, so lines appended by
  // one test cannot be counted by the next.
  std::unique_ptr<QTemporaryDir> kok_;
  ElleSaat saat_;

  // The folder expected for the scripted profile: firmaNo, a space, then the name with forbidden
  // characters replaced. "12 Usta|Kebap*?Şube" becomes "12 Usta Kebap Şube", as the first row of
  // dosyaAdi_data checks on its own.
  QString profil() const { return kok_->filePath(QStringLiteral("12 Usta Kebap Şube")); }
  // Writes the folder straight into the preferences without the dialog, so a test can also point
  // the archive at a folder that does not exist.
  void klasorAyarla(const QString &k) {
    QVERIFY(Tercihler::ortak().yaz(QStringLiteral("diskArsiviKlasoru"), json::ss(k)));
  }
  ArsivSonucu gecis() { return bekle(DiskArsivi::yaz()); }

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(diskArsiviSenaryosu(Json::object())); }
  void init() {
    ortam_.sifirla();
    kok_ = std::make_unique<QTemporaryDir>();
    klasorAyarla(kok_->path());
    // The closed state is static and outlives the strip that set it. stripYazar closes a strip,
    // and without this reset the strips of later tests would start hidden.
    DiskArsiviOturumu::kapatildi() = false;
    // Timers and the current time both come from saat_, so the 300 s interval passes only when a
    // test calls ilerlet and no test has to wait for it.
    isletme_panel_saati::ayarla(&saat_, [this] { return saat_.simdi(); });
  }
  void cleanup() {
    // A pass a strip started must not outlive its test.
    QTRY_VERIFY(!DiskArsivi::mesgul());
    // The installed clock points into this object and its lambda captures this, so both are taken
    // out again; init installs them anew for the next test.
    isletme_panel_saati::ayarla(nullptr, {});
    da::saatAyarla({});
  }

  // The rules behind these rows: a run of forbidden characters becomes one space, the ends are
  // trimmed, a name that is empty, "." or ".." falls back to "isletme", and the result is cut to
  // 80 characters.
  void dosyaAdi_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("yasaklar") << "12 Usta|Kebap*?Şube"
                              << "12 Usta Kebap Şube";
    QTest::newRow("sonda yasak") << "12 Kafe<>"
                                 << "12 Kafe";
    QTest::newRow("bos") << "  "
                         << "isletme";
    QTest::newRow("nokta") << "."
                           << "isletme";
    QTest::newRow("iki nokta") << ".."
                               << "isletme";
    // The slashes turn into spaces while the dots stay: without a separator the result is a single
    // folder name and can no longer climb to a parent folder.
    QTest::newRow("ayirici") << "../../etc"
                             << ".. .. etc";
    QTest::newRow("denetim") << QStringLiteral("a\nb\tc") << "a b c";
    QTest::newRow("sıradan") << "Kadıköy Şube"
                             << "Kadıköy Şube";
    QTest::newRow("100") << QString(100, QLatin1Char('a')) << QString(80, QLatin1Char('a'));
    // Trimming comes before the cut. The text has 83 characters, and its first 80 are the 79
    // letters and the space, so the space stays at the end. Trimming after the cut would give the
    // folder another name.
    QTest::newRow("kesimde bosluk") << QString(79, QLatin1Char('a')) + QStringLiteral(" bcd")
                                    << QString(79, QLatin1Char('a')) + QLatin1Char(' ');
  }
  void dosyaAdi() {
    QFETCH(QString, ad);
    QFETCH(QString, beklenen);
    QCOMPARE(da::dosyaAdi(ad), beklenen);
  }

  // The month key is the first seven characters of the value's text, cleaned like a file name. A
  // missing, null or empty value goes to "tarihsiz", so a record without a date still gets a file.
  void ayAnahtari_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("iso") << j(R"({"zaman": "2024-03-15T10:00:00+03:00"})") << "2024-03";
    QTest::newRow("yok") << j("{}") << "tarihsiz";
    QTest::newRow("null") << j(R"({"zaman": null})") << "tarihsiz";
    QTest::newRow("bos") << j(R"({"zaman": ""})") << "tarihsiz";
    QTest::newRow("kisa") << j(R"({"zaman": "2024"})") << "2024";
    // A number is not read as a time: its digits are cut like any text, so 1710489600000 gives
    // "1710489" and not a month.
    QTest::newRow("sayi") << j(R"({"zaman": 1710489600000})") << "1710489";
    QTest::newRow("iki nokta") << j(R"({"zaman": ".."})") << "tarihsiz";
    // "../../x" is exactly seven characters long, so the whole text survives the cut and the
    // cleaning of the separators is what this row really tests.
    QTest::newRow("ayirici") << j(R"({"zaman": "../../x"})") << ".. .. x";
  }
  void ayAnahtari() {
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    QCOMPARE(da::ayAnahtari(kayit, "zaman"), beklenen);
  }

  // Late means records are waiting and the last write lies more than 24 hours back. With now at
  // 100,000,000 and a day of 86,400,000 ms the limit is 13,600,000: that value is still in time,
  // one millisecond earlier is late.
  void gecikti_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<bool>("gec");
    // now = 100,000,000
    QTest::newRow("tam 24 saat") << j(R"({"kurulu": true, "bekleyen": 3, "sonYazim": 13600000})") << false;
    QTest::newRow("24 saat + 1") << j(R"({"kurulu": true, "bekleyen": 3, "sonYazim": 13599999})") << true;
    QTest::newRow("bekleyen yok") << j(R"({"kurulu": true, "bekleyen": 0, "sonYazim": 1})") << false;
    // Without any sonYazim there is no time to measure from, and a single waiting record is
    // already enough to count as late.
    QTest::newRow("hic yazilmadi") << j(R"({"kurulu": true, "bekleyen": 1})") << true;
    // Only a real boolean counts: the text "true" leaves kurulu false, and an archive that is not
    // set up is not late.
    QTest::newRow("kurulmadi") << j(R"({"kurulu": "true", "bekleyen": 1})") << false;
    // Fractions are cut off, not rounded: 13599999.9 becomes 13599999 and is one millisecond over
    // the limit, whereas rounding would give 13600000 and the answer false.
    QTest::newRow("ondalik") << j(R"({"kurulu": true, "bekleyen": 2.9, "sonYazim": 13599999.9})") << true;
  }
  void gecikti() {
    QFETCH(Json, durum);
    QFETCH(bool, gec);
    QCOMPARE(ArsivDurumu::oku(durum).gecikti(100'000'000), gec);
  }

  // The reader takes a status with wrong types without failing: 5.7 is cut to 5, the number 5
  // becomes the name "5", the text "true" is not taken as true, an empty sonHata counts as none,
  // and the entry 3 among the writers is dropped. Missing fields take defaults, 90 for sunucuGun
  // and 0 for bekleyen.
  void durumOkunur() {
    const ArsivDurumu d = ArsivDurumu::oku(j(R"({"kurulu": true, "klasor": "D:\\Arsiv", "sonYazim": 5.7,
      "sonHata": "", "buYazar": true, "ana": {"ad": 5, "tur": "web", "bu": "true"}, "yazarlar": [{"ad": "Kasa"}, 3],
      "enEskiBekleyen": 9})"));
    QVERIFY(d.kurulu && d.buYazar && !d.buAna);
    QCOMPARE(*d.klasor, QStringLiteral("D:\\Arsiv"));
    QCOMPARE(*d.sonYazim, 5);
    QVERIFY(!d.sonHata);
    QCOMPARE(*d.ana->ad, QStringLiteral("5"));
    QVERIFY(!d.ana->bu);
    QCOMPARE(d.yazarlar.size(), 1);
    QCOMPARE(d.sunucuGun, 90);
    QCOMPARE(d.bekleyen, 0);
  }

  // The code "ARSIV:" is removed together with what precedes it and the spaces after it, but only
  // when it stands on the first line. After a line break, as in "Bir\nARSIV: iki", the text stays
  // whole.
  void metinler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kod") << "ARSIV: Kilit alınamadı"
                         << "Kilit alınamadı";
    QTest::newRow("oncesi") << "hata ARSIV:   Yazılamadı"
                            << "Yazılamadı";
    QTest::newRow("sonraki satir") << "Bir\nARSIV: iki"
                                   << "Bir\nARSIV: iki";
    QTest::newRow("kodsuz") << "Bağlantı yok"
                            << "Bağlantı yok";
  }
  void metinler() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(da::arsivKoduSil(metin), beklenen);
  }

  // Error numbers that call for the same action from the user share one text: folder gone, no
  // permission, disk full. Any number without a text of its own, here EIO, gives no value, so the
  // caller has to supply a general message.
  void hataNumaralari() {
    const QString yok = *da::dosyaHatasiMetni(ENOENT);
    QVERIFY(yok.startsWith(QStringLiteral("Arşiv klasörü bulunamadı")));
    QCOMPARE(*da::dosyaHatasiMetni(ENOTDIR), yok);
    QCOMPARE(*da::dosyaHatasiMetni(ENODEV), yok);
    QVERIFY(da::dosyaHatasiMetni(EACCES)->startsWith(QStringLiteral("Arşiv klasörüne yazma izni yok")));
    QCOMPARE(*da::dosyaHatasiMetni(EPERM), *da::dosyaHatasiMetni(EACCES));
    QVERIFY(da::dosyaHatasiMetni(ENOSPC)->startsWith(QStringLiteral("Disk dolu")));
    QCOMPARE(*da::dosyaHatasiMetni(EDQUOT), *da::dosyaHatasiMetni(ENOSPC));
    QVERIFY(!da::dosyaHatasiMetni(EIO));
    QCOMPARE(da::kisaTarihSaat(0), QStringLiteral("-"));
    QCOMPARE(da::kisaTarihSaat(std::nullopt), QStringLiteral("-"));
    QCOMPARE(da::arsivTurAdi(QStringLiteral("windows")), QStringLiteral("Windows uygulaması"));
    QCOMPARE(da::arsivTurAdi(QStringLiteral("web")), QStringLiteral("tarayıcı"));
    QCOMPARE(da::arsivTurAdi(QStringLiteral("android")), QStringLiteral("Android"));
    // An unknown device type is shown as it came, and a missing one gives an empty text.
    QCOMPARE(da::arsivTurAdi(QStringLiteral("ios")), QStringLiteral("ios"));
    QCOMPARE(da::arsivTurAdi(std::nullopt), QString());
  }

  // Months in their files, lines exactly as received, one confirmation per
  // page with the page's last record.
  void gecisYazar() {
    // Records 1 and 3 share March with a February record between them, so lines must be sorted
    // into files and keep their order there. In record 1 the key b stands before a, which shows
    // that keys are not sorted when the line is written.
    Json paket = j(R"([{"id": 1, "z": {"b": 2, "a": 1}, "alinma_zamani": "2024-03-01T08:00:00Z"},
                       {"id": 2, "alinma_zamani": "2024-02-11T08:00:00Z", "ad": "Çiğ köfte"},
                       {"id": 3, "alinma_zamani": "2024-03-02T08:00:00Z"},
                       {"id": 4, "alinma_zamani": null}])");
    ortam_.arka().senaryoYukle(diskArsiviSenaryosu(Json{{"A1", Json{{"paket_gecmisi", paket}}}}));
    QStringList ilerleme;
    DiskArsivi::Ilerleme il = [&](QString m) { ilerleme << m; };
    const ArsivSonucu s = bekle(DiskArsivi::yaz(il));
    QCOMPARE(s.durum, QStringLiteral("tamam"));
    QCOMPARE(s.yazilan, 4);
    // The progress text uses the profile's name as received, with its forbidden characters; only
    // the folder name is cleaned. One page arrived, so there is one message.
    QCOMPARE(ilerleme, QStringList{QStringLiteral("Usta|Kebap*?Şube · Paket geçmişi: 4")});
    const QString t = profil() + QStringLiteral("/paket_gecmisi/");
    QCOMPARE(dosyaSatirlari(t + QStringLiteral("2024-03.jsonl")),
             (QStringList{R"({"id":1,"z":{"b":2,"a":1},"alinma_zamani":"2024-03-01T08:00:00Z"})",
                          R"({"id":3,"alinma_zamani":"2024-03-02T08:00:00Z"})"}));
    QCOMPARE(
        dosyaSatirlari(t + QStringLiteral("2024-02.jsonl")),
        QStringList{QStringLiteral(R"({"id":2,"alinma_zamani":"2024-02-11T08:00:00Z","ad":"Çiğ köfte"})")});
    QCOMPARE(dosyaSatirlari(t + QStringLiteral("tarihsiz.jsonl")),
             QStringList{QStringLiteral(R"({"id":4,"alinma_zamani":null})")});
    const Json y = ortam_.cagrilar(QStringLiteral("arsiv_yazildi"));
    QCOMPARE(y.size(), 1u);
    // The confirmation names the last record of the page in received order, id 4, even though that
    // one went to the undated file. The backend continues after this key, so it must cover the
    // whole page and not just one month.
    QCOMPARE(y[0]["govde"]["anahtar"], Json(4));
    QCOMPARE(y[0]["govde"]["adet"], Json(4));
    QCOMPARE(y[0]["govde"]["f"], Json("A1"));
    // Every table of the profile was asked for, in order.
    const Json p = ortam_.cagrilar(QStringLiteral("arsiv_parcasi"));
    // Six calls for six tables: a page with fewer than 500 records ends its table, so the four
    // records here need no second call, and the empty tables are asked just once.
    QCOMPARE(p.size(), 6u);
    // The device id is copied from the call itself because its value is not fixed here. Comparing
    // the whole object also shows that the first request carries no further fields.
    QCOMPARE(
        p[0]["govde"],
        (Json{{"cihaz", p[0]["govde"]["cihaz"]}, {"f", "A1"}, {"tablo", "paket_gecmisi"}, {"adet", 500}}));
    QCOMPARE(p[5]["govde"]["tablo"], Json("atama_kayitlari"));
    // A second pass finds nothing new and appends nothing.
    QCOMPARE(gecis().yazilan, 0);
    QCOMPARE(dosyaSatirlari(t + QStringLiteral("2024-03.jsonl")).size(), 2);
  }

  // A table is read in pages of 500 until a page comes back short. With 500 records the first page
  // is full, so a second, empty one ends it: 2 calls. With 20500 the pass stops after 40 pages, 40
  // × 500 = 20000, and leaves 500 for the next pass.
  void sayfalar_data() {
    QTest::addColumn<int>("kayit");
    QTest::addColumn<int>("ilkGecis");
    QTest::addColumn<int>("ilkCagri");
    QTest::newRow("500") << 500 << 500 << 2;
    QTest::newRow("20500") << 20500 << 20000 << 40;
  }
  void sayfalar() {
    QFETCH(int, kayit);
    QFETCH(int, ilkGecis);
    QFETCH(int, ilkCagri);
    ortam_.arka().senaryoYukle(
        diskArsiviSenaryosu(Json{{"A1", Json{{"olay_log", diskArsiviSatirlari(kayit, "zaman")}}}}));
    QCOMPARE(gecis().yazilan, ilkGecis);
    int cagri = 0;
    // The other tables are asked for in the same pass, so only the calls for olay_log are counted.
    for (const Json &c : ortam_.cagrilar(QStringLiteral("arsiv_parcasi")))
      if (c["govde"]["tablo"] == "olay_log") ++cagri;
    QCOMPARE(cagri, ilkCagri);
    QCOMPARE(gecis().yazilan, kayit - ilkGecis);
    QCOMPARE(dosyaSatirlari(profil() + QStringLiteral("/olay_log/2024-03.jsonl")).size(), kayit);
  }

  // A page whose confirmation is lost is handed out again: its records
  // stand twice in the file, which the browser panel tolerates.
  void kayipOnay() {
    ortam_.arka().senaryoYukle(
        diskArsiviSenaryosu(Json{{"A1", Json{{"paket_gecmisi", diskArsiviSatirlari(3, "alinma_zamani")}}}}));
    // "adet": 1 limits the failure to one call, so the confirmation in the second pass goes
    // through.
    ortam_.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "arsiv_yazildi", "adet": 1, "hata": {"message": "ARSIV: Onay kaydedilemedi."}})"));
    const ArsivSonucu s = gecis();
    QCOMPARE(s.durum, QStringLiteral("hata"));
    QCOMPARE(*s.hata, QStringLiteral("Onay kaydedilemedi."));
    // The lines are on disk before the confirmation is sent, yet yazilan counts confirmed records
    // only. That is why the first pass reports 0 and the file still ends up with 3 + 3 = 6 lines.
    QCOMPARE(s.yazilan, 0);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_hatasi"))[0]["govde"]["hata"],
             Json("Onay kaydedilemedi."));
    QCOMPARE(gecis().yazilan, 3);
    QCOMPARE(dosyaSatirlari(profil() + QStringLiteral("/paket_gecmisi/2024-03.jsonl")).size(), 6);
    QVERIFY(!DiskArsivi::mesgul());
  }

  void klasorYok() {
    klasorAyarla(kok_->filePath(QStringLiteral("yok")));
    // Requests made while the test was being prepared are dropped, so the empty list below proves
    // that the folder is checked before the backend is asked for anything, even for the lock.
    ortam_.arka().istekleriTemizle();
    const ArsivSonucu s = gecis();
    QCOMPARE(s.durum, QStringLiteral("izin"));
    QCOMPARE(DiskArsivi::izin(), QStringLiteral("yok"));
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.arka().istekler().empty());
  }

  // The 300 ms delay on the lock call keeps the first pass open while the second one starts. The
  // busy flag is set before yaz() first waits, so the second pass is turned away at once with
  // "kilit" and nothing written.
  void kilit() {
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 300, "icerir": "arsiv_kilit_al"})"));
    QCoro::Task<ArsivSonucu> ilk = DiskArsivi::yaz();
    QVERIFY(DiskArsivi::mesgul());
    const ArsivSonucu ikinci = gecis();
    QCOMPARE(ikinci.durum, QStringLiteral("kilit"));
    QCOMPARE(ikinci.yazilan, 0);
    QCOMPARE(bekle(std::move(ilk)).durum, QStringLiteral("tamam"));
    QVERIFY(!DiskArsivi::mesgul());
    // Another device holds the backend's lock.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "arsiv_kilit_al", "cevap": "true"})"));
    QCOMPARE(gecis().durum, QStringLiteral("kilit"));
    // Only the first pass got as far as reading the profiles. The answer "true" given as text is
    // not a granted lock, so the last pass stopped right after asking for it.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_profillerim")).size(), 1u);
  }

  // A page that fails or is no JSON writes nothing and confirms nothing; the
  // next pass writes it whole.
  void bozukSayfa_data() {
    // Each row fills either aksaklik or cevap and leaves the other null, and the test applies only
    // the one that is set. Both failures last for one call, which lets the second pass succeed.
    QTest::addColumn<Json>("aksaklik");
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("hata");
    QTest::newRow("hata") << Json() << j(R"({"tur": "rpc", "ad": "arsiv_parcasi", "adet": 1,
                                              "hata": {"message": "ARSIV: Parça okunamadı."}})")
                          << QStringLiteral("Parça okunamadı.");
    QTest::newRow("json degil") << j(R"({"durum": 200, "govde": "<html>", "icerir": "arsiv_parcasi",
                                         "adet": 1})")
                                << Json()
                                << paketler::hataMetni(std::make_exception_ptr(VeritabaniHatasi(
                                       200, QStringLiteral("gecersiz_cevap"),
                                       QStringLiteral("Sunucudan okunamayan bir yanıt geldi."))));
  }
  void bozukSayfa() {
    QFETCH(Json, aksaklik);
    QFETCH(Json, cevap);
    QFETCH(QString, hata);
    ortam_.arka().senaryoYukle(
        diskArsiviSenaryosu(Json{{"A1", Json{{"paket_gecmisi", diskArsiviSatirlari(3, "alinma_zamani")}}}}));
    if (!aksaklik.is_null()) ortam_.arka().aksaklik(aksaklik);
    if (!cevap.is_null()) ortam_.arka().cevapAyarla(cevap);
    const ArsivSonucu s = gecis();
    QCOMPARE(s.durum, QStringLiteral("hata"));
    QCOMPARE(s.hata.value_or(QString()), hata);
    QCOMPARE(s.yazilan, 0);
    // Not even the table's folder may exist: it is made only once a page has been read and there
    // is something to write.
    QVERIFY(!QFileInfo::exists(profil() + QStringLiteral("/paket_gecmisi")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_yazildi")).size(), 0u);
    QCOMPARE(gecis().yazilan, 3);
    QCOMPARE(dosyaSatirlari(profil() + QStringLiteral("/paket_gecmisi/2024-03.jsonl")).size(), 3);
  }

  void klasorSilinir() {
    ortam_.arka().senaryoYukle(
        diskArsiviSenaryosu(Json{{"A1", Json{{"paket_gecmisi", diskArsiviSatirlari(2, "alinma_zamani")}}}}));
    const QString kok = kok_->path();
    // The progress message is sent after a page has arrived and before it is written, so removing
    // the folder in this callback hits the pass exactly between the two.
    DiskArsivi::Ilerleme il = [kok](QString) { QDir(kok).removeRecursively(); };
    const ArsivSonucu s = bekle(DiskArsivi::yaz(il));
    QCOMPARE(s.durum, QStringLiteral("hata"));
    QCOMPARE(*s.hata, *da::dosyaHatasiMetni(ENOENT));
    // The archive folder is not made again on whatever disk is left.
    QVERIFY(!QFileInfo::exists(kok));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_hatasi"))[0]["govde"]["hata"], Json(json::ss(*s.hata)));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_yazildi")).size(), 0u);
  }

  // Two tables, of which only the second fails. The first page of 2 records is written and
  // confirmed, and the error in masa_hesaplari must not take that back: yazilan stays 2 and one
  // confirmation is on record.
  void diskDolu() {
    ortam_.arka().senaryoYukle(diskArsiviSenaryosu(
        Json{{"A1", Json{{"paket_gecmisi", diskArsiviSatirlari(2, "alinma_zamani", "2024-02")},
                         {"masa_hesaplari", diskArsiviSatirlari(3, "kapanis")}}}}));
    QVERIFY(QDir().mkpath(profil() + QStringLiteral("/masa_hesaplari")));
    // Every write to /dev/full fails with ENOSPC on Linux, so the month file behaves like one on a
    // full disk without filling a real one. The link needs its folder first, hence the mkpath
    // above.
    QVERIFY(
        QFile::link(QStringLiteral("/dev/full"), profil() + QStringLiteral("/masa_hesaplari/2024-03.jsonl")));
    const ArsivSonucu s = gecis();
    QCOMPARE(s.durum, QStringLiteral("hata"));
    QCOMPARE(*s.hata, *da::dosyaHatasiMetni(ENOSPC));
    QCOMPARE(s.yazilan, 2);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_yazildi")).size(), 1u);
  }

  // A file that cannot take the whole page keeps its earlier lines and no
  // part of the new ones.
  void yarimSatirKalmaz() {
    // 400 records fit in one page of 500, and at more than 60 bytes a line they need over 24,000
    // bytes, far beyond the 4096 allowed below. The write therefore breaks off inside the page.
    ortam_.arka().senaryoYukle(diskArsiviSenaryosu(
        Json{{"A1", Json{{"paket_gecmisi", diskArsiviSatirlari(400, "alinma_zamani")}}}}));
    const QString dosya = profil() + QStringLiteral("/paket_gecmisi/2024-03.jsonl");
    QVERIFY(QDir().mkpath(QFileInfo(dosya).path()));
    {
      QFile f(dosya);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\"eski\":1}\n");
    }
    // The file may grow by a few bytes only: the write stops half-way.
    struct rlimit once {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &once), 0);
    // By default SIGXFSZ ends the process when a write goes over the file size limit. Ignored, it
    // lets the write fail with an error that the archive can report.
    const auto eskiIsaret = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit sinir = once;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    sinir.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &sinir), 0);
    const ArsivSonucu s = gecis();
    // Limit and signal handler are put back before the result is checked: a failing QCOMPARE
    // returns from the function at once, and the limit would then hold for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &once);
    std::signal(SIGXFSZ, eskiIsaret);
    QCOMPARE(s.durum, QStringLiteral("hata"));
    QVERIFY2(s.hata->contains(QStringLiteral("Arşiv dosyası yazılamadı")), qPrintable(*s.hata));
    // The file has to end exactly where it did before the pass, after the 11 bytes of the old
    // line. Lines left from an unconfirmed page would stand twice once the page is handed out
    // again.
    QCOMPARE(dosyaSatirlari(dosya), QStringList{QStringLiteral("{\"eski\":1}")});
  }

  // A set-up answer without an identity sets nothing up: an identity file
  // holding none could not be joined, and the folder would be set up anew.
  void kimliksizKurulum_data() {
    QTest::addColumn<Json>("cevap");
    QTest::newRow("kimlik yok") << j(R"({})");
    QTest::newRow("kimlik null") << j(R"({"kimlik": null})");
    QTest::newRow("harita degil") << j(R"(5)");
  }
  void kimliksizKurulum() {
    QFETCH(Json, cevap);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "arsiv_kur"}, {"cevap", cevap}});
    QTemporaryDir klasor;
    const QString yol = klasor.path();
    // Plays the user: when the dialog named arsivKlasoru opens, the folder is reported as chosen
    // and the dialog accepted. The returned object stays in scope until klasorSec has finished.
    const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), [yol](QDialog *d) {
      Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{yol});
      d->done(QDialog::Accepted);
    });
    std::exception_ptr baska;
    const std::optional<std::runtime_error> h =
        hataYakala<std::runtime_error>(DiskArsivi::klasorSec(ArsivDurumu{}), &baska);
    QVERIFY(h);
    QCOMPARE(QString::fromStdString(h->what()),
             QStringLiteral("Arşiv kurulamadı: sunucu arşiv kimliği göndermedi. Yeniden deneyin."));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kur")).size(), 1u);
    // After the failed set-up nothing may have changed: no identity file in the chosen folder, and
    // the preference still names the folder from init.
    QVERIFY(!QFile::exists(yol + QStringLiteral("/korde-lani-arsiv.json")));
    QCOMPARE(*DiskArsivi::klasor(), kok_->path());
  }

  // Set up on the main device, then joined from another computer: one
  // identity file, written once.
  void kurVeKatil() {
    QTemporaryDir klasor;
    const QString yol = klasor.path();
    auto sec = [yol](QDialog *d) {
      Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{yol});
      d->done(QDialog::Accepted);
    };
    {
      const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), sec);
      const std::optional<QString> m = bekle(DiskArsivi::klasorSec(ArsivDurumu{}));
      QCOMPARE(*m, QStringLiteral("Disk arşivi kuruldu."));
    }
    const Json kur = ortam_.cagrilar(QStringLiteral("arsiv_kur"))[0]["govde"];
    QCOMPARE(kur["klasor"], Json(json::ss(yol)));
    QCOMPARE(kur["tur"], Json("windows"));
    QFile f(yol + QStringLiteral("/korde-lani-arsiv.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray icerik = f.readAll();
    const Json kimlik = json::ayristir(icerik);
    QStringList anahtarlar;
    for (auto it = kimlik.begin(); it != kimlik.end(); ++it) anahtarlar << json::qs(it.key());
    // The keys are compared in the order they stand in the file, not as a set. The identity came
    // from the server as the number 77 and is stored as text.
    QCOMPARE(anahtarlar, (QStringList{"uygulama", "surum", "kimlik", "olusturma", "aciklama"}));
    QCOMPARE(kimlik["kimlik"], Json("77"));
    QVERIFY(kimlik["olusturma"].get<std::string>().back() == 'Z');
    QVERIFY(icerik.startsWith("{\n  \"uygulama\": \"Velnora İşletme\",\n"));
    QCOMPARE(*DiskArsivi::klasor(), yol);
    // Another computer picks the same folder: it joins with the identity.
    klasorAyarla(kok_->path());
    ArsivDurumu kurulu;
    kurulu.kurulu = true;
    {
      const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), sec);
      QCOMPARE(*bekle(DiskArsivi::klasorSec(kurulu)), QStringLiteral("Bu bilgisayar arşive katıldı."));
    }
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_katil"))[0]["govde"]["kimlik"], Json("77"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kur")).size(), 1u);
    QCOMPARE(*DiskArsivi::klasor(), yol);
  }

  // An empty gorunum stands for no notice at all. The suggestion is expected only where the main
  // device is not of type windows, which here means the web and android rows.
  void strip_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("gorunum");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("oneri");
    QTest::newRow("kurulmadi")
        << j(R"({"bekleyen": 42, "ana": {"ad": "Kasa", "tur": "windows"}})") << "uyari"
        << "Disk arşivi kurulmadı: <b>42</b> kayıt yalnız sunucuda. Ana cihazınızda (Kasa) " << false;
    // nothing kept on the server alone: no notice at all
    QTest::newRow("kurulmadı, bekleyen yok")
        << j(R"({"bekleyen": 0, "ana": {"ad": "Kasa", "tur": "windows"}})") << ""
        << "" << false;
    QTest::newRow("ana cihaz") << j(R"({"buAna": true, "bekleyen": 3, "ana": {"tur": "web"}})") << "uyari"
                               << "Bu cihaz ana cihaz; " << true;
    QTest::newRow("gec") << j(R"({"kurulu": true, "bekleyen": 7, "sonYazim": 1, "yazarlar": [{"ad": "Kasa"}],
                                  "ana": {"ad": "Kasa", "tur": "windows"}})")
                         << "uyari"
                         << "<b> Ana bilgisayar bir günden uzun süredir yazmadı (7 kayıt bekliyor)" << false;
    QTest::newRow("sakin") << j(R"({"kurulu": true, "yazarlar": [{"ad": "Kasa"}, {"ad": "Ofis"}],
                                    "ana": {"tur": "android"}})")
                           << "sakin"
                           << "Kayıtlarınızı ana bilgisayar yazıyor (Kasa, Ofis); son yazım henüz yok."
                           << true;
    QTest::newRow("son hata") << j(R"({"kurulu": true, "sonHata": "Disk dolu", "ana": {"tur": "windows"}})")
                              << "uyari"
                              << "son yazım henüz yok." << false;
  }
  void strip() {
    QFETCH(Json, durum);
    QFETCH(QString, gorunum);
    QFETCH(QString, metin);
    QFETCH(bool, oneri);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "arsiv_durumu"}, {"cevap", durum}});
    DiskArsiviOturumu s;
    s.show();
    QTRY_VERIFY(s.durum().has_value());
    QCOMPARE(s.gorunum(), gorunum);
    if (gorunum.isEmpty()) {
      // For an empty look the strip must be hidden and must also not ask the notice area for a
      // place. The checks after this block concern labels that are not shown then, so the test
      // ends here.
      QVERIFY(!bildirim_alani::istenen(&s));
      QVERIFY(!s.isVisible());
      return;
    }
    QVERIFY2(s.govdeMetni().contains(metin), qPrintable(s.govdeMetni()));
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("oneri"))->isVisibleTo(&s), oneri);
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("sonHata"))->isVisibleTo(&s), durum.contains("sonHata"));
    // One compact line over the page's width at 1280 (two where the text
    // wraps), not a box.
    const int boy = s.heightForWidth(1072);
    QVERIFY2(boy > 0 && boy <= 2 * s.fontMetrics().height() + 26, qPrintable(QString::number(boy)));
    QVERIFY(!s.yaziyor());
    QVERIFY(bekleYanitlar());
    // No row sets buYazar, so this computer is not a writer. Though its folder exists, showing the
    // strip must not start a pass, and a pass would show as a call for the lock.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 0u);
  }

  // Set up while the line shows "not set up": the line reads the archive
  // again and says what is true, and this computer starts writing.
  void stripKurulunca() {
    ortam_.arka().cevapAyarla(Json{
        {"tur", "rpc"},
        {"ad", "arsiv_durumu"},
        {"cevap", j(R"({"bekleyen": 1284, "buAna": true, "ana": {"ad": "Demo Kasa", "tur": "windows"}})")}});
    DiskArsiviOturumu s;
    s.show();
    QTRY_VERIFY(s.durum().has_value());
    QVERIFY2(s.govdeMetni().contains(QStringLiteral("Disk arşivi kurulmadı")), qPrintable(s.govdeMetni()));
    QTemporaryDir klasor;
    const QString yol = klasor.path();
    Json kurulu = j(R"({"kurulu": true, "buYazar": true, "buAna": true, "bekleyen": 0,
                        "yazarlar": [{"ad": "Demo Kasa", "bu": true}], "ana": {"ad": "Demo Kasa", "tur": "windows"}})");
    kurulu["klasor"] = json::ss(yol);
    // The new status has to be in place before the folder is chosen, because the strip reads the
    // archive again as soon as the set-up succeeds. The test never tells the strip to do so
    // itself.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "arsiv_durumu"}, {"cevap", kurulu}});
    {
      const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), [yol](QDialog *d) {
        Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{yol});
        d->done(QDialog::Accepted);
      });
      QCOMPARE(*bekle(DiskArsivi::klasorSec(*s.durum())), QStringLiteral("Disk arşivi kuruldu."));
    }
    QTRY_VERIFY2(!s.govdeMetni().contains(QStringLiteral("kurulmadı")), qPrintable(s.govdeMetni()));
    QVERIFY2(s.govdeMetni().contains(QStringLiteral("Bu bilgisayar arşive yazıyor")),
             qPrintable(s.govdeMetni()));
    QCOMPARE(s.gorunum(), QStringLiteral("sakin"));
    QTRY_VERIFY(s.yaziyor());
  }

  // The writer with its folder writes at once and every 300 s; the strip's
  // removal stops the timer.
  void stripYazar() {
    ortam_.arka().senaryoYukle(
        diskArsiviSenaryosu(Json{{"A1", Json{{"paket_gecmisi", diskArsiviSatirlari(2, "alinma_zamani")}}}}));
    auto s = std::make_unique<DiskArsiviOturumu>();
    s->show();
    // Each pass asks for the lock once, so the number of these calls is the number of passes
    // started.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 1u);
    QVERIFY(s->yaziyor());
    QCOMPARE(s->gorunum(), QStringLiteral("sakin"));
    // The pass must be over before the clock moves on: a tick that meets a running pass is turned
    // away and would not ask for the lock.
    QTRY_VERIFY(!DiskArsivi::mesgul());
    // Checks the interval to the millisecond: 299,999 ms start nothing, and the one added below
    // completes the 300,000.
    saat_.ilerlet(299'999);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 1u);
    saat_.ilerlet(1);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 2u);
    QTRY_VERIFY(!DiskArsivi::mesgul());
    // Closed, it keeps writing; removed, it stops.
    tikla(s->kapatDugmesi());
    QVERIFY(s->isHidden());
    saat_.ilerlet(300'000);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 3u);
    QTRY_VERIFY(!DiskArsivi::mesgul());
    s.reset();
    // Two full intervals go by, so a timer that survived the strip would have asked for the lock
    // again.
    saat_.ilerlet(600'000);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 3u);
    // A strip made later in the run starts hidden.
    DiskArsiviOturumu sonraki;
    QTRY_VERIFY(sonraki.durum().has_value());
    QVERIFY(sonraki.gizli());
  }

  // The writer's folder is gone: the button, no writing; a folder without
  // identity is not accepted, the archive's folder is, and a pass starts.
  void stripIzin() {
    // The strip starts out as closed by the user, yet it must show itself: a writer without its
    // folder needs the button, which outranks the closed state.
    DiskArsiviOturumu::kapatildi() = true;
    QTemporaryDir bos, arsiv;
    QFile kimlik(arsiv.filePath(QStringLiteral("korde-lani-arsiv.json")));
    QVERIFY(kimlik.open(QIODevice::WriteOnly));
    kimlik.write(R"({"kimlik": "k1"})");
    kimlik.close();
    klasorAyarla(kok_->filePath(QStringLiteral("cikarildi")));
    DiskArsiviOturumu s;
    s.show();
    QTRY_VERIFY(s.izinGerekli());
    QVERIFY(!s.gizli());
    QCOMPARE(s.gorunum(), QStringLiteral("uyari"));
    QVERIFY(s.izinDugmesi()->isVisibleTo(&s));
    QVERIFY(!s.yaziyor());
    const auto sec = [](const QString &yol) {
      return [yol](QDialog *d) {
        Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{yol});
        d->done(QDialog::Accepted);
      };
    };
    {
      const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), sec(bos.path()));
      tikla(s.izinDugmesi());
      QTRY_VERIFY(diyalog->yapildi());
      QVERIFY(bekleYanitlar());
      QVERIFY(s.izinGerekli() && !s.yaziyor());
      // After the refusal there is no archive folder at all: neither the empty folder nor the
      // missing one from the preferences counts.
      QVERIFY(!DiskArsivi::klasor());
    }
    const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), sec(arsiv.path()));
    tikla(s.izinDugmesi());
    QTRY_VERIFY(diyalog->yapildi());
    QTRY_VERIFY(s.yaziyor());
    QVERIFY(!s.izinGerekli());
    QCOMPARE(*DiskArsivi::klasor(), arsiv.path());
    // Exactly one lock call in the whole test, so neither the missing folder nor the refused one
    // had started a pass.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("arsiv_kilit_al")).size(), 1u);
    QTRY_VERIFY(!DiskArsivi::mesgul());
  }
};

QTEST_MAIN(TstDiskArsivi)
#include "tst_disk_arsivi.moc"
