#include "servis/yazici.h"

#include <cups/cups.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <exception>

#include "zemvar/deger.h"

namespace ses_yazici {
namespace {

// Virtual printers never get receipts.
const QRegularExpression &sanal() {
  static const QRegularExpression r(QStringLiteral("PDF|XPS|OneNote|Fax|Faks|Send To|Gonder"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r;
}

// The words of receipt printers. A word ending in a letter must not be
// followed by one, and none may follow a letter: "POS" inside "PostScript"
// would otherwise send raw bytes to an office printer.
const QRegularExpression &fisYazicisi() {
  static const QRegularExpression r(
      QStringLiteral("(?<!\\p{L})(?:(?:POS|thermal|termal|receipt|fiş|fis|SRP|TSP|80mm|58mm|ESC)(?!\\p{L})"
                     "|TM-|XP-|RP-)"),
      QRegularExpression::CaseInsensitiveOption);
  return r;
}

QString secenek(const cups_dest_t &d, const char *ad) {
  const char *v = cupsGetOption(ad, d.num_options, d.options);
  return v ? QString::fromUtf8(v) : QString();
}

// Ready unless stopped, refusing jobs, or reporting a condition that keeps
// paper from coming out (paused, jam, out of paper, offline, door open, an
// error). Busy or low-toner printers are ready.
bool hazirMi(const cups_dest_t &d) {
  if (secenek(d, "printer-state") == QLatin1String("5")) return false;
  if (secenek(d, "printer-is-accepting-jobs").compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  static const QStringList engeller = {QStringLiteral("paused"),    QStringLiteral("offline"),
                                       QStringLiteral("media-jam"), QStringLiteral("media-empty"),
                                       QStringLiteral("door-open"), QStringLiteral("shutdown")};
  for (QString neden : secenek(d, "printer-state-reasons").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    neden = neden.trimmed();
    if (neden.endsWith(QLatin1String("-error"))) return false;
    for (const QString &e : engeller)
      if (neden == e || neden.startsWith(e + QLatin1Char('-'))) return false;
  }
  return true;
}

// A device address can hold a user and password (smb://user:pass@host/…):
// they are never shown.
QString guvenliAdres(const QString &uri) {
  if (uri.isEmpty()) return {};
  const QUrl u(uri);
  if (!u.isValid()) return {};
  return u.adjusted(QUrl::RemoveUserInfo).toString();
}

bool tamDogru(const Json &satir, const char *anahtar) { return json::dogruMu(satir, anahtar); }

char baytOf(char16_t c) {
  switch (c) {
    case u'ç':
      return char(0x87);
    case u'Ç':
      return char(0x80);
    case u'ğ':
      return char(0xA7);
    case u'Ğ':
      return char(0xA6);
    case u'ı':
      return char(0x8D);
    case u'İ':
      return char(0x98);
    case u'ö':
      return char(0x94);
    case u'Ö':
      return char(0x99);
    case u'ş':
      return char(0x9F);
    case u'Ş':
      return char(0x9E);
    case u'ü':
      return char(0x81);
    case u'Ü':
      return char(0x9A);
    case u'â':
      return char(0x83);
    case u'\u00B7':
      return '-';
    case u'\u00D7':
      return 'x';
    case u'\u2014':
      return '-';
    case u'\u20BA':
      return 'T';
    default:
      break;
  }
  // Control characters never reach the printer, so text cannot carry commands.
  if (c >= 32 && c < 127) return char(c);  // DEL (127) is a control character too
  return '?';
}

}  // namespace

QList<YaziciGirdisi> yazicilariListele() {
  QList<YaziciGirdisi> sonuc;
  cups_dest_t *hedefler = nullptr;
  const int sayi = cupsGetDests2(CUPS_HTTP_DEFAULT, &hedefler);
  try {
    for (int i = 0; i < sayi; ++i) {
      const cups_dest_t &d = hedefler[i];
      if (d.instance) continue;  // an instance repeats its printer with other options
      const QString ad = d.name ? QString::fromUtf8(d.name) : QString();
      if (ad.isEmpty() || ad.contains(sanal())) continue;
      YaziciGirdisi g;
      g.ad = ad;
      g.hazir = hazirMi(d);
      g.port = guvenliAdres(secenek(d, "device-uri"));
      g.surucu = secenek(d, "printer-make-and-model");
      g.varsayilan = d.is_default != 0;
      sonuc.append(g);
    }
  } catch (...) {
    sonuc.clear();
  }
  cupsFreeDests(sayi, hedefler);
  return sonuc;
}

std::optional<QString> varsayilanYazici() {
  cups_dest_t *d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!d) return std::nullopt;
  std::optional<QString> ad;
  if (d->name && *d->name) ad = QString::fromUtf8(d->name);
  cupsFreeDests(1, d);
  return ad;
}

std::optional<YaziciGirdisi> seciliYazici(const QList<YaziciGirdisi> &yazicilar,
                                          const std::optional<QString> &kayitli) {
  if (kayitli)
    for (const YaziciGirdisi &y : yazicilar)
      if (y.ad == *kayitli) return y;
  for (const YaziciGirdisi &y : yazicilar)
    if (y.varsayilan) return y;
  return std::nullopt;
}

bool fisYazicisiMi(const YaziciGirdisi &yazici) {
  if (yazici.ad.contains(fisYazicisi()) || yazici.surucu.contains(fisYazicisi())) return true;
  return yazici.surucu.contains(QLatin1String("Generic / Text Only"));
}

QString satirMetni(const Json &satir) {
  if (!satir.is_object()) return {};
  const auto it = satir.find("m");
  if (it == satir.end() || it->is_null()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_boolean()) return it->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (auto s = deger::yaziDegeri(*it)) return *s;
  return QString::fromStdString(it->dump());
}

QByteArray escpos(const Json &satirlar) {
  QByteArray b;
  b.append("\x1B\x40", 2);
  b.append("\x1B\x74\x0D", 3);
  if (satirlar.is_array()) {
    for (const Json &s : satirlar) {
      const bool buyuk = tamDogru(s, "b");
      b.append("\x1B\x61", 2).append(tamDogru(s, "o") ? '\x01' : '\x00');
      b.append("\x1B\x45", 2).append(buyuk || tamDogru(s, "k") ? '\x01' : '\x00');
      b.append("\x1D\x21", 2).append(buyuk ? '\x11' : '\x00');
      for (QChar c : satirMetni(s)) b.append(baytOf(c.unicode()));
      b.append('\x0A');
    }
  }
  b.append("\x1B\x61\x00", 3);
  b.append("\x1B\x45\x00", 3);
  b.append("\x1D\x21\x00", 3);
  b.append("\x1B\x64\x04", 3);
  b.append("\x1D\x56\x42\x00", 4);
  return b;
}

std::optional<QString> hamYazdir(const QString &yazici, const QByteArray &bayt, const QString &belge) {
  try {
    const QByteArray ad = yazici.toUtf8();
    const QByteArray is = belge.toUtf8();
    // Unknown to the spooler: no job is created.
    cups_dest_t *d = ad.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, ad.constData(), nullptr);
    if (!d) return QStringLiteral("Yazıcı açılamadı");
    cupsFreeDests(1, d);

    const int no = cupsCreateJob(CUPS_HTTP_DEFAULT, ad.constData(), is.constData(), 0, nullptr);
    if (no <= 0) return QStringLiteral("Yazıcı belgeyi kabul etmedi");

    bool yazildi = cupsStartDocument(CUPS_HTTP_DEFAULT, ad.constData(), no, is.constData(), CUPS_FORMAT_RAW,
                                     1) == HTTP_STATUS_CONTINUE;
    if (yazildi && !bayt.isEmpty())
      yazildi = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bayt.constData(), size_t(bayt.size())) ==
                HTTP_STATUS_CONTINUE;
    // The document is always ended, so no half-open job stays in the spooler;
    // a job that lost bytes is cancelled instead of printing part of a receipt.
    const ipp_status_t son = cupsFinishDocument(CUPS_HTTP_DEFAULT, ad.constData());
    if (son > IPP_STATUS_OK_EVENTS_COMPLETE) yazildi = false;
    if (!yazildi) {
      cupsCancelJob2(CUPS_HTTP_DEFAULT, ad.constData(), no, 0);
      return QStringLiteral("Yazıcıya yazılamadı");
    }
    return std::nullopt;
  } catch (const std::exception &e) {
    return QStringLiteral("Yazıcıya yazılamadı: ") + QString::fromUtf8(e.what());
  }
}

int sutunSayisi(int genislikMm) { return genislikMm == 58 ? 32 : 42; }

std::optional<QString> metinYazdir(const QString &yazici, const Json &satirlar, int genislikMm) {
  try {
    if (yazici.isEmpty() || QPrinterInfo::printerInfo(yazici).isNull())
      return QStringLiteral("Yazıcı açılamadı");
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(yazici);
    if (!p.isValid() || p.printerName() != yazici) return QStringLiteral("Yazıcı açılamadı");
    p.setDocName(QStringLiteral("Fiş"));
    return metinYazdir(p, satirlar, genislikMm);
  } catch (const std::exception &e) {
    return QStringLiteral("Yazıcıya yazılamadı: ") + QString::fromUtf8(e.what());
  }
}

std::optional<QString> metinYazdir(QPrinter &yazici, const Json &satirlar, int genislikMm) {
  try {
    const QString deneme(sutunSayisi(genislikMm), QLatin1Char('X'));
    QPainter ressam;
    if (!ressam.begin(&yazici)) return QStringLiteral("Yazıcı belgeyi kabul etmedi");

    const int dpi = yazici.resolution();
    const int basilabilir = yazici.width();
    const long kenar = std::lround(0.06 * dpi);
    const double kagit = genislikMm / 25.4 * dpi;
    const long sayfa = basilabilir < kagit ? basilabilir : std::lround(kagit);
    const double kullanilir = double(sayfa - 2 * kenar);

    auto yazi = [](int yukseklik, bool kalin) {
      QFont f(QStringLiteral("DejaVu Sans Mono"));
      f.setStyleHint(QFont::Monospace);
      f.setFixedPitch(true);
      f.setPixelSize(std::max(1, yukseklik));
      f.setWeight(kalin ? QFont::Bold : QFont::Normal);
      return f;
    };

    const double olculen = QFontMetricsF(yazi(100, false), &yazici).horizontalAdvance(deneme);
    int taban = olculen < 1 ? 24 : int(std::floor(kullanilir * 100.0 / olculen));
    if (taban < 1) taban = 1;  // paper narrower than its margins: still legible output, no crash

    const int sayfaBoyu = yazici.height();
    const long ust = std::lround(0.1 * dpi);
    double y = double(ust);
    if (satirlar.is_array()) {
      for (const Json &s : satirlar) {
        const bool buyuk = tamDogru(s, "b");
        const int yukseklik = buyuk ? int(std::lround(taban * 1.4)) : taban;
        const double satirBoyu = yukseklik * 1.15;
        if (sayfaBoyu > 0 && y + satirBoyu > sayfaBoyu) {
          yazici.newPage();
          y = double(ust);
        }
        const QFont f = yazi(yukseklik, buyuk || tamDogru(s, "k"));
        ressam.setFont(f);
        const QFontMetricsF olcu(f, &yazici);
        const QString metin = satirMetni(s);
        double x = double(kenar);
        if (tamDogru(s, "o")) {
          const double kayma = std::lround((kullanilir - olcu.horizontalAdvance(metin)) / 2);
          x += std::clamp(kayma, 0.0, std::max(0.0, kullanilir));
        }
        if (!metin.isEmpty()) ressam.drawText(QPointF(x, y + olcu.ascent()), metin);
        y += double(std::lround(satirBoyu));
      }
    }
    ressam.end();
    return std::nullopt;
  } catch (const std::exception &e) {
    return QStringLiteral("Yazıcıya yazılamadı: ") + QString::fromUtf8(e.what());
  }
}

}  // namespace ses_yazici
