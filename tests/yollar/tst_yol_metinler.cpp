// What a person reads on every page: signed in to each demo account through
// the sign-in screen, every page of its menu and each of a page's tabs is
// opened, and every visible text (labels, buttons, the cells of item views)
// is read. Money is written the Turkish way ("1.740,50 ₺", never "7420.50 ₺"),
// a date never as its wire form ("2024-03-01", "2026-12"), a map position
// never with dotted decimals ("41.01234, 28.97840"), a duration never
// without its number ("· dk") and a time span never from a time to itself.
// Then the same walk over the demo whose names, numbers and notes carry
// markup ("Demo Restoran <b>!</b>"): a label draws such a text as the
// characters it is, never as markup.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "sayfa_gezintisi.h"
#include "zemvar/oturum.h"

namespace {

// A faulty form and the words that name it in the failure.
struct Bicim {
  const char *ad;
  QRegularExpression ifade;
};

const QList<Bicim> &yanlisBicimler() {
  static const QList<Bicim> l = {
      {"noktalı tutar", QRegularExpression(QStringLiteral("(?<![\\d.,])\\d+\\.\\d{1,2}\\s*(₺|TL)(?!\\w)"))},
      // A decimal written with a dot before a unit ("6.4 L/100", "2.5 kg",
      // "12.5 %") or after a percent sign ("%66.3"); the thousands grouping
      // ("84.310 km") has three digits after its dot and is not one.
      {"noktalı ondalık",
       QRegularExpression(QStringLiteral("(?<![\\d.,])\\d+\\.\\d{1,2}(?![\\d.,])\\s*"
                                         "(%|L/100|L\\b|lt\\b|km\\b|kg\\b|gr?\\b|ml\\b|m²|m\\b|dk\\b|"
                                         "saat\\b|gün\\b|puan\\b|adet\\b|kat\\b|x\\b|×)|"
                                         "%\\s*\\d+\\.\\d+(?![\\d.])"))},
      {"ham tarih",
       QRegularExpression(QStringLiteral("(?<![\\w-])(19|20)\\d{2}-(0[1-9]|1[0-2])(-\\d{2})?(?![\\w])"))},
      // A map position with dotted decimals ("41.01234, 28.97840"); the
      // Turkish one reads "41,01234; 28,97840". A map link's query
      // ("?q=40.9876,29.0254") is an address and keeps its dot.
      {"noktalı konum", QRegularExpression(QStringLiteral(
                            "(?<![\\d.,=])\\d{1,3}\\.\\d{3,}(?![\\d.]),\\s+-?\\d{1,3}\\.\\d{3,}(?![\\d.])"))},
      {"sayısız süre", QRegularExpression(QStringLiteral("(^|[·(\\-–—:])\\s*dk\\b"))},
      {"kendine süren aralık", QRegularExpression(QStringLiteral("\\b(\\d{2}:\\d{2})\\s*[–-]\\s*\\1\\b"))},
  };
  return l;
}

// What the marked demo appends to the texts a person wrote or the backend
// keeps (names, bill numbers, notes, terms).
const QString kIsaret = QStringLiteral("<b>!</b>");

// Whether `anahtar: deger` is such a text: a name with a blank or a letter
// beyond ASCII (procedure and record kind names have neither), or a member
// that holds a person's text.
bool isaretlenir(const std::string &anahtar, const std::string &deger) {
  static const std::set<std::string> metinler = {
      "adSoyad", "firmaAdi", "firmaAd", "musteriAdi", "kuryeAd",   "belgeNo", "aciklama", "baslik",
      "notu",    "profilAd", "stokAd",  "kuranAd",    "isletmeAd", "unvan",   "kosullar", "adisyonNo"};
  if (deger.empty() || deger.front() == '$') return false;
  if (anahtar == "ad")
    return deger.find(' ') != std::string::npos || std::any_of(deger.begin(), deger.end(), [](char c) {
             return static_cast<unsigned char>(c) >= 0x80;
           });
  return metinler.count(anahtar) > 0;
}

void isaretle(Json &d) {
  if (d.is_object()) {
    for (auto it = d.begin(); it != d.end(); ++it) {
      if (it.value().is_string() && isaretlenir(it.key(), it.value().get<std::string>()))
        it.value() = it.value().get<std::string>() + " " + kIsaret.toStdString();
      else
        isaretle(it.value());
    }
  } else if (d.is_array()) {
    for (Json &e : d) isaretle(e);
  }
}

// The labels that draw a marked text as markup.
QStringList imlenenler(QWidget *kok, const QString &nerede) {
  QStringList l;
  for (QLabel *e : kok->findChildren<QLabel *>()) {
    if (!e->isVisibleTo(kok->window()) || !e->text().contains(kIsaret)) continue;
    const bool zengin = e->textFormat() == Qt::RichText ||
                        (e->textFormat() == Qt::AutoText && Qt::mightBeRichText(e->text()));
    if (zengin)
      l << nerede + QStringLiteral(" · ") + e->objectName() + QStringLiteral(": ") + e->text().left(160);
  }
  return l;
}

}  // namespace

class TstYolMetinler : public GezenYolTesti {
  Q_OBJECT

  // The faulty texts on screen now, each with where it was seen.
  QStringList yanlislar(const QString &nerede) {
    QStringList l;
    for (const QString &t : gorunenMetinler(kok_.get()))
      for (const Bicim &b : yanlisBicimler())
        if (const auto m = b.ifade.match(t); m.hasMatch())
          l << nerede + QStringLiteral(" · ") + QLatin1String(b.ad) + QStringLiteral(" «") + m.captured(0) +
                   QStringLiteral("»: ") + t.left(160);
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void herSayfadaDegerlerTurkceYazilir_data() { hesaplar(); }
  void herSayfadaDegerlerTurkceYazilir() {
    QFETCH(QString, email);
    QFETCH(QString, sifre);
    const QStringList hatali = herSayfada(email, sifre, [this](const QString &n) { return yanlislar(n); });
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(u'\n')));
  }

  void imliMetinlerDuzYazilir_data() { hesaplar(QStringLiteral("imli-")); }
  void imliMetinlerDuzYazilir() {
    QFETCH(QString, email);
    QFETCH(QString, sifre);
    if (!isaretli_) {
      Json senaryo = BaslangicOrtami::demoSenaryosu();
      isaretle(senaryo);
      kok_.reset();
      ortam.cikis();
      ortam.arka().senaryoYukle(senaryo);
      isaretli_ = true;
    }
    const QStringList hatali =
        herSayfada(email, sifre, [this](const QString &n) { return imlenenler(kok_.get(), n); });
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(u'\n')));
  }

 private:
  bool isaretli_ = false;
};

QTEST_MAIN(TstYolMetinler)
#include "tst_yol_metinler.moc"
