/*
 * Takes a table from a file on disk to rows of cells with comparable column titles. The steps are
 * meant to be chained by the caller: dosyaSor gives a path, dosyaOku its bytes, dosyaMetni the
 * text, csvCoz the rows, and sadeBaslik reduces a title for matching. They share no state.
 * Cancelling gives an empty optional, an unreadable file throws, and bytes that are not UTF-8 are
 * no error but are decoded a second way.
 */
#include "isletme_ayar/isletme_ayar_veriler_csv.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringDecoder>
#include <memory>
#include <stdexcept>

#include "ortak/ogeler/bilesenler.h"

namespace isletme_ayar_veriler_yardim {

namespace {

// Windows-1254 from 0x80 to 0x9F; the bytes the code page leaves undefined
// keep their own number, so nothing of the file is lost.
constexpr char16_t kCp1254Ust[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

// Gives exactly one character for each byte and has no failure case, which dosyaMetni relies on
// for its buffer size. Bytes not listed keep their number, as Unicode begins with Latin-1: 0xE7
// stays U+00E7, "ç".
char16_t cp1254(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kCp1254Ust[b - 0x80];
  switch (b) {
    case 0xD0:
      return u'Ğ';
    case 0xDD:
      return u'İ';
    case 0xDE:
      return u'Ş';
    case 0xF0:
      return u'ğ';
    case 0xFD:
      return u'ı';
    case 0xFE:
      return u'ş';
    default:
      return b;
  }
}

}  // namespace

QString dosyaMetni(const QByteArray &bytes) {
  // Stateless: a sequence cut at the end of the file is an error too, not
  // a character silently dropped.
  QStringDecoder utf8(QStringConverter::Utf8,
                      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString s = utf8.decode(bytes);
  // One invalid sequence anywhere sends the whole file to the second decoding; the two are not
  // mixed within a text.
  if (!utf8.hasError()) return s;
  // One byte makes one character, so the loop below fills the uninitialised buffer completely.
  QString t(bytes.size(), Qt::Uninitialized);
  QChar *h = t.data();
  for (const char c : bytes) *h++ = QChar(cp1254(static_cast<unsigned char>(c)));
  return t;
}

// Works on a view of metin and copies only the cell contents. Unclosed quotes are no error: the
// rest of the text then belongs to the last cell.
QList<QStringList> csvCoz(const QString &metin) {
  QStringView m(metin);
  if (m.startsWith(QChar(0xFEFF))) m = m.mid(1);
  qsizetype satirSonu = m.indexOf(QLatin1Char('\n'));
  QStringView ilk = satirSonu < 0 ? m : m.left(satirSonu);
  if (ilk.endsWith(QLatin1Char('\r'))) ilk.chop(1);
  QChar ayirici = QLatin1Char(';');
  qsizetype enCok = -1;
  for (const QChar aday : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
    const qsizetype parca = ilk.count(aday) + 1;
    // The strict comparison keeps the earlier candidate on a tie: "ad;fiyat,not" has two pieces by
    // ";" and two by ",", so ";" stays.
    if (parca > enCok) {
      enCok = parca;
      ayirici = aday;
    }
  }

  QList<QStringList> satirlar;
  QStringList satir;
  QString hucre;
  bool tirnakta = false;
  // Closes the open cell and then the row. Trimming serves only the test for blank rows; the
  // stored cells keep their blanks.
  auto satiriBitir = [&] {
    satir.append(hucre);
    hucre.clear();
    bool dolu = false;
    for (const QString &h : satir)
      if (!h.trimmed().isEmpty()) {
        dolu = true;
        break;
      }
    if (dolu) satirlar.append(std::move(satir));
    // The list may have been moved from, so the next row starts with a new one.
    satir = QStringList();
  };
  const QChar *p = m.data();
  const QChar *son = p + m.size();
  while (p < son) {
    const QChar c = *p++;
    // Within quotes separators and line breaks are ordinary text, so a cell can span several
    // lines.
    if (tirnakta) {
      if (c == u'"') {
        // Looks one character ahead: in "a ""b""" the inner pairs each give one quote and the last
        // quote closes, leaving a "b".
        if (p < son && *p == u'"') {
          hucre.append(u'"');
          ++p;
        } else {
          tirnakta = false;
        }
      } else {
        hucre.append(c);
      }
      continue;
    }
    if (c == u'"') {
      // The quote itself is not stored, and text before it stays in the cell: ab"c;d" gives the
      // single cell abc;d.
      tirnakta = true;
    } else if (c == ayirici) {
      satir.append(hucre);
      hucre.clear();
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && p < son && *p == u'\n') ++p;
      satiriBitir();
    } else {
      hucre.append(c);
    }
  }
  // The last row needs no line break; a text ending in one has no cell left.
  if (!hucre.isEmpty() || !satir.isEmpty()) satiriBitir();
  return satirlar;
}

QString harfSade(const QString &metin) {
  QString s = metin;
  // Done before toLower, which would turn "İ" into an i followed by a combining dot, two
  // characters that the loop below would not join.
  s.replace(u'I', u'ı').replace(u'İ', u'i');
  s = s.toLower();
  for (QChar &c : s) {
    switch (c.unicode()) {
      case u'ç':
        c = u'c';
        break;
      case u'ğ':
        c = u'g';
        break;
      case u'ı':
        c = u'i';
        break;
      case u'ö':
        c = u'o';
        break;
      case u'ş':
        c = u's';
        break;
      case u'ü':
        c = u'u';
        break;
      default:
        break;
    }
  }
  return s;
}

// "Ürün_Adı" becomes "urun_adi" and then "urun adi". Trimming comes last, as a separator at either
// end has turned into a blank by then.
QString sadeBaslik(const QString &baslik) {
  QString s = harfSade(baslik);
  static const QRegularExpression ayiricilar(QStringLiteral("[_.\\-]+"));
  s.replace(ayiricilar, QStringLiteral(" "));
  return s.trimmed();
}

QCoro::Task<std::optional<QString>> dosyaSor(QWidget *baglam, QString grup, QStringList uzantilar) {
  QStringList desen;
  // Extensions come without the dot: the group "Tablo" with csv and txt gives the filter "Tablo
  // (*.csv *.txt)".
  for (const QString &u : uzantilar) desen << QStringLiteral("*.") + u;
  const QString suzgec = grup + QStringLiteral(" (") + desen.join(QLatin1Char(' ')) + QStringLiteral(")");
  auto *d = new QFileDialog(baglam ? baglam->window() : nullptr, QString(), QString(), suzgec);
  d->setObjectName(QStringLiteral("dosyaAc"));
  // Qt's own dialog is a widget in the program, so it can be found by its object name; a system
  // dialog could not.
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  d->setFileMode(QFileDialog::ExistingFile);
  // The choice is kept outside the dialog, so reading it after the wait does not depend on the
  // dialog still existing.
  auto secilen = std::make_shared<QStringList>();
  QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (sonuc != QDialog::Accepted || secilen->isEmpty() || secilen->first().isEmpty()) co_return std::nullopt;
  co_return secilen->first();
}

QByteArray dosyaOku(const QString &yol) {
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(("Dosya okunamadı: " + f.errorString()).toStdString());
  QByteArray veri = f.readAll();
  // readAll returns what it got and reports no error itself; without this test a table cut short
  // by a read error would pass as whole. An empty file is not an error.
  if (f.error() != QFileDevice::NoError)
    throw std::runtime_error(("Dosya okunamadı: " + f.errorString()).toStdString());
  return veri;
}

}  // namespace isletme_ayar_veriler_yardim
