// The assistant's pages on the demo as a working business: the chat kept,
// a suggestion's decision, the activity log read by channel, day and page,
// the automatic mode's switches and undo, and a WhatsApp conversation held,
// written to and handed back. What a write keeps is what the next read
// gives; a write the backend would refuse changes nothing.
#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include "demo_sunucusu.h"

// Runs the assistant's procedures against the demo scenario and checks each write by reading it
// back. Most tests take the state first, make one call, then compare the next read with what that
// call should leave; for a refused call the state has to equal the earlier one. Calls name their
// business in f, except the decision on a suggestion, which takes it from the signed-in user's
// token. The demo is laid again before each test function and data row, so a decision, a switch or
// a conversation taken over in one never reaches another.
class TstDemoAsistanKayitlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json kimlikli(const Json &liste, const char *alan, const Json &deger) {
    // Gives the first object whose field equals deger, or a JSON null when there is none. value()
    // throws on a null, so a caller that chains it relies on the record being there.
    for (const Json &k : liste)
      if (k.is_object() && k.value(alan, Json()) == deger) return k;
    return nullptr;
  }
  static QString mesaj(const HttpYaniti &y) { return json::metin(y.json().value("message", Json())); }
  Json durum() { return rpc(QStringLiteral("otomatik_durumum"), Json{{"f", "DEMO01"}}); }
  Json konusmalar() { return rpc(QStringLiteral("wa_konusmalar"), Json{{"f", "DEMO01"}}); }
  static constexpr const char *bekleyenTel = "905339998877";

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The chat written is the chat read back, for that business alone; more
  // than the 60 messages it keeps is refused.
  void sohbetKalir() {
    const Json mesajlar = Json::array({Json{{"rol", "kullanici"}, {"metin", "Bugün kaç paket çıktı?"}},
                                       Json{{"rol", "asistan"}, {"metin", "Bugün 14 paket çıktı."}}});
    QCOMPARE(cagir(QStringLiteral("yz_sohbet_yaz"), Json{{"f", "DEMO01"}, {"mesajlar", mesajlar}}).durum,
             204);
    QCOMPARE(rpc(QStringLiteral("yz_sohbetim"), Json{{"f", "DEMO01"}}), (Json{{"mesajlar", mesajlar}}));
    QCOMPARE(rpc(QStringLiteral("yz_sohbetim"), Json{{"f", "DEMO02"}}), (Json{{"mesajlar", Json::array()}}));
    Json cok = Json::array();
    // 61 is one more than the limit. The whole list is refused and not cut to 60, and the read
    // below still gives the two messages stored before.
    for (int i = 0; i < 61; ++i) cok.push_back(Json{{"rol", "kullanici"}, {"metin", "merhaba"}});
    const HttpYaniti y = cagir(QStringLiteral("yz_sohbet_yaz"), Json{{"f", "DEMO01"}, {"mesajlar", cok}});
    QCOMPARE(y.durum, 400);
    QVERIFY(mesaj(y).startsWith(QStringLiteral("YZ: ")));
    QCOMPARE(rpc(QStringLiteral("yz_sohbetim"), Json{{"f", "DEMO01"}}), (Json{{"mesajlar", mesajlar}}));
  }

  // A decision settles the suggestion for the signed-in user's business: it
  // leaves the pending list. A second answer, a decision of another kind, an
  // unknown suggestion or another business's user is refused.
  void oneriKarari_data() {
    QTest::addColumn<QByteArray>("email");
    QTest::addColumn<QByteArray>("sifre");
    QTest::addColumn<int>("oneri");
    QTest::addColumn<QByteArray>("karar");
    QTest::addColumn<QString>("hata");
    QTest::newRow("red") << QByteArray("demo@velnora.test") << QByteArray("demo1234") << 104
                         << QByteArray("reddedildi") << QString();
    QTest::newRow("onay") << QByteArray("demo@velnora.test") << QByteArray("demo1234") << 104
                          << QByteArray("onaylandi") << QString();
    QTest::newRow("bilinmeyen karar") << QByteArray("demo@velnora.test") << QByteArray("demo1234") << 104
                                      << QByteArray("belki") << QStringLiteral("YZ: Karar");
    // An unknown suggestion and one of another business give the same message, so the answer does
    // not tell the other user that 104 exists.
    QTest::newRow("bilinmeyen oneri") << QByteArray("demo@velnora.test") << QByteArray("demo1234") << 999
                                      << QByteArray("onaylandi") << QStringLiteral("YZ: Öneri bulunamadı.");
    QTest::newRow("baska isletme") << QByteArray("market@velnora.test") << QByteArray("market1234") << 104
                                   << QByteArray("onaylandi") << QStringLiteral("YZ: Öneri bulunamadı.");
  }
  void oneriKarari() {
    QFETCH(QByteArray, email);
    QFETCH(QByteArray, sifre);
    QFETCH(int, oneri);
    QFETCH(QByteArray, karar);
    QFETCH(QString, hata);
    const auto bekleyenler = [this] {
      // Reads the pending ids from the table and not through the decision procedure, so the check
      // does not rest on that procedure's own answer. A set is enough, as the order of the rows
      // does not matter.
      const HttpYaniti t =
          sunucu->iste("GET", QStringLiteral("/rest/v1/yz_oneriler?select=id&durum=eq.bekliyor"));
      QSet<int> s;
      for (const Json &r : t.json()) s << r.value("id", 0);
      return s;
    };
    const QSet<int> once = bekleyenler();
    // The rows need 104 to be pending at the start; without this check a changed demo would look
    // like a fault in the decision.
    QVERIFY(once.contains(104));
    const QByteArray j = jeton(email.constData(), sifre.constData());
    QVERIFY(!j.isEmpty());
    // No business is named in the arguments. The token alone decides it, which is why the market
    // user fails with the same arguments that work for the restaurant's.
    const Json arg{{"oneri", oneri}, {"karar", karar.toStdString()}};
    const HttpYaniti y = sunucu->rpc(QStringLiteral("yz_oneri_karari"), arg, j);
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(mesaj(y).startsWith(hata), mesaj(y).toUtf8().constData());
      QCOMPARE(bekleyenler(), once);
      return;
    }
    QVERIFY2(y.durum == 204, y.govde.constData());
    // Exactly 104 may leave the list: the set taken before, less that one id, must equal the set
    // read afterwards.
    QSet<int> sonra = once;
    sonra.remove(104);
    QCOMPARE(bekleyenler(), sonra);
    // The second answer repeats the first one word for word, so even the same decision again is
    // refused once the suggestion is settled.
    const HttpYaniti ikinci = sunucu->rpc(QStringLiteral("yz_oneri_karari"), arg, j);
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(mesaj(ikinci), QStringLiteral("YZ: Bu öneri zaten karara bağlandı."));
  }

  // The log answers what is asked: a channel, a day, the page before a
  // record; newest first.
  void gunlukSuzulur_data() {
    QTest::addColumn<QByteArray>("kanal");
    QTest::addColumn<bool>("gunuyle");
    QTest::addColumn<bool>("oncesi");
    QTest::newRow("hepsi") << QByteArray() << false << false;
    QTest::newRow("kanal") << QByteArray("telefon") << false << false;
    QTest::newRow("gun") << QByteArray() << true << false;
    QTest::newRow("sayfa") << QByteArray() << false << true;
    QTest::newRow("kanal ve gun") << QByteArray("whatsapp") << true << false;
  }
  void gunlukSuzulur() {
    QFETCH(QByteArray, kanal);
    QFETCH(bool, gunuyle);
    QFETCH(bool, oncesi);
    // The unfiltered log is the base from which the test works out each expected answer itself.
    // Null for kanal and gun means no filter.
    const Json hepsi = rpc(QStringLiteral("yz_gunluk_kayitlarim"),
                           Json{{"f", "DEMO01"}, {"kanal", nullptr}, {"gun", nullptr}});
    // At least five records are needed: the page row starts from the third newest, which leaves
    // two or more older ones to expect.
    QVERIFY(hepsi.size() > 4);
    // The day of the oldest record of the channel asked, as Turkey reads it.
    const auto gunu = [](const Json &k) {
      // The day is taken in Istanbul time, not UTC. At three hours ahead, a record of 22:30 UTC on
      // 1 March belongs to 2 March, so a filter by UTC days would pick other records.
      return QDateTime::fromMSecsSinceEpoch(k.value("zaman", qint64(0)), QTimeZone("Europe/Istanbul"))
          .date()
          .toString(Qt::ISODate);
    };
    Json kanalli = Json::array();
    for (const Json &k : hepsi)
      if (kanal.isEmpty() || k.value("kanal", "") == kanal.toStdString()) kanalli.push_back(k);
    QVERIFY(kanalli.size() >= 2);
    // The list is newest first, so back() is the oldest record, and its day has at least one
    // record to find.
    const QString gun = gunu(kanalli.back());
    // The page holds ids below this one and not the record itself. With ids 9, 8, 7, 6, 5 the
    // value is 7 and the page is 6, 5.
    const qint64 once = hepsi.at(2).value("id", qint64(0));
    Json arg{{"f", "DEMO01"},
             {"kanal", kanal.isEmpty() ? Json() : Json(kanal.toStdString())},
             {"gun", gunuyle ? Json(gun.toStdString()) : Json()}};
    if (oncesi) arg["once"] = once;
    Json beklenen = Json::array();
    for (const Json &k : kanalli)
      if ((!gunuyle || gunu(k) == gun) && (!oncesi || k.value("id", qint64(0)) < once)) beklenen.push_back(k);
    QVERIFY(!beklenen.empty());
    // Each filtered row must expect fewer records than the full log. If a filter happened to match
    // everything, a server that ignored it would pass.
    if (kanal.isEmpty() && !gunuyle && !oncesi)
      QCOMPARE(beklenen.size(), hepsi.size());
    else
      QVERIFY(beklenen.size() < hepsi.size());
    QCOMPARE(rpc(QStringLiteral("yz_gunluk_kayitlarim"), arg), beklenen);
    // Ids must fall strictly, which rules out duplicates as well as a wrong order.
    for (size_t i = 1; i < hepsi.size(); ++i) QVERIFY(hepsi[i - 1].value("id", 0) > hepsi[i].value("id", 0));
  }

  // Each switch of the automatic mode answers the state the next read
  // gives, with the change the card shows.
  void otomatikAyarlari_data() {
    QTest::addColumn<QByteArray>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QByteArray>("beklenen");
    // The three hours are not among the expected fields, because the state holds times and not a
    // count of hours; the test checks them by the distance between start and end.
    QTest::newRow("otomatige al") << QByteArray("otomatik_ayarla")
                                  << QByteArray(
                                         R"({"acik": true, "saat": 3, "talimat": "Paketleri sen ata"})")
                                  << QByteArray(R"({"acik": true, "talimat": "Paketleri sen ata"})");
    QTest::newRow("yari") << QByteArray("otomatik_seviye") << QByteArray(R"({"seviye": "yari"})")
                          << QByteArray(R"({"acik": true, "seviye": "yari"})");
    QTest::newRow("tam") << QByteArray("otomatik_seviye") << QByteArray(R"({"seviye": "tam"})")
                         << QByteArray(R"({"acik": true, "seviye": "tam"})");
    QTest::newRow("siklik") << QByteArray("otomatik_siklik") << QByteArray(R"({"siklik": "tasarruflu"})")
                            << QByteArray(R"({"siklik": "tasarruflu"})");
  }
  void otomatikAyarlari() {
    QFETCH(QByteArray, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QByteArray, beklenen);
    // The mode is off in the demo, so an acik of true afterwards can only come from the call.
    QCOMPARE(durum().value("acik", Json()), Json(false));
    Json arg = Json::parse(arguman.toStdString());
    arg["f"] = "DEMO01";
    const HttpYaniti y = cagir(QString::fromLatin1(yordam), arg);
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = durum();
    // For otomatik_seviye only the status and the state read afterwards are checked; the other two
    // must answer with that very state.
    if (yordam != "otomatik_seviye") QCOMPARE(y.json(), sonra);
    const Json alanlar = Json::parse(beklenen.toStdString());
    for (auto it = alanlar.begin(); it != alanlar.end(); ++it)
      QCOMPARE(sonra.value(it.key(), Json()), it.value());
    if (yordam == "otomatik_ayarla") {
      // Despite its name this is a length, end minus start. Three hours are 10,800,000 ms, and up
      // to five seconds of difference is allowed.
      const qint64 bitis = sonra.value("bitis", qint64(0)) - sonra.value("baslangic", qint64(0));
      QVERIFY2(qAbs(bitis - 3 * 3600000) < 5000, QByteArray::number(bitis).constData());
      // The newest operation stands last in islemler, so back() is the entry the switch has just
      // added.
      QCOMPARE(sonra.value("islemler", Json()).back().value("tur", Json()), Json("basladi"));
      // Stopped, the owner takes over.
      const HttpYaniti d = cagir(QStringLiteral("otomatik_ayarla"), Json{{"f", "DEMO01"}, {"acik", false}});
      QVERIFY2(d.durum == 200, d.govde.constData());
      QCOMPARE(durum().value("acik", Json()), Json(false));
      QCOMPARE(durum().value("islemler", Json()).back().value("tur", Json()), Json("bitti"));
    }
    // The level procedure can also switch the mode off: kapali is accepted as a level and leaves
    // acik false.
    if (yordam == "otomatik_seviye") {
      QCOMPARE(cagir(QStringLiteral("otomatik_seviye"), Json{{"f", "DEMO01"}, {"seviye", "kapali"}}).durum,
               200);
      QCOMPARE(durum().value("acik", Json()), Json(false));
    }
    // Another business's automatic mode is its own.
    QCOMPARE(rpc(QStringLiteral("otomatik_durumum"), Json{{"f", "DEMO02"}}).value("acik", Json()),
             Json(false));
    // Still normal in the row that sets DEMO01 to tasarruflu, so the frequency is kept for each
    // business.
    QCOMPARE(rpc(QStringLiteral("otomatik_durumum"), Json{{"f", "DEMO02"}}).value("siklik", Json()),
             Json("normal"));
  }

  void otomatikHatalari_data() {
    QTest::addColumn<QByteArray>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("hata");
    QTest::newRow("sifir saat") << QByteArray("otomatik_ayarla") << QByteArray(R"({"acik": true, "saat": 0})")
                                << QStringLiteral("YZ: Süre en az bir saat olmalı.");
    QTest::newRow("bilinmeyen seviye")
        << QByteArray("otomatik_seviye") << QByteArray(R"({"seviye": "yarim"})")
        << QStringLiteral("YZ: Seviye kapali, yari ya da tam olmalı.");
    QTest::newRow("bilinmeyen siklik") << QByteArray("otomatik_siklik") << QByteArray(R"({"siklik": "sik"})")
                                       << QStringLiteral("YZ: Sıklık yoğun, normal ya da tasarruflu olmalı.");
    QTest::newRow("bilinmeyen islem") << QByteArray("otomatik_geri_al") << QByteArray(R"({"islem": 999})")
                                      << QStringLiteral("YZ: İşlem bulunamadı.");
    // Operation 3 exists but cannot be undone, and 999 does not exist. The two cases have
    // different messages, so the lookup comes before the check for undoing.
    QTest::newRow("geri alinamayan") << QByteArray("otomatik_geri_al") << QByteArray(R"({"islem": 3})")
                                     << QStringLiteral("YZ: Bu işlem geri alınamaz.");
  }
  void otomatikHatalari() {
    QFETCH(QByteArray, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QString, hata);
    // The whole state is kept and compared after the refusal, so an operation entry added by a
    // failed call would be noticed too.
    const Json once = durum();
    Json arg = Json::parse(arguman.toStdString());
    arg["f"] = "DEMO01";
    const HttpYaniti y = cagir(QString::fromLatin1(yordam), arg);
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), hata);
    QCOMPARE(durum(), once);
  }

  // An operation undone is marked so, and cannot be undone twice.
  void geriAlinir() {
    // Takes the first operation that can be undone instead of a fixed id, so the test goes on
    // working when the demo's list changes.
    const Json islem = kimlikli(durum().value("islemler", Json()), "geriAlinabilir", Json(true));
    QVERIFY(islem.is_object());
    const Json arg{{"f", "DEMO01"}, {"islem", islem.value("id", Json())}};
    const HttpYaniti y = cagir(QStringLiteral("otomatik_geri_al"), arg);
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(y.json(), durum());
    const Json sonra = kimlikli(durum().value("islemler", Json()), "id", islem.value("id", Json()));
    // A missing field and a null one both read as null here, so the mark has to be present and
    // filled. The operation stays in the list and is not removed by the undo.
    QVERIFY(!sonra.value("geriAlindi", Json()).is_null());
    QCOMPARE(sonra.value("geriAlinabilir", Json()), Json(false));
    const HttpYaniti ikinci = cagir(QStringLiteral("otomatik_geri_al"), arg);
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(mesaj(ikinci), QStringLiteral("YZ: Bu işlem zaten geri alındı."));
  }

  // A conversation opened is the owner's; what he writes is in it; handed
  // back, the answers held meanwhile are sent ("devam") or cancelled
  // ("iptal"), and the list counts none waiting.
  void whatsappDevralinir_data() {
    // The decision changes only the fate of the held answer, gonderildi or iptal. What the list
    // shows afterwards is the same for both rows.
    QTest::addColumn<QByteArray>("karar");
    QTest::addColumn<QByteArray>("tutulanDurumu");
    QTest::newRow("devam") << QByteArray("devam") << QByteArray("gonderildi");
    QTest::newRow("iptal") << QByteArray("iptal") << QByteArray("iptal");
  }
  void whatsappDevralinir() {
    QFETCH(QByteArray, karar);
    QFETCH(QByteArray, tutulanDurumu);
    const Json satir = kimlikli(konusmalar(), "telefon", Json(bekleyenTel));
    QCOMPARE(satir.value("bekleyen", Json()), Json(2));
    QCOMPARE(satir.value("devralmada", Json()), Json(false));
    const Json tel{{"f", "DEMO01"}, {"tel", bekleyenTel}};
    // Reading the conversation is what takes it over: devralmada was false above and is true in
    // the next list, with no other call between.
    const Json mesajlar = rpc(QStringLiteral("wa_konusma"), tel);
    QCOMPARE(mesajlar.size(), std::size_t(5));
    QCOMPARE(kimlikli(konusmalar(), "telefon", Json(bekleyenTel)).value("devralmada", Json()), Json(true));
    Json yaz = tel;
    yaz["metin"] = "Salatalarımızı önerebilirim.";
    QCOMPARE(cagir(QStringLiteral("wa_patron_yaz"), yaz).durum, 204);
    // Messages run from oldest to newest, so the owner's text is the last one. It is marked as
    // outgoing, with patron as its source to tell it from the assistant's yz.
    const Json son = rpc(QStringLiteral("wa_konusma"), tel).back();
    QCOMPARE(son.value("metin", Json()), Json("Salatalarımızı önerebilirim."));
    QCOMPARE(son.value("kaynak", Json()), Json("patron"));
    QCOMPARE(son.value("yon", Json()), Json("giden"));
    Json birak = tel;
    birak["karar"] = karar.toStdString();
    QCOMPARE(cagir(QStringLiteral("wa_birak"), birak).durum, 204);
    const Json sonra = kimlikli(konusmalar(), "telefon", Json(bekleyenTel));
    QCOMPARE(sonra.value("devralmada", Json()), Json(false));
    QCOMPARE(sonra.value("bekleyen", Json()), Json(0));
    // The owner's message stays the last text for both decisions: sending the held answer with
    // devam does not put it in front.
    QCOMPARE(sonra.value("sonMetin", Json()), Json("Salatalarımızı önerebilirim."));
    // Handed back twice is refused; the asked list knows the answers' fate.
    QCOMPARE(cagir(QStringLiteral("wa_birak"), birak).durum, 400);
    // The second wa_birak had to come before this read, since opening the conversation with
    // wa_konusma would take it over again and the call would no longer be refused.
    int tutulan = 0;
    for (const Json &m : rpc(QStringLiteral("wa_konusma"), tel))
      if (m.value("kaynak", Json()) == Json("yz") &&
          m.value("metin", Json()).get<std::string>().find("Glutensiz pizzamız") != std::string::npos) {
        QCOMPARE(m.value("durum", Json()), Json(tutulanDurumu.toStdString()));
        ++tutulan;
      }
    // The status is compared only inside the loop, so without this count the test would pass even
    // if the held answer were missing.
    QCOMPARE(tutulan, 1);
  }

  void whatsappHatalari_data() {
    QTest::addColumn<QByteArray>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("hata");
    QTest::newRow("bos mesaj") << QByteArray("wa_patron_yaz")
                               << QByteArray(R"({"f": "DEMO01", "tel": "905339998877", "metin": ""})")
                               << QStringLiteral("WA: Mesaj boş olamaz.");
    QTest::newRow("bilinmeyen konusma")
        << QByteArray("wa_patron_yaz")
        << QByteArray(R"({"f": "DEMO01", "tel": "905000000000", "metin": "x"})")
        << QStringLiteral("WA: Konuşma bulunamadı.");
    // The number belongs to a conversation of DEMO01. Asked for under DEMO02 it gets the same
    // answer as a number nobody knows.
    QTest::newRow("baska isletme") << QByteArray("wa_konusma")
                                   << QByteArray(R"({"f": "DEMO02", "tel": "905339998877"})")
                                   << QStringLiteral("WA: Konuşma bulunamadı.");
    // Nobody has taken this conversation over either, yet the message is about the decision, so
    // the decision's value is checked before the conversation's state.
    QTest::newRow("bilinmeyen karar")
        << QByteArray("wa_birak") << QByteArray(R"({"f": "DEMO01", "tel": "905339998877", "karar": "belki"})")
        << QStringLiteral("WA: Karar devam ya da iptal olmalı.");
    // The demo is fresh for this row and nothing has opened the conversation, so there is nothing
    // to hand back although the decision is a valid one.
    QTest::newRow("devralinmamis") << QByteArray("wa_birak")
                                   << QByteArray(
                                          R"({"f": "DEMO01", "tel": "905339998877", "karar": "devam"})")
                                   << QStringLiteral("WA: Bu konuşma zaten asistanda.");
  }
  void whatsappHatalari() {
    QFETCH(QByteArray, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QString, hata);
    // The state is taken from the list and not from wa_konusma, because reading a conversation
    // takes it over and would itself change what is compared.
    const Json once = konusmalar();
    const HttpYaniti y = cagir(QString::fromLatin1(yordam), Json::parse(arguman.toStdString()));
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), hata);
    QCOMPARE(konusmalar(), once);
  }
};

QTEST_MAIN(TstDemoAsistanKayitlari)
#include "tst_demo_asistan_kayitlari.moc"
