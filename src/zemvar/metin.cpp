/*
 * Small helpers for Turkish wording: letter case, padded digits, CSV cells, ablative suffixes, and
 * the names of the system, its browser engine and its settings pages. The functions that take a
 * system name depend on their arguments alone; the overloads without one pass in what sistemAdi()
 * reads from QSysInfo, so both give the same wording. That wording is chosen by exact comparison
 * with the strings sistemAdi returns, so a changed name must be changed in the comparisons too.
 */
#include "zemvar/metin.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace metin {

QString kucukTr(const QString &s) {
  QString sonuc = s;
  // The dotted and dotless capitals first, so that the general rule never
  // sees them (it would turn "İ" into two characters).
  for (QChar &c : sonuc) {
    if (c == QChar(0x0130))
      c = QLatin1Char('i');
    else if (c == QLatin1Char('I'))
      c = QChar(0x0131);
  }
  // Both I's are lower case by now and pass through unchanged: "IŞIK" becomes "ışık".
  return sonuc.toLower();
}

QString kucukGenel(const QString &s) {
  QString sonuc;
  sonuc.reserve(s.size());
  // Walks code points, not QChars, so that a letter outside the basic plane is mapped whole and
  // not as two surrogate halves.
  for (const char32_t c : s.toUcs4()) {
    // Qt leaves "İ" alone (its full mapping has two characters); the simple
    // mapping of the Unicode data is a plain "i".
    const char32_t k = c == 0x0130 ? U'i' : QChar::toLower(c);
    // A code point above U+FFFF takes two QChars; the cast in the other branch would cut it to 16
    // bits.
    if (QChar::requiresSurrogates(k)) {
      sonuc.append(QChar(QChar::highSurrogate(k)));
      sonuc.append(QChar(QChar::lowSurrogate(k)));
    } else {
      sonuc.append(QChar(static_cast<char16_t>(k)));
    }
  }
  return sonuc;
}

QString buyukTr(const QString &s) {
  QString sonuc = s;
  for (QChar &c : sonuc) {
    if (c == QLatin1Char('i'))
      c = QChar(0x0130);
    else if (c == QChar(0x0131))
      c = QLatin1Char('I');
  }
  // The two I's are capitals already, so toUpper leaves them: "ılık iş" becomes "ILIK İŞ".
  return sonuc.toUpper();
}

QString ikiHane(qint64 sayi) { return QString::number(sayi).rightJustified(2, QLatin1Char('0')); }

QString csvMetinHucresi(const QString &s) {
  if (s.isEmpty()) return s;
  const QChar c = s.front();
  if (c != u'=' && c != u'+' && c != u'-' && c != u'@' && c != u'\t' && c != u'\r') return s;
  // One separator at most: "-12,50" stays a number, while "-1.234,50" and "+90 555" get the quote.
  static const QRegularExpression sayi(QStringLiteral("^[-+]?[0-9]+([.,][0-9]+)?$"));
  if (sayi.match(s).hasMatch()) return s;
  return QLatin1Char('\'') + s;
}

namespace {

// The suffix after the last word of a whole number read aloud.
QString sayiAyrilmaEki(qint64 n) {
  // The last spoken word is sought from the right: ones, else tens, else yüz, bin or milyon. 45
  // ends in beş and gives "'ten", 40 in kırk and gives "'tan", 1200 in yüz and gives "'den".
  if (n < 0) n = -n;
  if (n == 0) return QStringLiteral("'dan");  // sıfır
  // Both tables are indexed by the digit itself; slot 0 is not read, as the digit is known to be
  // non-zero by then.
  static const char *const birler[] = {"",     "'den", "'den", "'ten", "'ten",
                                       "'ten", "'dan", "'den", "'den", "'dan"};
  static const char *const onlar[] = {"",     "'dan", "'den", "'dan", "'tan",
                                      "'den", "'tan", "'ten", "'den", "'dan"};
  if (n % 10) return QString::fromLatin1(birler[n % 10]);
  if (n % 100) return QString::fromLatin1(onlar[(n / 10) % 10]);
  if (n % 1000) return QStringLiteral("'den");     // yüz
  if (n % 1000000) return QStringLiteral("'den");  // bin
  return QStringLiteral("'dan");                   // milyon, milyar
}

}  // namespace

