// The theme on real screens: style-sheet templates resolved against the
// selected theme, a theme change reaching screens that are already open (the
// settings page's tab buttons, the side menu), no hard-coded colour left in
// the screen sources, and every icon character the screens write drawn by
// the program's fonts.
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QtTest>

#include "ekranlar/yan_menu.h"
#include "ortak/ogeler/renk.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ayarlar.h"
#include "tema/tema.h"
#include "tema/tema_secici.h"
#include "tema/tema_stili.h"
#include "tema/yazi_tipi.h"

using destek::j;

// A path of this build (velnora_yol in cmake/Velnora.cmake).
extern const char *const velnoraKaynakDizini;

namespace {

Json senaryo() {
  return j(R"({"rpc": {
    "isletme_profilim": {"cevap": {"kurye": true, "profil": "restoran"}},
    "bolumlerim": {"cevap": []},
    "baglantilarim": {"cevap": []},
    "e_belge_ayari": {"cevap": {"durum": "kurulmadi"}},
    "firma_engelledikleri": {"cevap": []},
    "kanallarim": {"cevap": {"kanallar": {"api": false}}},
    "merkez_kisitim": {"cevap": {}}
  }})");
}

void temaYap(const char *ad) { tema::seciliTema().ayarla(*tema::temaBul(QString::fromLatin1(ad))); }

// The colour the widget shows at this point, as a person would see it.
QColor piksel(QWidget *w, QPoint p) { return w->grab().toImage().pixelColor(p); }

bool yakin(const QColor &a, const QColor &b) {
  return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

}  // namespace

