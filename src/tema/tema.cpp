#include "tema/tema.h"

#include <QDateTime>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/tercihler.h"

namespace tema {

const QList<Tema> &temalar() {
  static const QList<Tema> liste = {
      {QStringLiteral("yesil"), QStringLiteral("Yeşil"), QColor(0x05, 0x96, 0x69), QColor(0x04, 0x78, 0x57),
       QColor(0x06, 0x5F, 0x46)},
      {QStringLiteral("mavi"), QStringLiteral("Mavi"), QColor(0x02, 0x84, 0xC7), QColor(0x03, 0x69, 0xA1),
       QColor(0x43, 0x38, 0xCA)},
      {QStringLiteral("mor"), QStringLiteral("Mor"), QColor(0x7C, 0x3A, 0xED), QColor(0x7C, 0x3A, 0xED),
       QColor(0xA2, 0x1C, 0xAF)},
      {QStringLiteral("turuncu"), QStringLiteral("Turuncu"), QColor(0xF5, 0x9E, 0x0B),
       QColor(0xC2, 0x41, 0x0C), QColor(0xEA, 0x58, 0x0C)},
  };
  return liste;
}

const Tema *temaBul(const QString &ad) {
  for (const Tema &t : temalar())
    if (t.ad == ad) return &t;
  return nullptr;
}

SeciliTema::SeciliTema() : deger_(temalar().first()) {}

void SeciliTema::ayarla(const Tema &yeni) {
  if (yeni == deger_) return;
  deger_ = yeni;
  Q_EMIT degisti();
}

SeciliTema &seciliTema() {
  static SeciliTema *tek = new SeciliTema;
  return *tek;
}

QColor marka() { return seciliTema().deger().marka; }

QLinearGradient markaGecis() {
  QLinearGradient g(0, 0, 1, 1);
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(0, seciliTema().deger().bas);
  g.setColorAt(1, seciliTema().deger().son);
  return g;
}

UygulamaTemasi tema() {
  const QColor m = marka();
  const QColor arkaPlan(0xF4, 0xF4, 0xF5);
  // A light scheme seeded by the brand colour: its tint on the neutral outline.
  const QColor cizgi = QColor::fromHsl(m.hslHue(), qMin(m.hslSaturation(), 40), 200);
  UygulamaTemasi t;
  QPalette &p = t.palet;
  p.setColor(QPalette::Window, arkaPlan);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, arkaPlan);
  p.setColor(QPalette::Button, Qt::white);
  p.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x1B));
  p.setColor(QPalette::Text, QColor(0x18, 0x18, 0x1B));
  p.setColor(QPalette::ButtonText, m);
  p.setColor(QPalette::Highlight, m);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, m);
  t.stil = QStringLiteral(
               "QFrame[kart=\"true\"] { background: white; border: 1px solid %2; border-radius: 10px; }"
               "QPushButton { border-radius: 8px; padding: 6px 14px; border: 1px solid %2; background: "
               "white; color: %1; }"
               "QPushButton[dolu=\"true\"] { background: %1; color: white; border: none; }"
               "QPushButton:disabled { color: #A1A1AA; }"
               "QLineEdit, QPlainTextEdit, QTextEdit { border: 1px solid %2; border-radius: 4px; padding: "
               "4px 6px; background: white; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 1px solid %1; }")
               .arg(m.name(), cizgi.name());
  return t;
}

QCoro::Task<> temaYukle() {
  const Tema *t = temaBul(Tercihler::ortak().metin(QStringLiteral("tema")));
  seciliTema().ayarla(t ? *t : temalar().first());
  co_return;
}

QCoro::Task<> temaSec(QString ad) {
  const Tema *t = temaBul(ad);
  if (!t) co_return;
  seciliTema().ayarla(*t);
  if (!Tercihler::ortak().yaz(QStringLiteral("tema"), json::ss(t->ad)))
    throw std::runtime_error("Tema tercihi kaydedilemedi.");
}

QString tarihMetni(qint64 ms) {
  const QDate g = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).date();
  return QStringLiteral("%1.%2.%3")
      .arg(g.day(), 2, 10, QLatin1Char('0'))
      .arg(g.month(), 2, 10, QLatin1Char('0'))
      .arg(g.year());
}

QString saatMetni(qint64 ms) {
  const QTime s = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).time();
  return QStringLiteral("%1:%2")
      .arg(s.hour(), 2, 10, QLatin1Char('0'))
      .arg(s.minute(), 2, 10, QLatin1Char('0'));
}

namespace {

// "12.34" + one hundredth, in decimal: "12.35"; "9.99" gives "10.00".
std::string yuzdeBirEkle(std::string s) {
  for (auto i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] < '9') {
      ++s[i];
      return s;
    }
    s[i] = '0';
  }
  return "1" + s;
}

}  // namespace

QString paraMetni(double tutar) {
  static const QString lira = QStringLiteral(" ₺");
  if (std::isnan(tutar)) return QStringLiteral("NaN") + lira;
  if (std::isinf(tutar)) return (tutar > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity")) + lira;

  // -0.0 is no negative amount; -0.001 is, and keeps its sign as "-0.00".
  const bool negatif = tutar < 0;
  const double mutlak = std::fabs(tutar);
  char tampon[400];
  std::string metin;

  // to_chars with a precision rounds the exact binary value correctly, but an
  // exact tie goes to the even digit. A double lies exactly halfway between
  // two hundredths only when it is an odd multiple of 1/8 (x.125, x.375,
  // x.625, x.875): then its three decimals are exact, and the tie goes up.
  const double sekizKati = mutlak * 8;  // exact: a power of two
  const bool yarim =
      std::isfinite(sekizKati) && std::floor(sekizKati) == sekizKati && std::fmod(sekizKati, 2.0) == 1.0;
  if (yarim) {
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, mutlak, std::chars_format::fixed, 3);
    metin.assign(tampon, r.ptr - 1);  // drop the final "5"
    metin = yuzdeBirEkle(std::move(metin));
  } else {
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, mutlak, std::chars_format::fixed, 2);
    metin.assign(tampon, r.ptr);
  }
  return (negatif ? QStringLiteral("-") : QString()) +
         QString::fromLatin1(metin.data(), qsizetype(metin.size())) + lira;
}

QString paraMetni(qint64 tutar) { return paraMetni(double(tutar)); }
QString paraMetni(int tutar) { return paraMetni(double(tutar)); }

}  // namespace tema
