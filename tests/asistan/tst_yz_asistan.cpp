// The AI chat against the stand-in: a question with a photo and what was
// sent, files through the file dialog at each limit, the stored chat (all
// messages sent, the last 60 stored, a stored chat read while busy), the
// pending question, and the send button; the painted conversation's bubbles,
// their selection and the view under an answer.
#include <QAbstractAnimation>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "asistan/asistan_arka.h"
#include "asistan/asistan_sayfasi.h"
#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_asistan.h"
#include "asistan/yz_gonderilen.h"
#include "asistan/yz_gunluk.h"
#include "asistan/yz_istekler.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_paneller.h"
#include "asistan/yz_parcalar.h"
#include "asistan/yz_saglayici.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"
#include "tikla.h"
#include "veri/cihaz_yetkisi.h"

using namespace destek;

namespace {

Json asistanSenaryosu() {
  return j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "rpc":{
      "yz_sohbetim":{"cevap":{"mesajlar":[]}},
      "yz_sohbet_yaz":{"bos":true},
      "kanallarim":{"cevap":{"kanallar":{"site":false}}},
      "kendi_sitem":{"cevap":null},
      "otomatik_durumum":{"cevap":{"acik":false}}
    },
    "fonksiyonlar":{"yz-asistan":[
      {"anahtarlar":["mesajlar"],"cevap":{"metin":"Menünüzde 12 ürün var.","gidenSoru":"Bu eki inceler misin?",
        "soruGizlenen":1,"gonderilenler":[{"arac":"urunler","girdi":{"kategori":"pizza"},"sonuc":{"adet":12}}],
        "sinir":10,"maliyet":2.5,"hazir":true}},
      {"cevap":{"hazir":false,"sinir":10,"maliyet":2}}
    ]}
  })");
}

QString dosyaYaz(const QTemporaryDir &d, const QString &ad, qint64 boy, const QByteArray &ic = {}) {
  QFile f(d.filePath(ad));
  if (!f.open(QIODevice::WriteOnly)) return {};
  if (!ic.isEmpty())
    f.write(ic);
  else
    f.resize(boy);
  return f.fileName();
}

}  // namespace