class TstTemaEkranlari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(senaryo());
    // The application's sheet, as the program installs it: the screens' roles
    // take their colours from it.
    tema::uygulamayaKur();
  }
  void cleanup() { temaYap("yesil"); }

  void sablon_data() {
    QTest::addColumn<QString>("tema");
    QTest::addColumn<QString>("sablon");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("sabit rol") << "yesil"
                               << "color:@metinIkincil;font-size:12px;"
                               << "color:#71717A;font-size:12px;";
    QTest::newRow("durum rolu her temada ayni") << "mor"
                                                << "color:@hata;"
                                                << "color:#DC2626;";
    QTest::newRow("marka yesil") << "yesil"
                                 << "QPushButton{background:@marka;}"
                                 << "QPushButton{background:#047857;}";
    QTest::newRow("marka mor") << "mor"
                               << "QPushButton{background:@marka;}"
                               << "QPushButton{background:#7C3AED;}";
    QTest::newRow("acik marka turuncu") << "turuncu"
                                        << "background:@markaAcik;"
                                        << "background:#FFF7ED;";
    QTest::newRow("saydamlik") << "mor"
                               << "border:1px solid @marka/50;"
                               << "border:1px solid rgba(124,58,237,0.50);";
    QTest::newRow("saydam rol") << "yesil"
                                << "border-color:@uyariSaydam;"
                                << "border-color:rgba(217,119,6,0.60);";
    QTest::newRow("gecis")
        << "mavi"
        << "background:@gecis;"
        << "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0284C7, stop:1 #4338CA);";
    QTest::newRow("bilinmeyen ad kalir") << "yesil"
                                         << "color:@yok;a@;@"
                                         << "color:@yok;a@;@";
    QTest::newRow("iki rol yan yana") << "yesil"
                                      << "@kenar@kenarKoyu"
                                      << "#E4E4E7#D4D4D8";
  }
  void sablon() {
    QFETCH(QString, tema);
    QFETCH(QString, sablon);
    QFETCH(QString, beklenen);
    temaYap(tema.toLatin1().constData());
    QCOMPARE(tema::stil(sablon), beklenen);
  }

  // Every role has a colour in every theme; the brand roles differ between
  // themes, the status roles do not.
  void rollerHerTemada() {
    for (const tema::Tema &t : tema::temalar()) {
      tema::seciliTema().ayarla(t);
      for (int r = 0; r <= int(tema::Rol::izlemeMetin); ++r)
        QVERIFY2(tema::renk(tema::Rol(r)).isValid(), qPrintable(t.ad + QString::number(r)));
      QCOMPARE(tema::renk(tema::Rol::marka), t.marka);
      QCOMPARE(tema::rolBul(u"metinIkincil"), std::optional(tema::Rol::metinIkincil));
    }
    temaYap("yesil");
    const QColor acikYesil = tema::renk(tema::Rol::markaAcik);
    const QColor hataYesil = tema::renk(tema::Rol::hata);
    temaYap("mor");
    QVERIFY(tema::renk(tema::Rol::markaAcik) != acikYesil);
    QCOMPARE(tema::renk(tema::Rol::hata), hataYesil);
  }

  // A sheet given through the theme follows it; one that a screen has put
  // in its place since is left alone.
  void temaDegisinceStilYenilenir() {
    QLabel izleyen(QStringLiteral("a"));
    QLabel degistirilen(QStringLiteral("b"));
    renk::stilVer(&izleyen, QStringLiteral("QLabel{color:@marka;}"));
    renk::stilVer(&degistirilen, QStringLiteral("QLabel{color:@marka;}"));
    degistirilen.setStyleSheet(QStringLiteral("QLabel{color:red;}"));
    izleyen.ensurePolished();
    QCOMPARE(izleyen.palette().color(QPalette::WindowText), QColor(0x04, 0x78, 0x57));
    temaYap("mor");
    QCOMPARE(izleyen.styleSheet(), QStringLiteral("QLabel{color:#7C3AED;}"));
    izleyen.ensurePolished();
    QCOMPARE(izleyen.palette().color(QPalette::WindowText), QColor(0x7C, 0x3A, 0xED));
    QCOMPARE(degistirilen.styleSheet(), QStringLiteral("QLabel{color:red;}"));
  }

  // As a person does it: Ayarlar › Bu bilgisayar, the tile "Mor". The open
  // page's own tab button and a side menu built before the change both turn
  // purple.
  void morSecilinceAcikEkranlarMorOlur() {
    AyarlarSayfasi sayfa(Isletme(QStringLiteral("F1"), QStringLiteral("Deneme Lokanta")));
    sayfa.resize(1000, 600);
    sayfa.show();
    auto *sekme = sayfa.findChild<QPushButton *>(QStringLiteral("sekme:bilgisayar"));
    QVERIFY(sekme);
    QTest::mouseClick(sekme, Qt::LeftButton);

    yan_menu::Girdi g;
    g.isletme = Isletme(QStringLiteral("F1"), QStringLiteral("Deneme Lokanta"));
    g.gorunurler = {Sayfa::ozet, Sayfa::siparisler};
    g.gecerli = Sayfa::ozet;
    g.sayi = [](Sayfa) { return std::optional<yan_menu::Rozet>(); };
    g.kapali = [](const QString &) { return false; };
    std::unique_ptr<QWidget> menu(yan_menu::sayfaMenusu(g, yan_menu::Eylemler{}, nullptr));
    menu->resize(260, 500);
    menu->show();
    QPushButton *seciliGirdi = nullptr;
    for (auto *b : menu->findChildren<QPushButton *>())
      if (b->objectName().startsWith(QLatin1String("menu:")) && b->property("secili").toBool())
        seciliGirdi = b;
    QVERIFY(seciliGirdi);

    const QPoint sekmeIci(sekme->width() - 4, sekme->height() / 2);
    const QPoint menuSolu(2, seciliGirdi->height() / 2);
    QVERIFY(yakin(piksel(sekme, sekmeIci), QColor(0x04, 0x78, 0x57)));
    QVERIFY(yakin(piksel(seciliGirdi, menuSolu), QColor(0x05, 0x96, 0x69)));

    tema::TemaKarosu *mor = nullptr;
    for (auto *k : sayfa.findChildren<tema::TemaKarosu *>())
      if (k->ad() == QLatin1String("mor")) mor = k;
    QVERIFY(mor);
    QTest::mouseClick(mor, Qt::LeftButton);
    QTRY_COMPARE(tema::seciliTema().deger().ad, QStringLiteral("mor"));

    QVERIFY2(yakin(piksel(sekme, sekmeIci), QColor(0x7C, 0x3A, 0xED)),
             qPrintable(piksel(sekme, sekmeIci).name()));
    QVERIFY2(yakin(piksel(seciliGirdi, menuSolu), QColor(0x7C, 0x3A, 0xED)),
             qPrintable(piksel(seciliGirdi, menuSolu).name()));
    QVERIFY(mor->secili());
  }

  // No screen source writes a colour of its own.
  void ekranKaynaklarindaRenkYok() {
    static const QRegularExpression hex(QStringLiteral("#[0-9A-Fa-f]{3,8}\\b"));
    QStringList bulunan;
    int dosya = 0;
    for (const char *alan : {"ortak", "sayfalar", "ekranlar"}) {
      const QString kok = QString::fromUtf8(velnoraKaynakDizini) + QLatin1Char('/') + QLatin1String(alan);
      QVERIFY2(QFileInfo(kok).isDir(), qPrintable(kok));
      QDirIterator it(kok, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString yol = it.next();
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ++dosya;
        int satir = 0;
        while (!f.atEnd()) {
          const QString s = QString::fromUtf8(f.readLine());
          ++satir;
          if (hex.match(s).hasMatch())
            bulunan << QStringLiteral("%1:%2: %3").arg(yol).arg(satir).arg(s.trimmed());
        }
      }
    }
    QVERIFY(dosya > 10);
    QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(QLatin1Char('\n'))));
  }

  // The emoji font is installed (scripts/paketler.txt) and stands behind the
  // application font once start-up's font step has run.
  void emojiYaziTipiKurulu() {
    QVERIFY2(QFontDatabase::families().contains(yazi_tipi::emojiAilesi()),
             "fonts-noto-color-emoji kurulu değil (scripts/setup.sh)");
    yazi_tipi::kur();
    // the toolkit keeps the names in lower case
    QVERIFY(QFont::substitutes(QFontInfo(QGuiApplication::font()).family())
                .contains(yazi_tipi::emojiAilesi(), Qt::CaseInsensitive));
  }

  // A font a screen makes from the application font (a size or weight of
  // its own, through its style sheet) is still the text font: matched to the
  // emoji font behind it, its digits and spaces stood wide apart.
  void ekranYazisiMetinYaziTipinde_data() {
    QTest::addColumn<QString>("stil");
    QTest::newRow("boyut") << QStringLiteral("font-size:13px;");
    QTest::newRow("kalin") << QStringLiteral("font-weight:bold;");
    QTest::newRow("boyut ve agirlik") << QStringLiteral("font-size:17px;font-weight:600;");
    QTest::newRow("punto") << QStringLiteral("font-size:13pt;font-weight:700;");
  }
  void ekranYazisiMetinYaziTipinde() {
    QFETCH(QString, stil);
    yazi_tipi::kur();
    const QString metinAilesi = QFontInfo(QGuiApplication::font()).family();
    QVERIFY(metinAilesi.compare(yazi_tipi::emojiAilesi(), Qt::CaseInsensitive) != 0);
    QLabel l(QStringLiteral("Firma No: 100245"));
    l.setStyleSheet(stil);
    l.ensurePolished();
    QCOMPARE(QFontInfo(l.font()).family(), metinAilesi);
    // the digits and the space as wide as the text font draws them
    QFont duz(metinAilesi);
    duz.setPixelSize(QFontInfo(l.font()).pixelSize());
    duz.setWeight(l.font().weight());
    QCOMPARE(QFontMetrics(l.font()).horizontalAdvance(QStringLiteral("100 245")),
             QFontMetrics(duz).horizontalAdvance(QStringLiteral("100 245")));
  }

  // Every symbol the screen sources write (the top-bar keys, "🍽 Masaya",
  // the product emoji, the arrows and ticks) is in the application font or
  // in the emoji font behind it: none is drawn as an empty box.
  void simgelerYaziTiplerinde() {
    yazi_tipi::kur();
    const QFont yazi = QGuiApplication::font();
    QMap<char32_t, QString> simgeler;  // each symbol with the first file that writes it
    for (const char *alan : {"ortak", "sayfalar", "ekranlar", "servis", "tema"}) {
      const QString kok = QString::fromUtf8(velnoraKaynakDizini) + QLatin1Char('/') + QLatin1String(alan);
      QVERIFY2(QFileInfo(kok).isDir(), qPrintable(kok));
      QDirIterator it(kok, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString yol = it.next();
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // What the screens draw: comments left out, and a text given with a
        // stand-in (yazi_tipi::yedekli) counts by the stand-in it shows here.
        static const QRegularExpression yorum(QStringLiteral("//[^\\n]*"));
        static const QRegularExpression yedekli(
            QStringLiteral("yedekli\\(\\s*QStringLiteral\\(\"[^\"]*\"\\)"));
        QString kaynak = QString::fromUtf8(f.readAll());
        kaynak.remove(yorum).remove(yedekli);
        for (const char32_t c : kaynak.toUcs4())
          if (c >= 0x2190 &&
              (QChar::category(c) == QChar::Symbol_Other || QChar::category(c) == QChar::Symbol_Math) &&
              !simgeler.contains(c))
            simgeler.insert(c, QFileInfo(yol).fileName());
      }
    }
    // the product emoji, the plate, the receipt and the stand-ins at least
    for (const char32_t c : QStringLiteral("🍽🧾🥤🍮⤢").toUcs4()) QVERIFY(simgeler.contains(c));
    QStringList eksik;
    for (auto it = simgeler.cbegin(); it != simgeler.cend(); ++it)
      if (!yazi_tipi::cizilir(yazi, it.key()))
        eksik << QStringLiteral("U+%1 %2 (%3)")
                     .arg(QString::number(uint(it.key()), 16).toUpper(), QString::fromUcs4(&it.key(), 1),
                          it.value());
    QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstTemaEkranlari)
#include "tst_tema_ekranlari.moc"