QString ayrilmaEki(const QString &metin) {
  static const QRegularExpression saat(QStringLiteral("(\\d{1,2}):(\\d{2})$"));
  // Fifteen digits fit a qint64; of a longer run only the last fifteen are read.
  static const QRegularExpression sayi(QStringLiteral("(\\d{1,15})$"));
  const QString m = metin.trimmed();
  // The time goes first, because the number pattern matches it too: "05:00" would be read as 0 and
  // get "'dan", where the hour 5 gives "'ten".
  if (const auto s = saat.match(m); s.hasMatch()) {
    const int dk = s.captured(2).toInt();
    return sayiAyrilmaEki(dk ? dk : s.captured(1).toInt());
  }
  if (const auto s = sayi.match(m); s.hasMatch()) return sayiAyrilmaEki(s.captured(1).toLongLong());
  return QStringLiteral("'den");
}

QString sistemAdi(const QString &cekirdek, const QString &urun) {
  const QString c = cekirdek.trimmed().toLower();
  const QString u = urun.trimmed().toLower();
  if (c == QLatin1String("winnt") || u == QLatin1String("windows")) return QStringLiteral("Windows");
  if (u == QLatin1String("macos") || u == QLatin1String("osx")) return QStringLiteral("macOS");
  if (u == QLatin1String("ios")) return QStringLiteral("iOS");
  if (u == QLatin1String("android")) return QStringLiteral("Android");
  // Darwin is also the kernel of iOS, and Linux that of Android, so the product names above must
  // be tried before the kernels.
  if (c == QLatin1String("darwin")) return QStringLiteral("macOS");
  if (c == QLatin1String("linux")) return QStringLiteral("Linux");
  if (c == QLatin1String("freebsd")) return QStringLiteral("FreeBSD");
  if (c == QLatin1String("netbsd")) return QStringLiteral("NetBSD");
  if (c == QLatin1String("openbsd")) return QStringLiteral("OpenBSD");
  if (c.isEmpty() || c == QLatin1String("unknown")) return {};
  QString ad = cekirdek.trimmed();
  // The text is not empty here, as the check above has returned for that, so index 0 exists.
  ad[0] = ad[0].toUpper();
  return ad;
}

QString sistemAdi() { return sistemAdi(QSysInfo::kernelType(), QSysInfo::productType()); }

QString tarayiciAdi(const QString &sistem) {
  return sistem == QLatin1String("Windows") ? QStringLiteral("Microsoft Edge WebView2")
                                            : QStringLiteral("Qt WebEngine");
}

QString tarayiciAdi() { return tarayiciAdi(sistemAdi()); }

QString tarayiciGereksinimi(const QString &sistem) {
  if (sistem == QLatin1String("Windows"))
    return tarayiciAdi(sistem) + QStringLiteral(" gerekli (Windows 10 / 11'de genelde yüklü)");
  return tarayiciAdi(sistem) + QStringLiteral(" gerekli");
}

QString tarayiciGereksinimi() { return tarayiciGereksinimi(sistemAdi()); }

QString sistemAyarYolu(SistemAyari ayar, const QString &sistem) {
  const bool yazici = ayar == SistemAyari::yazicilar;
  if (sistem == QLatin1String("Windows"))
    return QStringLiteral("Windows Ayarlar › ") +
           (yazici ? QStringLiteral("Yazıcılar") : QStringLiteral("Gizlilik › Mikrofon"));
  if (sistem == QLatin1String("macOS"))
    return QStringLiteral("macOS Sistem Ayarları › ") +
           (yazici ? QStringLiteral("Yazıcılar ve Tarayıcılar")
                   : QStringLiteral("Gizlilik ve Güvenlik › Mikrofon"));
  const QString bolum = yazici ? QStringLiteral("Yazıcılar") : QStringLiteral("Gizlilik › Mikrofon");
  // Without a name the general form below would begin with a space.
  if (sistem.isEmpty()) return QStringLiteral("sistem ayarları › ") + bolum;
  return sistem + QStringLiteral(" sistem ayarları › ") + bolum;
}

QString sistemAyarYolu(SistemAyari ayar) { return sistemAyarYolu(ayar, sistemAdi()); }

}  // namespace metin