class TstYzAsistan : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;
  QTemporaryDir dizin;
  QStringList secilecek;

  YzAsistanSayfasi *sayfa() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 800);
    auto *l = new QVBoxLayout(pencere.get());
    auto *s = new YzAsistanSayfasi(QStringLiteral("F1"), {}, nullptr, pencere.get());
    l->addWidget(s);
    pencere->show();
    [&] { QVERIFY(bekleKosul([s] { return s->sohbetOkundu(); })); }();
    return s;
  }

  // A page whose chat holds 40 long messages, read; the chat's scroll area.
  QScrollArea *uzunSohbetAc(YzAsistanSayfasi *&s) {
    Json mesajlar = Json::array();
    for (int i = 0; i < 40; ++i)
      mesajlar.push_back(Json{{"rol", i % 2 ? "asistan" : "kullanici"}, {"metin", std::string(300, 'a')}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "yz_sohbetim"}, {"cevap", {{"mesajlar", mesajlar}}}});
    s = sayfa();
    YzAsistanSayfasi *p = s;
    if (!bekleKosul([p] { return p->durum().mesajlar.size() == 40; })) return nullptr;
    return s->findChild<QScrollArea *>(QStringLiteral("sohbetKaydirma"));
  }

  Json sonGovde(const char *yol) {
    const Json c = ortam.arka().isteklerYolu(QString::fromLatin1(yol));
    return c.empty() ? Json() : c.back()["govde"];
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(asistanSenaryosu(), QStringLiteral("sahip@t.test"));
    YzAsistanSayfasi::dosyaSeciciAyarla([this](QWidget *) { return secilecek; });
  }
  void init() {
    ortam.hazirla();
    secilecek.clear();
  }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  // A failed first read of the sending records shows its failure with
  // "Yeniden dene", never "Henüz kayıt yok."; pressed once the backend
  // answers again, the records are read.
  void kayitOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void kayitOkumaHatasi() {
    QFETCH(bool, kopma);
    // A table read is a GET, which the network layer sends once more on a
    // dropped connection: two drops fail it.
    if (kopma)
      ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 2}, {"icerir", "yz_kayitlari"}});
    else
      ortam.arka().aksaklik(
          Json{{"durum", 500}, {"govde", R"({"message":"x"})"}, {"adet", 1}, {"icerir", "yz_kayitlari"}});
    YzGonderimKayitlari k(QStringLiteral("F1"), 0);
    k.show();
    k.acilir()->cevir();
    auto durum = [&] { return k.findChild<OkumaDurumu *>(QStringLiteral("kayitOkumasi")); };
    QVERIFY(bekleKosul([&] { return durum() && durum()->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!k.kayitlar());
    QVERIFY(!k.findChild<OkumaDurumu *>(QStringLiteral("kayitYok")));
    durum()->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return k.kayitlar().has_value(); }));
    QCOMPARE(k.okumaSayisi(), 2);
  }

  // A new owner asks about a photo with an empty field and unfolds what went to the AI.
  void fotoyluSorulur() {
    const QByteArray foto = QByteArray("\xff\xd8\xff\xe0 jpeg", 10);
    secilecek = {dosyaYaz(dizin, QStringLiteral("menu.JPG"), 0, foto)};
    auto *s = sayfa();
    QVERIFY(!s->gonderDugmesi()->isVisible());
    tikla(s->findChild<QToolButton *>(QStringLiteral("ekDugmesi")));
    QCOMPARE(s->ekler().size(), 1);
    tikla(s->gonderDugmesi());
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 2 && !s->durum().mesgul; }));
    const Json govde = sonGovde("/functions/v1/yz-asistan");
    QCOMPARE(yazi(govde["mesajlar"]),
             QStringLiteral(R"([{"rol":"kullanici","metin":"Bu eki inceler misin?\n[ek: menu.JPG]"}])"));
    QCOMPARE(yazi(govde["ekler"]),
             QStringLiteral(R"([{"tur":"resim","ad":"menu.JPG","medya":"image/jpeg","veri":")") +
                 QString::fromLatin1(foto.toBase64()) + QStringLiteral(R"("}])"));
    QVERIFY(s->ekler().isEmpty());
    QCOMPARE(s->durum().mesajlar[1].metin, QStringLiteral("Menünüzde 12 ürün var."));
    // The reply's balance went into the status; the strip is gone with "hazir".
    QVERIFY(!s->findChild<QLabel *>(QStringLiteral("bagliDegil"))->isVisible());
    // Unfolding the view under the answer.
    auto *veri = s->konusmaAlani()->findChild<YzGonderilenVeri *>(QStringLiteral("GonderilenVeri"));
    QVERIFY(veri);
    // It stands inside the answer's bubble, under the text; unfolded, the
    // bubble grows around it.
    YzKonusmaAlani *k = s->konusmaAlani();
    QTRY_VERIFY(veri->isVisible() && k->balonAlani(1).contains(veri->geometry()));
    const int kapaliBoy = k->balonAlani(1).height();
    QVERIFY(veri->findChild<QLabel *>(QStringLiteral("gonderilenBaslik"))
                ->text()
                .contains(QStringLiteral("1 kişisel")));
    tikla(veri->acilir()->baslikSatiri());
    QVERIFY(veri->acilir()->acik());
    QTRY_VERIFY(k->balonAlani(1).height() > kapaliBoy && k->balonAlani(1).contains(veri->geometry()));
    QTRY_VERIFY(k->height() >= k->balonAlani(1).bottom() + 12);
    auto *ad = veri->findChild<QLabel *>(QStringLiteral("aracAdi"));
    QVERIFY(ad);
    QCOMPARE(ad->text(), QStringLiteral(R"(urunler {"kategori":"pizza"})"));
    QCOMPARE(veri->findChild<QLabel *>(QStringLiteral("aracSonucu"))->text(), QStringLiteral("{adet: 12}"));
    // Both messages were stored.
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(sonGovde("/rest/v1/rpc/yz_sohbet_yaz")["mesajlar"].size()), 2);
  }

  // A question with a large photo is written out on a worker, a small one at
  // once; the backend gets the same body either way, and the chat the same
  // answer.
  void ekliSoruGovdesi_data() {
    QTest::addColumn<int>("boy");
    QTest::addColumn<bool>("arkada");
    QTest::newRow("küçük foto") << 2000 << false;
    QTest::newRow("büyük foto") << 600000 << true;
  }
  void ekliSoruGovdesi() {
    QFETCH(int, boy);
    QFETCH(bool, arkada);
    QByteArray foto("\xff\xd8\xff\xe0", 4);
    for (int i = 0; foto.size() < boy; ++i) foto.append(char('a' + i % 26));
    secilecek = {dosyaYaz(dizin, QStringLiteral("fis.jpg"), 0, foto)};
    auto *s = sayfa();
    tikla(s->findChild<QToolButton *>(QStringLiteral("ekDugmesi")));
    // A file of some size is read in a worker first.
    QVERIFY(bekleKosul([s] { return s->ekler().size() == 1; }));
    const int onceki = asistan_arka::_arkadaYazilan();
    tikla(s->gonderDugmesi());
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 2 && !s->durum().mesgul; }));
    QCOMPARE(asistan_arka::_arkadaYazilan() - onceki, arkada ? 1 : 0);
    const Json mesajlar = j(R"([{"rol":"kullanici","metin":"Bu eki inceler misin?\n[ek: fis.jpg]"}])");
    const QList<Json> ekler = {Json{{"tur", "resim"},
                                    {"ad", "fis.jpg"},
                                    {"medya", "image/jpeg"},
                                    {"veri", foto.toBase64().toStdString()},
                                    {"boy", boy}}};
    const Json beklenen = json::ayristir(asistan_arka::soruGovdesi(QStringLiteral("F1"), mesajlar, ekler));
    QCOMPARE(yazi(beklenen["ekler"][0]["veri"]), yazi(Json(foto.toBase64().toStdString())));
    QVERIFY(!beklenen["ekler"][0].contains("boy"));
    QCOMPARE(yazi(sonGovde("/functions/v1/yz-asistan")), yazi(beklenen));
    QCOMPARE(s->durum().mesajlar[1].metin, QStringLiteral("Menünüzde 12 ürün var."));
  }

  void ekler_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<qint64>("boy");
    QTest::addColumn<QString>("tur");  // "" : refused
    QTest::addColumn<QString>("not_");
    QTest::newRow("resim sinirda") << "a.jpg" << qint64(5242880) << "resim"
                                   << "";
    QTest::newRow("resim fazla") << "a.jpg" << qint64(5242881) << ""
                                 << "a.jpg: resim en çok 5 MB olabilir.";
    QTest::newRow("pdf sinirda") << "b.pdf" << qint64(10485760) << "pdf"
                                 << "";
    QTest::newRow("pdf fazla") << "b.PDF" << qint64(10485761) << ""
                               << "b.PDF: PDF en çok 10 MB olabilir.";
    QTest::newRow("metin sinirda") << "c.md" << qint64(204800) << "metin"
                                   << "";
    QTest::newRow("metin fazla")
        << "c.csv" << qint64(204801) << ""
        << "c.csv: büyük tablo dosyası; Ayarlar › Başka sistemden aktar'ı kullanın (asistana "
           "en çok 200 KB).";
    QTest::newRow("xlsx")
        << "d.xlsx" << qint64(10) << ""
        << "d.xlsx: bu dosya türü okunamıyor (resim, PDF, CSV, TXT, JSON yükleyin; Excel'i CSV "
           "olarak kaydedin).";
    QTest::newRow("noktasiz")
        << "csv" << qint64(10) << ""
        << "csv: bu dosya türü okunamıyor (resim, PDF, CSV, TXT, JSON yükleyin; Excel'i CSV "
           "olarak kaydedin).";
  }
  void ekler() {
    QFETCH(QString, ad);
    QFETCH(qint64, boy);
    QFETCH(QString, tur);
    const QString yol = dosyaYaz(dizin, ad, boy, boy < 100 ? QByteArray(int(boy), 'x') : QByteArray());
    secilecek = {yol};
    auto *s = sayfa();
    const int arkadaOnce = yz_sohbet::_arkadaOkunan();
    s->ekSec();
    // Files of some size are read in a worker; the choice is taken once read.
    QVERIFY(bekleKosul([s] { return !s->ekOkunuyor(); }));
    QCOMPARE(yz_sohbet::_arkadaOkunan() - arkadaOnce, boy >= yz_sohbet::kEkArkadaBoyu ? 1 : 0);
    QTEST(s->ekNotu(), "not_");
    QCOMPARE(s->ekler().size(), tur.isEmpty() ? 0 : 1);
    if (!tur.isEmpty()) {
      const Json &e = s->ekler()[0];
      QCOMPARE(json::metin(e["tur"]), tur);
      // The file's own name, never its folder.
      QCOMPARE(json::metin(e["ad"]), ad);
      QCOMPARE(e.contains("medya"), tur == QLatin1String("resim"));
      QVERIFY(s->gonderDugmesi()->isVisibleTo(pencere.get()));
    }
    QFile::remove(yol);
  }

  // Text must be strict UTF-8; more than five keeps the oldest five; a good
  // choice clears an older note; a cancelled one changes nothing.
  void ekSecimleri() {
    const QString bozuk = dosyaYaz(dizin, QStringLiteral("bozuk.txt"), 0, QByteArray("ab\xff\xfe", 4));
    const QString iyi = dosyaYaz(dizin, QStringLiteral("iyi.txt"), 0, QByteArray("çay"));
    auto *s = sayfa();
    secilecek = {bozuk, iyi};
    s->ekSec();
    QCOMPARE(s->ekNotu(), QStringLiteral("bozuk.txt: okunamadı."));
    QCOMPARE(s->ekler().size(), 1);
    QCOMPARE(json::metin(s->ekler()[0]["veri"]), QStringLiteral("çay"));
    secilecek = {iyi, iyi, iyi};
    s->ekSec();
    QCOMPARE(s->ekNotu(), QString());
    QCOMPARE(s->ekler().size(), 4);
    secilecek = {iyi, bozuk, iyi};
    s->ekSec();
    QCOMPARE(s->ekler().size(), 5);
    QCOMPARE(s->ekNotu(), QStringLiteral("bozuk.txt: okunamadı. En çok 5 ek gönderilir."));
    secilecek.clear();
    s->ekSec();
    QCOMPARE(s->ekNotu(), QStringLiteral("bozuk.txt: okunamadı. En çok 5 ek gönderilir."));
  }

  // The request carries all 61 messages; the stored chat keeps the last 60.
  void altmisBirMesaj() {
    Json mesajlar = Json::array();
    for (int i = 0; i < 60; ++i)
      mesajlar.push_back(Json{{"rol", i % 2 ? "asistan" : "kullanici"}, {"metin", std::to_string(i)}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "yz_sohbetim"}, {"cevap", {{"mesajlar", mesajlar}}}});
    auto *s = sayfa();
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 60; }));
    ortam.arka().istekleriTemizle();
    s->girdi()->setText(QStringLiteral("son soru"));
    QTest::keyClick(s->girdi(), Qt::Key_Space);
    QTest::keyClick(s->girdi(), Qt::Key_Return);
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 62; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(sonGovde("/functions/v1/yz-asistan")["mesajlar"].size()), 61);
    const Json yazilan = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/yz_sohbet_yaz"));
    QCOMPARE(int(yazilan.size()), 2);
    QCOMPARE(int(yazilan.back()["govde"]["mesajlar"].size()), 60);
    QCOMPARE(json::metin(yazilan.back()["govde"]["mesajlar"][0]["metin"]), QStringLiteral("2"));
    QVERIFY(s->girdi()->text().isEmpty());
  }

  // After a question is sent, by "Gönder" or by Enter, on a chat taller than
  // its area, the question and then its answer stay in view at the bottom of
  // the chat; nothing takes the chat back to its top.
  // The chat stays at its end when it grows just after the scroll to the end
  // took its last step, before the finished scroll is deleted: the cards that
  // an answer opens above the chat are laid out then. The demo's first answer
  // of a session was left half under the input row.
  void sondaKalirKaydirmaBitince() {
    YzAsistanSayfasi *s = nullptr;
    QScrollArea *kaydirma = uzunSohbetAc(s);
    QVERIFY(kaydirma);
    QScrollBar *cubuk = kaydirma->verticalScrollBar();
    // The scroll to the end, caught as it is made and held at its start.
    struct Yakala : QObject {
      // Still a bare animation while it is made.
      QPointer<QAbstractAnimation> son;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::ChildAdded)
          if (auto *a = qobject_cast<QAbstractAnimation *>(static_cast<QChildEvent *>(e)->child())) {
            son = a;
            connect(a, &QAbstractAnimation::stateChanged, a, [a](QAbstractAnimation::State yeni) {
              if (yeni == QAbstractAnimation::Running) a->pause();
            });
          }
        return false;
      }
    } yakala;
    kaydirma->installEventFilter(&yakala);
    QTest::keyClicks(s->girdi(), QStringLiteral("bugun kac siparis var"));
    QTest::keyClick(s->girdi(), Qt::Key_Return);
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 42 && !s->durum().mesgul; }));
    QVERIFY(bekleKosul([&yakala, s] {
      return yakala.son && yakala.son->state() == QAbstractAnimation::Paused &&
             s->konusmaAlani()->balonSayisi() == 42;
    }));
    // Its last step, then the chat grows before any other event is handled.
    QPointer<QAbstractAnimation> a = yakala.son;
    a->setCurrentTime(a->duration());
    QCOMPARE(a->state(), QAbstractAnimation::Stopped);
    const int onceki = cubuk->maximum();
    s->konusmaAlani()->ekle(YzMesaj{QStringLiteral("asistan"), QString(600, QLatin1Char('b')), std::nullopt});
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(a);  // not yet deleted
    QVERIFY(cubuk->maximum() > onceki);
    QCOMPARE(cubuk->value(), cubuk->maximum());
  }

  void soruVeYanitGorunur_data() {
    QTest::addColumn<bool>("dugmeyle");
    QTest::newRow("Gönder") << true;
    QTest::newRow("Enter") << false;
  }
  void soruVeYanitGorunur() {
    QFETCH(bool, dugmeyle);
    YzAsistanSayfasi *s = nullptr;
    QScrollArea *kaydirma = uzunSohbetAc(s);
    QVERIFY(kaydirma);
    QScrollBar *cubuk = kaydirma->verticalScrollBar();
    QVERIFY(bekleKosul([cubuk] { return cubuk->maximum() > 0 && cubuk->value() == cubuk->maximum(); }));
    YzKonusmaAlani *k = s->konusmaAlani();
    // A bubble lies inside the visible part of the chat.
    auto gorunur = [kaydirma, k](int i) {
      const QRect r = k->balonAlani(i).translated(k->mapTo(kaydirma->viewport(), QPoint()));
      return kaydirma->viewport()->rect().contains(r);
    };
    QTest::keyClicks(s->girdi(), QStringLiteral("bugun kac siparis var"));
    if (dugmeyle)
      QTest::mouseClick(s->gonderDugmesi(), Qt::LeftButton);
    else
      QTest::keyClick(s->girdi(), Qt::Key_Return);
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 42 && !s->durum().mesgul; }));
    QVERIFY(bekleYanitlar());
    const bool oturdu = bekleKosul([k, &gorunur, cubuk] {
      return k->balonSayisi() == 42 && gorunur(40) && gorunur(41) && cubuk->value() == cubuk->maximum();
    });
    QVERIFY2(oturdu,
             qPrintable(QStringLiteral("kaydırma %1 / %2").arg(cubuk->value()).arg(cubuk->maximum())));
    // Settled: still there once every redraw that the answer brought is done.
    QApplication::processEvents();
    QCOMPARE(cubuk->value(), cubuk->maximum());
    QVERIFY(gorunur(40) && gorunur(41));
  }

  // A stored chat is drawn as bubbles under one another: the owner's at the
  // right edge, the assistant's at the left, none wider than 85% of the area,
  // a short text in a narrow bubble, each line break of a text a line of its
  // bubble; the area is as tall as its bubbles. A new message lays out its
  // own text, not the chat's again.
  void konusmaBalonlari() {
    Json mesajlar = Json::array();
    for (int i = 0; i < 60; ++i)
      mesajlar.push_back(
          Json{{"rol", i % 2 ? "asistan" : "kullanici"},
               {"metin", i % 2 ? std::string(400, 'a') + " son" : "kısa " + std::to_string(i)}});
    mesajlar.push_back(Json{{"rol", "asistan"}, {"metin", "bir\niki\nüç\ndört"}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "yz_sohbetim"}, {"cevap", {{"mesajlar", mesajlar}}}});
    auto *s = sayfa();
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 61; }));
    YzKonusmaAlani *k = s->konusmaAlani();
    QCOMPARE(k->balonSayisi(), 61);
    QTRY_VERIFY(k->height() >= k->balonAlani(60).bottom() + 12 && k->width() > 300);
    const int w = k->width();
    const int satir = QFontMetrics(k->font()).height();
    int alt = 0;
    for (int i = 0; i < 61; ++i) {
      const QRect r = k->balonAlani(i);
      QVERIFY2(r.top() > alt && r.width() <= int(w * 0.85) && r.height() > satir,
               qPrintable(QString::number(i)));
      if (i % 2 == 0 && i < 60)
        QCOMPARE(r.right(), w - 13);
      else
        QCOMPARE(r.left(), 12);
      alt = r.bottom();
    }
    QVERIFY(k->balonAlani(0).width() < w / 3);
    // Drawn: the owner's bubble on the accent colour, the assistant's on
    // white, the area's own background between them.
    const QImage resim = k->grab().toImage();
    const auto renk = [&resim](QPoint p) { return QColor(resim.pixel(p)).rgb(); };
    const QRect b0 = k->balonAlani(0), b1 = k->balonAlani(1);
    QCOMPARE(renk(QPoint(b0.left() + 4, b0.center().y())), tema::renk(tema::Rol::marka).rgb());
    QCOMPARE(renk(QPoint(b1.left() + 4, b1.center().y())), tema::renk(tema::Rol::yuzey).rgb());
    QCOMPARE(renk(QPoint(w / 2, b0.bottom() + 4)), renk(QPoint(4, b0.center().y())));
    QVERIFY(renk(QPoint(4, b0.center().y())) != tema::renk(tema::Rol::yuzey).rgb());
    QVERIFY(k->balonAlani(1).height() > 3 * satir);
    QVERIFY(k->balonAlani(60).height() >= 4 * satir);
    QVERIFY(k->balonAlani(60).width() < w / 3);
    // Two more messages: a few widths of their own texts are measured.
    const int olculen = k->olculenSayisi();
    s->gonder(QStringLiteral("yeni soru"));
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 63 && !s->durum().mesgul; }));
    QTRY_VERIFY(k->height() >= k->balonAlani(62).bottom() + 12);
    QVERIFY2(k->olculenSayisi() - olculen <= 8, qPrintable(QString::number(k->olculenSayisi() - olculen)));
    QCOMPARE(k->balonAlani(60).bottom(), alt);
    QVERIFY(k->balonAlani(61).top() > alt && k->balonAlani(61).right() == w - 13);
    // Narrower, the long texts take more lines.
    const int uzun = k->balonAlani(1).height();
    pencere->resize(500, 800);
    QTRY_VERIFY(k->width() < w && k->balonAlani(1).height() > uzun);
  }

  // A drag over a bubble selects its text from the press to the pointer,
  // the copy keys put it on the clipboard; a double click takes the word
  // under the pointer, a click elsewhere clears the selection.
  void metinSecilir() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"yz_sohbetim","cevap":{"mesajlar":[
      {"rol":"kullanici","metin":"Bugün kaç sipariş var?"},
      {"rol":"asistan","metin":"Bugün 14 sipariş var.\nDün 9 vardı."}]}})"));
    auto *s = sayfa();
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 2; }));
    YzKonusmaAlani *k = s->konusmaAlani();
    QTRY_VERIFY(k->balonAlani(1).isValid() && k->isVisible());
    const QRect r = k->balonAlani(1);
    const int satir = QFontMetrics(k->font()).height();
    auto fare = [k](QEvent::Type tur, QPoint p, Qt::MouseButtons basili) {
      QMouseEvent o(tur, p, k->mapToGlobal(p), tur == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    basili, Qt::NoModifier);
      QApplication::sendEvent(k, &o);
    };
    // From the start of the first line to past the end of the second.
    const QPoint bas(r.left() + 11, r.top() + 9 + satir / 2);
    fare(QEvent::MouseButtonPress, bas, Qt::LeftButton);
    fare(QEvent::MouseMove, QPoint(r.right() - 2, r.top() + 9 + satir + satir / 2), Qt::LeftButton);
    fare(QEvent::MouseButtonRelease, QPoint(r.right() - 2, r.top() + 9 + satir + satir / 2), Qt::NoButton);
    QCOMPARE(k->seciliMetin(), QStringLiteral("Bugün 14 sipariş var.\nDün 9 vardı."));
    k->setFocus();
    QTest::keySequence(k, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bugün 14 sipariş var.\nDün 9 vardı."));
    // The word "sipariş" of the owner's bubble.
    const QRect b = k->balonAlani(0);
    const int x = b.left() + 11 + QFontMetrics(k->font()).horizontalAdvance(QStringLiteral("Bugün kaç si"));
    fare(QEvent::MouseButtonPress, QPoint(x, b.top() + 9 + satir / 2), Qt::LeftButton);
    fare(QEvent::MouseButtonRelease, QPoint(x, b.top() + 9 + satir / 2), Qt::NoButton);
    fare(QEvent::MouseButtonDblClick, QPoint(x, b.top() + 9 + satir / 2), Qt::LeftButton);
    fare(QEvent::MouseButtonRelease, QPoint(x, b.top() + 9 + satir / 2), Qt::NoButton);
    QCOMPARE(k->seciliMetin(), QStringLiteral("sipariş"));
    fare(QEvent::MouseButtonPress, QPoint(k->width() / 2, k->height() - 3), Qt::LeftButton);
    QVERIFY(k->seciliMetin().isEmpty());
  }

  // A stored chat read while a question is on its way leaves the screen alone;
  // read while idle it replaces it.
  void mesgulkenOkunanSohbet() {
    auto *s = sayfa();
    ortam.arka().aksaklik(Json{{"icerir", "\"ekler\""}, {"gecikme_ms", 10000}, {"adet", 1}});
    s->gonder(QStringLiteral("soru"));
    QVERIFY(s->durum().mesgul);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "yz_sohbetim"},
                                  {"cevap", j(R"({"mesajlar":[{"rol":"x","metin":"baska"}]})")}});
    bekle(s->sohbetOku());
    QCOMPARE(s->durum().mesajlar.size(), 1);
    QVERIFY(bekleKosul([s] { return !s->durum().mesgul; }));
    bekle(s->sohbetOku());
    QCOMPARE(s->durum().mesajlar.size(), 1);
    QCOMPARE(s->durum().mesajlar[0].rol, QStringLiteral("asistan"));
    QCOMPARE(s->durum().mesajlar[0].metin, QStringLiteral("baska"));
  }

  void bekleyenSoru() {
    isletme_yz_ortak::asistanSorusu().ayarla(QString(2500, QLatin1Char('q')));
    auto *s = sayfa();
    QCOMPARE(s->girdi()->text().size(), 2000);
    QVERIFY(!isletme_yz_ortak::asistanSorusu().deger());
    QVERIFY(s->gonderDugmesi()->isVisibleTo(pencere.get()));
    s->girdi()->setText(QStringLiteral("   "));
    QTest::keyClick(s->girdi(), Qt::Key_Space);
    QVERIFY(!s->gonderDugmesi()->isVisibleTo(pencere.get()));
    QTest::keyClick(s->girdi(), Qt::Key_Return);
    QVERIFY(bekleYanitlar());
    QVERIFY(s->durum().mesajlar.isEmpty());
  }

  // The card area holds the provider chip, the log card and the team
  // requests; a reply naming the rules, sections, sharing and own web shop
  // panels opens them (sharing with the map of the assistant status), the
  // requests open too; the AI-built site stays shut with its channel off.
  void kartAlaniPanelleri() {
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "yz-asistan"},
                                  {"anahtarlar", Json::array({"firma"})},
                                  {"cevap", {{"hazir", true}, {"paylasim", {{"tutarlar", true}}}}}});
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "yz-asistan"},
                                  {"anahtarlar", Json::array({"mesajlar"})},
                                  {"cevap",
                                   {{"metin", "Açtım."},
                                    {"paneller", Json::array({"kurallar", "bolumler", "paylasim", "istekler",
                                                              "site", "kendi_site"})}}}});
    auto *s = sayfa();
    QVERIFY(s->findChild<YzSecimDugmesi *>());
    QVERIFY(s->findChild<YzGunlukKarti *>());
    QVERIFY(!s->panel(QStringLiteral("kurallar")));
    s->gonder(QStringLiteral("Kurallarımı göster"));
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 2 && !s->durum().mesgul; }));
    QVERIFY(s->panel(QStringLiteral("kurallar")) &&
            s->panel(QStringLiteral("kurallar"))->findChild<YzFirmaKurallari *>());
    QVERIFY(s->panel(QStringLiteral("bolumler")) &&
            s->panel(QStringLiteral("bolumler"))->findChild<YzBolumlerOzeti *>());
    QVERIFY(bekleKosul([s] { return s->panel(QStringLiteral("paylasim")); }));
    auto *p = s->panel(QStringLiteral("paylasim"))->findChild<YzPaylasimSecimi *>();
    QVERIFY(p && p->kutu(QStringLiteral("tutarlar"))->isChecked());
    // The own web shop card opens; the AI-built site waits for the channel "site".
    QVERIFY(s->panel(QStringLiteral("kendi_site")) &&
            s->panel(QStringLiteral("kendi_site"))->findChild<yz_kontrol::KendiSiteKarti *>());
    QVERIFY(!s->panel(QStringLiteral("site")));
    QVERIFY(s->durum().paneller.contains(QStringLiteral("site")));
    auto *istekler = s->findChild<YzEkibeIstekler *>();
    QVERIFY(istekler && istekler->objectName() == QStringLiteral("istek2"));
    QVERIFY(istekler->yeniAlan()->isVisibleTo(s));
  }

  // The rules panel and the team requests stay on the card area from one
  // reply to the next (with its balance) and show what the later message
  // saved: a new rule, a new draft to read and send.
  void panellerYeniMesajdaYenilenir() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "yz_firma_kurallari"}, {"cevap", Json::array()}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "yz_isteklerim"}, {"cevap", Json::array()}});
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "yz-asistan"},
                                  {"anahtarlar", Json::array({"mesajlar"})},
                                  {"cevap",
                                   {{"metin", "Tamam."},
                                    {"paneller", Json::array({"kurallar", "istekler"})},
                                    {"sinir", 10},
                                    {"maliyet", 1}}}});
    auto *s = sayfa();
    s->gonder(QStringLiteral("Kurallarımı göster"));
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 2 && !s->durum().mesgul; }));
    QVERIFY(s->panel(QStringLiteral("kurallar")));
    QPointer<YzFirmaKurallari> kurallar =
        s->panel(QStringLiteral("kurallar"))->findChild<YzFirmaKurallari *>();
    QPointer<YzEkibeIstekler> istekler = s->findChild<YzEkibeIstekler *>();
    QVERIFY(kurallar && bekleKosul([&kurallar] { return kurallar && kurallar->kurallar().has_value(); }));
    QVERIFY(istekler && bekleKosul([&istekler] { return istekler && istekler->okundu(); }));
    QVERIFY(kurallar->findChildren<QWidget *>(QStringLiteral("kural")).isEmpty());
    QVERIFY(!istekler->taslakAlani(7));

    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "yz_firma_kurallari"},
             {"cevap", Json::array({{{"id", 9}, {"metin", "Pazar kapalı"}, {"kaynak", "yz"}}})}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "yz_isteklerim"},
             {"cevap", Json::array({{{"id", 7}, {"metin", "Kurye takibi"}, {"durum", "taslak"}}})}});
    s->gonder(QStringLiteral("Pazar günleri kapalıyız, kural olarak kaydet"));
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 4 && !s->durum().mesgul; }));
    QVERIFY(bekleKosul([&kurallar] {
      return kurallar && kurallar->findChildren<QWidget *>(QStringLiteral("kural")).size() == 1;
    }));
    QCOMPARE(s->panel(QStringLiteral("kurallar"))->findChild<YzFirmaKurallari *>(), kurallar.data());
    QVERIFY(bekleKosul(
        [&kurallar, s] { return kurallar->findChild<QWidget *>(QStringLiteral("kural"))->isVisibleTo(s); }));
    QVERIFY(bekleKosul([&istekler] { return istekler && istekler->taslakAlani(7); }));
    QCOMPARE(istekler->taslakAlani(7)->toPlainText(), QStringLiteral("Kurye takibi"));
    QVERIFY(bekleKosul([&istekler, s] { return istekler->taslakGonderDugmesi(7)->isVisibleTo(s); }));
    QVERIFY(istekler->taslakGonderDugmesi(7)->isEnabled());
    QCOMPARE(istekler->objectName(), QStringLiteral("istek4"));
  }

  // The page offers chips only outside the headquarters mode, for two
  // businesses or more among those the device may work for; a chip builds
  // the chat of its business anew.
  void isletmeSecimi() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"isletme_profillerim","cevap":[
      {"kod":"F1","ad":"Bir"},{"kod":"F2","ad":"İki"},{"kod":"F3","ad":"Üç"},7]})"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_durumum","cevap":{"acik":false}})"));
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana":true})"));
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 800);
    auto *l = new QVBoxLayout(pencere.get());
    auto *p = new AsistanSayfasi(Isletme(QStringLiteral("F1"), QStringLiteral("Bir")), pencere.get());
    l->addWidget(p);
    pencere->show();
    QVERIFY(bekleKosul([p] { return p->sunulanlar().size() == 3; }));
    auto cip = [p](const char *kod) {
      return p->findChild<QPushButton *>(QStringLiteral("cip_") + QLatin1String(kod));
    };
    QVERIFY(bekleKosul([&] { return cip("F1") != nullptr; }));
    QCOMPARE(cip("F1")->text(), QStringLiteral("Bir (açık)"));
    QVERIFY(cip("F1")->property("secili").toBool());
    QPointer<YzAsistanSayfasi> ilk = p->sohbet();
    tikla(cip("F2"));
    QCOMPARE(p->asistanKodu(), QStringLiteral("F2"));
    QVERIFY(bekleKosul([&] { return !ilk; }));
    QCOMPARE(p->sohbet()->kod(), QStringLiteral("F2"));
    // One allowed profile: no chips, and the open business again.
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"profiller":["F3"]})"));
    QCOMPARE(p->sunulanlar().size(), 1);
    QVERIFY(bekleKosul([&] { return cip("F1") == nullptr; }));
    QCOMPARE(p->asistanKodu(), QStringLiteral("F1"));
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana":true})"));
    QCOMPARE(p->asistanKodu(), QStringLiteral("F2"));
  }
};

QTEST_MAIN(TstYzAsistan)
#include "tst_yz_asistan.moc"
