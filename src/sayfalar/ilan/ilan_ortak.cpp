/*
 * Reads and formats typed times, feeds the time box with them and supplies the current time from a
 * clock that can be replaced.
 */
#include "sayfalar/ilan/ilan_ortak.h"

#include <QRegularExpression>

#include "ortak/ogeler/rol.h"

namespace ilan {

namespace {
// Returned by reference, so that saatAyarla writes the same function that simdi reads.
std::function<QDateTime()> &ilanSaat() {
  static std::function<QDateTime()> s;
  return s;
}
}  // namespace

std::optional<int> saatDakika(const QString &metin) {
  static const QRegularExpression bicim(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
  const auto m = bicim.match(metin);
  if (!m.hasMatch()) return std::nullopt;
  const int sa = m.captured(1).toInt();
  const int dk = m.captured(2).toInt();
  if (sa > 23 || dk > 59) return std::nullopt;
  // "9:05" gives 9 * 60 + 5 = 545; "24:00" fits the pattern but was refused above.
  return sa * 60 + dk;
}

// "12" stays as it is, "123" becomes "12:3" and "12345" becomes "12:34".
QString saatBicimle(const QString &yazilan) {
  QString rakamlar;
  for (const QChar c : yazilan)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && rakamlar.size() < 4) rakamlar += c;
  if (rakamlar.size() > 2) return rakamlar.left(2) + QLatin1Char(':') + rakamlar.mid(2);
  return rakamlar;
}

SaatKutusu::SaatKutusu(const QString &deger, std::function<void(QString)> degisti, bool kapali, int genislik,
                       QWidget *ust)
    : QLineEdit(deger, ust), degisti_(std::move(degisti)) {
  setPlaceholderText(QStringLiteral("SS:DD"));
  setInputMethodHints(Qt::ImhDigitsOnly);
  setFixedWidth(genislik);
  setEnabled(!kapali);
  if (kapali) ogeler::rol(this, ogeler::Rol::sonuk);
  connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
    const QString b = saatBicimle(t);
    if (b != t) {
      // setText does not emit textEdited, so this slot is not entered again; the caret goes to the
      // end.
      setText(b);
      setCursorPosition(int(b.size()));
    }
    if (degisti_) degisti_(b);
  });
}

QDateTime simdi() { return ilanSaat() ? ilanSaat()() : QDateTime::currentDateTime(); }
void saatAyarla(std::function<QDateTime()> s) { ilanSaat() = std::move(s); }

}  // namespace ilan
