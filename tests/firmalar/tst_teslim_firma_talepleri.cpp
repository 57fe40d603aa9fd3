// Courier requests between a business and its courier management
// organisation, and the couriers a business keeps at a linked firm, against
// the stand-in: the fixed request and its support requests (one request for
// a double press), the organisation's view with its one dispatch form, the
// dispatch form (one courier for a double press), the business's support jobs
// with the own-insurance rule and its first day, and lending and withdrawing
// couriers at a linked firm with the end of a lending in UTC.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <ctime>
#include <functional>
#include <memory>

#include "firmalar/teslim_firmadaki_kuryeler.h"
#include "karo_sunucusu.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// Holds the account and the default answers the screens are run against; a test that needs another
// answer puts it over these with cevapAyarla. The data mixes regular entries with irregular ones:
// phone numbers as number and as text, a missing day, a total "x", a program day that is a text.
// Tests compare these values literally and pick cards and rows by position, so changing or
// reordering an entry shifts expectations in several tests at once.
Json tTalepSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "firma_kurye_talebi": {"cevap": {
        "sabit": {"toplam": 5, "araliklar": [{"bas": "10:00", "bit": "18:00", "sayi": 3}]},
        "destek": [{"id": 7, "gun": "2025-03-20", "bas": "12:00", "bit": "20:00", "sayi": 2, "durum": "bekliyor"},
                   {"id": 8, "gun": "2025-03-10", "bas": "09:00", "bit": "17:00", "sayi": 1, "durum": "karsilandi"},
                   {"id": 9, "gun": "2025-03-11", "bas": "09:00", "bit": "17:00", "sayi": 1, "durum": "iptal"}],
        "kuryeler": [{"ad": "Ali", "program": {"Pazartesi": {"baslangic": "09:00", "bitis": "17:00"},
                                               "Salı": {"baslangic": "09:00", "bitis": "17:00", "izin": true},
                                               "Çarşamba": {"baslangic": "izin", "bitis": "17:00"},
                                               "Perşembe": {"baslangic": "10:00"},
                                               "Cuma": {}, "Cumartesi": "x"}},
                     {"ad": "Veli"}]}},
      "sabit_kurye_talebi_yaz": {"bos": true},
      "destek_kurye_talebi_ac": {"bos": true},
      "destek_kurye_talebi_durum": {"bos": true},
      "araci_firma_talepleri": {"cevap": [
        {"firma": "B1", "firmaAdi": "Burger", "sabit": {"toplam": 5, "araliklar": []},
         "destek": [{"id": 7, "gun": "2025-03-20", "bas": "12:00", "bit": "20:00", "sayi": 2, "durum": "bekliyor"},
                    {"id": 8, "gun": "2025-03-21", "bas": "10:00", "bit": "14:00", "sayi": 1, "durum": "bekliyor"},
                    {"id": 9, "gun": "2025-03-10", "durum": "karsilandi"}],
         "kuryeler": [{"ad": "A"}, {"ad": "B"}, {"ad": "C"}]},
        {"firma": "P1", "firmaAdi": "Pide", "sabit": {"toplam": "x"}, "kuryeler": []},
        {"firma": "M1", "firmaAdi": "Market", "kuryeler": [{"ad": "D"}]}]},
      "araci_destek_durumu": {"cevap": {
        "kuryeler": [{"tel": 905551, "ad": "Kerem", "tur": "sigortali"}, {"tel": "905552", "ad": "Cem", "tur": "motorlu"}],
        "isler": [{"gun": "2025-03-12", "bas": "12:00", "bit": "20:00", "ad": "Cem", "firmaAdi": "Burger", "durum": "onaylandi"},
                  {"bas": "09:00", "bit": "17:00", "ad": "Kerem", "firmaAdi": "Pide", "durum": "bekliyor"}],
        "sinir": 3}},
      "araci_destek_gonder": {"bos": true},
      "firma_destek_isleri": {"cevap": [
        {"id": "d1", "ad": "Kerem", "tur": "sigortali", "kaynak": "K1", "kaynakAdi": "Kurum", "gun": "2025-03-20",
         "bas": "12:00", "bit": "20:00", "durum": "bekliyor"},
        {"id": "d2", "ad": "Deniz", "tur": "sigortali", "kaynak": "", "durum": "basvuru"},
        {"id": "d3", "ad": "Cem", "tur": "esnaf", "durum": "basvuru"},
        {"id": "d4", "ad": "Ece", "tur": "esnaf", "kaynak": "K1", "gun": "2025-03-12", "bas": "10:00", "bit": "14:00",
         "durum": "onaylandi"}]},
      "firma_destek_yanitla": {"bos": true},
      "firma_kurye_durumu": {"cevap": {
        "firma": {"ad": "Burger", "lat": 41.0, "lng": 29.0},
        "kuryeler": [{"tel": "905321110001", "ad": "Ali", "lat": 41.01, "lng": 29.01, "zaman": "1741950000000",
                      "mesaide": true, "molada": true},
                     {"tel": 905321110002, "mesaide": true, "zaman": "dün"},
                     {"tel": "905321110004", "ad": "Can", "lat": "41", "lng": 29}],
        "paketler": [{"adisyonNo": "A1", "kuryeTel": "905321110001", "durum": "yolda"},
                     {"adisyonNo": "A2", "kuryeTel": "905321110001", "durum": "hazir"},
                     {"adisyonNo": "A3", "kuryeTel": "905329999999", "durum": "yolda"}],
        "bugun": {"teslim": 7, "gec": "2"}}},
      "firma_kurye_kayitlari": {"cevap": [
        {"yon": "giden", "tel": "905321110001", "paylasim": 61, "bitis": "1741978800000"},
        {"yon": "gelen", "tel": "905321110004", "paylasim": 62},
        {"yon": "giden", "tel": "905321110004"},
        {"yon": "giden", "tel": 905321110002, "paylasim": 63}]},
      "kurye_paylasimlarim": {"cevap": {"kuryelerim": [
        {"tel": "905321110001", "ad": "Ali"}, {"tel": "905321110005", "ad": "Efe"},
        {"tel": "905321110006", "ad": "Naz", "paylasimda": true}]}},
      "kurye_gonder": {"cevap": true},
      "kurye_paylasim_bitir": {"bos": true}
    }
  })");
}

// Changes the zone of the whole process. Setting TZ alone can leave the C library on the zone it
// read earlier; tzset makes it read the variable again, so local times computed afterwards follow
// the new zone.
void tSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// Searches the whole tree below the widget for a child matching both type and object name, and
// gives null when there is none. Tests use that null as "not on the screen". With several matches
// it yields one of them, so where a certain row matters the tests index findChildren instead.
template <class T>
T *tAra(QWidget *k, const QString &ad) {
  return k->findChild<T *>(ad);
}

// Collects the texts of all labels with one object name, so that a group such as a row's package
// badges can be compared as one list, order and count included.
QStringList tMetinler(QWidget *k, const QString &ad) {
  QStringList l;
  for (QLabel *e : k->findChildren<QLabel *>(ad)) l << e->text();
  return l;
}

// The text of a row of labels, in their order.
QString tSatirMetni(QWidget *satir) {
  // The texts are joined without a separator, so spaces and dots in the expected strings come from
  // the labels themselves. Two neighbouring labels "Ali" and "Molada" read "AliMolada".
  QString s;
  for (QLabel *l : satir->findChildren<QLabel *>()) {
    if (l->textFormat() != Qt::RichText) {
      s += l->text();
      continue;
    }
    // A rich-text label returns its markup from text(). Passing it through a document leaves the
    // words a person sees: "<b>Ali</b>" adds "Ali".
    QTextDocument d;
    d.setHtml(l->text());
    s += d.toPlainText();
  }
  return s;
}

// Turns the recorded body into compact JSON text. Comparing that text checks key order, nulls and
// value types along with the values: "iid":7 does not equal "iid":"7".
QString tGovde(const Json &c) { return QString::fromStdString(c["govde"].dump()); }

// A person's choice in a drop-down.
void tSecimYap(teslim_firma::AcilirSecimTabani *s, int i) {
  // On a null pointer this records a failure and returns from the helper alone; the calling test
  // goes on with its next line.
  QVERIFY(s);
  // QComboBox emits activated for a person's choice and not for setCurrentIndex, so the signal is
  // invoked by name. Index 0 is the "Seçin" entry in the dispatch form's courier list, so real
  // choices start at 1.
  QMetaObject::invokeMethod(s->kutu(), "activated", Q_ARG(int, i));
}

}  // namespace

