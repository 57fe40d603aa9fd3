// The rental page's rules without a backend: the calendar's cells and
// window, the time text under two time zones, the quote and card texts, the
// extras sent, the car's regions and their path reader, the charge amounts
// and the contract's rows; the car diagram and the signature pad rendered.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QtTest>
#include <ctime>

#include "json_degeri.h"
#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/kiralama_sozlesme.h"
#include "kiralama/kiralama_takvimi.h"
#include "kiralama/tutanak_formu.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "zemvar/para.h"

using namespace destek;
using namespace stok_kiralama;

namespace {

// The process's time zone for one test; the old one back afterwards.
class SaatDilimi {
 public:
  // Both members take the old state before the body changes TZ. An object must be created before
  // any local time is built or read, as those conversions follow the zone in force at that moment.
  explicit SaatDilimi(const char *tz) : eski_(qgetenv("TZ")), vardi_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    // Makes the C library read TZ again; without it local time could still be worked out with the
    // former zone.
    tzset();
  }
  // qgetenv gives an empty array for an unset variable as well as for an empty one, so vardi_
  // decides between putting the value back and removing the variable.
  ~SaatDilimi() {
    if (vardi_)
      qputenv("TZ", eski_);
    else
      qunsetenv("TZ");
    // The restored zone also has to be read again, or the next test could still run in this one's
    // zone.
    tzset();
  }

 private:
  QByteArray eski_;
  bool vardi_;
};

