// The history screens' rules without a backend: names and spellings, status
// labels, courier kind labels, courier keys, the delay fold of the event log,
// the return package, money and time texts, the order summary's figures and
// the earnings totals; the package table's painted row.
#include <time.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include "json_degeri.h"
#include "kuryeler/kurye_ozeti.h"
#include "muhasebe/gecmis_hakedis.h"
#include "raporlar/gecmis.h"
#include "raporlar/gecmis_ayrinti.h"
#include "raporlar/gecmis_gecikme.h"
#include "tema/paket_gecmisi_renkleri.h"
#include "zemvar/para.h"

using destek::j;

namespace {
// Sets the zone for the whole process. The tzset call makes the C library read TZ again; without
// it local times could still come out in the zone read earlier. The setting stays until the next
// call, so a test whose figures depend on local time calls this first.
void kuralSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}
}  // namespace

class TstGecmisKurallari : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QtTest runs this after the last test, so the process ends in UTC even when paraVeSaat stops at
  // a failed check while Istanbul is set.
  void cleanupTestCase() { kuralSaatDilimi("UTC"); }

  void asilAd_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    // The capital İ folds to a dotted i, so "GETİR" becomes "getir" and meets the folded "Getir"
    // of the list.
    QTest::newRow("büyük noktalı İ") << "GETİR"
                                     << "Getir";
    QTest::newRow("büyük I, listede değil") << "GETIR"
                                            << "GETIR";
    QTest::newRow("boşluklu") << "  getir "
                              << "Getir";
    // The spelling list is compared folded as well: "YS" becomes "ys", which stands under
    // Yemeksepeti, and the key of that entry is the answer.
    QTest::newRow("yazım") << "YS"
                           << "Yemeksepeti";
    QTest::newRow("bilinmeyen") << "Trendyol Go"
                                << "Trendyol Go";
    // Blank text has no name to look up and is handed back with its two spaces, not trimmed to an
    // empty string.
    QTest::newRow("boş") << "  "
                         << "  ";
  }
  void asilAd() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    const QStringList adlar{QStringLiteral("Getir"), QStringLiteral("Yemeksepeti")};
    QMap<QString, QStringList> yazimlar;
    yazimlar.insert(QStringLiteral("Yemeksepeti"), {QStringLiteral("ys"), QStringLiteral("yemek sepeti")});
    QCOMPARE(gecmis::asilAd(metin, adlar, yazimlar), beklenen);
    QCOMPARE(gecmis::_kucuk(QStringLiteral(" IİI ")), QStringLiteral("ıiı"));
  }

  void durum_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("geç") << j(R"({"durum": "teslimEdildi", "gecTeslimMi": true})") << "Geç Teslim";
    // Only a JSON true marks a delivery as late. The text "true" is not taken for one, so this
    // record counts as on time.
    QTest::newRow("zamanında") << j(R"({"durum": "teslimEdildi", "gecTeslimMi": "true"})")
                               << "Zamanında Teslim";
    QTest::newRow("iptal") << j(R"({"durum": "iptalEdildi"})") << "İptal";
    QTest::newRow("bıraktı") << j(R"({"durum": "kuryeBirakti"})") << "Kurye Bıraktı";
    QTest::newRow("yolda") << j(R"({"durum": "yolda"})") << "Yolda";
    // An empty status and a missing one both read as waiting, so a record without a status still
    // gets a label.
    QTest::newRow("boş") << j(R"({"durum": ""})") << "Bekliyor";
    QTest::newRow("yok") << j(R"({})") << "Bekliyor";
  }
  void durum() {
    QFETCH(Json, kayit);
    QFETCH(QString, etiket);
    QCOMPARE(gecmis::gecmisDurumEtiketi(kayit), etiket);
  }

  // The rows go from the strongest source to the weakest: the work kind written on the record,
  // then the firm name on it, then the courier list looked up by phone, then the courier kind on
  // the record. The third column is the kind that goes with the label, empty when there is no
  // label.
  void sifat_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("tur");
    QTest::newRow("tek iş") << j(R"({"kuryeCalisma": "tekIs", "esnafUnvan": "Hızlı Ltd"})")
                            << "Tek işlik esnaf kurye · Hızlı Ltd"
                            << "yan";
    QTest::newRow("ortak havuz kaynakla")
        << j(R"({"kuryeCalisma": "ortakHavuz", "kuryeKaynakAd": "Merkez"})") << "Ortak havuz kuryesi · Merkez"
        << "yan";
    // A general pool courier gets no source after the label, though the record carries the source
    // name "x". The shared pool row above does show its source.
    QTest::newRow("genel havuz") << j(R"({"kuryeCalisma": "genelHavuz", "kuryeKaynakAd": "x"})")
                                 << "Genel havuz kuryesi"
                                 << "yan";
    QTest::newRow("sigortalı") << j(R"({"kuryeCalisma": "sigortali"})") << "Sigortalı kurye"
                               << "ana";
    // "kendi" gives no label of its own. The phone 999 belongs to neither listed courier, so both
    // the label and the kind stay empty.
    QTest::newRow("kendi yersiz") << j(R"({"kuryeCalisma": "kendi", "kuryeTel": "999"})") << ""
                                  << "";
    QTest::newRow("firma adı") << j(R"({"kuryeFirmaAd": "Hız"})") << "Ortak havuz · Hız"
                               << "yan";
    QTest::newRow("kendi kuryemiz") << j(R"({"kuryeTel": "5551"})") << "Ana"
                                    << "ana";
    QTest::newRow("tanınmayan telefon") << j(R"({"kuryeTel": "999"})") << ""
                                        << "";
    // The record names no agency, so the code comes from the courier found by phone: 5552 has K9,
    // and the agency table turns K9 into "Kurye A.Ş.".
    QTest::newRow("yan, kurumlu") << j(R"({"kuryeTel": "5552"})") << "Aracı · Kurye A.Ş."
                                  << "yan";
    // An agency code on the record goes before the courier's own K9. "YOK" is not in the table, so
    // the label stops at "Aracı" and does not name K9's agency, which would be the wrong one.
    QTest::newRow("yan, kayıttaki kurum") << j(R"({"kuryeTel": "5552", "araciKurumKodu": "YOK"})") << "Aracı"
                                          << "yan";
    // Here the phone is unknown, so the kind written on the record decides, and the label is the
    // bare "Yan".
    QTest::newRow("yan türlü, kurumsuz") << j(R"({"kuryeTel": "777", "kuryeTuru": "yan"})") << "Yan"
                                         << "yan";
  }
  void sifat() {
    QFETCH(Json, kayit);
    QFETCH(QString, etiket);
    QFETCH(QString, tur);
    QList<Kurye> kuryeler;
    kuryeler << Kurye(QStringLiteral("5551"), QStringLiteral("ana"),
                      std::make_shared<const Json>(j(R"({"adSoyad": "Ali"})")), false);
    kuryeler << Kurye(QStringLiteral("5552"), QStringLiteral("yan"),
                      std::make_shared<const Json>(j(R"({"adSoyad": "Veli", "kaynakKurumKodu": "K9"})")),
                      false);
    // The table is keyed by agency code. It holds K9 alone, so a record with another code shows
    // what happens to an agency without a name.
    QHash<QString, QString> kurumlar{{QStringLiteral("K9"), QStringLiteral("Kurye A.Ş.")}};
    const gecmis::Sifat s = gecmis::sifat(kayit, kuryeler, kurumlar);
    QCOMPARE(s.etiket, etiket);
    QCOMPARE(s.tur, tur);
  }

  void kuryeAnahtarlari() {
    // A key of kind "ana" brings a second one with nothing after the bar, placed right behind it.
    // The "yan" key and the key without a bar pass through alone, so three keys become four.
    QCOMPARE(gecmis::kuryeAnahtarlari(
                 {QStringLiteral("5551|ana"), QStringLiteral("5552|yan"), QStringLiteral("5553")}),
             QStringList({QStringLiteral("5551|ana"), QStringLiteral("5551|"), QStringLiteral("5552|yan"),
                          QStringLiteral("5553")}));
    // The selection keeps the order chosen; the chips hand back a set.
    QStringList l = gecmis::sirali({}, {QStringLiteral("Yolda")});
    l = gecmis::sirali(l, {QStringLiteral("Yolda"), QStringLiteral("Bekliyor")});
    // "Aa" sorts before the other two, yet it must land at the end. A result built by sorting, or
    // by walking the set, would fail here.
    l = gecmis::sirali(l, {QStringLiteral("Yolda"), QStringLiteral("Bekliyor"), QStringLiteral("Aa")});
    QCOMPARE(l, QStringList({QStringLiteral("Yolda"), QStringLiteral("Bekliyor"), QStringLiteral("Aa")}));
    // Values no longer in the set leave the list, so the same call serves for adding and for
    // removing a chip.
    QCOMPARE(gecmis::sirali(l, {QStringLiteral("Aa")}), QStringList({QStringLiteral("Aa")}));
  }

  // Each row folds one delivery of the log and looks at a single bill. A -1 in the shop column
  // means that the bill must have no entry at all, which is different from an entry of zero
  // minutes.
  void gecikmeler_data() {
    QTest::addColumn<Json>("teslimat");
    QTest::addColumn<QString>("adisyon");
    QTest::addColumn<int>("dukkan");
    QTest::addColumn<int>("kurye");
    // The bills of a report may be an array or a text, and both name A1 here. The shop's 5 and the
    // courier's 7 minutes are held apart and not added to 12.
    QTest::newRow("5 dükkan + 7 kurye") << j(R"({"a": {"dk": 5, "sorumlu": "dukkan", "adisyonlar": ["A1"]},
                                               "b": {"dk": 7, "sorumlu": "kurye", "adisyonlar": "A1"}})")
                                        << "A1" << 5 << 7;
    // Reports on the same side do add up: 3 and 4 minutes of the shop make 7, and the courier
    // stays at 0.
    QTest::newRow("3 + 4 dükkan") << j(R"({"a": {"dk": 3, "sorumlu": "dukkan", "adisyonlar": "A1"},
                                          "b": {"dk": 4, "sorumlu": "dukkan", "adisyonlar": ["A1"]}})")
                                  << "A1" << 7 << 0;
    // Minutes are cut to whole ones, not rounded, so 4.8 counts as 4.
    QTest::newRow("4.8 dk") << j(R"({"a": {"dk": 4.8, "sorumlu": "kurye", "adisyonlar": "A1"}})") << "A1" << 0
                            << 4;
    // The text is split at its commas, and the empty piece between the two commas is skipped. A2
    // still gets its 2 minutes, and no entry arises under an empty bill number.
    QTest::newRow("A1,,A2 ikinci") << j(R"({"a": {"dk": 2, "sorumlu": "kurye", "adisyonlar": "A1,,A2"}})")
                                   << "A2" << 0 << 2;
    // A bill number stored as a JSON number is turned into text, so 1042 is found under "1042".
    QTest::newRow("sayısal adisyon") << j(R"({"a": {"dk": 2, "sorumlu": "dukkan", "adisyonlar": [1042]}})")
                                     << "1042" << 2 << 0;
    // Minutes given as text make the entry no report. The same goes for a side other than shop or
    // courier in the next row, and then the bill gets no entry.
    QTest::newRow("dk metin") << j(R"({"a": {"dk": "5", "sorumlu": "dukkan", "adisyonlar": "A1"}})") << "A1"
                              << -1 << -1;
    QTest::newRow("başka sorumlu") << j(R"({"a": {"dk": 5, "sorumlu": "musteri", "adisyonlar": "A1"}})")
                                   << "A1" << -1 << -1;
    QTest::newRow("harita değil") << j(R"([1, 2])") << "A1" << -1 << -1;
  }
  void gecikmeler() {
    QFETCH(Json, teslimat);
    QFETCH(QString, adisyon);
    QFETCH(int, dukkan);
    QFETCH(int, kurye);
    const auto h = gecmis::gecikmeler(teslimat);
    // QHash::value gives a default for a missing key, which could pass for a bill with no delay.
    // Absence is therefore checked with contains, and the test ends there.
    if (dukkan < 0) {
      QVERIFY(!h.contains(adisyon));
      return;
    }
    QCOMPARE(h.value(adisyon), (gecmis::Gecikme{dukkan, kurye}));
    QVERIFY(!h.contains(QString()));
  }

  // The folder keeps what it has added up between calls, while the free function starts from
  // nothing each time. The free function is thus the expected value: a figure left from an earlier
  // delivery, or one taken off twice, shows as a difference between the two.
  void gecikmeKatlayici() {
    // Deliveries of one stream: the kept fold equals a whole fold of each.
    const QList<Json> teslimatlar{
        j(R"({"a": {"dk": 5, "sorumlu": "dukkan", "adisyonlar": "A1,A2"},
              "b": {"dk": 7, "sorumlu": "kurye", "adisyonlar": ["A1"]},
              "c": {"tur": "teslimEdildi", "adisyonNo": "A1"}})"),
        // a new report, an unchanged one, a changed count
        j(R"({"a": {"dk": 5, "sorumlu": "dukkan", "adisyonlar": "A1,A2"},
              "b": {"dk": 9, "sorumlu": "kurye", "adisyonlar": ["A1"]},
              "d": {"dk": 0, "sorumlu": "kurye", "adisyonlar": "A3"}})"),
        // the side changes, the bills change, a report stops being one, repeats
        j(R"({"a": {"dk": 5, "sorumlu": "kurye", "adisyonlar": "A2,,A2"},
              "b": {"dk": "9", "sorumlu": "kurye", "adisyonlar": ["A1"]},
              "d": {"dk": 0, "sorumlu": "kurye", "adisyonlar": "A3"},
              "e": {"dk": 2.5, "sorumlu": "dukkan", "adisyonlar": [1042, "A1"]}})"),
        // deletions: A3's only report goes (its zero entry with it)
        j(R"({"e": {"dk": 2.5, "sorumlu": "dukkan", "adisyonlar": [1042, "A1"]}})"),
        j(R"([1, 2])"),
        j(R"({"a": {"dk": 4, "sorumlu": "dukkan", "adisyonlar": "A1"},
              "b": {"dk": 4, "sorumlu": "musteri", "adisyonlar": "A1"}})"),
        j(R"({})"),
    };
    gecmis::GecikmeKatlayici k;
    // Each step depends on the one before, so the order of the list matters. After the first
    // delivery A1 stands at 5 and 7; after the second the courier's side must be 9, not 7 + 9.
    for (int i = 0; i < teslimatlar.size(); ++i) {
      k.katla(teslimatlar[i]);
      QCOMPARE(k.gecikmeler(), gecmis::gecikmeler(teslimatlar[i]));
    }
    // The last delivery is an empty map, so nothing may remain, not even bills with zero minutes.
    QVERIFY(k.gecikmeler().isEmpty());
    // The result of katla names the bills whose figures changed. From an empty state the first
    // delivery changes A1 and A2, and the same delivery given again changes none.
    QVERIFY(!k.katla(teslimatlar[0]).isEmpty());
    QCOMPARE(k.gecikmeler().value(QStringLiteral("A1")), (gecmis::Gecikme{5, 7}));
    QVERIFY(k.katla(teslimatlar[0]).isEmpty());  // nothing new: no bill to redraw

    // A longer stream of random additions, changes and deletions.
    QRandomGenerator r(20261217);
    Json d = Json::object();
    // The map is carried from round to round and gets eight edits each time. With only 40 keys
    // many edits hit an entry that is already there, so changes and deletions are tried as well as
    // additions.
    for (int tur = 0; tur < 200; ++tur) {
      for (int n = 0; n < 8; ++n) {
        const std::string anahtar = "e" + std::to_string(r.bounded(40));
        // One edit in four removes a key, which does nothing if the key is absent. One in four
        // puts an event that is no report, and the remaining half write a report, often over an
        // older one.
        switch (r.bounded(4)) {
          case 0:
            d.erase(anahtar);
            break;
          case 1:
            d[anahtar] = {{"tur", "teslimEdildi"}, {"adisyonNo", "A1"}};
            break;
          default: {
            // The minutes run from 0 to 6, so reports of zero occur too. About one in five has the
            // side "x", which counts for neither the shop nor the courier.
            Json o = {{"dk", r.bounded(7)},
                      {"sorumlu", r.bounded(5) ? (r.bounded(2) ? "dukkan" : "kurye") : "x"}};
            if (r.bounded(2))
              o["adisyonlar"] = "A" + std::to_string(r.bounded(6)) + ",A" + std::to_string(r.bounded(6));
            else
              o["adisyonlar"] = Json::array({"A" + std::to_string(r.bounded(6))});
            d[anahtar] = std::move(o);
          }
        }
      }
      k.katla(d);
      QCOMPARE(k.gecikmeler(), gecmis::gecikmeler(d));
    }
  }

  void gecikmeMetni() {
    QCOMPARE(gecmis::gecikmeMetni(std::nullopt), QStringLiteral("-"));
    // No report and a report of zero minutes read alike, as a dash.
    QCOMPARE(gecmis::gecikmeMetni(gecmis::Gecikme{0, 0}), QStringLiteral("-"));
    const QString m = gecmis::gecikmeMetni(gecmis::Gecikme{5, 7});
    QVERIFY(m.indexOf(QStringLiteral("Dükkan 5 dk")) >= 0);
    // The shop comes before the courier. The check above has made sure that the shop's text is
    // there, so its position is not -1 when the two are compared.
    QVERIFY(m.indexOf(QStringLiteral("Kurye 7 dk")) > m.indexOf(QStringLiteral("Dükkan 5 dk")));
    QVERIFY(!gecmis::gecikmeMetni(gecmis::Gecikme{0, 6}).contains(QStringLiteral("Dükkan")));
  }

  // The painted delay text (the detail's "Gecikme" field, the parts the
  // table's row draws): its words in the delay colours, wrapped at the
  // spaces; new figures as wide as the old repaint without asking the layout
  // again, wider ones ask and the text grows to two lines.
  void gecikmeYazisi() {
    QWidget kap;
    auto *d = new QVBoxLayout(&kap);
    d->setContentsMargins(0, 0, 0, 0);
    // The separator is a no-break space followed by a plain one. It looks two spaces wide, but the
    // line can break only at the plain space, so the wide gap stays at the end of the first line.
    auto *h = new gecmis::detail::BoyaliYazi(QStringLiteral("\u00a0 "), &kap);
    const auto ayarla = [h](const std::optional<gecmis::Gecikme> &g) {
      h->parcalarAyarla(gecmis::gecikmeParcalari(g));
    };
    ayarla(gecmis::Gecikme{57, 75});
    QFont f = h->font();
    // At 40 pixels the strokes are thick enough to hold pixels of the pure colour. The search
    // further down compares colours exactly, and small text might consist only of blended edges.
    f.setPixelSize(40);
    h->setFont(f);
    d->addWidget(h, 0, Qt::AlignTop);
    const QFontMetrics fm(f);
    const int tek = fm.height();
    const int genis = fm.horizontalAdvance(QStringLiteral("Dükkan 57 dk\u00a0 Kurye 75 dk")) + 12;
    QCOMPARE(h->metin(), QStringLiteral("Dükkan 57 dk\u00a0 Kurye 75 dk"));
    QCOMPARE(h->heightForWidth(genis), tek);
    // This width takes the shop's part but not both parts, so the courier's part moves to a second
    // line and adds one line spacing.
    QCOMPARE(h->heightForWidth(fm.horizontalAdvance(QStringLiteral("Dükkan 57 dk")) + 12),
             tek + fm.lineSpacing());
    kap.resize(genis, 300);
    kap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kap));
    QCOMPARE(h->height(), tek);

    QImage resim(h->size(), QImage::Format_RGB32);
    resim.fill(Qt::white);
    h->render(&resim);
    auto renkVar = [&resim](const QColor &c) {
      for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
          if (resim.pixelColor(x, y) == c) return true;
      return false;
    };
    QVERIFY(renkVar(paket_gecmisi_renkleri::renk(paket_gecmisi_renkleri::R::dukkanGecikme)));
    QVERIFY(renkVar(paket_gecmisi_renkleri::renk(paket_gecmisi_renkleri::R::kuryeGecikme)));

    // A widget whose size hint changes posts a LayoutRequest to its parent, so counting these
    // events on the parent shows whether a repaint was enough. Returning false lets the event go
    // on to the layout.
    struct Sayac : QObject {
      int istek = 0;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::LayoutRequest) ++istek;
        return false;
      }
    } sayac;
    kap.installEventFilter(&sayac);
    // Requests still queued from the setup are delivered before the counter goes back to zero, or
    // they would be counted against the next change.
    QCoreApplication::sendPostedEvents();
    sayac.istek = 0;
    ayarla(gecmis::Gecikme{75, 57});  // words of the same digits
    QCoreApplication::sendPostedEvents();
    QCOMPARE(sayac.istek, 0);
    QCOMPARE(h->metin(), QStringLiteral("Dükkan 75 dk\u00a0 Kurye 57 dk"));
    ayarla(gecmis::Gecikme{123456789, 8});  // no longer fits on one line
    QCoreApplication::sendPostedEvents();
    QCOMPARE(sayac.istek, 1);
    // The request has been delivered, but the new height may need another turn of the event loop,
    // so the check is repeated until it holds.
    QTRY_COMPARE(h->height(), tek + fm.lineSpacing());
    ayarla(std::nullopt);
    QCOMPARE(h->metin(), QStringLiteral("-"));
    QTRY_COMPARE(h->height(), tek);
  }

  // The painted row of the package table under the header it belongs to:
  // its columns where the header's layout puts the header's cells, texts
  // wrapped at their spaces inside their column, an over-wide word or badge
  // cut with "…" and shown whole as the tooltip, the amount at the right.
  void paketSatiriSutunlari_data() {
    QTest::addColumn<int>("genislik");
    QTest::newRow("geniş") << 1400;
    QTest::newRow("orta") << 901;
    QTest::newRow("dar") << 420;
  }
  void paketSatiriSutunlari() {
    QFETCH(int, genislik);
    using gecmis::detail::PaketSatiri;
    const QStringList basliklar{"Alınma", "Adisyon", "Müşteri", "Kurye", "Platform",
                                "Ödeme",  "Durum",   "Gecikme", "Tutar"};
    QWidget kap;
    auto *d = new QVBoxLayout(&kap);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // The header is a real widget with one label per column, laid out by Qt. The row works out its
    // columns itself, and the header's labels are the measure it is held to.
    QWidget *baslik = gecmis::detail::tabloBasligi(basliklar, &kap);
    d->addWidget(baslik);
    QList<PaketSatiri::Hucre> hucreler;
    for (const QString &b : basliklar) {
      PaketSatiri::Hucre h;
      h.sutun = b;
      PaketSatiri::Oge o;
      o.parcalar.append({b + QStringLiteral(" Çok uzun bir metin sözcükleriyle"), std::nullopt});
      h.ogeler << o;
      hucreler << h;
    }
    // A word without spaces offers no place to wrap, so it must be cut. This guarantees that the
    // branch for cut texts below runs at every width.
    hucreler[2].ogeler[0].parcalar[0].metin = QStringLiteral("Kısaltılmadansığmayacakkadaruzunbirsözcük");
    hucreler[8].saga = true;
    hucreler[8].ogeler[0].parcalar[0].metin = QStringLiteral("120,00 ₺");
    PaketSatiri::Oge rozet;
    rozet.tur = PaketSatiri::Oge::Tur::rozet;
    rozet.ad = QStringLiteral("sifat");
    rozet.parcalar.append({QStringLiteral("Aracı · Çok Uzun Adlı Bir Kurye Kurumu"), std::nullopt});
    rozet.zemin = paket_gecmisi_renkleri::renk(paket_gecmisi_renkleri::R::yanZemin);
    rozet.yazi = paket_gecmisi_renkleri::renk(paket_gecmisi_renkleri::R::yanYazi);
    hucreler[3].akis = true;
    hucreler[3].ogeler[0].parcalar[0].metin = QStringLiteral("Ali");
    hucreler[3].ogeler << rozet;
    auto *s = new PaketSatiri(
        hucreler, [] {}, {}, &kap);
    s->setToolTip(QStringLiteral("Ayrıntı için tıklayın"));
    d->addWidget(s);
    d->addStretch(1);
    kap.resize(genislik, 900);
    kap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kap));
    QTRY_COMPARE(s->width(), genislik);
    // The labels are taken to come in the order of the titles, so that label i and column i belong
    // together.
    const QList<QLabel *> etiketler = baslik->findChildren<QLabel *>();
    QCOMPARE(etiketler.size(), basliklar.size());
    for (int i = 0; i < etiketler.size(); ++i) {
      // The labels and the row have different parents. Both rectangles are moved into the
      // coordinates of the window before they are compared.
      const QRect b(etiketler[i]->mapTo(&kap, QPoint(0, 0)), etiketler[i]->size());
      const QRect c = s->sutunAlani(i).translated(s->mapTo(&kap, QPoint(0, 0)));
      QCOMPARE(c.left(), b.left());
      QCOMPARE(c.width(), b.width());
    }
    QVERIFY(s->heightForWidth(s->width()) <= s->height());
    bool kisaltilan = false;
    for (const PaketSatiri::Cizilen &c : s->cizilenler()) {
      const QRect sutun = s->sutunAlani(int(basliklar.indexOf(c.sutun)));
      QVERIFY2(c.alan.left() >= sutun.left() && c.alan.right() <= sutun.right(), qPrintable(c.metin));
      QVERIFY2(c.alan.bottom() < s->height(), qPrintable(c.metin));
      // A text may vanish entirely only in a column narrower than 20 pixels, where not even the
      // ellipsis need fit.
      QVERIFY(!c.metin.isEmpty() || sutun.width() < 20);
      if (!c.kisaltildi) {
        QCOMPARE(c.metin, c.tam);
        continue;
      }
      kisaltilan = true;
      QVERIFY2(c.metin.endsWith(u'…') || c.metin.isEmpty(), qPrintable(c.metin));
      // The help event is sent by hand at the middle of the cut text, so the test does not depend
      // on the pointer or on the hover delay.
      QHelpEvent ipucu(QEvent::ToolTip, c.alan.center(), s->mapToGlobal(c.alan.center()));
      QApplication::sendEvent(s, &ipucu);
      QTRY_COMPARE(QToolTip::text(), c.tam);
    }
    // The long word does not fit its column at any of these widths.
    QVERIFY(kisaltilan);
    // The list is held in a variable so that both iterators, and the element found through them,
    // belong to one list that lives until the last check.
    const QList<PaketSatiri::Cizilen> cizilenler = s->cizilenler();
    const auto tutar = std::find_if(cizilenler.cbegin(), cizilenler.cend(),
                                    [](const PaketSatiri::Cizilen &c) { return c.sutun == u"Tutar"; });
    QVERIFY(tutar != cizilenler.cend());
    QCOMPARE(tutar->alan.right(), s->sutunAlani(8).right());
    QToolTip::hideText();
  }

  // The row's clicks: the link where it is drawn (let go over it, or the
  // space key once focused), the row anywhere else; and the delay cell:
  // a figure of as many digits draws the cell again without a new layout.
  void paketSatiriEtkilesimi() {
    using gecmis::detail::PaketSatiri;
    QWidget kap;
    auto *d = new QVBoxLayout(&kap);
    d->setContentsMargins(0, 0, 0, 0);
    QList<PaketSatiri::Hucre> hucreler;
    for (const char *b : {"Alınma", "Adisyon", "Müşteri", "Kurye", "Platform", "Ödeme", "Durum", "Gecikme"}) {
      PaketSatiri::Hucre h;
      h.sutun = QString::fromUtf8(b);
      PaketSatiri::Oge o;
      o.parcalar.append({QStringLiteral("x"), std::nullopt});
      h.ogeler << o;
      hucreler << h;
    }
    hucreler[3].akis = true;
    hucreler[3].ogeler[0].tur = PaketSatiri::Oge::Tur::baglanti;
    hucreler[3].ogeler[0].ad = QStringLiteral("kuryeBaglantisi");
    hucreler[3].ogeler[0].parcalar[0].metin = QStringLiteral("Ali Kaya");
    PaketSatiri::Oge ilan;
    ilan.tur = PaketSatiri::Oge::Tur::rozet;
    ilan.parcalar.append({QStringLiteral("İlan paketi"), std::nullopt});
    ilan.ipucu = QStringLiteral("İlan paketi (A1) · esnaf kurye");
    hucreler[3].ogeler << ilan;
    hucreler[7].ara = QStringLiteral("\u00a0 ");
    // The two callbacks count separately, which shows that one click reaches either the link or
    // the row, not both.
    int satir = 0, baglanti = 0;
    auto *s = new PaketSatiri(
        hucreler, [&satir] { ++satir; }, [&baglanti] { ++baglanti; }, &kap);
    s->setToolTip(QStringLiteral("Ayrıntı için tıklayın"));
    d->addWidget(s, 0, Qt::AlignTop);
    kap.resize(1200, 200);
    kap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kap));
    QVERIFY(s->baglantiVar());
    const QRect b = s->baglantiAlani();
    QVERIFY(b.isValid() && s->sutunAlani(3).contains(b));
    QTest::mouseClick(s, Qt::LeftButton, {}, b.center());
    QCOMPARE(baglanti, 1);
    QCOMPARE(satir, 0);
    QCOMPARE(s->focusPolicy(), Qt::TabFocus);
    QTest::keyClick(s, Qt::Key_Space);
    QCOMPARE(baglanti, 2);
    // Let go outside the link: nothing.
    QTest::mousePress(s, Qt::LeftButton, {}, b.center());
    // The release lands 40 pixels right of the link. The row must not take it for a click either:
    // its counter is 1 after the next real click, not 2.
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(b.right() + 40, b.center().y()));
    QCOMPARE(baglanti, 2);
    QTest::mouseClick(s, Qt::LeftButton, {}, s->sutunAlani(0).center());
    QCOMPARE(satir, 1);
    // Tooltips: the badge's own, the row's over the link and elsewhere.
    auto ipucu = [s](const QPoint &n) {
      QHelpEvent e(QEvent::ToolTip, n, s->mapToGlobal(n));
      QApplication::sendEvent(s, &e);
      return QToolTip::text();
    };
    QRect rozet;
    // The badge is looked up by its whole text, because the drawn text could be shortened.
    for (const PaketSatiri::Cizilen &c : s->cizilenler())
      if (c.tam == u"İlan paketi") rozet = c.alan;
    QVERIFY(rozet.isValid());
    QTRY_COMPARE(ipucu(rozet.center()), QStringLiteral("İlan paketi (A1) · esnaf kurye"));
    QTRY_COMPARE(ipucu(b.center()), QStringLiteral("Ayrıntı için tıklayın"));
    QToolTip::hideText();

    struct Sayac : QObject {
      int istek = 0;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::LayoutRequest) ++istek;
        return false;
      }
    } sayac;
    kap.installEventFilter(&sayac);
    s->gecikmeAyarla(gecmis::Gecikme{57, 75});
    QCOMPARE(s->metin(QStringLiteral("Gecikme")), QStringLiteral("Dükkan 57 dk\u00a0 Kurye 75 dk"));
    // The row first has to settle at the height of its new text. Otherwise a late request from
    // this first change would be counted with the next one.
    QTRY_VERIFY(s->cizilenler().size() > 0 && s->height() == s->heightForWidth(s->width()));
    QCoreApplication::sendPostedEvents();
    sayac.istek = 0;
    s->gecikmeAyarla(gecmis::Gecikme{75, 57});  // words of the same digits
    QCoreApplication::sendPostedEvents();
    QCOMPARE(sayac.istek, 0);
    QStringList gecikme;
    for (const PaketSatiri::Cizilen &c : s->cizilenler())
      if (c.sutun == u"Gecikme") gecikme << c.metin;
    QCOMPARE(gecikme.join(u' '), QStringLiteral("Dükkan 75 dk Kurye 57 dk"));
    // A dash is of another length than the figures, so this change does ask for a layout, and
    // once.
    s->gecikmeAyarla(std::nullopt);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(sayac.istek, 1);
    QCOMPARE(s->metin(QStringLiteral("Gecikme")), QStringLiteral("-"));
  }

  void ayrintiAlanlari() {
    // Stored values win; stored blanks fall back to the row; zero amounts hide.
    const Json kayit = j(R"({"musteriAdi": "  ", "telefon": 5321234567, "araToplam": 0, "indirim": 12.5,
                             "alinmaZamani": 0})");
    const Json satir = j(R"({"musteriAdi": "Ayşe", "adres": "Kadıköy", "genelToplam": 0, "kuryeAd": "Ali",
                             "kuryeTel": "5551", "alinmaZamani": null, "zaman": 1741327500000})");
    kuralSaatDilimi("UTC");
    // The time shows the order of the sources: the stored pick-up time is 0 and the row's is null,
    // so the row's "zaman" is used, 06:05 in UTC. The phone is stored as a number and becomes
    // text.
    const auto a = isletme_gecmis_ayrinti::alanlar(kayit, satir, gecmis::Gecikme{0, 6});
    QHash<QString, QString> h;
    for (const auto &[e, d] : a) h.insert(e, d);
    QCOMPARE(h.value(QStringLiteral("Müşteri")), QStringLiteral("Ayşe"));
    QCOMPARE(h.value(QStringLiteral("Telefon")), QStringLiteral("5321234567"));
    QCOMPARE(h.value(QStringLiteral("Adres")), QStringLiteral("Kadıköy"));
    QVERIFY(!h.contains(QStringLiteral("Ara toplam")));
    QCOMPARE(h.value(QStringLiteral("İndirim")), QStringLiteral("12,50 ₺"));
    // The total is shown even when it is zero, unlike the subtotal above, which is left out.
    QCOMPARE(h.value(QStringLiteral("Tutar")), QStringLiteral("0,00 ₺"));
    QCOMPARE(h.value(QStringLiteral("Kurye")), QStringLiteral("Ali · 5551"));
    QCOMPARE(h.value(QStringLiteral("Alınma")), QStringLiteral("07.03.2025 06:05"));
    QCOMPARE(h.value(QStringLiteral("Gecikme")), QStringLiteral("Kurye 6 dk"));
    QVERIFY(!isletme_gecmis_ayrinti::alanlar(kayit, satir, std::nullopt)
                 .contains({QStringLiteral("Gecikme"), QString()}));
    // The second column starts at exactly 640 pixels; at 1024 there are three.
    QCOMPARE(isletme_gecmis_ayrinti::sutunSayisi(639), 1);
    QCOMPARE(isletme_gecmis_ayrinti::sutunSayisi(640), 2);
    QCOMPARE(isletme_gecmis_ayrinti::sutunSayisi(1024), 3);
  }

  void donusPaketi() {
    // The prefix "DONUS-" takes 6 of the 60 characters allowed, so 54 of the 58 are kept. The end
    // of the old number is cut, not the prefix.
    const QString uzun(58, QChar(u'X'));
    const QString no = isletme_gecmis_ayrinti::donusAdisyonNo(uzun);
    QCOMPARE(no.size(), 60);
    QCOMPARE(no, QStringLiteral("DONUS-") + uzun.left(54));
    const Json p = isletme_gecmis_ayrinti::donusPaketi(j(R"({"adres": "Moda", "urunler": "1x Ceket"})"),
                                                       j(R"({"adisyonNo": "H7", "musteriAdi": "Can"})"));
    // The address and goods come from the first argument, the bill number and name from the
    // second. The phone is in neither and is sent as an empty text, and the total is 0, whatever
    // the old order cost.
    QCOMPARE(p, j(R"({"adisyonNo": "DONUS-H7", "musteriAdi": "Can", "telefon": "", "adres": "Moda",
                      "aciklama": "Hizmet dönüşü: alınan ürün müşteriye geri teslim edilecek",
                      "urunler": "1x Ceket", "genelToplam": 0, "platform": "Hizmet dönüşü", "odemeTuru": "Nakit"})"));
  }

  void paraVeSaat() {
    QCOMPARE(para::tlIki(1234.5), QStringLiteral("1.234,50 TL"));
    QCOMPARE(para::tlIki(-1234.5), QStringLiteral("-1.234,50 TL"));
    QCOMPARE(para::tlIki(0), QStringLiteral("0,00 TL"));
    kuralSaatDilimi("Europe/Istanbul");
    QCOMPARE(ZamanCizelgesi::_saat(0), QStringLiteral("01.01 02:00:00"));  // Istanbul was UTC+2 in 1970
    QCOMPARE(ZamanCizelgesi::_saat(1741356309000), QStringLiteral("07.03 17:05:09"));
    // The same instant is read again in another zone, three hours earlier. This holds only if the
    // zone is looked up at each call and not kept from the first.
    kuralSaatDilimi("UTC");
    QCOMPARE(ZamanCizelgesi::_saat(1741356309000), QStringLiteral("07.03 14:05:09"));
  }

  void siparisRakamlari() {
    using kurye_ozeti::detail::SiparisOzeti;
    // Halves go away from zero on both sides: 1234.5 becomes 1235 and -2.5 becomes -3. A missing
    // value counts as 0.
    QCOMPARE(para::tlTam(json::gercek(Json(1234.5))), QStringLiteral("1235 TL"));
    QCOMPARE(para::tlTam(json::gercek(Json(1234.4))), QStringLiteral("1234 TL"));
    QCOMPARE(para::tlTam(json::gercek(Json(-2.5))), QStringLiteral("-3 TL"));
    QCOMPARE(para::tlTam(json::gercek(Json())), QStringLiteral("0 TL"));
    QCOMPARE(
        SiparisOzeti::kaynakMetni(kuryeler_arka::siparis_ozeti::kaynaklar(j(R"({"site": 3, "telefon": 2})"))),
        QStringLiteral("3 site · 2 telefon"));
    QCOMPARE(SiparisOzeti::kaynakMetni(kuryeler_arka::siparis_ozeti::kaynaklar(j(R"({})"))), QString());
  }

  void hakedisToplami() {
    QList<Json> satirlar;
    satirlar
        << j(R"({"tel": "1", "sifat": "ana", "mesaiMs": 5400000, "paket": 3, "tutar": "100.5", "kazanc": 200})")
        << j(R"({"tel": "1", "sifat": "aracidan", "mesaiMs": "1800000", "paket": 2, "tutar": 50, "kazanc": 999})")
        << j(R"({"tel": "2", "sifat": "ana", "mesaiMs": 20000})");
    // The times add up to 7,220,000 ms, which is 2 hours and 20 seconds, so the minutes read 0.
    // Amounts and times given as text are added too: 100.5 + 50. The 999 of the agency's courier
    // stays out of the earnings. Phone 1 counts twice, once for each of its kinds, which makes 3
    // couriers.
    QCOMPARE(
        hakedis_gecmisi::toplamMetni(satirlar),
        QStringLiteral(
            "3 kurye · 2 sa 0 dk mesai · 5 paket · paket tutarı 150,50 ₺ · ana kurye hakedişi 200,00 ₺"));
    QCOMPARE(hakedis_gecmisi::hakedisMetni(satirlar[1]), QStringLiteral("aracıda"));
    // A courier of the business's own without an earnings value is told apart from one who earned
    // nothing: the cell says that no arrangement exists.
    QCOMPARE(hakedis_gecmisi::hakedisMetni(satirlar[2]), QStringLiteral("düzen yok"));
    QCOMPARE(hakedis_gecmisi::sifatMetni(j(R"({"sifat": "x", "kaynakKurumKodu": "K"})"), {{"K", "Hız"}}),
             QStringLiteral("Aracı · Hız"));
  }
};

QTEST_MAIN(TstGecmisKurallari)
#include "tst_gecmis_kurallari.moc"