// Drives the real screens against one scripted server shared by all tests. A typical test builds a
// screen, waits with QTRY until its first load has arrived, acts on widgets found by object name,
// and then compares three things: the visible text, the body of the recorded call, and the number
// of loads. Answers arrive through the event loop, so a state that depends on one has to be waited
// for, while effects of a click inside the form can be checked at once.
class TstTeslimFirmaTalepleri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // A member, so it lives as long as the test object and its address stays valid for the screens
  // of every test.
  KaroSunucusu karolar;
  // The zone found before the first test. Zone changes reach the whole process, so cleanup needs
  // this value to undo them.
  QByteArray eskiTz;

  // The recorded calls of one procedure, oldest first, so [0] is the first call of the running
  // test. The counts add up within a test: two loads after a save mean the first load plus the
  // reload.
  Json cagri(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }

 private Q_SLOTS:
  // Runs once before the first test. The address goes into the environment before any screen
  // exists, since code that had already read the variable would not notice a later change.
  void initTestCase() {
    eskiTz = qgetenv("TZ");
    qputenv("VELNORA_KARO_ADRESI", karolar.adres().toUtf8());
    ortam.kur(tTalepSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  // Runs before each test function and before each data row, in step with cleanup. The call counts
  // in the tests rely on every run beginning without recorded calls.
  void init() { ortam.hazirla(); }
  // Runs after a failed test too, where a QVERIFY has left the function early. That is why the
  // zone and the two static clocks are put back here and not at the end of the tests that set
  // them; otherwise a failure would carry its clock into the next test.
  void cleanup() {
    tSaatDilimi(eskiTz);
    TeslimFirmaDestekIsleri::saatAyarla({});
    FirmadakiKuryelerim::saatAyarla({});
    ortam.bitir();
  }

  // ---- pieces

  void sabitYazisi_data() {
    // Column names are matched by text with the QFETCH names in the test function, so the two have
    // to be renamed together.
    QTest::addColumn<QString>("sabit");
    QTest::addColumn<QString>("yazi");
    QTest::newRow("iki aralik") << R"({"toplam":5,"araliklar":[{"bas":"09:00","bit":"17:00","sayi":2},
        {"bas":"17:00","bit":"23:00","sayi":3}]})"
                                << "Toplam 5 kurye · 09:00–17:00: 2 · 17:00–23:00: 3 (her gün)";
    // The total comes as text and still prints as 4. Without a list of hour ranges the line goes
    // straight from the total to "(her gün)".
    QTest::newRow("aralik yok") << R"({"toplam":"4"})"
                                << "Toplam 4 kurye (her gün)";
    // Values are printed as stored, without rounding or checking: 2.5 stays 2.5, a range without
    // "bit" ends after the dash, and the count "iki" is shown as written. The bare 3 in the list
    // is no object and leaves no trace in the text.
    QTest::newRow("degerler oldugu gibi") << R"({"toplam":2.5,"araliklar":[{"bas":"9","sayi":"iki"},3]})"
                                          << "Toplam 2.5 kurye · 9–: iki (her gün)";
  }
  // Wraps the row's JSON under "sabit" and sends it through talepOf instead of filling the
  // structure by hand, so the reading of odd values is tested together with the wording. The
  // optional is checked before it is dereferenced.
  void sabitYazisi() {
    QFETCH(QString, sabit);
    QFETCH(QString, yazi);
    const auto talep = kurye_talepleri::talepOf(json::nesne("sabit", Json::parse(sabit.toStdString())));
    QVERIFY(talep.sabit);
    QCOMPARE(teslim_kurye_talebi::sabitYazisi(*talep.sabit), yazi);
  }

  // A number and a text in the courier list are no couriers, so the first table is as empty as one
  // built from an empty list and shows its note.
  void mesaiTablosu() {
    MesaiTablosu bos(kurye_talepleri::talepOf(j(R"({"kuryeler": [1, "x"]})")).kuryeler);
    QCOMPARE(tAra<QLabel>(&bos, "kuryeYok")->text(), QStringLiteral("Henüz gönderilen kurye yok."));
    const Json veri = j(R"({"kuryeler": [{"ad": "Ali", "program": {
        "Pazartesi": {"baslangic": "09:00", "bitis": "17:00"}, "Salı": {"baslangic": "09:00", "bitis": "17:00", "izin": true},
        "Çarşamba": {"baslangic": "izin", "bitis": "17:00"}, "Perşembe": {"baslangic": "10:00"}, "Cuma": {},
        "Cumartesi": "x", "Pazar": {"baslangic": "12:00", "bitis": "20:00", "izin": false}}}, {"ad": "Veli", "program": 3}]})");
    MesaiTablosu t(kurye_talepleri::talepOf(veri).kuryeler);
    QStringList ali, veli;
    // Cells are named hucre_row_day with days counted from 0 for Pazartesi to 6 for Pazar, so
    // hucre_0_6 is Ali's Sunday.
    for (int i = 0; i < 7; ++i) {
      ali << tAra<QLabel>(&t, QStringLiteral("hucre_0_%1").arg(i))->text();
      veli << tAra<QLabel>(&t, QStringLiteral("hucre_1_%1").arg(i))->text();
    }
    // Hours appear where both ends are present and the day is not a day off. Salı has "izin":
    // true, Çarşamba has "izin" as its start, Perşembe lacks an end, Cuma is empty and Cumartesi
    // is a text, so all five show a dash. Pazar has "izin": false and counts as a working day.
    QCOMPARE(ali, (QStringList{"09:00–17:00", "—", "—", "—", "—", "—", "12:00–20:00"}));
    // A program that is no object costs the courier his hours but not his row: seven dashes, and
    // the name is still there.
    QCOMPARE(veli, QStringList(7, QStringLiteral("—")));
    QCOMPARE(tAra<QLabel>(&t, "hucre_1_ad")->text(), QStringLiteral("Veli"));
  }

  // ---- the business's request

  // A stored request fills the form; a total or a row count that is no whole
  // number is named under its field and nothing is sent; removing sends the
  // rows with a null total and empties the field.
  void sabitTalep() {
    TeslimFirmaKuryeTalebi t(QStringLiteral("F1"), QStringLiteral("K1"));
    t.show();
    QCOMPARE(tAra<QLabel>(&t, "mesaiBasligi")->text(), QStringLiteral("Mesai tablosu"));
    // veri() is empty until the first answer has been read. The title checked just above therefore
    // has no numbers yet, and everything below depends on this wait.
    QTRY_VERIFY(t.veri());
    QCOMPARE(tSatirMetni(tAra<QWidget>(&t, "sabitSatiri")),
             QStringLiteral("Şu anki talep: Toplam 5 kurye · 10:00–18:00: 3 (her gün)"));
    QCOMPARE(t.toplamAlani()->text(), QStringLiteral("5"));
    QCOMPARE(t.araliklar().size(), 1);
    QCOMPARE(t.araliklar()[0].bas, QStringLiteral("10:00"));
    QCOMPARE(t.araliklar()[0].sayi->text(), QStringLiteral("3"));
    // A single range has no delete button. Once a second one is added further down, both rows get
    // one, which is why two are expected there.
    QVERIFY(!tAra<QPushButton>(&t, "aralikSil"));
    // The 2 is the number of couriers in the answer, Ali and Veli, and the 5 is the requested
    // total. Veli counts although he has no program.
    QCOMPARE(tAra<QLabel>(&t, "mesaiBasligi")->text(), QStringLiteral("Mesai tablosu · 2 / 5 kurye"));
    // Only a waiting request can be cancelled; another state reads "bekliyor".
    QCOMPARE(t.findChildren<QPushButton *>("destekIptal").size(), 1);
    const auto satirlar = t.findChildren<QWidget *>("destekSatiri");
    QCOMPARE(satirlar.size(), 3);
    QCOMPARE(tSatirMetni(satirlar[1]), QStringLiteral("10.03 09:00–17:00 · 1 kişi · karşılandı"));
    QCOMPARE(tSatirMetni(satirlar[2]), QStringLiteral("11.03 09:00–17:00 · 1 kişi · bekliyor"));
    // The empty total disables saving; any text enables it.
    t.toplamAlani()->clear();
    QVERIFY(!tAra<QPushButton>(&t, "talebiKaydet")->isEnabled());
    QTest::keyClicks(t.toplamAlani(), "5a");
    QVERIFY(tAra<QPushButton>(&t, "talebiKaydet")->isEnabled());
    tAra<QPushButton>(&t, "aralikEkle")->click();
    QCOMPARE(t.findChildren<QPushButton *>("aralikSil").size(), 2);
    // The flag false picks the end of the range. The start is left alone, so the 17:00 in the body
    // expected below is the preset of a newly added row.
    t.aralikSaati(1, false, QStringLiteral("23:30"));
    t.araliklar()[1].sayi->setText(QStringLiteral("iki"));
    // Adding a range and editing it must not reset the other fields: the half-typed total is still
    // "5a".
    QCOMPARE(t.toplamAlani()->text(), QStringLiteral("5a"));
    // A total that is no whole number is named under the field and not sent.
    tAra<QPushButton>(&t, "talebiKaydet")->click();
    QCOMPARE(AlanDenetimi::mesaj(t.toplamAlani()), QStringLiteral("Tam sayı yazın (ör. 12)."));
    // Lets pending answers come in before looking at the record. Without this wait a call sent by
    // mistake could still be on its way and the emptiness check would pass too early.
    QVERIFY(bekleYanitlar());
    QVERIFY(cagri("sabit_kurye_talebi_yaz").empty());
    QCOMPARE(t.toplamAlani()->text(), QStringLiteral("5a"));
    // Deleting the "a" leaves "5". The message goes away with the edit itself, before saving is
    // pressed again.
    QTest::keyClick(t.toplamAlani(), Qt::Key_Backspace);
    QCOMPARE(AlanDenetimi::mesaj(t.toplamAlani()), QString());
    // The second row's count "iki" is named under it, and nothing is sent.
    tAra<QPushButton>(&t, "talebiKaydet")->click();
    QCOMPARE(AlanDenetimi::mesaj(t.araliklar()[1].sayi), QStringLiteral("Tam sayı yazın (ör. 12)."));
    QVERIFY(bekleYanitlar());
    QVERIFY(cagri("sabit_kurye_talebi_yaz").empty());
    QCOMPARE(t.araliklar()[1].sayi->text(), QStringLiteral("iki"));
    t.araliklar()[1].sayi->setText(QStringLiteral("2"));
    QCOMPARE(AlanDenetimi::mesaj(t.araliklar()[1].sayi), QString());
    tAra<QPushButton>(&t, "talebiKaydet")->click();
    QTRY_COMPARE(t.bilgi(), QStringLiteral("Talep kaydedildi; kurye yönetim kurumuna bildirildi."));
    // The total and the counts typed as text are sent as numbers, and both ranges go out in the
    // order of the form, the stored one first.
    QCOMPARE(
        tGovde(cagri("sabit_kurye_talebi_yaz")[0]),
        QStringLiteral(R"({"f":"F1","a":"K1","toplam":5,"araliklar":[{"bas":"10:00","bit":"18:00","sayi":3},)"
                       R"({"bas":"17:00","bit":"23:30","sayi":2}]})"));
    QTRY_COMPARE(cagri("firma_kurye_talebi").size(), size_t(2));
    // The reload brings the stored request back.
    QTRY_COMPARE(t.araliklar().size(), 1);
    // The 6 is typed but never saved. Removing ignores it and sends null as the total, while the
    // range list still goes along.
    t.toplamAlani()->setText(QStringLiteral("6"));
    tAra<QPushButton>(&t, "talebiKaldir")->click();
    QTRY_COMPARE(t.bilgi(), QStringLiteral("Talep kaldırıldı."));
    QCOMPARE(cagri("sabit_kurye_talebi_yaz")[1]["govde"]["toplam"], Json());
    QCOMPARE(cagri("sabit_kurye_talebi_yaz")[1]["govde"]["araliklar"].size(), size_t(1));
    // Cancelling a waiting support request.
    QTRY_COMPARE(cagri("firma_kurye_talebi").size(), size_t(3));
    // The scripted answer does not change with the removal, so the third load brings request 7 and
    // its cancel button back. The fourth load below is the one that follows cancelling.
    tAra<QPushButton>(&t, "destekIptal")->click();
    QTRY_COMPARE(cagri("firma_kurye_talebi").size(), size_t(4));
    QCOMPARE(tGovde(cagri("destek_kurye_talebi_durum")[0]),
             QStringLiteral(R"({"f":"F1","iid":7,"durum":"iptal"})"));
  }

  // No fixed request: no summary, no "Talebi kaldır", the title without a
  // total; a failed load keeps the form and shows the red line.
  void sabitTalepYok() {
    // "adet":1 limits this answer to one call; after it the default scenario would answer again.
    // The "destek" text is no list and is read as no support requests, without an error.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_talebi","adet":1,
        "cevap":{"kuryeler":[{"ad":"A"},{"ad":"B"}],"destek":"x"}})"));
    TeslimFirmaKuryeTalebi t(QStringLiteral("F1"), QStringLiteral("K1"));
    t.show();
    QTRY_VERIFY(t.veri());
    QVERIFY(!tAra<QWidget>(&t, "sabitSatiri"));
    QVERIFY(!tAra<QPushButton>(&t, "talebiKaldir"));
    QCOMPARE(tAra<QLabel>(&t, "mesaiBasligi")->text(), QStringLiteral("Mesai tablosu · 2 kurye"));
    // Without a stored request the form offers one preset range from 09:00 with count 1. The total
    // stays empty, and that alone keeps saving off.
    QCOMPARE(t.araliklar()[0].bas, QStringLiteral("09:00"));
    QCOMPARE(t.araliklar()[0].sayi->text(), QStringLiteral("1"));
    QVERIFY(!tAra<QPushButton>(&t, "talebiKaydet")->isEnabled());
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"firma_kurye_talebi","adet":1,"hata":{"message":"Kurum bulunamadı."}})"));
    // The task is held in a variable and not awaited. The QTRY line below runs the event loop
    // until the refusal has arrived.
    [[maybe_unused]] auto y = t.yukle();
    QTRY_COMPARE(t.hata(), QStringLiteral("Kurum bulunamadı."));
    QCOMPARE(tAra<QLabel>(&t, "hataYazisi")->text(), QStringLiteral("Kurum bulunamadı."));
    QCOMPARE(tAra<QLabel>(&t, "mesaiBasligi")->text(), QStringLiteral("Mesai tablosu · 2 kurye"));
  }

  // A support request waits for its day and a whole number of couriers of at
  // least one: without a day the row says "Gün seçin." and "Talep et" stays
  // off; a wrong count is named under the row when it is pressed; nothing
  // goes out until both are right, and then the request does.
  void destekEksikleri_data() {
    // An empty gun means that no day is chosen, and an empty message column means that no message
    // is expected at that point. Each row has one thing wrong, so a message can be traced to its
    // cause.
    QTest::addColumn<QString>("gun");
    QTest::addColumn<QString>("kisi");
    QTest::addColumn<QString>("gunMesaji");
    QTest::addColumn<QString>("kisiMesaji");
    QTest::newRow("gün yok") << ""
                             << "2"
                             << "Gün seçin."
                             << "";
    QTest::newRow("kişi sıfır") << "2025-03-22"
                                << "0"
                                << ""
                                << "En az 1 olabilir.";
    QTest::newRow("kişi yazıyla") << "2025-03-22"
                                  << "iki"
                                  << ""
                                  << "Tam sayı yazın (ör. 12).";
  }
  // Each row runs in two stages on the same form: first the incomplete request, which must not
  // leave the screen, then the corrected one, which must leave it exactly once. The second stage
  // shows that an earlier refusal does not block the form.
  void destekEksikleri() {
    QFETCH(QString, gun);
    QFETCH(QString, kisi);
    QFETCH(QString, gunMesaji);
    QFETCH(QString, kisiMesaji);
    TeslimFirmaKuryeTalebi t(QStringLiteral("F1"), QStringLiteral("K1"));
    t.resize(900, 900);
    t.show();
    QTRY_VERIFY(t.veri());
    // The first load has to be finished before the record is emptied further down, so that what is
    // recorded afterwards comes from the button.
    QVERIFY(bekleYanitlar());
    if (!gun.isEmpty()) t.destekGunu(gun);
    QLineEdit *k = t.kisiAlani();
    k->setFocus();
    // With the old text selected, the typed characters replace it instead of being added to it.
    k->selectAll();
    QTest::keyClicks(k, kisi);
    // Before the press just the missing day is reported. For the rows with "0" and "iki" the text
    // is still empty here, and their message comes with the press.
    QCOMPARE(AlanDenetimi::mesaj(&t), gunMesaji);
    QPushButton *talep = tAra<QPushButton>(&t, "talepEt");
    QCOMPARE(talep->isEnabled(), !gun.isEmpty());
    ortam.arka().istekleriTemizle();
    // A real mouse click is used because it does nothing on a disabled button. In the row without
    // a day it tests the disabled state; in the other two it reaches the check of the count.
    QTest::mouseClick(talep, Qt::LeftButton);
    QVERIFY(bekleYanitlar());
    QVERIFY(cagri("destek_kurye_talebi_ac").empty());
    QCOMPARE(AlanDenetimi::mesaj(t.kisiAlani()), kisiMesaji);
    QCOMPARE(t.kisiAlani()->text(), kisi);

    t.destekGunu(QStringLiteral("2025-03-22"));
    t.kisiAlani()->setText(QStringLiteral("2"));
    QCOMPARE(AlanDenetimi::mesaj(&t), QString());
    tAra<QPushButton>(&t, "talepEt")->click();
    QTRY_COMPARE(t.bilgi(), QStringLiteral("Destek talebi gönderildi."));
    QCOMPARE(cagri("destek_kurye_talebi_ac").size(), size_t(1));
    QVERIFY(tGovde(cagri("destek_kurye_talebi_ac")[0]).contains(QStringLiteral(R"("gun":"2025-03-22")")));
  }

  // A double press of "Talep et" opens one support request; after it the day
  // is empty again (start, end and people stay) and the button waits for a
  // new day.
  void destekCiftBasis() {
    TeslimFirmaKuryeTalebi t(QStringLiteral("F1"), QStringLiteral("K1"));
    t.show();
    QTRY_VERIFY(t.veri());
    QVERIFY(!tAra<QPushButton>(&t, "talepEt")->isEnabled());
    t.destekGunu(QStringLiteral("2025-03-22"));
    // The flag true picks the start. The end keeps its preset 17:00, as the expected body shows.
    t.destekSaati(true, QStringLiteral("18:00"));
    t.kisiAlani()->setText(QStringLiteral("3"));
    // Holds back the answer of one matching call for 400 ms, so the first request is still under
    // way while the further presses arrive. With an immediate answer they could fall after it and
    // would test nothing.
    ortam.arka().aksaklik(j(R"({"gecikme_ms":400,"adet":1,"icerir":"destek_kurye_talebi_ac"})"));
    // The press may make the form redraw and delete this button. QPointer turns null in that case,
    // so the extra click below is skipped instead of reaching a deleted object.
    QPointer<QPushButton> d = tAra<QPushButton>(&t, "talepEt");
    QVERIFY(d->isEnabled());
    QTest::mouseDClick(d, Qt::LeftButton);
    if (d) d->click();
    // The request is still running here. The button is looked up anew, found disabled and clicked
    // once more, and the single recorded call below covers all of these presses.
    QVERIFY(t.destekSuruyor());
    QVERIFY(!tAra<QPushButton>(&t, "talepEt")->isEnabled());
    tAra<QPushButton>(&t, "talepEt")->click();
    QTRY_COMPARE(t.bilgi(), QStringLiteral("Destek talebi gönderildi."));
    QCOMPARE(cagri("destek_kurye_talebi_ac").size(), size_t(1));
    QCOMPARE(
        tGovde(cagri("destek_kurye_talebi_ac")[0]),
        QStringLiteral(R"({"f":"F1","a":"K1","gun":"2025-03-22","p_bas":"18:00","p_bit":"17:00","sayi":3})"));
    QCOMPARE(t.gun(), QString());
    QCOMPARE(t.kisiAlani()->text(), QStringLiteral("3"));
    QVERIFY(!tAra<QPushButton>(&t, "talepEt")->isEnabled());
    QTRY_COMPARE(cagri("firma_kurye_talebi").size(), size_t(2));
    // A refusal keeps the day and opens the button again.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"destek_kurye_talebi_ac","adet":1,"hata":{"message":"Gün geçmiş."}})"));
    // The form lets this day through and the refusal comes from the server's answer. The day stays
    // in the form, so the person can correct it and press again.
    t.destekGunu(QStringLiteral("2025-03-01"));
    tAra<QPushButton>(&t, "talepEt")->click();
    QTRY_COMPARE(t.hata(), QStringLiteral("Gün geçmiş."));
    QCOMPARE(t.gun(), QStringLiteral("2025-03-01"));
    QVERIFY(tAra<QPushButton>(&t, "talepEt")->isEnabled());
  }

  // ---- the organisation's view

  void araciTalepleri() {
    TeslimAraciFirmaTalepleri t(QStringLiteral("K1"));
    t.show();
    QTRY_VERIFY(t.kayitlar());
    const auto kartlar = t.findChildren<QWidget *>("firmaTalebi");
    QCOMPARE(kartlar.size(), 3);
    // 3 of 5 red; an unreadable total counts 0, so green; no fixed request.
    auto *s0 = tAra<QWidget>(kartlar[0], "firmaBasligi");
    QCOMPARE(tSatirMetni(s0), QStringLiteral("Burger · Toplam 5 kurye (her gün) · atanan 3 / 5"));
    // The flag compares assigned couriers with the total: 3 assigned of 5 requested is short, so
    // it is true.
    QVERIFY(s0->property("eksik").toBool());
    auto *s1 = tAra<QWidget>(kartlar[1], "firmaBasligi");
    // The total is shown as stored, "x", but counts as 0 in the comparison. 0 assigned is not less
    // than 0, so the flag is false.
    QVERIFY(tSatirMetni(s1).endsWith(QStringLiteral(" · atanan 0 / x")));
    QVERIFY(!s1->property("eksik").toBool());
    // Without a fixed request the property is not set at all, which isValid tells apart from a
    // property that is set to false.
    QVERIFY(!tAra<QWidget>(kartlar[2], "firmaBasligi")->property("eksik").isValid());
    QCOMPARE(tSatirMetni(tAra<QWidget>(kartlar[2], "firmaBasligi")),
             QStringLiteral("Market · sabit talep yok"));
    // Only waiting requests.
    QCOMPARE(kartlar[0]->findChildren<QWidget *>("bekleyenDestek").size(), 2);
    QCOMPARE(tSatirMetni(kartlar[0]->findChildren<QWidget *>("bekleyenDestek")[0]),
             QStringLiteral("Destek: 20.03 12:00–20:00 · 2 kişi"));
    // One form: opened, moved, closed.
    kartlar[0]->findChildren<QPushButton *>("destekGonderAc")[0]->click();
    // The open form is remembered by a key made of "destek" and the request id, so request 7 gives
    // "destek7".
    QCOMPARE(t.acikForm(), std::optional<QString>(QStringLiteral("destek7")));
    QTRY_VERIFY(t.form() && t.form()->durum());
    QCOMPARE(t.findChildren<TeslimAraciDestekGonder *>().size(), 1);
    QCOMPARE(t.form()->gun(), QStringLiteral("2025-03-20"));
    QCOMPARE(t.form()->firma(), QStringLiteral("B1"));
    QCOMPARE(t.form()->bas(), QStringLiteral("12:00"));
    // The cards are searched for again in each step. The widgets in kartlar need not survive a
    // redraw, so reusing them after a click could reach deleted objects.
    t.findChildren<QWidget *>("firmaTalebi")[0]->findChildren<QPushButton *>("destekGonderAc")[1]->click();
    QCOMPARE(t.acikForm(), std::optional<QString>(QStringLiteral("destek8")));
    // The count is retried because the old form may be deleted a turn of the event loop later than
    // the new one is made.
    QTRY_COMPARE(t.findChildren<TeslimAraciDestekGonder *>().size(), 1);
    QCOMPARE(t.form()->gun(), QStringLiteral("2025-03-21"));
    // The button of the request whose form is open closes it again; the same button opened it a
    // step earlier.
    t.findChildren<QWidget *>("firmaTalebi")[0]->findChildren<QPushButton *>("destekGonderAc")[1]->click();
    QVERIFY(!t.acikForm());
    QTRY_VERIFY(t.findChildren<TeslimAraciDestekGonder *>().isEmpty());
    // Marked fulfilled, then a failure that stays.
    t.findChildren<QWidget *>("firmaTalebi")[0]->findChildren<QPushButton *>("karsilandi")[0]->click();
    QTRY_COMPARE(cagri("araci_firma_talepleri").size(), size_t(2));
    QCOMPARE(tGovde(cagri("destek_kurye_talebi_durum")[0]),
             QStringLiteral(R"({"f":"K1","iid":7,"durum":"karsilandi"})"));
    ortam.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"destek_kurye_talebi_durum","adet":1,"hata":{"message":"Zaten karşılandı."}})"));
    QTRY_VERIFY(!t.findChildren<QWidget *>("firmaTalebi").isEmpty());
    t.findChildren<QWidget *>("firmaTalebi")[0]->findChildren<QPushButton *>("karsilandi")[0]->click();
    QTRY_COMPARE(t.hata(), QStringLiteral("Zaten karşılandı."));
    // A successful reload must not wipe out the message of a failed action. The third load counted
    // below is this one: the first came with the screen and the second followed the successful
    // marking, so the refusal itself caused none.
    [[maybe_unused]] auto y = t.yukle();
    QTRY_COMPARE(cagri("araci_firma_talepleri").size(), size_t(3));
    QTRY_VERIFY(tAra<QLabel>(&t, "hataYazisi"));
    // No entries: nothing, not even the title.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"araci_firma_talepleri","cevap":[]})"));
    TeslimAraciFirmaTalepleri bos(QStringLiteral("K1"));
    // The screen is never shown, so its first load does not wait for show(). kayitlar() is set
    // even for an empty list, which separates "loaded, no entries" from "not loaded yet".
    QTRY_VERIFY(bos.kayitlar());
    QVERIFY(bos.findChildren<QLabel *>().isEmpty());
  }

  // An answer of the wrong kind is a failure with its own text: the red line
  // says so and what the screen showed stays (it did not empty it silently).
  void okunamayanCevap_data() {
    // ekran picks the screen, yordam names the call to be answered wrongly, and cevap is pasted
    // into JSON as it stands. That is why the text answer brings its own quotes, as "x".
    QTest::addColumn<QString>("ekran");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("hata");
    QTest::newRow("talep liste") << "talep"
                                 << "firma_kurye_talebi"
                                 << "[1]"
                                 << "Kurye talebi okunamadı.";
    QTest::newRow("talep metin") << "talep"
                                 << "firma_kurye_talebi"
                                 << R"("x")"
                                 << "Kurye talebi okunamadı.";
    QTest::newRow("kurumun talepleri harita") << "kurum"
                                              << "araci_firma_talepleri"
                                              << R"({"firma":"B1"})"
                                              << "Firma talepleri okunamadı.";
    QTest::newRow("destek isleri sayi") << "isler"
                                        << "firma_destek_isleri"
                                        << "3"
                                        << "Destek işleri okunamadı.";
  }
  // Runs the same steps for three screen classes: a good load, a note of what is visible, one
  // answer of the wrong kind, a reload, then the error text and an unchanged view. The screens are
  // reached through small functions so the steps are written once.
  void okunamayanCevap() {
    QFETCH(QString, ekran);
    QFETCH(QString, yordam);
    QFETCH(QString, cevap);
    QFETCH(QString, hata);
    // Owns the screen. The functions declared after it hold plain pointers to the same object;
    // locals are destroyed in reverse order, so they are gone before the screen is.
    std::unique_ptr<QWidget> w;
    std::function<QCoro::Task<>()> yukle;
    std::function<QString()> hataMetni;
    // What the screen shows of its last answer.
    std::function<QString()> gorunen;
    if (ekran == "talep") {
      auto *t = new TeslimFirmaKuryeTalebi(QStringLiteral("F1"), QStringLiteral("K1"));
      w.reset(t);
      yukle = [t] { return t->yukle(); };
      hataMetni = [t] { return t->hata(); };
      gorunen = [t] { return t->veri() ? tAra<QLabel>(t, "mesaiBasligi")->text() : QString(); };
    } else if (ekran == "kurum") {
      auto *t = new TeslimAraciFirmaTalepleri(QStringLiteral("K1"));
      w.reset(t);
      yukle = [t] { return t->yukle(); };
      hataMetni = [t] { return t->hata(); };
      gorunen = [t] { return QString::number(t->findChildren<QWidget *>("firmaTalebi").size()); };
    } else {
      auto *t = new TeslimFirmaDestekIsleri(QStringLiteral("F1"));
      w.reset(t);
      yukle = [t] { return t->yukle(); };
      hataMetni = [t] { return t->hata(); };
      gorunen = [t] { return QString::number(t->findChildren<QWidget *>("destekIsi").size()); };
    }
    w->show();
    QTRY_COMPARE(cagri(yordam.toLatin1().constData()).size(), size_t(1));
    // Waits until something worth keeping is visible. For the two list screens "0" means no cards
    // yet, and starting from that state would make the final comparison pass without proving
    // anything.
    QTRY_VERIFY(!gorunen().isEmpty() && gorunen() != "0");
    const QString once = gorunen();
    // The two-argument arg() fills both places in one pass, so a percent sign in the answer would
    // not be replaced. The temporary string behind c_str() lives to the end of the statement, long
    // enough for j to parse it.
    ortam.arka().cevapAyarla(j(QStringLiteral(R"({"tur":"rpc","ad":"%1","adet":1,"cevap":%2})")
                                   .arg(yordam, cevap)
                                   .toStdString()
                                   .c_str()));
    [[maybe_unused]] auto y = yukle();
    QTRY_COMPARE(hataMetni(), hata);
    QCOMPARE(gorunen(), once);
  }

  // ---- the dispatch form

  // Without a request: the button waits for a courier, a firm and a day; a
  // double press sends one courier; the information text, the reload, then
  // the callback.
  void destekGonder() {
    int geri = 0;
    // Takes the number of status calls at the moment of the callback; -1 would mean it never ran.
    // The expected 2 is the first load plus the reload, which proves that the reload is asked for
    // before the callback.
    int yuklemeGeriyken = -1;
    TeslimAraciDestekGonder g(
        QStringLiteral("K1"),
        {{QStringLiteral("Burger"), QStringLiteral("B1")}, {std::nullopt, QStringLiteral("P1")}},
        std::nullopt, [&] {
          ++geri;
          yuklemeGeriyken = int(cagri("araci_destek_durumu").size());
        });
    g.show();
    QTRY_VERIFY(g.durum());
    auto *k = tAra<teslim_firma::AcilirSecimTabani>(&g, "destekKurye");
    QStringList kg;
    for (int i = 0; i < k->kutu()->count(); ++i) kg << k->kutu()->itemText(i);
    QCOMPARE(kg, (QStringList{"Seçin", "Kerem (sigortalı)", "Cem (motorlu)"}));
    auto *f = tAra<teslim_firma::AcilirSecimTabani>(&g, "destekFirma");
    QCOMPARE(f->kutu()->itemText(2), QStringLiteral("P1"));
    const auto isler = g.findChildren<QWidget *>("gonderilenIs");
    // The state "onaylandi" reads "kabul edildi" and "bekliyor" reads "firmanın onayında". The
    // second job has no day, so its text begins with the space that would follow the date.
    QCOMPARE(tSatirMetni(isler[0]), QStringLiteral("12.03 12:00–20:00 · Cem → Burger · kabul edildi"));
    QCOMPARE(tSatirMetni(isler[1]), QStringLiteral(" 09:00–17:00 · Kerem → Pide · firmanın onayında"));
    QCOMPARE(g.gun(), QString());
    // Courier, firm and day are filled in one at a time and the button is checked in between, so a
    // condition that is dropped from the form shows up at its own step.
    tSecimYap(k, 1);
    QVERIFY(!tAra<QPushButton>(&g, "destekGonder")->isEnabled());
    tSecimYap(tAra<teslim_firma::AcilirSecimTabani>(&g, "destekFirma"), 1);
    QVERIFY(!tAra<QPushButton>(&g, "destekGonder")->isEnabled());
    g.gunSec(QStringLiteral("2025-03-22"));
    // Keeps the sending under way for 400 ms so that the double press and the extra click fall
    // into it.
    ortam.arka().aksaklik(j(R"({"gecikme_ms":400,"adet":1,"icerir":"araci_destek_gonder"})"));
    QPointer<QPushButton> d = tAra<QPushButton>(&g, "destekGonder");
    QVERIFY(d->isEnabled());
    QTest::mouseDClick(d, Qt::LeftButton);
    if (d) d->click();
    QVERIFY(g.gonderiliyor());
    QVERIFY(!tAra<QPushButton>(&g, "destekGonder")->isEnabled());
    QTRY_COMPARE(geri, 1);
    QCOMPARE(yuklemeGeriyken, 2);
    QCOMPARE(g.bilgi(), QStringLiteral("Gönderildi; firma kabul edince kesinleşir."));
    QCOMPARE(cagri("araci_destek_gonder").size(), size_t(1));
    // The courier's phone is a number in the status answer and goes out as text. The hours are the
    // presets, untouched in this test, and "talep" is null because the form was opened without a
    // request.
    QCOMPARE(tGovde(cagri("araci_destek_gonder")[0]),
             QStringLiteral(R"({"a":"K1","t":"905551","firma":"B1","gun":"2025-03-22","p_bas":"09:00",)"
                            R"("p_bit":"17:00","talep":null})"));
    // The choices stay.
    QCOMPARE(g.firma(), QStringLiteral("B1"));
    // After sending, the button is on again at once, because the day stays chosen too. The
    // business's own request form behaves differently and empties its day.
    QVERIFY(tAra<QPushButton>(&g, "destekGonder")->isEnabled());
  }

  // With a request: no firm choice and no sent jobs; the request's values
  // can still be changed; "talep" carries its id. No support courier: the
  // note with the limit.
  void destekGonderTalepli() {
    // The request is filled by position: start, end, firm, day, id. The first four are all texts,
    // so a swapped pair would still compile and be noticed just in the body below.
    TeslimAraciDestekGonder g(
        QStringLiteral("K1"), {},
        TeslimAraciDestekGonder::Talep{QStringLiteral("12:00"), QStringLiteral("20:00"), QStringLiteral("B1"),
                                       QStringLiteral("2025-03-20"), 7});
    g.show();
    QTRY_VERIFY(g.durum());
    QVERIFY(!tAra<QWidget>(&g, "destekFirma"));
    QVERIFY(g.findChildren<QWidget *>("gonderilenIs").isEmpty());
    tSecimYap(tAra<teslim_firma::AcilirSecimTabani>(&g, "destekKurye"), 2);
    // Moves the end from the requested 20:00 to 22:00. The body carries the changed end together
    // with the request's id, so the link to request 7 is kept.
    g.saatSec(false, QStringLiteral("22:00"));
    tAra<QPushButton>(&g, "destekGonder")->click();
    QTRY_COMPARE(cagri("araci_destek_gonder").size(), size_t(1));
    QCOMPARE(tGovde(cagri("araci_destek_gonder")[0]),
             QStringLiteral(R"({"a":"K1","t":"905552","firma":"B1","gun":"2025-03-20","p_bas":"12:00",)"
                            R"("p_bit":"22:00","talep":7})"));
    // This answer has no "adet" and so holds for further calls. A text instead of an object is
    // read here as a status without couriers, not as an error, and durum() is set all the same.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"araci_destek_durumu","cevap":"x"})"));
    TeslimAraciDestekGonder yok(QStringLiteral("K1"), {});
    QTRY_VERIFY(yok.durum());
    // The answer brings no "sinir", so the place of the number is empty and the expected text has
    // two spaces there. With the limit 3 of the default scenario the number would stand between
    // them.
    QCOMPARE(
        tAra<QLabel>(&yok, "destekKuryeYok")->text(),
        QStringLiteral("Destek kuryeniz yok; Görev bölümünden \"Destek kurye\" verin (kuryelerinizin en çok  "
                       "tanesi)."));
  }

  // ---- the support jobs

  void destekIsleri() {
    TeslimFirmaDestekIsleri d(QStringLiteral("F1"));
    d.show();
    QTRY_COMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    const auto kartlar = d.findChildren<QWidget *>("destekIsi");
    // The middle part of a title depends on the sender: a sender with a name shows that name, an
    // empty sender means the courier's own application, and a sender without a name falls back to
    // "Kurye yönetim kurumu".
    QCOMPARE(tSatirMetni(tAra<QWidget>(kartlar[0], "isBasligi")),
             QStringLiteral("Kerem (sigortalı) · Kurum gönderiyor · 20.03 12:00–20:00"));
    QCOMPARE(tSatirMetni(tAra<QWidget>(kartlar[1], "isBasligi")),
             QStringLiteral("Deniz (sigortalı) · kendi başvurusu"));
    QCOMPARE(
        tSatirMetni(tAra<QWidget>(kartlar[3], "isBasligi")),
        QStringLiteral("Ece (esnaf) · Kurye yönetim kurumu gönderiyor · 12.03 10:00–14:00 · kabul edildi"));
    // The insurance box only for an own application of a courier who is not self-employed.
    QVERIFY(!tAra<QCheckBox>(kartlar[0], "sigortaBaslattim"));
    QVERIFY(tAra<QCheckBox>(kartlar[1], "sigortaBaslattim"));
    QVERIFY(tAra<QLabel>(kartlar[1], "sigortaNotu"));
    QVERIFY(!tAra<QCheckBox>(kartlar[2], "sigortaBaslattim"));
    // The earliest day is set just for the own application of an insured courier. The esnaf
    // courier's picker has no such limit, a job sent by an organisation has no day picker, and an
    // accepted job has no accept button.
    QVERIFY(tAra<QWidget>(kartlar[1], "isGunu")->property("enErken").isValid());
    QVERIFY(!tAra<QWidget>(kartlar[2], "isGunu")->property("enErken").isValid());
    QVERIFY(!tAra<QWidget>(kartlar[0], "isGunu"));
    QVERIFY(!tAra<QPushButton>(kartlar[3], "isKabul"));
    // An application accepted without a day: the default hours.
    tAra<QPushButton>(kartlar[2], "isKabul")->click();
    QTRY_COMPARE(cagri("firma_destek_isleri").size(), size_t(2));
    QCOMPARE(tGovde(cagri("firma_destek_yanitla")[0]),
             QStringLiteral(R"({"f":"F1","iid":"d3","kabul":true,"gun":null,"p_bas":"09:00","p_bit":"17:00",)"
                            R"("sigorta":false})"));
    // Choices survive a reload; a job sent by an organisation sends no day or hours.
    QTRY_COMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    tAra<QCheckBox>(d.findChildren<QWidget *>("destekIsi")[1], "sigortaBaslattim")->click();
    // Replaces the whole choice of job d2, in the order start, end, day, insurance. The insurance
    // value is read back and passed on, since the tick made just above would otherwise be
    // overwritten.
    d.secimAyarla(QStringLiteral("d2"),
                  {QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("2025-03-22"),
                   d.secim(QStringLiteral("d2")).sigorta});
    [[maybe_unused]] auto y = d.yukle();
    QTRY_COMPARE(cagri("firma_destek_isleri").size(), size_t(3));
    // The tick has to come back on the newly drawn card. Choices are kept under the job's id, not
    // in the widgets, so they outlive the reload.
    QTRY_VERIFY(tAra<QCheckBox>(d.findChildren<QWidget *>("destekIsi")[1], "sigortaBaslattim"));
    QVERIFY(tAra<QCheckBox>(d.findChildren<QWidget *>("destekIsi")[1], "sigortaBaslattim")->isChecked());
    tAra<QPushButton>(d.findChildren<QWidget *>("destekIsi")[1], "isReddet")->click();
    QTRY_COMPARE(cagri("firma_destek_yanitla").size(), size_t(2));
    // A refusal carries the same fields as an acceptance, so the day, hours and insurance chosen
    // for d2 go along with "kabul": false.
    QCOMPARE(tGovde(cagri("firma_destek_yanitla")[1]),
             QStringLiteral(R"({"f":"F1","iid":"d2","kabul":false,"gun":"2025-03-22","p_bas":"08:00",)"
                            R"("p_bit":"12:00","sigorta":true})"));
    QTRY_COMPARE(cagri("firma_destek_isleri").size(), size_t(4));
    QTRY_COMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    tAra<QPushButton>(d.findChildren<QWidget *>("destekIsi")[0], "isKabul")->click();
    QTRY_COMPARE(cagri("firma_destek_yanitla").size(), size_t(3));
    // Job d1 was sent with its own day and hours, so null goes out for all three. Job d3 above, an
    // application, sent the preset hours and null for the day alone.
    QCOMPARE(tGovde(cagri("firma_destek_yanitla")[2]),
             QStringLiteral(R"({"f":"F1","iid":"d1","kabul":true,"gun":null,"p_bas":null,"p_bit":null,)"
                            R"("sigorta":false})"));
    // A failure shows under the cards and keeps them.
    QTRY_COMPARE(cagri("firma_destek_isleri").size(), size_t(5));
    // Set after the fifth load has been asked for, so the refusal is meant for the next
    // acceptance. It is used up by that one call.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"firma_destek_yanitla","adet":1,"hata":{"message":"İş kapandı."}})"));
    QTRY_COMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    tAra<QPushButton>(d.findChildren<QWidget *>("destekIsi")[0], "isKabul")->click();
    QTRY_COMPARE(d.hata(), QStringLiteral("İş kapandı."));
    QCOMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    QVERIFY(tAra<QLabel>(&d, "hataYazisi"));
  }

  // In a narrow card a job's pickers and buttons wrap inside their row, and
  // its title stays one line: the details cut with "…", the name whole.
  void destekIsleriDar_data() {
    // 360 is narrow enough that the details of the fourth job must be cut; at 1000 the same text
    // must fit whole.
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("kesik");
    QTest::newRow("360") << 360 << true;
    QTest::newRow("1000") << 1000 << false;
  }
  void destekIsleriDar() {
    QFETCH(int, genislik);
    QFETCH(bool, kesik);
    TeslimFirmaDestekIsleri d(QStringLiteral("F1"));
    d.resize(genislik, 900);
    d.show();
    QTRY_COMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    // Returns false instead of failing, so that QTRY_VERIFY can ask again until the layout has
    // settled. Posted events are sent first because pending layout requests would otherwise leave
    // old sizes to be measured.
    const auto sigar = [&d] {
      QCoreApplication::sendPostedEvents();
      for (QWidget *kart : d.findChildren<QWidget *>("destekIsi")) {
        if (!kart->isVisible()) return false;
        // A widget's geometry is given in its parent's coordinates, the same system as the
        // parent's rect(), so the two can be compared directly. Hidden widgets are left out, as
        // their geometry says nothing about the visible layout.
        for (QWidget *w : kart->findChildren<QWidget *>())
          if (w->isVisibleTo(kart) && !w->parentWidget()->rect().contains(w->geometry())) return false;
        auto *bas = tAra<QWidget>(kart, "isBasligi");
        // The title has to fill the content width of the card exactly. The control row, where a
        // card has one, must match that width as well; the accepted job may have none, hence the
        // null check.
        if (bas->width() != kart->layout()->contentsRect().width()) return false;
        if (auto *satir = tAra<QWidget>(kart, "isDenetimleri"); satir && satir->width() != bas->width())
          return false;
      }
      return true;
    };
    QTRY_VERIFY(sigar());
    const auto kartlar = d.findChildren<QWidget *>("destekIsi");
    auto *ayrinti = tAra<KisaltanEtiket>(kartlar[3], "isAyrintisi");
    // text() keeps the full wording even when the label is cut, and gorunenMetin() gives what is
    // drawn. The "kabul edildi" note is not part of this label, so shortening the details cannot
    // hide it.
    QCOMPARE(ayrinti->text(),
             QStringLiteral(" (esnaf) · Kurye yönetim kurumu gönderiyor · 12.03 10:00–14:00"));
    QCOMPARE(ayrinti->kisaltildi(), kesik);
    if (ayrinti->kisaltildi()) QVERIFY(ayrinti->gorunenMetin().endsWith(u'…'));
    // the name and the accepted note are never cut
    for (QLabel *l : tAra<QWidget>(kartlar[3], "isBasligi")->findChildren<QLabel *>())
      if (l != ayrinti) QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
  }

  // The first day of an own-insured courier: the day after the day in
  // Turkey, whatever the computer's zone.
  void yarin_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("turkiye");
    QTest::addColumn<QDate>("ilk");
    // One zone is 14 hours ahead of UTC and the other 11 behind, so the local date differs from
    // Turkey's. 23:30 on 14 March in Turkey is already 10:30 on the 15th in Kiritimati, where a
    // local "tomorrow" would give the 16th instead of the 15th. 00:30 on the 15th is still 10:30
    // on the 14th in Pago Pago, which would give the 15th instead of the 16th.
    for (const QByteArray &tz :
         {QByteArrayLiteral("Pacific/Kiritimati"), QByteArrayLiteral("Pacific/Pago_Pago")}) {
      QTest::addRow("%s 23:30", tz.constData()) << tz << "2025-03-14T23:30:00+03:00" << QDate(2025, 3, 15);
      QTest::addRow("%s 00:30", tz.constData()) << tz << "2025-03-15T00:30:00+03:00" << QDate(2025, 3, 16);
    }
  }
  void yarin() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, turkiye);
    QFETCH(QDate, ilk);
    // Has to come before toLocalTime below, which converts the instant into whatever zone is set
    // at that moment.
    tSaatDilimi(tz);
    // The text carries its offset, so it names one instant. As a local time it looks like what a
    // clock on a computer in the tested zone would report.
    const QDateTime an = QDateTime::fromString(turkiye, Qt::ISODate).toLocalTime();
    QCOMPARE(TeslimFirmaDestekIsleri::yarin(an), ilk);
    // The picker of an own application starts there.
    TeslimFirmaDestekIsleri::saatAyarla([an] { return an; });
    // Built after the clock has been set, so the first drawing of the picker already uses it. The
    // clock holds its own copy of the time, and cleanup takes it away again.
    TeslimFirmaDestekIsleri d(QStringLiteral("F1"));
    QTRY_COMPARE(d.findChildren<QWidget *>("destekIsi").size(), 4);
    QCOMPARE(tAra<QWidget>(d.findChildren<QWidget *>("destekIsi")[1], "isGunu")->property("enErken").toDate(),
             ilk);
  }

  // ---- couriers at a linked firm

  void bitis_data() {
    QTest::addColumn<QString>("simdi");
    QTest::addColumn<QString>("bitis");
    QTest::addColumn<QString>("utc");
    // Four hours on is 17:47:25, cut down to the whole hour 17:00. Istanbul is three hours ahead
    // of UTC, so 14:00Z is sent.
    QTest::newRow("13:47") << "2025-03-14T13:47:25"
                           << "2025-03-14T17:00:00"
                           << "2025-03-14T14:00:00.000Z";
    // Crosses midnight in one form and not in the other: 21:05 plus four hours is 01:05 on the
    // 15th, cut to 01:00, which in UTC is still 22:00 on the 14th.
    QTest::newRow("gece") << "2025-03-14T21:05:00"
                          << "2025-03-15T01:00:00"
                          << "2025-03-14T22:00:00.000Z";
  }
  void bitis() {
    QFETCH(QString, simdi);
    QFETCH(QString, bitis);
    QFETCH(QString, utc);
    // The times in the table have no offset and are read as local times, so the zone must be set
    // before they are parsed.
    tSaatDilimi("Europe/Istanbul");
    const QDateTime s = QDateTime::fromString(simdi, Qt::ISODate);
    const QDateTime b = FirmadakiKuryelerim::bitisBaslangici(s);
    QCOMPARE(b.toString(Qt::ISODate), bitis);
    QCOMPARE(FirmadakiKuryelerim::bitYazisi(b), utc);
  }

  // The section: header, rows, badges, the lending end and "Geri çek", the
  // line of every package, the map's points; the three reads in order.
  void firmadakiKuryeler() {
    FirmadakiKuryelerim f(QStringLiteral("F1"), QStringLiteral("B1"));
    f.resize(900, 900);
    f.show();
    QTRY_VERIFY(f.durum());
    // Picks the section's reads out of all recorded requests and keeps their order, so a changed
    // sequence fails here and not just a missing call.
    QStringList yollar;
    for (const Json &i : ortam.arka().istekler()) {
      const QString yol = QString::fromStdString(i["yol"].get<std::string>());
      if (yol.contains(QStringLiteral("/rpc/firma_kurye_")) ||
          yol.endsWith(QStringLiteral("/kurye_paylasimlarim")))
        yollar << yol;
    }
    QCOMPARE(yollar, (QStringList{"/rest/v1/rpc/firma_kurye_durumu", "/rest/v1/rpc/firma_kurye_kayitlari",
                                  "/rest/v1/rpc/kurye_paylasimlarim"}));
    QCOMPARE(tGovde(cagri("firma_kurye_durumu")[0]), QStringLiteral(R"({"f":"F1","h":"B1"})"));
    QCOMPARE(tGovde(cagri("kurye_paylasimlarim")[0]), QStringLiteral(R"({"f":"F1"})"));
    // 60000 ms is one minute. The timer is checked after the first load, when it must already be
    // running.
    QCOMPARE(f.yenilemeSaati()->interval(), 60000);
    QVERIFY(f.yenilemeSaati()->isActive());
    QCOMPARE(tAra<QLabel>(&f, "bugunYazisi")->text(), QStringLiteral("Bugün 7 teslim · 2 geç"));
    const auto satirlar = f.findChildren<QWidget *>("kuryeSatiri");
    QCOMPARE(satirlar.size(), 3);
    // On a break and on shift: amber and "Molada"; "zaman" as a numeric text.
    QVERIFY(tSatirMetni(satirlar[0]).startsWith(QStringLiteral("AliMolada")));
    QCOMPARE(ogeler::rolu(tAra<QWidget>(satirlar[0], "durumNoktasi")), QStringLiteral("uyariDolgusu"));
    // The second courier is on shift without a break. His "zaman" is a word and not a number, so
    // no time of position is shown for him further down. The third has no "mesaide" and gets the
    // dim dot.
    QCOMPARE(ogeler::rolu(tAra<QWidget>(satirlar[1], "durumNoktasi")), QStringLiteral("basariDolgusu"));
    QCOMPARE(ogeler::rolu(tAra<QWidget>(satirlar[2], "durumNoktasi")), QStringLiteral("koyuKenarDolgusu"));
    QVERIFY(tAra<QLabel>(satirlar[0], "konumZamani"));
    QVERIFY(!tAra<QLabel>(satirlar[1], "konumZamani"));
    // "yolda" reads "Yolda" and "hazir" reads "Atandı". Package A3 belongs to a phone that is not
    // in the courier list, so it appears in no row, just in the line of all packages, with the
    // phone in place of a name.
    QCOMPARE(tMetinler(satirlar[0], "paketRozeti"), (QStringList{"A1 · Yolda", "A2 · Atandı"}));
    // The lending end: from the outgoing record, "süresiz" without an end,
    // nothing without a sharing id.
    QVERIFY(tAra<QLabel>(satirlar[0], "paylasimBitisi")->text().startsWith(QStringLiteral("→ ")));
    QCOMPARE(tAra<QLabel>(satirlar[1], "paylasimBitisi")->text(), QStringLiteral("süresiz"));
    QVERIFY(tAra<QPushButton>(satirlar[1], "geriCek"));
    // Courier 905321110004 has two records and neither gives an end: the one with sharing id 62 is
    // incoming, and the outgoing one has no sharing id. With nothing to withdraw there is no
    // button either.
    QVERIFY(!tAra<QLabel>(satirlar[2], "paylasimBitisi"));
    QVERIFY(!tAra<QPushButton>(satirlar[2], "geriCek"));
    QCOMPARE(tAra<QLabel>(&f, "digerPaketler")->text(),
             QStringLiteral("A1 (Ali), A2 (Ali), A3 (905329999999)"));
    // The map: the firm and the one courier with a numeric position.
    QVERIFY(f.harita()->isVisibleTo(&f));
    // Ali is the courier on the map. The second courier has no position, and Can's latitude is the
    // text "41", which does not count as a number here.
    QCOMPARE(f.harita()->noktalar().size(), 2);
    QCOMPARE(f.harita()->noktalar()[0].anahtar(), QStringLiteral("firma:B1"));
    QCOMPARE(f.harita()->noktalar()[1].anahtar(), QStringLiteral("kurye:905321110001"));
    f.noktaSec(f.harita()->noktalar()[1]);
    QCOMPARE(f.harita()->secili(), std::optional<QString>(QStringLiteral("kurye:905321110001")));
    QVERIFY(f.findChildren<QWidget *>("kuryeSatiri")[0]->property("secili").toBool());
    // Choosing the firm's point takes the mark off the courier's row; the selection on the map and
    // the marked row move together.
    f.noktaSec(f.harita()->noktalar()[0]);
    QVERIFY(!f.findChildren<QWidget *>("kuryeSatiri")[0]->property("secili").toBool());
    // Withdrawing: the sharing id, then a reload.
    tAra<QPushButton>(f.findChildren<QWidget *>("kuryeSatiri")[1], "geriCek")->click();
    QTRY_COMPARE(f.sonBilgi(), QStringLiteral("Kurye geri çekildi."));
    // 63 is the sharing id from this courier's outgoing record. His phone is a number in both
    // answers and is matched all the same.
    QCOMPARE(tGovde(cagri("kurye_paylasim_bitir")[0]), QStringLiteral(R"({"f":"F1","id":63})"));
    QTRY_COMPARE(cagri("kurye_paylasimlarim").size(), size_t(2));
    // Checked again after the reload, which must not clear the message before the person has read
    // it.
    QCOMPARE(f.sonBilgi(), QStringLiteral("Kurye geri çekildi."));
  }

  // Lending: the form opens at the whole hour four hours on; chips in the
  // order chosen, a chosen chip again removes it; a courier in another
  // sharing is dimmed; "Süresiz" sends null and false whatever is hidden;
  // an end in local time goes in UTC.
  void kuryeGonder() {
    tSaatDilimi("Europe/Istanbul");
    // A local time, so the zone is set before it. 13:47:12 plus four hours is 17:47:12, and the
    // form must open at 17:00.
    FirmadakiKuryelerim::saatAyarla([] { return QDateTime(QDate(2025, 3, 14), QTime(13, 47, 12)); });
    FirmadakiKuryelerim f(QStringLiteral("F1"), QStringLiteral("B1"));
    f.show();
    QTRY_VERIFY(tAra<QPushButton>(&f, "kuryeGonder"));
    tAra<QPushButton>(&f, "kuryeGonder")->click();
    QCOMPARE(f.bitis(), QDateTime(QDate(2025, 3, 14), QTime(17, 0)));
    QVERIFY(!tAra<QPushButton>(&f, "kuryeGonder"));
    QVERIFY(!tAra<QPushButton>(&f, "teklifGonder")->isEnabled());
    // Looks the chips up on each use, because a click may redraw them and leave an earlier pointer
    // without its button.
    auto cip = [&f](int i) { return f.findChildren<QPushButton *>("gonderCipi")[i]; };
    QCOMPARE(cip(2)->text(), QStringLiteral("Naz (paylaşımda)"));
    QVERIFY(!cip(2)->isEnabled());
    cip(1)->click();
    cip(0)->click();
    QCOMPARE(*f.secilenler(), (QStringList{"905321110005", "905321110001"}));
    // The first click takes Efe out and the second puts him back at the end, so the order changes
    // from Efe, Ali to Ali, Efe. The call below sends the phones in that order.
    cip(1)->click();
    cip(1)->click();
    QCOMPARE(*f.secilenler(), (QStringList{"905321110001", "905321110005"}));
    QVERIFY(cip(0)->property("secili").toBool());
    // Not "Süresiz": the end and the cut box; ticked again, both ignored.
    tAra<QCheckBox>(&f, "suresiz")->click();
    QVERIFY(tAra<QWidget>(&f, "bitisSecici"));
    // This box can be reached while an end is being chosen. It is ticked and then hidden by
    // "Süresiz", and the body below must still say "kes": false.
    tAra<QCheckBox>(&f, "saatleriKes")->click();
    tAra<QCheckBox>(&f, "suresiz")->click();
    QVERIFY(!tAra<QWidget>(&f, "bitisSecici"));
    tAra<QPushButton>(&f, "teklifGonder")->click();
    QTRY_COMPARE(f.sonBilgi(), QStringLiteral("Kurye gönderildi."));
    QCOMPARE(tGovde(cagri("kurye_gonder")[0]),
             QStringLiteral(
                 R"({"f":"F1","h":"B1","teller":["905321110001","905321110005"],"bit_":null,"sor":false,)"
                 R"("kes":false})"));
    // secilenler() is empty while the form is closed, so this says that a successful sending
    // closes it.
    QVERIFY(!f.secilenler());
    QTRY_COMPARE(cagri("kurye_paylasimlarim").size(), size_t(2));
    // With an end, asking the couriers first; a refusal keeps the form.
    tAra<QPushButton>(&f, "kuryeGonder")->click();
    QVERIFY(f.suresiz());
    cip(0)->click();
    tAra<QCheckBox>(&f, "suresiz")->click();
    tAra<QCheckBox>(&f, "saatleriKes")->click();
    tAra<QCheckBox>(&f, "gonderKuryeyeSor")->click();
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"kurye_gonder","adet":1,"hata":{"message":"Kurye meşgul."}})"));
    tAra<QPushButton>(&f, "teklifGonder")->click();
    QTRY_COMPARE(f.sonHata(), QStringLiteral("Kurye meşgul."));
    // After the refusal the form is still open with its choices, so the next press sends the same
    // offer again without anything being filled in.
    QVERIFY(f.secilenler());
    tAra<QPushButton>(&f, "teklifGonder")->click();
    QTRY_COMPARE(f.sonBilgi(), QStringLiteral("Kuryelere soruldu."));
    // Index 2 is the third call: the first offer was accepted, the second refused, and this one
    // repeats the second. The end 17:00 in Istanbul goes out as 14:00Z, and "sor": true explains
    // the other message, "Kuryelere soruldu."
    QCOMPARE(
        tGovde(cagri("kurye_gonder")[2]),
        QStringLiteral(R"({"f":"F1","h":"B1","teller":["905321110001"],"bit_":"2025-03-14T14:00:00.000Z",)"
                       R"("sor":true,"kes":true})"));
    // "Vazgeç" closes without a call.
    QTRY_VERIFY(tAra<QPushButton>(&f, "kuryeGonder"));
    tAra<QPushButton>(&f, "kuryeGonder")->click();
    tAra<QPushButton>(&f, "gonderVazgec")->click();
    QVERIFY(!f.secilenler());
    QCOMPARE(cagri("kurye_gonder").size(), size_t(3));
  }

  // Nothing without couriers anywhere; own couriers but none at the firm:
  // the heading and "Kurye gönder" only; a failed status read hides all.
  void bosBolum() {
    // The status answers in this test have no "adet", so each holds until the next one is set. The
    // two answers below it count for one call, and the reload then gets the records and couriers
    // of the default scenario again.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_durumu","cevap":{"firma":{"lat":41,"lng":29},
        "kuryeler":[{"tel":"1"}]}})"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_kayitlari","adet":1,"cevap":"x"})"));
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"kurye_paylasimlarim","adet":1,"hata":{"message":"Kuryeler okunamadı."}})"));
    FirmadakiKuryelerim f(QStringLiteral("F1"), QStringLiteral("B1"));
    f.show();
    QTRY_VERIFY(f.durum());
    // A courier without a position: no map, the firm alone never brings it.
    QVERIFY(!f.harita()->isVisibleTo(&f));
    QVERIFY(!tAra<QPushButton>(&f, "kuryeGonder"));
    // The text "x" instead of a record list is read as no records and raises no error. The message
    // checked next comes from the failed read of the business's own couriers.
    QVERIFY(f.gidenler().isEmpty());
    QCOMPARE(f.sonHata(), QStringLiteral("Kuryeler okunamadı."));
    QVERIFY(f.kuryelerim().empty());
    // The answer has no "bugun" part: the deliveries then show as 0 and the part about late ones
    // is left out.
    QCOMPARE(tAra<QLabel>(&f, "bugunYazisi")->text(), QStringLiteral("Bugün 0 teslim"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_durumu","cevap":{"kuryeler":[]}})"));
    [[maybe_unused]] auto y = f.yukle();
    QTRY_COMPARE(cagri("firma_kurye_durumu").size(), size_t(2));
    // The second load brings the business's own couriers back, so lending is possible again
    // although nobody is at the firm.
    QTRY_VERIFY(tAra<QPushButton>(&f, "kuryeGonder"));
    QVERIFY(!tAra<QLabel>(&f, "bugunYazisi"));
    QVERIFY(f.findChildren<QWidget *>("kuryeSatiri").isEmpty());
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"kurye_paylasimlarim","cevap":{"kuryelerim":[]}})"));
    [[maybe_unused]] auto y2 = f.yukle();
    // The list was filled by the load before, so its becoming empty shows that the new answer has
    // arrived. With no courier on either side the white box disappears altogether.
    QTRY_VERIFY(f.kuryelerim().empty());
    QVERIFY(!tAra<QWidget>(&f, "beyazKutu"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_durumu","hata":{"message":"Yetki yok."}})"));
    [[maybe_unused]] auto y3 = f.yukle();
    // A failed status read drops the earlier status and with it the section. The request and job
    // screens tested above do the opposite and keep what they showed.
    QTRY_VERIFY(!f.durum());
    QVERIFY(!tAra<QWidget>(&f, "beyazKutu"));
  }
};

// Supplies main with an application object for the widgets. The class with Q_OBJECT stands in this
// source file, so its moc code has to be included after it; without that include the class would
// lack its meta-object when linking.
QTEST_MAIN(TstTeslimFirmaTalepleri)
#include "tst_teslim_firma_talepleri.moc"