// Milliseconds since the epoch for a local year, month, day, hour and minute. The result depends
// on the current TZ: 5 March 2026 09:05 is 06:05 UTC in Istanbul but 08:05 UTC in Berlin.
qint64 yerel(int y, int a, int g, int s = 0, int d = 0) {
  return QDateTime(QDate(y, a, g), QTime(s, d), Qt::LocalTime).toMSecsSinceEpoch();
}

}  // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows. The rows are fetched by column name and type, so a column and its QFETCH
// must change together.
class TstKiralamaKurallari : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void hucre_data() {
    QTest::addColumn<QString>("tz");
    QTest::addColumn<int>("gun");  // day of March 2026 asked for
    // Index of the expected rental in the list that hucre() builds, or -1 for a free day.
    QTest::addColumn<int>("beklenen");
    // Whether the cell is to carry the customer's name.
    QTest::addColumn<bool>("ad");
    // Rentals: 0 ends at 00:00 of the 10th, 1 starts at the end of the 12th
    // (00:00 of the 13th), 2 and 3 both touch the 15th, 4 began before the window.
    for (const char *tz : {"Europe/Istanbul", "Europe/Berlin"}) {
      const QString z = QString::fromLatin1(tz);
      // The end is exclusive: a rental that ends exactly at midnight leaves the 10th free, while
      // the 9th still belongs to it.
      QTest::addRow("%s: biten gun 00:00", tz) << z << 10 << -1 << false;
      QTest::addRow("%s: son tam gun", tz) << z << 9 << 0 << false;
      QTest::addRow("%s: gun sonunda baslayan", tz) << z << 12 << -1 << false;
      QTest::addRow("%s: baslangic gunu", tz) << z << 13 << 1 << true;
      // Rental 2 runs from 08:00 to 12:00 and rental 3 from 14:00; the cell has room for one, and
      // the one listed first is expected.
      QTest::addRow("%s: ayni gunde iki", tz) << z << 15 << 2 << true;
      // The rental is found, but its name stays off because it started on 27 February, not on this
      // day.
      QTest::addRow("%s: pencereden once baslamis", tz) << z << 1 << 4 << false;
      // Summer time starts in Berlin on 29 March 2026: a 23-hour day.
      QTest::addRow("%s: saat degisimi", tz) << z << 29 << 5 << true;
    }
  }
  void hucre() {
    QFETCH(QString, tz);
    QFETCH(int, gun);
    QFETCH(int, beklenen);
    QFETCH(bool, ad);
    // Must come before the first yerel() call below, since the rentals' instants are computed in
    // this zone.
    SaatDilimi d(tz.toLatin1().constData());
    Json k = Json::array();
    // Appends one rental. The order of the calls fixes the indices that the rows expect, so a new
    // rental belongs at the end.
    auto ekle = [&](qint64 bas, qint64 bit, const char *musteri) {
      k.push_back(Json{{"bas", bas}, {"bit", bit}, {"musteri", musteri}, {"durum", "rezerve"}});
    };
    ekle(yerel(2026, 3, 8, 10), yerel(2026, 3, 10), "A");
    ekle(yerel(2026, 3, 13), yerel(2026, 3, 14, 9), "B");
    ekle(yerel(2026, 3, 15, 8), yerel(2026, 3, 15, 12), "C");
    ekle(yerel(2026, 3, 15, 14), yerel(2026, 3, 16), "D");
    // Its "bas" and "bit" as texts: read as numbers.
    k.push_back(Json{{"bas", std::to_string(yerel(2026, 2, 27, 9))},
                     {"bit", std::to_string(yerel(2026, 3, 2, 9))},
                     {"musteri", "E"},
                     {"durum", "teslim"}});
    ekle(yerel(2026, 3, 29, 1), yerel(2026, 3, 29, 23, 30), "F");
    // The rule is first checked on its own, with the day given as its local midnight; the widget
    // below must then reach the same answer.
    QCOMPARE(hucreKiralamasi(kiralama_arka::takvimKiralamalari(k), gunBasi(QDate(2026, 3, gun))), beklenen);
    // The painted calendar: the day in its window, the name only on the start day.
    const QDate bas = gun == 1 ? QDate(2026, 3, 1) : QDate(2026, 3, gun).addDays(-2);
    KiralamaTakvimi t;
    // A single car, hence row 0 in the cell lookups below.
    Json araclar = Json::array({Json{{"id", 5}, {"plaka", "34 ABC 12"}, {"kiralamalar", k}}});
    t.ayarla(kiralama_arka::takvimAraclari(araclar), bas);
    // The column is the number of days from the window's first day, counted on dates and so not
    // affected by the 23-hour day.
    const Hucre &h = t.hucre(0, int(bas.daysTo(QDate(2026, 3, gun))));
    QCOMPARE(h.kiralama, beklenen);
    QCOMPARE(h.adGoster, ad);
    if (beklenen >= 0) {
      // The expected text is built from the raw JSON, so the index found in the parsed list must
      // still point at the same entry here. For rental 4 the two times are texts.
      const Json &r = k[size_t(beklenen)];
      const QString ipucu = QString::fromStdString(r["musteri"]) + " · " +
                            stok_ortak::gunSaat(stok_ortak::sN(r["bas"])) + " – " +
                            stok_ortak::gunSaat(stok_ortak::sN(r["bit"]));
      QCOMPARE(h.ipucu(), ipucu);
      // The tooltip shown over the cell is made on hover from the same cell.
      t.resize(KiralamaTakvimi::enAzGenislik, t.sizeHint().height());
      // Asked for after the resize, so that the point belongs to the size the event will meet.
      const QPoint yer = t.hucreMerkezi(0, int(bas.daysTo(QDate(2026, 3, gun))));
      QHelpEvent olay(QEvent::ToolTip, yer, t.mapToGlobal(yer));
      // sendEvent delivers at once, without the event loop, so the tooltip can be read on the next
      // line.
      QApplication::sendEvent(&t, &olay);
      QCOMPARE(QToolTip::text(), ipucu);
      // The tooltip is shared by the whole application; it is dismissed so that it does not carry
      // over into the next row.
      QToolTip::hideText();
    } else {
      // A free day has no tooltip text.
      QVERIFY(h.ipucu().isEmpty());
    }
  }

  void pencere_data() {
    QTest::addColumn<QDate>("bas");
    // Days by which the window's start is moved; negative goes back.
    QTest::addColumn<int>("kaydir");
    QTest::addColumn<QString>("aralik");
    // The range names the first and the last day, both included: 25 January plus 7 is 1 February,
    // and 13 days later is 14 February.
    QTest::newRow("ay sonu ileri") << QDate(2026, 1, 25) << 7 << "01.02.2026 – 14.02.2026";
    QTest::newRow("yil sonu ileri") << QDate(2026, 12, 28) << 7 << "04.01.2027 – 17.01.2027";
    QTest::newRow("ay basi geri") << QDate(2026, 3, 3) << -7 << "24.02.2026 – 09.03.2026";
    // 20 February plus 13 days is 5 March because 2026 has no 29 February; in a leap year it would
    // be 4 March.
    QTest::newRow("subat 29 yok") << QDate(2026, 2, 20) << 0 << "20.02.2026 – 05.03.2026";
  }
  void pencere() {
    QFETCH(QDate, bas);
    QFETCH(int, kaydir);
    QFETCH(QString, aralik);
    QCOMPARE(aralikMetni(bas.addDays(kaydir)), aralik);
    // The namespace is needed because this slot has the same name and would hide the function. The
    // same holds for iso, kiralamaSatiri and svgYolu below.
    QCOMPARE(stok_kiralama::pencere(bas).size(), 14);
    // 2 March 2026 is a Monday and 8 March a Sunday, so both ends of the week are tried and a name
    // table shifted by one would fail.
    QCOMPARE(kisaGunAdi(QDate(2026, 3, 2)), QStringLiteral("Pzt"));
    QCOMPARE(kisaGunAdi(QDate(2026, 3, 8)), QStringLiteral("Paz"));
  }

  void iso_data() {
    QTest::addColumn<QString>("tz");
    // Only the date and the clock time of this value count. It is made before the row's zone is
    // set, so iso() builds it anew.
    QTest::addColumn<QDateTime>("zaman");
    QTest::addColumn<QString>("metin");
    QTest::newRow("istanbul 10:00") << "Europe/Istanbul" << QDateTime(QDate(2026, 3, 5), QTime(10, 0))
                                    << "2026-03-05T07:00:00.000Z";
    QTest::newRow("berlin kis") << "Europe/Berlin" << QDateTime(QDate(2026, 3, 5), QTime(10, 0))
                                << "2026-03-05T09:00:00.000Z";
    // Berlin is two hours ahead of UTC in July, so half past midnight on the 5th becomes 22:30 on
    // the 4th. The milliseconds keep three digits: 7 becomes 007.
    QTest::newRow("berlin yaz") << "Europe/Berlin" << QDateTime(QDate(2026, 7, 5), QTime(0, 30, 15, 7))
                                << "2026-07-04T22:30:15.007Z";
    // Three hours back from 01:00 on 1 January changes the day, the month and the year.
    QTest::newRow("istanbul gece yarisi")
        << "Europe/Istanbul" << QDateTime(QDate(2026, 1, 1), QTime(1, 0)) << "2025-12-31T22:00:00.000Z";
  }
  void iso() {
    QFETCH(QString, tz);
    QFETCH(QDateTime, zaman);
    QFETCH(QString, metin);
    SaatDilimi d(tz.toLatin1().constData());
    // Rebuilt from its parts under the zone set above, so that the same clock time is read as
    // local time in the row's zone.
    const QDateTime yerelZaman(zaman.date(), zaman.time(), Qt::LocalTime);
    QCOMPARE(stok_kiralama::iso(yerelZaman), metin);
  }

  void teklif_data() {
    QTest::addColumn<QString>("teklif");
    QTest::addColumn<QString>("metin");
    // An error outranks a clash, and a clash outranks the price line: with both present only the
    // error is shown, and in the next row the day count is dropped.
    QTest::newRow("hata once") << R"({"hata": "Tarih hatalı", "cakisma": "Dolu"})"
                               << "Tarih hatalı";
    QTest::newRow("cakisma") << R"({"cakisma": "Bu araç o tarihte kirada", "gun": 2})"
                             << "Bu araç o tarihte kirada";
    QTest::newRow("fiyat yok") << R"({"fiyatYok": true, "gun": 3})"
                               << "3 gün · bu aracın fiyatı yok; fiyatı aşağıya yazın.";
    // The deposit comes as text and is still formatted as an amount. Thousands take a dot and
    // decimals a comma, with no padding zero: 4500.5 becomes 4.500,5.
    QTest::newRow("tam")
        << R"({"gun": 3, "fiyat": {"tutar": 4500.5, "aciklama": "3 × günlük"}, "depozito": "2000",
                             "kmLimit": 900})"
        << "3 gün · 4.500,5 TL (3 × günlük) · depozito 2.000 TL · 900 km dahil";
    // A deposit of 0 and a missing km limit leave their parts out instead of showing zeros.
    QTest::newRow("depozito ve sinir yok") << R"({"gun": 1, "fiyat": {"tutar": 1500}, "depozito": 0})"
                                           << "1 gün · 1.500 TL ()";
  }
  void teklif() {
    QFETCH(QString, teklif);
    QFETCH(QString, metin);
    // The JSON goes through the record reader first, so a failure here can come from the reading
    // as well as from the wording.
    QCOMPARE(teklifMetni(kiralama_arka::kiralamaTeklifi(Json::parse(teklif.toStdString()))), metin);
  }

  void kart_data() {
    QTest::addColumn<QString>("kiralama");
    QTest::addColumn<QString>("cikis");
    QTest::addColumn<QString>("donus");
    QTest::addColumn<QString>("rozet");
    // Fuel is counted in eighths, and the damaged regions are listed by their codes, not by their
    // labels.
    QTest::newRow("teslim hasarli") << R"({"durum": "teslim", "cikis": {"km": 12500.5, "yakit": 6,
                                           "hasar": [{"bolge": "on-sol"}, {"bolge": "arka"}]}})"
                                    << "Çıkış: 12.500,5 km · yakıt 6/8 · hasar: on-sol, arka"
                                    << ""
                                    << "Kirada";
    // With no handover record the starting reading counts as 0, so the distance equals the
    // reading: 830 - 0 = 830.
    QTest::newRow("cikissiz donus") << R"({"durum": "iade", "donus": {"km": 830, "yakit": 8}})"
                                    << ""
                                    << "Dönüş: 830 km (830 km yapıldı) · yakıt 8/8"
                                    << "İade edildi";
    // The return reading is a text and is still used as a number: 1450 - 1000 = 450. An empty
    // damage list leaves the damage part out.
    QTest::newRow("iki tutanak") << R"({"durum": "iade", "cikis": {"km": 1000, "yakit": 8, "hasar": []},
                                        "donus": {"km": "1450", "yakit": 5}})"
                                 << "Çıkış: 1.000 km · yakıt 8/8"
                                 << "Dönüş: 1.450 km (450 km yapıldı) · yakıt 5/8"
                                 << "İade edildi";
    // A state that is not known falls back to the cancelled badge.
    QTest::newRow("bilinmeyen durum") << R"({"durum": "taslak"})"
                                      << ""
                                      << ""
                                      << "İptal";
  }
  void kart() {
    QFETCH(QString, kiralama);
    QFETCH(QString, cikis);
    QFETCH(QString, donus);
    QFETCH(QString, rozet);
    const Json k = Json::parse(kiralama.toStdString());
    QCOMPARE(cikisSatiri(kiralama_arka::kiralamaKaydi(k)), cikis);
    QCOMPARE(donusSatiri(kiralama_arka::kiralamaKaydi(k)), donus);
    QCOMPARE(durumRozeti(QString::fromStdString(k["durum"])).metin, rozet);
  }

  void kiralamaSatiri_data() {
    // This column and the next hold JSON source, not plain text, so that a row can give null as
    // well as a string or a number.
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("depozito");
    QTest::addColumn<QString>("son");
    // The description "elle" is left out of the line, while a tariff's description is shown in
    // brackets, as in the next row.
    QTest::newRow("elle, depozitosuz") << R"("elle")"
                                       << "0"
                                       << " · 3 gün · 4.500 TL";
    QTest::newRow("tarife, depozitolu") << R"("haftalık")"
                                        << "2500"
                                        << " · 3 gün · 4.500 TL (haftalık) · depozito 2.500 TL";
    QTest::newRow("aciklamasiz") << "null"
                                 << "null"
                                 << " · 3 gün · 4.500 TL";
  }
  void kiralamaSatiri() {
    QFETCH(QString, aciklama);
    QFETCH(QString, depozito);
    QFETCH(QString, son);
    SaatDilimi d("Europe/Istanbul");
    Json k = Json{{"baslangic", yerel(2026, 3, 5, 9, 5)},
                  {"bitis", yerel(2026, 3, 8, 9, 5)},
                  {"gun", 3},
                  {"fiyat", 4500}};
    k["fiyatAciklama"] = Json::parse(aciklama.toStdString());
    k["depozito"] = Json::parse(depozito.toStdString());
    // The dates are the same for all rows; only the tail after them varies.
    QCOMPARE(stok_kiralama::kiralamaSatiri(kiralama_arka::kiralamaKaydi(k)),
             QStringLiteral("05.03 09:05 → 08.03 09:05") + son);
  }

  void ekstralar_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("giden");
    // The name is trimmed, and the decimal comma becomes a JSON number: "12,5" is sent as 12.5.
    QTest::newRow("virgullu") << " Bebek koltuğu "
                              << "12,5"
                              << R"([{"ad":"Bebek koltuğu","tutar":12.5}])";
    // From here on the rows are dropped whole: an extra needs a name that is not blank and an
    // amount above zero that reads as a number.
    QTest::newRow("sifir") << "Navigasyon"
                           << "0"
                           << "[]";
    QTest::newRow("bos tutar") << "Navigasyon"
                               << ""
                               << "[]";
    QTest::newRow("sayi degil") << "Navigasyon"
                                << "on"
                                << "[]";
    QTest::newRow("adsiz") << "  "
                           << "100"
                           << "[]";
    QTest::newRow("eksi") << "İndirim"
                          << "-5"
                          << "[]";
  }
  void ekstralar() {
    QFETCH(QString, ad);
    QFETCH(QString, tutar);
    QFETCH(QString, giden);
    QCOMPARE(yazi(kiralama_arka::ekstralar({{ad, tutar}})), giden);
  }

  void svgYolu_data() {
    QTest::addColumn<QString>("veri");
    QTest::addColumn<QRectF>("kutu");
    // The least number of path elements, counting the starting move and the closing line.
    QTest::addColumn<int>("oge");
    // From (11, 76), 14 to the right and 48 down reaches (25, 124). One move, three lines and the
    // closing line make 5 elements.
    QTest::newRow("kare") << "M11 76 h14 v48 h-14z" << QRectF(11, 76, 14, 48) << 5;
    // H, V and Q are skipped together with their numbers, so only h10 and v10 move the pen, from
    // (10, 10) to (20, 20). Reading H90 would widen the box.
    QTest::newRow("mutlak komutlar atlanir")
        << "M10 10 H90 h10 V50 v10 Q1 2 3 4 z" << QRectF(10, 10, 10, 10) << 4;
    // Numbers before the first command and the surplus 7 after the move are ignored; the pen still
    // starts at (0, 0).
    QTest::newRow("basibos sayilar") << "5 6 M0 0 7 h10 v10" << QRectF(0, 0, 10, 10) << 3;
    QTest::newRow("virgul ve eksi") << "M0,0 h-10 v-10" << QRectF(-10, -10, 10, 10) << 3;
  }
  void svgYolu() {
    QFETCH(QString, veri);
    QFETCH(QRectF, kutu);
    QFETCH(int, oge);
    const QPainterPath p = stok_kiralama::svgYolu(veri);
    QCOMPARE(p.boundingRect(), kutu);
    // Only a lower bound, so extra elements are allowed; the exact shape is held by the box above.
    QCOMPARE(p.elementCount() >= oge, true);
  }

  void bolgeler_data() {
    QTest::addColumn<QPointF>("nokta");
    QTest::addColumn<QString>("bolge");
    // Taps in the 112 × 224 drawing.
    QTest::newRow("on") << QPointF(56, 20) << "on";
    QTest::newRow("tavan") << QPointF(56, 100) << "tavan";
    QTest::newRow("sol yan") << QPointF(20, 112) << "sol";
    QTest::newRow("arka sag") << QPointF(92, 160) << "arka-sag";
    QTest::newRow("arka") << QPointF(56, 200) << "arka";
    // A tap outside the regions gives an empty text, not the nearest region.
    QTest::newRow("disarida") << QPointF(2, 2) << "";
  }
  void bolgeler() {
    QFETCH(QPointF, nokta);
    QFETCH(QString, bolge);
    QCOMPARE(bolgeAt(nokta), bolge);
    QCOMPARE(bolgeYollari().size(), 9);
    QCOMPARE(bolgeEtiketi(QStringLiteral("on-sag")), QStringLiteral("Ön sağ"));
    // An unknown code comes back unchanged as its own label.
    QCOMPARE(bolgeEtiketi(QStringLiteral("kapi")), QStringLiteral("kapi"));
  }

  void semaCizimi() {
    // Marked at return: "sol" was there at handover (yellow), "on" is new (red).
    AracSemasi s;
    // The first list is what is marked now, the second what was marked at handover, and the flag
    // says this is the return. "arka" is only in the second list, so it must keep the background
    // colour.
    s.ayarla({QStringLiteral("sol"), QStringLiteral("on")}, {QStringLiteral("sol"), QStringLiteral("arka")},
             true);
    QImage r(s.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; they are cleared so that the checks read only what the
    // widget painted.
    r.fill(Qt::transparent);
    s.render(&r);
    // The points read here are those used as taps in bolgeler, so painting and hit testing must
    // share one scale, one pixel to one drawing unit.
    QCOMPARE(r.pixelColor(20, 112), tema::renk(tema::Rol::uyariVurgu));
    QCOMPARE(r.pixelColor(56, 20), tema::renk(tema::Rol::hata));
    QCOMPARE(r.pixelColor(56, 100), tema::renk(tema::Rol::zemin));
    QCOMPARE(r.pixelColor(56, 200), tema::renk(tema::Rol::zemin));
    // At handover every marked region is red.
    s.ayarla({QStringLiteral("sol")}, {QStringLiteral("sol")}, false);
    // Wipes the first picture, so that a colour left from it cannot pass for the new one.
    r.fill(Qt::transparent);
    s.render(&r);
    // "sol" is in both lists again, yet it is red: without the return flag the handover list has
    // no effect on the colour.
    QCOMPARE(r.pixelColor(20, 112), tema::renk(tema::Rol::hata));
  }

  void tutarlar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("tutar");  // -1: no amount
    // Blanks around the number are dropped, and the comma is the decimal sign.
    QTest::newRow("virgul") << " 250,75 " << 250.75;
    QTest::newRow("tam") << "300" << 300.0;
    // A dot for thousands is refused instead of guessed at, so this does not become 1250.5.
    QTest::newRow("binlik ve virgul") << "1.250,5" << -1.0;
    QTest::newRow("bos") << "" << -1.0;
    QTest::newRow("yazi") << "yüz" << -1.0;
  }
  void tutarlar() {
    QFETCH(QString, metin);
    QFETCH(double, tutar);
    const auto t = tutarOku(metin);
    // An empty result is turned into -1 to match the column, so -1 cannot stand for a real amount
    // in the rows.
    QCOMPARE(t.value_or(-1), tutar);
  }

  void sozlesme_data() {
    QTest::addColumn<QString>("kiralama");
    QTest::addColumn<QStringList>("icerir");
    QTest::addColumn<QStringList>("icermez");
    // Names are escaped wherever they appear, so the raw form must be absent from the whole page.
    // With no handover, return or km limit in the record those parts are missing altogether, while
    // missing identity and licence details show a dash.
    QTest::newRow("kacis")
        << QString::fromStdString(Json{
               {"id", 7},
               {"firmaAdi", "A&B <\"x\">"},
               {"musteriAd", "A&B <\"x\">"},
               {"toplam", 1500}}.dump())
        << QStringList{"<td class=\"a\">Kiracı</td><td>A&amp;B &lt;&quot;x&quot;&gt;</td>",
                       "<p>A&amp;B &lt;&quot;x&quot;&gt;</p><div class=\"bos\">",
                       "<td class=\"a\">Toplam</td><td><b>1.500 TL</b></td>",
                       "<td class=\"a\">TC / pasaport</td><td>—</td>",
                       "<td class=\"a\">Ehliyet</td><td>—</td>",
                       "<li>Dönüşte eksik yakıt, km sınırı aşımı ve gecikme ücreti ayrıca tahsil "
                       "edilir.</li>"}
        << QStringList{"<\"x\">", "Çıkış", "Dönüş tutanağı", "<img", "Km sınırı"};
    // The entry 5 in the damage list is not an object and is skipped. A note goes in brackets
    // after its region, and "arka", which has none, gets no brackets. The description "elle" stays
    // off the contract too.
    QTest::newRow("hasar notlari")
        << R"({"cikis": {"km": 12500, "yakit": 6, "hasar": [{"bolge": "on-sol",
                                          "not": "çizik"}, {"bolge": "arka"}, 5]},
                                          "kmLimit": 900, "fazlaKm": 4.5, "yakitKademe": 150,
                                          "fiyat": 3000, "gun": 2, "fiyatAciklama": "elle",
                                          "ehliyetNo": "B123", "ehliyetSinif": "B", "ehliyetTarih": "2015-06-01"})"
        << QStringList{"12.500 km · yakıt 6/8 · mevcut hasar: on-sol (çizik), arka",
                       "900 km; aşan her km 4,5 TL", "<td>2 gün · 3.000 TL</td>",
                       "<td>B123 · B · veriliş 01.06.2015</td>",
                       "Dönüşte eksik yakıt her 1/8 için 150 TL, km"}
        << QStringList{"(elle)"};
    // The contract takes only real numbers: the limit "900" drops its row and the price "1000"
    // becomes a dash. An unreadable licence date is left out with its label, but the class stays.
    QTest::newRow("sinir metin, tarih bozuk")
        << R"({"kmLimit": "900", "ehliyetSinif": "B", "ehliyetTarih": "x",
                                                     "fiyatAciklama": "3 × günlük", "fiyat": "1000",
                                                     "cikis": {"km": 10, "yakit": 8, "hasar": []}})"
        << QStringList{"<td>B</td>", " gün · — (3 × günlük)", "10 km · yakıt 8/8 · hasar yok"}
        << QStringList{"Km sınırı", "veriliş"};
  }
  void sozlesme() {
    QFETCH(QString, kiralama);
    QFETCH(QStringList, icerir);
    QFETCH(QStringList, icermez);
    const QString h = stok_kiralama_sozlesme::sozlesmeHtml(
        kiralama_arka::sozlesmeKaydi(Json::parse(kiralama.toStdString())), std::nullopt);
    // The fragment itself is the failure message, so the log tells which one was not found.
    for (const QString &s : icerir) QVERIFY2(h.contains(s), qPrintable(s));
    for (const QString &s : icermez) QVERIFY2(!h.contains(s), qPrintable(s));
    QVERIFY(h.startsWith(QStringLiteral("<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\">")));
    QVERIFY(h.contains(QStringLiteral("@media print{.s{padding:0}}")));
    // The sheet's greys come from the theme's roles.
    QVERIFY(h.contains(QStringLiteral("header{border-bottom:1px solid ") + tema::css(tema::Rol::kenar) +
                       QLatin1Char(';')));
    // The semicolon is part of the text looked for, so nothing may be left between the colour and
    // the end of the rule.
    QVERIFY(h.contains(QStringLiteral("td{border:1px solid ") + tema::css(tema::Rol::kenarKoyu) +
                       QLatin1Char(';')));
    QVERIFY(h.contains(QStringLiteral(".c{border-top:1px solid ") + tema::css(tema::Rol::metinSonuk) +
                       QLatin1Char(';')));
    // No placeholder may survive in the styles; the search for "@kenar" also catches longer names
    // that begin with it.
    QVERIFY(!h.contains(QStringLiteral("@kenar")) && !h.contains(QStringLiteral("@metinSonuk")));
  }

  void sozlesmeZamani_data() {
    QTest::addColumn<QString>("tz");
    QTest::newRow("istanbul") << "Europe/Istanbul";
    QTest::newRow("berlin") << "Europe/Berlin";
  }
  void sozlesmeZamani() {
    QFETCH(QString, tz);
    SaatDilimi d(tz.toLatin1().constData());
    // The instant is made and printed in the same zone, so both rows expect the same text. The day
    // has no leading zero, but the hour has.
    QCOMPARE(stok_kiralama_sozlesme::zaman(kiralama_arka::an(Json(yerel(2026, 3, 5, 9, 5)))),
             QStringLiteral("5 Mart 2026 09:05"));
    QCOMPARE(stok_kiralama_sozlesme::zaman(kiralama_arka::an(Json(yerel(2026, 8, 15, 23, 59)))),
             QStringLiteral("15 Ağustos 2026 23:59"));
    // This text is 5 March 2026 09:05 in Istanbul as milliseconds, but here an instant must be a
    // JSON number, so a dash is shown. The calendar, in contrast, accepts such texts.
    QCOMPARE(stok_kiralama_sozlesme::zaman(kiralama_arka::an(Json("1772690700000"))), QStringLiteral("—"));
    // Amounts follow the same rule: "100" as text counts as no amount, while the number 1234.5 is
    // formatted.
    QCOMPARE(para::varsa(json::gercekMi(Json("100")), para::tlYazi), QStringLiteral("—"));
    QCOMPARE(para::varsa(json::gercekMi(Json(1234.5)), para::tlYazi), QStringLiteral("1.234,5 TL"));
  }
};

// Supplies main() with the application object that the widgets and tooltips need. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstKiralamaKurallari)
#include "tst_kiralama_kurallari.moc"
